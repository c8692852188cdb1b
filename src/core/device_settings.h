#pragma once
// Values of the settings group "Device": keys shared with the device and with
// project files (digest initial words, credential constants). They are not
// offered in any dialog; an absent or invalid value falls back to its default.
// The settings location is the application's (organisation and application
// name set at start-up).

#include <QByteArray>
#include <QString>

// A 32-bit word stored as eight hex digits.
quint32 DeviceSettingWord(const QString& name, quint32 fallback);
// A whole number in [min, max].
int DeviceSettingInt(const QString& name, int min, int max, int fallback);
// A byte string (Latin-1 text); `valid` decides whether a stored value is usable.
QByteArray DeviceSettingBytes(const QString& name, const QByteArray& fallback,
                              bool (*valid)(const QByteArray&));
