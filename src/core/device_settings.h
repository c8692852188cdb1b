#pragma once
// Values of the settings group "Device": keys shared with the device and with
// project files (digest initial words, credential constants). They are not
// offered in any dialog; an absent or invalid value falls back to its default.
// They live in the program's settings file, which a program names at
// start-up (its edition's organisation and application); until then the
// application object's organisation and application name it.

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <memory>

class SettingsFile;

// Names the settings file the values are read from; empty names: the
// application object's again.
void SetDeviceSettingsFile(const QString& organization, const QString& application);
// The settings file the values are read from (the "Device" group not entered).
std::unique_ptr<SettingsFile> OpenDeviceSettingsFile();

// The group as the settings hold it, read once: an operation that needs
// several of its values (the four digest words of a project file) takes
// them all from one reading.
class DeviceSettings {
public:
    DeviceSettings();

    // A 32-bit word stored as eight hex digits.
    quint32 word(const QString& name, quint32 fallback) const;
    // A whole number in [min, max].
    int number(const QString& name, int min, int max, int fallback) const;
    // A byte string (Latin-1 text); `valid` decides whether a stored value is usable.
    QByteArray bytes(const QString& name, const QByteArray& fallback, bool (*valid)(const QByteArray&)) const;

private:
    QVariantMap m_values;
};
