/*
 * Collects named text slots from the language table and writes them to the edition's settings file
 * under the "Language" group. Both lists are cut at the modem-dialog block, which runs from the
 * first to the last key starting with F_PL. The language-table values are written only for a
 * built-in language, while the modem texts are always written. The group is then committed with a
 * brief lock wait, and a failure is reported through errorText.
 */
#include "language/language_export.h"

#include "core/edition.h"
#include "core/settings_file.h"


namespace {

const QString kModemPrefix = QStringLiteral("F_PL");
const QString kKeylessModemName = QStringLiteral("PLQMessSMSPhNumEmp");

bool isModemKey(const QString& key) { return key.startsWith(kModemPrefix); }

// First and last slot of the modem-dialog texts; -1 when the table has none.
QPair<int, int> modemRange(const TLanguageText& texts)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < texts.size(); ++i) {
        if (isModemKey(texts.key(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

} // namespace

QList<LanguageExportValue> LanguageTableExportValues(const TLanguageText& texts)
{
    QList<LanguageExportValue> out;
    // The table export stops just before the first modem slot, or covers the whole table when
    // there are none.
    const int end = modemRange(texts).first < 0 ? texts.size() : modemRange(texts).first;
    for (int i = 0; i < end; ++i) {
        const QString key = texts.key(i);
        if (key.isEmpty() || key == QLatin1String("TREEOUTPUT") || key == QLatin1String("REP_CAPTGSMMEN"))
            continue;
        out.append({QStringLiteral("2Lang_") + key, i});
    }
    return out;
}

QList<LanguageExportValue> ModemDialogExportValues(const TLanguageText& texts)
{
    QList<LanguageExportValue> out;
    const auto [first, last] = modemRange(texts);
    if (first < 0)
        return out;
    for (int i = first; i <= last; ++i) {
        const QString key = texts.key(i);
        if (key.isEmpty())
            out.append({kKeylessModemName, i});
        else if (isModemKey(key))
            out.append({key.mid(2), i});
    }
    return out;
}

bool ExportLanguageToRegistry(const TLanguageInfo& current, const TLanguageText& texts, const Edition& edition,
                              QString* errorText)
{
    SettingsFile settings(edition);
    settings.beginGroup(QStringLiteral("Language"));
    if (current.BuiltIn) {
        settings.setValue(QStringLiteral("1Main_LanguagName"), current.Name);
        for (const LanguageExportValue& v : LanguageTableExportValues(texts))
            settings.setValue(v.name, texts[v.slot]);
    }
    for (const LanguageExportValue& v : ModemDialogExportValues(texts))
        settings.setValue(v.name, texts[v.slot]);
    settings.endGroup();
    // The export is the program's own: it never keeps the window waiting on
    // another program's lock, which the window tells of once in a run.
    if (settings.commit(SettingsFile::LockWait::Brief))
        return true;
    // No text is given when another program holds the lock, because the window reports that case
    // itself.
    if (errorText && !settings.lockHeld())
        *errorText = SettingsNotSavedText(settings);
    return false;
}
