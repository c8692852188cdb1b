#pragma once
// Change handlers of the 5.03 configurator where they differ from the series
// ones: the two working modes with their input presets, the tone-warning box,
// the zone types with input 1 kept for arming and disarming, the report
// channels whose boxes keep the phone references when unchecked, and the SMS
// memos that take any character the code page stores.
//
// Like the series handlers each returns at once while the project's
// UpdatingFlag is set, holds the flag while it works and marks the project
// modified when it changed the record. The 5.03 record has four inputs and no
// arming record: input handlers act on inputs 1..4 only.

#include "editors/input_editors.h"
#include "series/pages/series_input_editors.h"

#include <QStringList>

class PhoneBook;
class Project;
class TLanguageText;
struct TProjectInfo;

namespace fw503 {

// Control-panel presets: inputs 1 and 2 are no output and get 2 for their
// three times, inputs 3 and 4 no output and 4; input 1 is enabled as a
// normally open contact. Nothing else changes.
void PresetControlPanelInputs(TProjectInfo& record);
// Own-mode presets: no input is an output, outputs 1 and 2 get mode 0, and
// input 1 is disabled with signal type 1 and no report channel.
void PresetOwnMode(TProjectInfo& record);
// Zone type `button` (0..3 for RBtypez1..4) chosen for input n. Input 1's
// zone is arming and disarming and is never set here; input 2 leaving
// entry/exit turns a walk-through input 3 into perimeter and input 4 into
// 24-hour, and as walk-through sets the entry time to 0.
void SetZoneType(TProjectInfo& record, int n, int button);
// Whether the signal and time panels of input n are locked: input 1 in
// control-panel mode.
bool InputPanelsLocked(const TProjectInfo& record, int n);

class Series503Editors {
public:
    Series503Editors(Project& project, const TLanguageText& texts, PhoneBook* phoneBook = nullptr);
    void setHooks(const SeriesInputHooks& hooks);

    // ---- CPanel_Mode ----
    void TRVModeRButtonClick();
    void CPModeRButtonClick();

    // ---- DopParam234: button 0..3 for RBtypez1..4 ----
    void typezoneclick(int button);

    // ---- InReport: ReportCButton1/3/4/5Click and the DTMF box ----
    void ReportCButtonClick(ReportBox box, bool checked);

    // ---- SMS_Text: Memo1Change (event) and Memo2Change (restore) ----
    // Returns the lines the memo must show.
    QStringList MemoChange(bool restoreText, const QStringList& lines);

    // The series handlers the 5.03 pages share.
    SeriesInputEditors& series() { return m_series; }

private:
    int currentInput() const;
    template <typename F>
    bool editRecord(F&& f);

    Project& m_project;
    SeriesInputHooks m_hooks;
    SeriesInputEditors m_series;
};

} // namespace fw503
