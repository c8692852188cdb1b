/*
 * Series-specific settings helpers with no shared state. They build and parse the settings key
 * path and define the built-in language entry. They map a language choice to and from the stored
 * SettingLanguage value, order the port list, and give the byte test of the object-number edits.
 */
#include "series/series_settings.h"

#include "core/edition.h"
#include "serial/port_list.h"

QString SeriesRegistryKeyPath(const Edition& edition)
{
    return QStringLiteral("Software\\") + edition.settingsOrganization + QLatin1Char('\\')
           + edition.settingsApplication;
}

bool ApplySeriesRegistryKeyPath(Edition& edition, const QString& keyPath)
{
    const QStringList parts = keyPath.split(QLatin1Char('\\'));
    // The path must split into exactly three backslash-separated parts, with "Software" in any
    // letter case and two non-empty names. "Software\A\B\C" has four parts and is refused.
    if (parts.size() != 3 || parts[0].compare(QStringLiteral("Software"), Qt::CaseInsensitive) != 0
        || parts[1].isEmpty() || parts[2].isEmpty())
        return false;
    edition.settingsOrganization = parts[1];
    edition.settingsApplication = parts[2];
    return true;
}

void ApplySeriesSettingsDialog(Edition& edition)
{
    edition.builtInLanguageName = QString::fromUtf8(kSeriesBuiltInLanguageName);
    edition.storeBuiltInLanguageName = true;
    edition.chooseLanguageAdds = true;
}

TLanguageInfo SeriesBuiltInLanguageInfo()
{
    TLanguageInfo info;
    info.Name = QString::fromUtf8(kSeriesBuiltInLanguageName);
    info.BuiltIn = true;
    info.Suffix = QStringLiteral("_");
    return info;
}

QString SeriesSettingLanguageValue(const QList<TLanguageInfo>& languages, int index)
{
    if (index >= 0 && index < languages.size())
        return languages[index].Name;
    return SeriesBuiltInLanguageInfo().Name;
}

int SelectedLanguageIndex(const QList<TLanguageInfo>& languages, const QString& stored)
{
    int index = 0;
    if (stored.isEmpty())
        return index;
    // There is no break, so among duplicate names the last match wins. An unknown or empty name
    // leaves entry 0.
    for (int i = 0; i < languages.size(); ++i)
        if (languages[i].Name == stored)
            index = i;
    return index;
}

QStringList SeriesComPortList(const QString& openPort, const QStringList& presentPorts)
{
    QStringList list;
    if (!openPort.isEmpty())
        list << openPort;
    // The open port is skipped here so that it appears once, at the front, even when it is also
    // present.
    for (const QString& name : SortedPortNames(presentPorts))
        if (name != openPort)
            list << name;
    return list;
}

bool CharNotInStr(char c, const QByteArray& text)
{
    return !text.contains(c);
}
