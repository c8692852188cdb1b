/*
 * Keeps the name of the program's settings file in a function-local static and opens that file on
 * request. DeviceSettings copies the "Device" group's values once, at construction. Its readers
 * parse a copied value and give the caller's fallback for each absent or unusable one. A name set
 * later does not change a DeviceSettings that was already built.
 */
#include "core/device_settings.h"

#include "core/settings_file.h"

#include <QCoreApplication>

namespace {

struct SettingsFileName {
    QString organization;
    QString application;
};

SettingsFileName& deviceSettingsFile()
{
    // As a function-local static, the name is built on first use, whatever order static objects
    // start in.
    static SettingsFileName name;
    return name;
}

} // namespace

void SetDeviceSettingsFile(const QString& organization, const QString& application)
{
    deviceSettingsFile() = {organization, application};
}

std::unique_ptr<SettingsFile> OpenDeviceSettingsFile()
{
    const SettingsFileName& named = deviceSettingsFile();
    // Only the application name decides here: an empty organisation with a named application still
    // uses the stored pair.
    if (named.application.isEmpty())
        return std::make_unique<SettingsFile>(QCoreApplication::organizationName(),
                                              QCoreApplication::applicationName());
    return std::make_unique<SettingsFile>(named.organization, named.application);
}

DeviceSettings::DeviceSettings()
{
    const auto s = OpenDeviceSettingsFile();
    s->beginGroup(QStringLiteral("Device"));
    for (const QString& key : s->childKeys())
        m_values.insert(key, s->value(key));
}

quint32 DeviceSettings::word(const QString& name, quint32 fallback) const
{
    const QVariant v = m_values.value(name);
    if (!v.isValid())
        return fallback;
    const QString text = v.toString().trimmed();
    // More than eight hex digits cannot fit 32 bits. For example, "1A2B3C4D" reads as 0x1A2B3C4D,
    // while a ten-digit value gives the fallback.
    if (text.isEmpty() || text.size() > 8)
        return fallback;
    bool ok = false;
    const quint32 word = text.toUInt(&ok, 16);
    return ok ? word : fallback;
}

int DeviceSettings::number(const QString& name, int min, int max, int fallback) const
{
    const QVariant v = m_values.value(name);
    if (!v.isValid())
        return fallback;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok && n >= min && n <= max ? n : fallback;
}

QByteArray DeviceSettings::bytes(const QString& name, const QByteArray& fallback,
                                 bool (*valid)(const QByteArray&)) const
{
    const QVariant v = m_values.value(name);
    if (!v.isValid())
        return fallback;
    const QString text = v.toString();
    // A character above 0xFF has no Latin-1 byte, so the whole value falls back instead of being
    // converted with losses.
    for (QChar ch : text)
        if (ch.unicode() > 0xFF)
            return fallback;
    const QByteArray bytes = text.toLatin1();
    return valid == nullptr || valid(bytes) ? bytes : fallback;
}
