#pragma once
// The settings file of an edition opened with QSettings, for a test to put
// values in before the program reads them or to look at what it wrote (the
// programs themselves go through SettingsFile).

#include "core/edition.h"
#include "core/settings_file.h"

#include <QSettings>

#include <memory>

inline std::unique_ptr<QSettings> StoredSettings(const Edition& edition)
{
    return std::make_unique<QSettings>(
        UserSettingsFilePath(edition.settingsOrganization, edition.settingsApplication), QSettings::IniFormat);
}
