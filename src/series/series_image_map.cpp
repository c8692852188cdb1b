/*
 * Places each section of the 950-byte series image and wraps the shared digit packings for the
 * series fields: input Contact ID codes, the periodic test number, the CROW object and the
 * phone-book slots. The pack functions read the record and return fresh bytes. The unpack
 * functions check the length and the input number before they write to the record.
 */
#include "series/series_image_map.h"

#include "core/image_packing.h"
#include "series/series_record.h"

std::vector<ImageSectionInfo> Series72Sections()
{
    // Each entry is section, offset, length. Each offset is the previous offset plus its length,
    // except for the gap at byte 208. The map ends at 890, the default offset, so bytes 890 to 949
    // belong to no section.
    return {
        {SsInput1, 0, 67},          {2, 67, 47},               {3, 114, 47},
        {4, 161, 47}, // byte 208 is not used
        {SsOutput1, 209, 3},        {6, 212, 3},               {7, 215, 3},
        {SsOutput3Texts, 218, 60},  {SsGsm, 278, 8},           {SsPeriodic, 286, 10},
        {SsArmingPhones, 296, 4},   {SsPower, 300, 6},         {SsCrow, 306, 6},
        {SsRestoreTexts, 312, 60},  {SsOutputTexts, 372, 120}, {SsCodes, 492, 20},
        {SsPhoneBook, 512, 320},    {SsSmsCentre, 832, 8},     {SsSimPin, 840, 2},
        {SsAudio, 842, 3},          {SsArmWords, 845, 43},     {SsSpare, 888, 2},
    };
}

QByteArray SeriesPackContactIdCode(const TProjectInfo& record, int n)
{
    if (n < 1 || n > kMaxInputs)
        return {};
    return PackContactIdCode(record.input(n).ContactId);
}

bool SeriesUnpackContactIdCode(const QByteArray& bytes, TProjectInfo& record, int n)
{
    // At least 6 bytes are needed, because 6 bytes carry the 12 characters.
    if (bytes.size() <= 5 || n < 1 || n > kMaxInputs)
        return false;
    record.input(n).ContactId = UnpackContactIdCode(bytes.left(6));
    return true;
}

QByteArray SeriesPackTestDigits(const TProjectInfo& record)
{
    return PackTestDigits(record.PerContactId);
}

void SeriesUnpackTestDigits(const QByteArray& bytes, TProjectInfo& record)
{
    ContactIdCode& c = record.PerContactId;
    // 2 bytes unpack to 4 digits. The image holds nothing else of the test code, so the other
    // fields below take fixed values.
    c.ObjectNo.assign(UnpackDtmfDigits(bytes.left(2), 4));
    c.EventCode.assign("602");
    c.Zone.assign("000");
    c.Partition.assign("00");
    // The same object number is copied to the test object and to the arming record's Contact ID.
    record.TestObject = c.ObjectNo;
    record.input(kArmingRecord).ContactId.ObjectNo = record.TestObject;
}

QByteArray SeriesPackDtmfPair(const TProjectInfo& record)
{
    return PackDtmfPair(record.CrowObject);
}

bool SeriesUnpackDtmfPair(const QByteArray& bytes, TProjectInfo& record)
{
    // At least 2 bytes are needed. A shorter buffer leaves the CROW object as it was.
    if (bytes.size() <= 1)
        return false;
    record.CrowObject = UnpackDtmfPair(bytes.left(2));
    return true;
}

QByteArray SeriesPackPhoneSlot(const TPhoneInfo& entry)
{
    // A non-zero Empty flag packs an empty number, whatever Number holds.
    return PackPhoneNumber(entry.Empty != 0 ? QByteArray() : entry.Number, kSeriesPhoneSlotBytes);
}
