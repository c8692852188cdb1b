/*
 * Checks the Series72 image map and the byte packings of the series record against fixed bytes.
 * The section list must tile the image from byte 0 with a single gap, and each section number maps
 * to an offset; numbers the map lacks fall to the unused tail at 890. The packing tests trace
 * phone numbers, the PIN, Contact ID codes, the DTMF pair and the test digits into nibbles and
 * back. They include what the way back changes, such as letters coming back as '0' or in
 * uppercase.
 */
#include "core/image_codec.h"
#include "core/image_packing.h"
#include "series/series_edition.h"
#include "series/series_image_map.h"
#include "series/series_record.h"

#include <gtest/gtest.h>

namespace {

const Edition& Ed() { return Series72Edition(); }

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

} // namespace

TEST(SeriesImageMap, SectionsFollowEachOtherUpToTheTail)
{
    const std::vector<ImageSectionInfo> s = Series72Sections();
    // Sections are walked in list order, and each must begin where the previous one ended. A
    // change to any section's length therefore shifts every later offset and shows up here.
    int next = 0;
    for (const ImageSectionInfo& sec : s) {
        // Byte 208 (after input 4) is the one gap in the map.
        if (sec.number == 5)
            next = 209;
        EXPECT_EQ(sec.offset, next) << "section " << sec.number;
        next = sec.offset + sec.length;
    }
    EXPECT_EQ(next, kSeries72DefaultSectionOffset);
    // The edition carries exactly this section list.
    EXPECT_EQ(Ed().sections.size(), s.size());
}

TEST(SeriesImageMap, SectionOffsets)
{
    const struct {
        int section;
        int offset;
    } cases[] = {
        {1, 0},    {2, 67},   {4, 161},  {5, 209},  {8, 218},  {9, 278},  {10, 286}, {31, 296},
        {11, 300}, {12, 306}, {13, 312}, {14, 372}, {15, 492}, {16, 512}, {17, 832}, {18, 840},
        {19, 842}, {20, 845}, {21, 888},
        // numbers the map does not hold: the unused tail
        {0, 890},  {22, 890}, {30, 890}, {32, 890}, {-1, 890}, {1000, 890},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceImageSectionOffset(c.section, Ed()), c.offset) << c.section;
}

