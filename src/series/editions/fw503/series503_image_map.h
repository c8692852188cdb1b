#pragma once
// The 900-byte image of firmware 5.03: the series map without the arming
// record's section 31 and arm words; the periodic test keeps all 12 Contact ID
// digits (section 10 is 14 bytes).

#include "core/edition.h"

#include <vector>

inline constexpr int kSeries503ImageSize = 900;
inline constexpr int kSeries503DefaultSectionOffset = 850;

std::vector<ImageSectionInfo> Series503Sections();
