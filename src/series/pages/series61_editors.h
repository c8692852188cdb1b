#pragma once
// Change handlers of the 6.1x configurator where they differ from the series
// ones: the SMS memos take any character the code page stores (the first 20
// of the joined lines, whatever the Cyrillic-SMS flag says), and the
// Cyrillic switch, which sits on the arming record's SMS page, changes only
// the flag and the arm and disarm words.
//
// Like the series handlers each returns at once while the project's
// UpdatingFlag is set, holds the flag while it works and marks the project
// modified when it changed the record.

#include "series/pages/series_input_editors.h"

#include <QStringList>

class PhoneBook;
class Project;
class TLanguageText;

namespace fw61x {

class Series61Editors {
public:
    Series61Editors(Project& project, const TLanguageText& texts, PhoneBook* phoneBook = nullptr);
    void setHooks(const SeriesInputHooks& hooks);

    // ---- SMS_Text: Memo1Change (event) and Memo2Change (restore) ----
    // Returns the lines the memo must show.
    QStringList MemoChange(bool restoreText, const QStringList& lines);
    // ---- SMS_Text of the arming record: Cbrus ----
    void CbrusClick(bool checked);

private:
    int currentInput() const;
    template <typename F>
    bool editRecord(F&& f);

    Project& m_project;
    SeriesInputHooks m_hooks;
};

} // namespace fw61x
