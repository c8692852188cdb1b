#pragma once
// The edition the series file and settings tests run on.

#include "core/edition.h"
#include "series/series_project_file.h"
#include "series/series_settings.h"

inline const Edition& SeriesTestEdition()
{
    static const Edition e = [] {
        Edition x = MultilingualEdition();
        x.id = QStringLiteral("series-test");
        x.imageSize = 950;
        ApplySeriesProjectFileFormat(x);
        ApplySeriesRegistryKeyPath(x, QStringLiteral("Software\\KELMARONT\\qxpro5_10"));
        ApplySeriesSettingsDialog(x);
        return x;
    }();
    return e;
}