TEST(SeriesPacking, PhoneNumbers)
{
    const struct {
        QByteArray number;
        QByteArray slot;
    } cases[] = {
        {"", hex("B000000000000000")},
        {"+7 912-34", hex("A70912B34B000000")},
        {"12345678901234567890", hex("123456789012345B")}, // 15 digits and the end mark
        {"123456789012345", hex("123456789012345B")},
        {"A1b", hex("010B000000000000")},                  // letters pack as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackPhoneNumber(c.number, kSeriesPhoneSlotBytes).toHex(), c.slot.toHex()) << c.number.constData();

    // A minus sign ends the number on the way back; other characters come back as "0".
    EXPECT_EQ(UnpackPhoneNumber(hex("A70912B34B000000")), "+70912");
    // A slot with no end nibble unpacks all 16 nibbles, so eight zero bytes give sixteen '0'
    // characters.
    EXPECT_EQ(UnpackPhoneNumber(QByteArray(8, '\0')), QByteArray(16, '0'));
    // Nibble C comes back as '0'; only the first two characters are checked.
    EXPECT_EQ(UnpackPhoneNumber(hex("C1FFFFFFFFFFFFFF")).left(2), "01");
}

TEST(SeriesPacking, PhoneSlotOfAnEmptyEntryIsTheEmptyNumber)
{
    TPhoneInfo e;
    e.Number = "12345";
    e.Empty = 1;
    // An entry marked empty packs as the empty-number slot, whatever Number still holds.
    EXPECT_EQ(SeriesPackPhoneSlot(e).toHex(), "b000000000000000");
    e.Empty = 0;
    EXPECT_EQ(SeriesPackPhoneSlot(e).toHex(), "12345b0000000000");
}

TEST(SeriesPacking, DigitMappings)
{
    const struct {
        char c;
        int phone;
        int dtmf;
    } cases[] = {
        {'0', 0, 0}, {'1', 1, 1}, {'9', 9, 9},  {'+', 10, 0}, {'-', 11, 0}, {'A', 0, 10}, {'a', 0, 10},
        {'d', 0, 13}, {'*', 0, 14}, {'#', 0, 15}, {'E', 0, 0},  {' ', 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhoneDigitToNibble(c.c), c.phone) << c.c;
        EXPECT_EQ(DtmfDigitToNibble(c.c), c.dtmf) << c.c;
    }
}

TEST(SeriesPacking, PinContactIdAndCrowObject)
{
    TProjectInfo r;
    ResetProject(r, Ed());
    r.SimPin.assign("2A9#");
    // The PIN uses the phone mapping, so "2A9#" packs as 2, 0, 9, 0.
    EXPECT_EQ(PackPinCode(r.SimPin).toHex(), "2090");
    EXPECT_EQ(UnpackPinCode(hex("2938")).bytes(), "2938");

    r.input(5).ContactId.ObjectNo.assign("12AB");
    r.input(5).ContactId.EventCode.assign("C*#");
    // Twelve DTMF nibbles: object number (4), event code (3), zone (3) and partition (2). "C*#"
    // gives C, E, F, and the empty zone and partition pad with zeros.
    EXPECT_EQ(SeriesPackContactIdCode(r, 5).toHex(), "12abcef00000");
    EXPECT_EQ(SeriesPackContactIdCode(r, 1).toHex(), "111113000100");
    // Only inputs 1 to 5 have a code; any other number gives an empty result.
    for (int n : {0, 6, -1})
        EXPECT_TRUE(SeriesPackContactIdCode(r, n).isEmpty()) << n;

    TProjectInfo back = r;
    EXPECT_TRUE(SeriesUnpackContactIdCode(hex("9876543210ab"), back, 2));
    // Hex letters come back in uppercase.
    EXPECT_EQ(back.input(2).ContactId.ObjectNo.bytes() + back.input(2).ContactId.EventCode.bytes() +
                  back.input(2).ContactId.Zone.bytes() + back.input(2).ContactId.Partition.bytes(),
              "9876543210AB");
    TProjectInfo unchanged = back;
    EXPECT_FALSE(SeriesUnpackContactIdCode(hex("9876543210"), back, 2)); // too short
    EXPECT_FALSE(SeriesUnpackContactIdCode(hex("9876543210ab"), back, 6));
    // Neither failed unpack, the five-byte code nor input 6, touches the record.
    EXPECT_EQ(back, unchanged);

    r.CrowObject.assign("4d*0");
    // '*' travels as nibble E and comes back as '*', with 'd' returning as 'D'.
    EXPECT_EQ(SeriesPackDtmfPair(r).toHex(), "4de0");
    EXPECT_TRUE(SeriesUnpackDtmfPair(hex("4de0"), back));
    EXPECT_EQ(back.CrowObject.bytes(), "4D*0");
    // A single byte is refused, and the object number keeps its value.
    EXPECT_FALSE(SeriesUnpackDtmfPair(hex("99"), back));
    EXPECT_EQ(back.CrowObject.bytes(), "4D*0");
}

TEST(SeriesPacking, TestDigitsCarryOnlyTheObjectNumber)
{
    TProjectInfo r;
    ResetProject(r, Ed());
    r.PerContactId.EventCode.assign("999");
    r.PerContactId.Zone.assign("888");
    r.PerContactId.Partition.assign("77");
    SeriesUnpackTestDigits(hex("12ab"), r);
    EXPECT_EQ(r.PerContactId.ObjectNo.bytes(), "12AB");
    // Unpacking replaces the other three test fields with a fixed code instead of keeping the
    // 999/888/77 set above.
    EXPECT_EQ(r.PerContactId.EventCode.bytes() + r.PerContactId.Zone.bytes() + r.PerContactId.Partition.bytes(),
              "60200000");
    EXPECT_EQ(r.TestObject.bytes(), "12AB");
    // The object number is also copied to the test object and the arming record, but not to the
    // inputs.
    EXPECT_EQ(r.input(kArmingRecord).ContactId.ObjectNo.bytes(), "12AB");
    EXPECT_EQ(r.input(1).ContactId.ObjectNo.bytes(), "1111"); // the inputs keep theirs
    EXPECT_EQ(SeriesPackTestDigits(r).left(2).toHex(), "12ab");
}
