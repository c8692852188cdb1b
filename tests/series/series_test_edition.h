#pragma once
// The edition the series file and settings tests run on.

#include "series/series_edition.h"

inline const Edition& SeriesTestEdition()
{
    return Series72Edition();
}
