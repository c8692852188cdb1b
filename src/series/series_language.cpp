/*
 * Loads a language's texts and menu captions from a language file into the edition's tables,
 * falling back to the built-in text slot by slot. SeriesLanguageSwitch drives this. LoadLanguage
 * records the selection, then either restores the built-in tables or reads the file through
 * SeriesReadLanguageTexts and SeriesReadMenuTexts, taking the file from its stored bytes when
 * there are any and from disk otherwise. Every path that reaches the end emits languageLoaded.
 * startUp fills the default texts and the menu keys.
 */
#include "series/series_language.h"

#include "core/edition.h"
#include "language/language_switch.h"

#include <QFileInfo>

namespace {

const QString kMain = QStringLiteral("Main");
const QString kName = QStringLiteral("Name");
const QString kLanguage = QStringLiteral("Language");
const QString kMenu = QStringLiteral("Menu");

// An empty path never counts as an existing file.
bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// A slot out of range, or one without built-in text, gives an empty string.
QString builtinText(const BuiltinTextTable& builtin, int slot)
{
    return slot >= 0 && slot < builtin.size() && builtin.entries[slot].hasText ? builtin.entries[slot].text
                                                                               : QString();
}

// The value of a key, unescaped, or the slot's built-in text when it is empty.
QString readValue(const LanguageIniFile& file, const QString& section, const QString& key,
                  const BuiltinTextTable& builtin, int slot)
{
    const QString raw = file.value(section, key);
    if (key == QLatin1String("TREESIGNAL")) {
        // the empty test looks at the value as read; unescaped afterwards,
        // so a value that unescapes to nothing stays empty
        return SeriesUnescapeLanguageText(IsBlankLanguageText(raw) ? builtinText(builtin, slot) : raw);
    }
    const QString text = SeriesUnescapeLanguageText(raw);
    // These two keys fall back only when the unescaped text is fully empty, so a value made of
    // spaces is kept. Other keys fall back when the text is blank.
    if (key == QLatin1String("Lbltzap2") || key == QLatin1String("Lbltoch2"))
        return text.isEmpty() ? builtinText(builtin, slot) : text;
    return IsBlankLanguageText(text) ? builtinText(builtin, slot) : text;
}

} // namespace

QString SeriesUnescapeLanguageText(const QString& value)
{
    // Unescaping happens only when the value has a '#' or all four of "/A", "/a", "//" and "/#". A
    // value such as "a//b" with no '#' is returned unchanged.
    const bool hasHash = value.contains(u'#');
    const bool allFour = value.contains(QLatin1String("/A")) && value.contains(QLatin1String("/a")) &&
                         value.contains(QLatin1String("//")) && value.contains(QLatin1String("/#"));
    if (!hasHash && !allFour)
        return value;
    return UnescapeLanguageText(value);
}

bool IsBlankLanguageText(const QString& text)
{
    // Blank means every character is at or below 0x20. An empty string is blank.
    for (const QChar c : text)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

int SeriesReadLanguageTexts(const LanguageIniFile& file, const TLanguageInfo& current, TLanguageText& texts,
                            const Edition& edition, const QString& storedName)
{
    // A missing file returns 0 and leaves the texts untouched.
    if (!fileExists(current.FilePath))
        return 0;
    // A matching name returns 1 with the texts unchanged. LoadLanguage still reads the menu texts
    // afterwards.
    if (file.value(kMain, kName) == storedName)
        return 1;
    // The keys must be present before key(slot) is read.
    EnsureTextKeys(texts, edition);
    const BuiltinTextTable& builtin = BuiltinTextTableOf(edition);
    for (int slot = 0; slot < texts.size(); ++slot) {
        const QString key = texts.key(slot);
        // A slot with an empty key keeps its current text.
        if (key.isEmpty())
            continue; // fixed texts
        QString text = readValue(file, kLanguage, key, builtin, slot);
        if (key == QLatin1String("TREEINPUT") || key == QLatin1String("TREEOUTPUT"))
            text += u' '; // the tree appends the number
        texts.set(slot, text);
    }
    return 0;
}

void SeriesReadMenuTexts(const LanguageIniFile& file, TLanguageMenu& menu, const Edition& edition)
{
    EnsureMenuKeys(menu, edition);
    const BuiltinTextTable& builtin = BuiltinMenuTableOf(edition);
    for (int slot = 0; slot < menu.size(); ++slot) {
        const QString key = menu.key(slot);
        // A slot with an empty key keeps its current caption.
        if (!key.isEmpty())
            menu.set(slot, readValue(file, kMenu, key, builtin, slot));
    }
}

SeriesLanguageSwitch::SeriesLanguageSwitch(const Edition& edition, TLanguageText& texts, TLanguageMenu& menu,
                                           QObject* parent)
    : QObject(parent), m_edition(edition), m_texts(texts), m_menu(menu)
{
}

void SeriesLanguageSwitch::startUp()
{
    SetDefaultTexts(m_texts, m_edition);
    EnsureMenuKeys(m_menu, m_edition);
}

SeriesLanguageSwitch::Outcome SeriesLanguageSwitch::LoadLanguage(const TLanguageInfo& selected)
{
    // The selection is stored even when the load then fails.
    m_current = selected;
    Outcome outcome = Outcome::NoPath;
    // The built-in flag is checked first, so it wins over a file path.
    if (m_current.BuiltIn) {
        SetDefaultTexts(m_texts, m_edition);
        SetDefaultMenuTexts(m_menu, m_edition);
        outcome = Outcome::BuiltIn;
    } else if (!m_current.FilePath.isEmpty()) {
        // Returns before the emit, with both tables unchanged. This check applies even when stored
        // bytes exist.
        if (!fileExists(m_current.FilePath))
            return Outcome::FileMissing;
        LanguageIniFile file;
        // A file that cannot be read would read as all empty and put the
        // built-in texts back over the language in force: keep the tables.
        if (!m_current.FileBytes.isEmpty())
            file = LanguageIniFile::fromBytes(m_current.FileBytes, m_edition.codePage);
        else if (!file.load(m_current.FilePath, m_edition.codePage))
            return Outcome::FileUnreadable;
        const int skipped = SeriesReadLanguageTexts(file, m_current, m_texts, m_edition,
                                                    StoredLanguageName(m_edition));
        SeriesReadMenuTexts(file, m_menu, m_edition);
        // A return of 1 means the stored name matched.
        outcome = skipped ? Outcome::NameMatched : Outcome::FileLoaded;
    }
    emit languageLoaded();
    return outcome;
}
