#pragma once
// The series language switch and readers. A language file is the INI text
// of the multilingual configurator ([Main] Name, [Language], [Menu]) in the
// Windows Cyrillic code page, read with the same reader (LanguageIniFile);
// the series differs in a few points:
//  - the key table is the series one (TLanguageText of the edition);
//  - a value is unescaped only when it holds a '#', or all four of "/A",
//    "/a", "//" and "/#"; any other value is taken as written;
//  - a value counts as empty when nothing but blanks and control characters
//    remains, except for Lbltzap2 and Lbltoch2, which take the built-in text
//    only when the unescaped value is empty itself;
//  - nothing is ever written to the settings: the name compared with
//    [Main] Name ("1Main_LanguagName" of the edition's settings) is only read.
// Keyless slots are never touched by a file.

#include "core/text_table.h"
#include "language/language_file.h"

#include <QObject>
#include <QString>

struct Edition;

// The escape rules of series language values.
QString SeriesUnescapeLanguageText(const QString& value);

// Whether a text counts as empty: nothing but blanks and control characters.
bool IsBlankLanguageText(const QString& text);

// Reads [Language] into `texts`. Returns 1 when it read nothing because the
// file's [Main] Name equals `storedName` (exactly), else 0; also 0 without
// reading when `current` has no file path or no file is there.
int SeriesReadLanguageTexts(const LanguageIniFile& file, const TLanguageInfo& current, TLanguageText& texts,
                            const Edition& edition, const QString& storedName);
// Reads [Menu] into `menu`; no name check. Keyless menu slots are not touched.
void SeriesReadMenuTexts(const LanguageIniFile& file, TLanguageMenu& menu, const Edition& edition);

class SeriesLanguageSwitch : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        BuiltIn,        // built-in texts put in place
        FileLoaded,     // [Language] and [Menu] read
        NameMatched,    // [Language] skipped by the name check, [Menu] read
        NoPath,         // a file language without a path: no text changed
        FileMissing,    // no file at the path: nothing changed, nothing applied
        FileUnreadable, // the file cannot be read or is too large: nothing changed, nothing applied
    };

    // The tables belong to the caller (the main window) and must outlive this.
    SeriesLanguageSwitch(const Edition& edition, TLanguageText& texts, TLanguageMenu& menu,
                         QObject* parent = nullptr);

    // At the main window's creation: the built-in texts; the menu table gets
    // its keys and stays empty until the first switch.
    void startUp();

    // Takes `selected` as the current language and fills the tables; then
    // emits languageLoaded() (the shell applies the texts, shows the page
    // again and repaints the tree). A missing or unreadable file stops after
    // taking the record: no text changes and no signal.
    Outcome LoadLanguage(const TLanguageInfo& selected);

    const TLanguageInfo& currentLanguage() const { return m_current; }

signals:
    void languageLoaded();

private:
    const Edition& m_edition;
    TLanguageText& m_texts;
    TLanguageMenu& m_menu;
    TLanguageInfo m_current;
};
