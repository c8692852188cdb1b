#pragma once
// The language switch: fills the two text tables with the built-in texts or
// with those of a language file, and exports the text table to the settings.
// It is a model operation: it touches no widget and tells the rest of the
// program through languageLoaded(), after which the shell applies the texts
// (ApplyTexts), shows the selected node's page again and repaints the tree.

#include "core/text_table.h"
#include "language/language_file.h"

#include <QObject>
#include <QString>

struct Edition;

// The name the [Main] Name of a language file is compared with: the value
// "1Main_LanguagName" of the edition's main settings group (not of the
// "Language" group the export writes). An unreadable value reads as empty.
QString StoredLanguageName(const Edition& edition);

// Reads [Language] into `texts` (keys and built-in texts of the edition).
// Returns 1 when it read nothing because the file's [Main] Name equals
// `storedName` (exactly, letter case counts), else 0; also 0 without reading
// when `current` has no file path or no file is there.
int ReadLanguageTexts(const LanguageIniFile& file, const TLanguageInfo& current, TLanguageText& texts,
                      const Edition& edition, const QString& storedName);
// Reads [Menu] into `menu`; no name check.
void ReadMenuTexts(const LanguageIniFile& file, TLanguageMenu& menu, const Edition& edition);

class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        BuiltIn,      // built-in texts put in place
        FileLoaded,   // [Language] and [Menu] read
        NameMatched,  // [Language] skipped by the name check, [Menu] read
        NoPath,       // a file language without a path: no text changed
        FileMissing,  // no file at the path: the switch stopped, nothing changed
    };

    // The tables belong to the caller (the main window) and must outlive this.
    LanguageSwitch(const Edition& edition, TLanguageText& texts, TLanguageMenu& menu, QObject* parent = nullptr);

    // At the main window's creation: built-in texts (the menu table gets its
    // keys and stays empty until the first switch) and the export of the
    // modem-dialog texts.
    void startUp();
    // Its two steps: the tables, then the export.
    void startUpTexts();
    void exportStartUpTexts();

    // The switch: takes `selected` as the current language, fills the tables,
    // exports the table and emits languageLoaded(). When no file is at the
    // path of a file language it stops after taking the record: no text, no
    // export, no signal. It never fails otherwise.
    Outcome LoadLanguage(const TLanguageInfo& selected);

    const TLanguageInfo& currentLanguage() const { return m_current; }
    // Why the last export could not be saved (empty: it was saved, or there
    // was none). The switch itself went through.
    const QString& settingsError() const { return m_settingsError; }
    const TLanguageText& texts() const { return m_texts; }
    const TLanguageMenu& menu() const { return m_menu; }

signals:
    void languageLoaded();

private:
    const Edition& m_edition;
    TLanguageText& m_texts;
    TLanguageMenu& m_menu;
    TLanguageInfo m_current;
    QString m_settingsError;
};
