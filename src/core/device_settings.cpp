#include "core/device_settings.h"

#include <QSettings>

namespace {

QVariant readDeviceValue(const QString& name)
{
    QSettings s;
    s.beginGroup(QStringLiteral("Device"));
    return s.value(name);
}

} // namespace

quint32 DeviceSettingWord(const QString& name, quint32 fallback)
{
    const QVariant v = readDeviceValue(name);
    if (!v.isValid())
        return fallback;
    const QString text = v.toString().trimmed();
    if (text.isEmpty() || text.size() > 8)
        return fallback;
    bool ok = false;
    const quint32 word = text.toUInt(&ok, 16);
    return ok ? word : fallback;
}

int DeviceSettingInt(const QString& name, int min, int max, int fallback)
{
    const QVariant v = readDeviceValue(name);
    if (!v.isValid())
        return fallback;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok && n >= min && n <= max ? n : fallback;
}

QByteArray DeviceSettingBytes(const QString& name, const QByteArray& fallback,
                              bool (*valid)(const QByteArray&))
{
    const QVariant v = readDeviceValue(name);
    if (!v.isValid())
        return fallback;
    const QString text = v.toString();
    for (QChar ch : text)
        if (ch.unicode() > 0xFF)
            return fallback;
    const QByteArray bytes = text.toLatin1();
    return valid == nullptr || valid(bytes) ? bytes : fallback;
}
