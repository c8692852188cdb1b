#pragma once
// The 900-byte image of firmware 5.1x/6.1x/7.1x: the 7.2x map up to the
// audio section (section 31 included); no arm and disarm words.

#include "core/edition.h"

#include <vector>

inline constexpr int kSeries61ImageSize = 900;
inline constexpr int kSeries61DefaultSectionOffset = 850;

std::vector<ImageSectionInfo> Series61Sections();
