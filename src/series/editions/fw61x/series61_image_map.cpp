/*
 * Copies the 7.2x section list without its arm-word and spare sections, then appends a two-byte
 * arm-word entry at offset 848.
 */
#include "series/editions/fw61x/series61_image_map.h"

#include "series/series_image_map.h"

std::vector<ImageSectionInfo> Series61Sections()
{
    std::vector<ImageSectionInfo> s;
    for (const ImageSectionInfo& sec : Series72Sections())
        if (sec.number != SsArmWords && sec.number != SsSpare)
            s.push_back(sec);
    s.push_back({SsArmWords, 848, 2}); // not used
    return s;
}
