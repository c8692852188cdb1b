/*
 * Pins each firmware edition's section map and the fw61x encoder against known byte offsets.
 * SectionOffsets wraps each section list in an Edition through withMap, expects
 * DeviceImageSectionOffset to return fixed offsets for chosen section numbers, then checks that
 * every edition's sections stay disjoint and inside its image. The second test encodes one record
 * with the fw61x edition and with the series-72 edition and compares the two images.
 */
#include "core/image_codec.h"
#include "series/editions/fw503/series503_image_map.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw61x/series61_image_map.h"
#include "series/editions/fw82x/series82_image_map.h"
#include "series/series_edition.h"
#include "series/series_image_map.h"

#include <gtest/gtest.h>

namespace {

// Only the section list and the default offset are set; every other Edition field keeps its
// default value, so only lookups that read these two fields mean anything on the result.
Edition withMap(std::vector<ImageSectionInfo> sections, int defaultOffset)
{
    Edition e;
    e.sections = std::move(sections);
    e.defaultSectionOffset = defaultOffset;
    return e;
}

// No two sections overlap and none reaches past the image.
void expectDisjoint(const std::vector<ImageSectionInfo>& s, int imageSize)
{
    // owner holds, for each image byte, the number of the section that claimed it, or -1. A second
    // claim fails and reports the byte and the later section. ASSERT_LE leaves the function before
    // owner is indexed past its end.
    std::vector<int> owner(std::size_t(imageSize), -1);
    for (const ImageSectionInfo& sec : s) {
        ASSERT_LE(sec.offset + sec.length, imageSize) << sec.number;
        for (int i = sec.offset; i < sec.offset + sec.length; ++i) {
            EXPECT_EQ(owner[std::size_t(i)], -1) << "byte " << i << " in " << sec.number;
            owner[std::size_t(i)] = sec.number;
        }
    }
}

} // namespace

TEST(SeriesEditionMaps, SectionOffsets)
{
    const Edition e503 = withMap(Series503Sections(), kSeries503DefaultSectionOffset);
    const Edition e61 = withMap(Series61Sections(), kSeries61DefaultSectionOffset);
    const Edition e82 = withMap(Series82Sections(), kSeries82DefaultSectionOffset);
    // Each case gives an edition, a section number and its expected start. Several sections may
    // expect one offset, as 503's sections 31 and 21 both expect 850.
    const struct {
        const Edition* edition;
        int section;
        int offset;
    } cases[] = {
        {&e503, 10, 286}, {&e503, 11, 300}, {&e503, 19, 842}, {&e503, 20, 848}, {&e503, 31, 850}, {&e503, 21, 850},
        {&e61, 31, 296},  {&e61, 16, 512},  {&e61, 19, 842},  {&e61, 20, 848},  {&e61, 21, 850},  {&e61, 0, 850},
        {&e82, 1, 2},     {&e82, 4, 119},   {&e82, 51, 158},  {&e82, 53, 164},  {&e82, 10, 178},  {&e82, 14, 226},
        {&e82, 19, 256},  {&e82, 21, 379},  {&e82, 23, 490},  {&e82, 5, 495},   {&e82, 31, 495},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceImageSectionOffset(c.section, *c.edition), c.offset) << c.section;

    expectDisjoint(Series72Sections(), kSeries72ImageSize);
    expectDisjoint(Series503Sections(), kSeries503ImageSize);
    expectDisjoint(Series61Sections(), kSeries61ImageSize);
    expectDisjoint(Series82Sections(), kSeries82ImageSize);
}

TEST(Series61Encoder, TheReferenceImageWithoutArmWordsAndWithTheProtocolByte)
{
    const Edition& e61 = Series61Edition();
    TProjectInfo r;
    ResetProject(r, e61);
    // ResetProject must give these defaults: the four audio fields sum to 9 and AudioV110 is 1.
    EXPECT_EQ(r.AudioTxPga + r.AudioRxPga + r.AudioCycles + r.AudioTimeout, 1 + 1 + 5 + 2);
    EXPECT_EQ(r.AudioV110, 1);

    r.AudioV110 = 2; // written as stored
    const QByteArray img = EncodeDeviceImage(r, e61);
    ASSERT_EQ(img.size(), 900);
    const QByteArray reference = EncodeDeviceImage(r, Series72Edition());
    // The first 842 bytes match the series-72 image. Then come three fixed bytes and 55 zeros,
    // since 845 + 55 = 900, where the series-72 image has nonzero bytes.
    EXPECT_EQ(img.left(842), reference.left(842));
    EXPECT_EQ(img.mid(842, 3).toHex(), "115202");
    EXPECT_EQ(img.mid(845), QByteArray(55, '\0')); // no arm and disarm words
    EXPECT_NE(reference.mid(845, 20), QByteArray(20, '\0'));
}
