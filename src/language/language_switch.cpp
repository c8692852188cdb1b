/*
 * Fills the caller's text and menu tables with the edition's built-in texts or with those of a
 * language file, then, when the edition asks for it, exports the text table and emits
 * languageLoaded. LoadLanguage reads a LanguageIniFile from the bytes held in the selected record,
 * or from disk when the record has none. It hands that file to ReadLanguageTexts and
 * ReadMenuTexts, which walk every keyed slot and fall back to the built-in text where the file
 * gives only blanks. StoredLanguageName supplies the name that the file's [Main] Name is compared
 * with.
 */
#include "language/language_switch.h"

#include "core/edition.h"
#include "core/settings_file.h"
#include "language/language_export.h"

#include <QFileInfo>
#include <QVariant>

namespace {

const QString kMain = QStringLiteral("Main");
const QString kName = QStringLiteral("Name");
const QString kLanguage = QStringLiteral("Language");
const QString kMenu = QStringLiteral("Menu");

// Only U+0020 counts as blank, so a tab or a line feed makes the text non-blank. An empty string
// counts as blank, which is how a missing key falls back to the built-in text.
bool isBlankOnly(const QString& s)
{
    for (const QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// A slot beyond the built-in table gives an empty text rather than an out-of-range read.
QString builtinText(const BuiltinTextTable& builtin, int slot)
{
    return slot >= 0 && slot < builtin.size() ? builtin.entries[slot].text : QString();
}

} // namespace

QString StoredLanguageName(const Edition& edition)
{
    const QVariant v = SettingsFile(edition).value(QStringLiteral("1Main_LanguagName"));
    // A value that is not a plain string (a list, say) counts as empty.
    if (!v.isValid() || v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList)
        return QString();
    return v.toString();
}

int ReadLanguageTexts(const LanguageIniFile& file, const TLanguageInfo& current, TLanguageText& texts,
                      const Edition& edition, const QString& storedName)
{
    if (!fileExists(current.FilePath))
        return 0;
    // Two empty names also match: a file without [Main] Name, read while the stored name is empty,
    // returns 1 and leaves every text as it was.
    if (file.value(kMain, kName) == storedName)
        return 1;
    EnsureTextKeys(texts, edition);
    const BuiltinTextTable& builtin = BuiltinTextTableOf(edition);
    // Slots are read by their key, so the keys are ensured just before this loop.
    for (int slot = 0; slot < texts.size(); ++slot) {
        const QString key = texts.key(slot);
        if (key.isEmpty())
            continue; // keyless slots keep their texts
        const QString raw = file.value(kLanguage, key);
        QString text;
        // Testing before unescaping keeps escaped values: a raw "#" is not blank and unescapes to
        // an empty text, which stays empty here. The same "#" under any other key falls back to
        // the built-in text.
        if (key == QLatin1String("TREESIGNAL")) {
            // the blank test looks at the value as read; unescaped afterwards
            text = UnescapeLanguageText(isBlankOnly(raw) ? builtinText(builtin, slot) : raw);
        } else {
            text = UnescapeLanguageText(raw);
            if (isBlankOnly(text))
                text = builtinText(builtin, slot);
            // The space is added after the fallback, so a built-in text gets it too, and an empty
            // one becomes " ".
            if (key == QLatin1String("TREEINPUT") || key == QLatin1String("TREEOUTPUT"))
                text += u' ';
        }
        texts.set(slot, text);
    }
    return 0;
}

void ReadMenuTexts(const LanguageIniFile& file, TLanguageMenu& menu, const Edition& edition)
{
    EnsureMenuKeys(menu, edition);
    const BuiltinTextTable& builtin = BuiltinMenuTableOf(edition);
    for (int slot = 0; slot < menu.size(); ++slot) {
        const QString key = menu.key(slot);
        if (key.isEmpty())
            continue;
        QString text = UnescapeLanguageText(file.value(kMenu, key));
        // the description lists have no built-in text: they stay empty
        if (isBlankOnly(text))
            text = builtinText(builtin, slot);
        menu.set(slot, text);
    }
}

LanguageSwitch::LanguageSwitch(const Edition& edition, TLanguageText& texts, TLanguageMenu& menu, QObject* parent)
    : QObject(parent), m_edition(edition), m_texts(texts), m_menu(menu)
{
}

void LanguageSwitch::startUp()
{
    startUpTexts();
    exportStartUpTexts();
}

void LanguageSwitch::startUpTexts()
{
    SetDefaultTexts(m_texts, m_edition);
    EnsureMenuKeys(m_menu, m_edition);
}

void LanguageSwitch::exportStartUpTexts()
{
    // Cleared first, so settingsError reports only this export.
    m_settingsError.clear();
    if (m_edition.exportLanguageTable)
        ExportLanguageToRegistry(m_current, m_texts, m_edition, &m_settingsError);
}

LanguageSwitch::Outcome LanguageSwitch::LoadLanguage(const TLanguageInfo& selected)
{
    m_current = selected;
    m_settingsError.clear();
    // A file language with an empty path keeps NoPath, yet still exports the unchanged table and
    // emits languageLoaded below.
    Outcome outcome = Outcome::NoPath;
    if (m_current.BuiltIn) {
        SetDefaultTexts(m_texts, m_edition);
        SetDefaultMenuTexts(m_menu, m_edition);
        outcome = Outcome::BuiltIn;
    } else if (!m_current.FilePath.isEmpty()) {
        if (!fileExists(m_current.FilePath))
            return Outcome::FileMissing;
        LanguageIniFile file;
        // When the record carries bytes, the disk file is only checked to exist and is never read.
        if (!m_current.FileBytes.isEmpty())
            file = LanguageIniFile::fromBytes(m_current.FileBytes, m_edition.codePage);
        else
            file.load(m_current.FilePath, m_edition.codePage); // unreadable: reads as empty
        const int skipped = ReadLanguageTexts(file, m_current, m_texts, m_edition, StoredLanguageName(m_edition));
        ReadMenuTexts(file, m_menu, m_edition);
        // ReadLanguageTexts returns 1 only for the name match, so any other result counts as a
        // full load.
        outcome = skipped ? Outcome::NameMatched : Outcome::FileLoaded;
    }
    if (m_edition.exportLanguageTable)
        ExportLanguageToRegistry(m_current, m_texts, m_edition, &m_settingsError);
    emit languageLoaded();
    return outcome;
}
