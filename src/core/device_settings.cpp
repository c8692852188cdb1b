#include "core/device_settings.h"

#include <QSettings>

DeviceSettings::DeviceSettings()
{
    QSettings s;
    s.beginGroup(QStringLiteral("Device"));
    for (const QString& key : s.childKeys())
        m_values.insert(key, s.value(key));
}

quint32 DeviceSettings::word(const QString& name, quint32 fallback) const
{
    const QVariant v = m_values.value(name);
    if (!v.isValid())
        return fallback;
    const QString text = v.toString().trimmed();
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
    for (QChar ch : text)
        if (ch.unicode() > 0xFF)
            return fallback;
    const QByteArray bytes = text.toLatin1();
    return valid == nullptr || valid(bytes) ? bytes : fallback;
}
