/*
 * Pins the series-72 encoder byte for byte. NewProjectImage compares a new project's whole
 * 950-byte image with a golden image. OneFieldChangesExactlyTheseBytes applies one change per case
 * to a copy of the default record and expects the encoding to differ from the default encoding
 * only at the listed offsets. A third test sets every field to its largest value and checks that
 * the unused ranges stay zero and that the texts end where their fields end. The last test checks
 * that encoding leaves the record unchanged.
 */
#include "core/image_codec.h"
#include "series/series_edition.h"
#include "series/series_encoder.h"
#include "series/series_record.h"
#include "series_image_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Every test in this file encodes with the series-72 edition.
const Edition& Ed() { return Series72Edition(); }

TProjectInfo defaults() { return NewProject(Ed()); }

using Bytes = std::map<int, int>; // offset -> byte

// The image of a new project, section by section, as the device expects it.
QByteArray goldenDefaultImage()
{
    // Starts from 950 zero bytes. PutSeriesNewProjectSections fills the sections, and three
    // literal runs are then laid over them at 842, 845 and 865.
    QByteArray img(950, '\0');
    PutSeriesNewProjectSections(img);
    put(img, 842, hex("445303"));
    put(img, 845, hex("cfeef1f2e0edeee2eae0")); // "Постановка"
    put(img, 865, hex("d1edfff2e8e5"));         // "Снятие"
    return img;
}

} // namespace

TEST(SeriesEncoder, NewProjectImage)
{
    const QByteArray img = EncodeDeviceImage(defaults(), Ed());
    const QByteArray want = goldenDefaultImage();
    ASSERT_EQ(img.size(), 950);
    // EXPECT_TRUE with diff() as the message reports only the differing bytes, instead of printing
    // two 950-byte arrays.
    EXPECT_TRUE(img == want) << diff(img, want);
}

TEST(SeriesEncoder, OneFieldChangesExactlyTheseBytes)
{
    // Each case has a label for SCOPED_TRACE, a change to a default record, and every byte that
    // must differ afterwards, given as offset to new value. An empty map means the image must
    // equal the default one, as with SignalType 5 or ZoneType-free CROW AND.
    const struct {
        const char* name;
        std::function<void(TProjectInfo&)> change;
        Bytes bytes;
    } cases[] = {
        // input blocks
        {"input 3 enabled", [](TProjectInfo& r) { r.input(3).Enabled = true; }, {{114, 0x80}}},
        {"signal type 3", [](TProjectInfo& r) { r.input(1).SignalType = 3; }, {{0, 0x18}}},
        {"signal type out of range", [](TProjectInfo& r) { r.input(2).SignalType = 5; }, {}},
        {"arming method", [](TProjectInfo& r) { r.input(5).SignalType = 1; }, {{0, 0x40}}},
        {"input 1 used as output", [](TProjectInfo& r) { r.input(1).UsedAsOutput = true; }, {{0, 0x02}}},
        {"input 3 used as output, own mode", [](TProjectInfo& r) { r.InputAsOutput = 3; }, {{114, 0x04}}},
        {"control panel mode: siren on output 2",
         [](TProjectInfo& r) { r.WorkMode = 1; },
         {{0, 0x01}, {213, 1}, {214, 30}}},
        {"control panel mode, siren off: output 2 carries no time",
         [](TProjectInfo& r) {
             // With the siren off, byte 214 becomes 0 where the siren-on case writes 30. Byte 213
             // is not listed, so it keeps its default value.
             r.WorkMode = 1;
             r.SirenOn = false;
         },
         {{0, 0x01}, {214, 0}}},
        {"control panel mode: Confirm in bit 2 of input 1",
         [](TProjectInfo& r) {
             // Byte 0 ends at 0x05, which is the 0x01 of control panel mode plus 0x04.
             // InputAsOutput = 2 leaves no byte of its own.
             r.WorkMode = 1;
             r.input(5).UsedAsOutput = true;
             r.input(3).UsedAsOutput = true;
             r.InputAsOutput = 2; // not used in this mode
         },
         {{0, 0x05}, {114, 0x04}, {213, 1}, {214, 30}}},
        {"input 2 CLIP",
         [](TProjectInfo& r) {
             // The seven ClipSettings values 3,5,true,4,6,true,true land at 72..75 as 3,4,5,6. The
             // first and fourth values go to 72 and 73, the second and fifth to 74 and 75.
             r.input(2).ReportKinds = RkClip;
             r.input(2).Clip = ClipSettings{3, 5, true, 4, 6, true, true};
         },
         {{72, 3}, {73, 4}, {74, 5}, {75, 6}}},
        {"input 2 CLIP without its second pair",
         [](TProjectInfo& r) {
             // With the third and last flags false, only byte 72 differs. The next case shows that
             // Clip values without RkClip in ReportKinds change nothing.
             r.input(2).ReportKinds = RkClip;
             r.input(2).Clip = ClipSettings{3, 5, false, 4, 6, true, false};
         },
         {{72, 3}}},
        {"CLIP phones without the CLIP channel",
         [](TProjectInfo& r) { r.input(2).Clip = ClipSettings{3, 5, true, 4, 6, true, true}; },
         {}},
        {"input 4 DATA as DTMF",
         [](TProjectInfo& r) {
             // Only the first two phones appear, each ORed with 0x80 for DTMF: 5 becomes 0x85 and
             // 6 becomes 0x86.
             r.input(4).ReportKinds = RkData;
             r.input(4).DataDtmf = true;
             r.input(4).DataPhones = {5, 6, 7};
         },
         {{170, 0x85}, {171, 0x86}}},
        {"input 1 ALARM",
         [](TProjectInfo& r) {
             r.input(1).ReportKinds = RkAlarm;
             r.input(1).AlarmPhones = {7, 8, 9};
         },
         {{12, 7}, {13, 8}, {14, 9}}},
        {"input 3 SMS",
         [](TProjectInfo& r) {
             // A phone number is stored as its plain value, so 40 is written as 40 at 132.
             r.input(3).ReportKinds = RkSms;
             r.input(3).SmsPhones = {1, 2, 40};
         },
         {{130, 1}, {131, 2}, {132, 40}}},
        {"input 2 DATA restore blocked", [](TProjectInfo& r) { r.input(2).DataRestoreBlocked = true; }, {{82, 0x83}}},
        {"input 2 report AND", [](TProjectInfo& r) { r.input(2).ClipMode = 0; }, {{82, 0x07}}},
        {"input 2 ALARM OR", [](TProjectInfo& r) { r.input(2).AlarmMode = 1; }, {{82, 0x01}}},
        {"input 2 sends its restore SMS", [](TProjectInfo& r) { r.input(2).RestoreReportBlocked = true; }, {{82, 0x02}}},
        {"zone type of input 1 goes with input 2", [](TProjectInfo& r) { r.input(1).ZoneType = 3; }, {{86, 0x81}}},
        {"zone type out of range", [](TProjectInfo& r) { r.input(3).ZoneType = 4; }, {{133, 0}}},
        {"times 16 and 16", [](TProjectInfo& r) { r.InputTime = r.OutputTime = 16; }, {{19, 0xFF}}},
        {"input time 17 reads as 0", [](TProjectInfo& r) { r.InputTime = 17; r.OutputTime = 1; }, {{19, 0}}},
        {"swinger count", [](TProjectInfo& r) { r.input(1).SwingerCount = 9; }, {{20, 9}}},
        {"Contact ID", [](TProjectInfo& r) { r.input(2).ContactId.Partition.assign("#*"); }, {{93, 0xFE}}},
        {"long event SMS is cut at 20",
         [](TProjectInfo& r) { r.input(4).EventText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"; },
         [] {
             // 'A' to 'T' fill 188..207. U to Z fall past the 20-byte field, so byte 208 stays as
             // it is in the default image.
             Bytes b;
             for (int i = 0; i < 20; ++i)
                 b[188 + i] = 'A' + i;
             return b;
         }()},
        {"short event SMS leaves the rest 0",
         [](TProjectInfo& r) { r.input(1).EventText = "AB"; },
         [] {
             // old is the default text at 27. It is used only for its 14-byte length, so bytes 29
             // to 40 must become 0; bytes past it are not listed and must already be 0.
             Bytes b{{27, 'A'}, {28, 'B'}};
             const QByteArray old = QByteArray::fromHex("d2f0e5e2eee3e020e2f5eee42031");
             for (int i = 2; i < old.size(); ++i)
                 b[27 + i] = 0;
             return b;
         }()},
        // the arming record
        {"arming CLIP", [](TProjectInfo& r) {
             // The arming record's CLIP values 7,8,9,10 go to 4, 11, 71 and 78, not to four
             // adjacent bytes as an input's do.
             r.input(5).ReportKinds = RkClip;
             r.input(5).Clip = ClipSettings{7, 9, true, 8, 10, true, true};
         },
         {{4, 7}, {11, 8}, {71, 9}, {78, 10}}},
        {"arming DATA", [](TProjectInfo& r) {
             // Phones 10 and 11 become 0x8A and 0x8B with the DTMF bit. The third phone, 0,
             // changes no byte.
             r.input(5).ReportKinds = RkData;
             r.input(5).DataDtmf = true;
             r.input(5).DataPhones = {10, 11, 0};
         },
         {{118, 0x8A}, {125, 0x8B}}},
        {"arming ALARM phones, whatever its channels", [](TProjectInfo& r) { r.input(5).AlarmPhones = {12, 13, 14}; },
         {{165, 12}, {172, 13}, {296, 14}}},
        {"arming SMS phones", [](TProjectInfo& r) { r.input(5).SmsPhones = {1, 2, 3}; }, {{297, 1}, {298, 2}, {299, 3}}},
        {"arming Latin SMS", [](TProjectInfo& r) { r.input(5).CyrillicSms = 0; }, {{15, 0x33}}},
        {"arming sends its restore SMS", [](TProjectInfo& r) { r.input(5).RestoreReportBlocked = true; }, {{15, 0x2B}}},
        {"arming DATA AND", [](TProjectInfo& r) { r.input(5).DataMode = 0; }, {{15, 0x7B}}},
        {"long disarm word is cut at 20",
         [](TProjectInfo& r) { r.input(5).RestoreText = QByteArray(30, 'x'); },
         [] {
             // The disarm word fills 865..884. The maximal-fields test relies on 884 being its
             // last byte.
             Bytes b;
             for (int i = 0; i < 20; ++i)
                 b[865 + i] = 'x';
             return b;
         }()},
        // outputs
        {"output 1 starts On", [](TProjectInfo& r) { r.output(1).StartState = 0; }, {{209, 0xA0}}},
        {"output 3 Flashstable", [](TProjectInfo& r) { r.output(3).OutputType = 2; }, {{215, 0x60}}},
        {"output 2 System", [](TProjectInfo& r) { r.output(2).OutputType = 3; }, {{212, 0x00}}},
        {"output 1 Bistable", [](TProjectInfo& r) { r.output(1).OutputType = 1; }, {{209, 0x00}}},
        {"time of 300 half seconds", [](TProjectInfo& r) { r.output(1).SwitchTime = 300; }, {{211, 0x2C}}},
        {"output 3 control SMS is cut at 10",
         [](TProjectInfo& r) { r.output(3).ControlText = "0123456789AB"; },
         [] {
             // A control SMS is cut at 10 bytes: '0' to '9' at 218..227, with 'A' and 'B' dropped.
             Bytes b;
             for (int i = 0; i < 10; ++i)
                 b[218 + i] = '0' + i;
             return b;
         }()},
        {"output 2 disabled answer", [](TProjectInfo& r) { r.output(2).DisabledAnswer = "Q"; }, {{472, 'Q'}}},
        {"output 1 query SMS", [](TProjectInfo& r) { r.output(1).QueryText = "Z"; }, {{382, 'Z'}}},
        // GSM monitor
        {"GSM on, level 4, CLIP and SMS",
         [](TProjectInfo& r) {
             // Byte 278 becomes 0xCC from the on flag, the level and both kinds. CLIP values
             // 1,2,3,4 fill 280..283, and only SMS phones 6 and 7 reach 284 and 285.
             r.GsmTestOn = true;
             r.GsmSignalLevel = 4;
             r.GsmReportKinds = RkClip | RkSms;
             r.GsmClip = ClipSettings{1, 3, true, 2, 4, true, true};
             r.GsmSmsPhones = {6, 7, 8};
         },
         {{278, 0xCC}, {280, 1}, {281, 2}, {282, 3}, {283, 4}, {284, 6}, {285, 7}}},
        {"GSM level out of range reads 1", [](TProjectInfo& r) { r.GsmSignalLevel = 9; }, {}},
        {"GSM restore SMS", [](TProjectInfo& r) { r.GsmRestoreMessage = true; }, {{279, 0xB2}}},
        {"periodic CLIP restore stands for the GSM restore SMS",
         [](TProjectInfo& r) {
             // With a periodic CLIP, byte 279 is 0x32, where GsmRestoreMessage alone gives 0xB2.
             // PerClip's first and fourth values go to 290 and 291.
             r.GsmRestoreMessage = true;
             r.PerReportKinds = RkClip;
             r.PerClip = ClipSettings{5, 0, false, 6, 0, false, true};
         },
         {{279, 0x32}, {286, 0x40}, {290, 5}, {291, 6}}},
        {"periodic CLIP with restore",
         [](TProjectInfo& r) {
             // Here 279 becomes 0xB2 although GsmRestoreMessage keeps its default. Only the first
             // PerClip value reaches 290.
             r.PerReportKinds = RkClip;
             r.PerClip = ClipSettings{5, 9, true, 0, 0, false, false};
         },
         {{279, 0xB2}, {286, 0x40}, {290, 5}}},
        // periodic test, power supply, CROW
        {"periodic on, DATA, period",
         [](TProjectInfo& r) {
             // Days, hours and tens of minutes go to 287..289 in that order. Only the first two
             // data phones reach 292 and 293.
             r.PerTestOn = true;
             r.PerReportKinds = RkData | RkSms;
             r.PerDays = 1;
             r.PerHours = 2;
             r.PerTenMinutes = 3;
             r.PerDataPhones = {4, 5, 6};
         },
         {{286, 0xA0}, {287, 1}, {288, 2}, {289, 3}, {292, 4}, {293, 5}}},
        {"periodic object number", [](TProjectInfo& r) { r.PerContactId.ObjectNo.assign("98AB"); },
         {{294, 0x98}, {295, 0xAB}}},
        {"AC/DC test",
         [](TProjectInfo& r) {
             // Byte 300 takes the flags as 0x87. The first two data phones go to 301 and 302, and
             // the first two SMS phones to 303 and 304.
             r.VoltAcTestOn = true;
             r.VoltDcSmsRestoreOff = true;
             r.VoltReportKinds = RkData | RkSms;
             r.VoltDataPhones = {1, 2, 3};
             r.VoltSmsPhones = {4, 5, 6};
         },
         {{300, 0x87}, {301, 1}, {302, 2}, {303, 4}, {304, 5}}},
        {"CROW phones 2 and 3 with AND",
         [](TProjectInfo& r) {
             // Bytes 306 and 307 take 1 and 2, and byte 309 takes 0x80. The next case shows that
             // CrowMode 0 with phone 2 left off changes no byte.
             r.CrowPhones = {1, 2, 3};
             r.CrowPhone2On = true;
             r.CrowMode = 0;
         },
         {{306, 1}, {307, 2}, {309, 0x80}}},
        {"CROW AND without phones 2 and 3", [](TProjectInfo& r) { r.CrowMode = 0; }, {}},
        {"CROW object", [](TProjectInfo& r) { r.CrowObject.assign("12AB"); }, {{310, 0x12}, {311, 0xAB}}},
        // restore texts of inputs 2..4
        {"input 4 restore SMS",
         [](TProjectInfo& r) { r.input(4).RestoreText = "R"; },
         [] {
             // 'R' goes to 352, then bytes 353..364 are cleared to 0 where the default restore
             // text lay.
             Bytes b{{352, 'R'}};
             for (int i = 1; i < 13; ++i)
                 b[352 + i] = 0;
             return b;
         }()},
        // phone book and the small sections
        {"phone entry 2",
         [](TProjectInfo& r) {
             // Empty must be 0 for the number to reach 520 and 521. The next case sets a number
             // with Empty left at its default and expects no change.
             r.Phones[1].Number = "+79";
             r.Phones[1].Empty = 0;
         },
         {{520, 0xA7}, {521, 0x9B}}},
        {"phone marked empty keeps its number out", [](TProjectInfo& r) { r.Phones[2].Number = "555"; }, {}},
        {"SMS centre", [](TProjectInfo& r) { r.SmsCentre = "123"; }, {{832, 0x12}, {833, 0x3B}}},
        {"SIM PIN with a letter", [](TProjectInfo& r) { r.SimPin.assign("12A4"); }, {{840, 0x12}, {841, 0x04}}},
        {"audio", [](TProjectInfo& r) {
             r.AudioTxPga = 0x12; // only the low nibble counts
             r.AudioV110 = 0;
         },
         {{842, 0x24}, {844, 0x02}}},
        // fields the image does not carry
        {"not carried",
         [](TProjectInfo& r) {
             // Each of these fields is changed at once, and the image must still equal the default
             // one.
             r.Phones[0].Name = "X";
             r.input(1).Priorities = {1, 1, 1, 1};
             r.input(1).OutputsUsed = {true, false, true};
             r.CrowDataOn = false;
             r.CrowSmsOn = true;
             r.AccessCode.First = "1234";
             r.PerSmsText = "per";
         },
         {}},
    };

    // base is encoded once. Each case copies it, applies its change, and patches a copy of before
    // at the listed offsets; every other byte must match.
    const TProjectInfo base = defaults();
    const QByteArray before = EncodeDeviceImage(base, Ed());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TProjectInfo r = base;
        c.change(r);
        QByteArray want = before;
        for (const auto& [at, value] : c.bytes)
            want[at] = char(value);
        const QByteArray got = EncodeDeviceImage(r, Ed());
        EXPECT_TRUE(got == want) << diff(got, want);
    }
}

TEST(SeriesEncoder, NothingOutsideTheImageAndItsSections)
{
    // Every field at its largest: nothing may spill into the unused bytes,
    // the codes area or past the end.
    TProjectInfo r = defaults();
    // 255 bytes of 0xFF, longer than any text field, so every cut is exercised.
    const QByteArray longText(255, char(0xFF));
    r.WorkMode = 1;
    r.SirenOn = true;
    r.SirenMinutes = r.SirenSeconds = 255;
    for (int n = 1; n <= 5; ++n) {
        InputRecord& in = r.input(n);
        in = InputRecord{};
        in.Enabled = true;
        in.UsedAsOutput = true;
        in.ReportKinds = 0xFF;
        in.SignalType = 4;
        in.ResponseTime = in.RestoreTime = in.LockoutTime = 255;
        in.SmsPhones = in.AlarmPhones = in.DataPhones = {255, 255, 255};
        in.Clip = ClipSettings{255, 255, true, 255, 255, true, true};
        in.DataDtmf = true;
        in.EventText = in.RestoreText = longText;
        in.CyrillicSms = 1;
        in.SwingerCount = 255;
        in.ContactId.ObjectNo.assign("####");
    }
    for (int m = 1; m <= 3; ++m) {
        OutputRecord& o = r.output(m);
        o.ControlText = o.QueryText = o.EnabledAnswer = o.DisabledAnswer = longText;
        // -1 is the largest value the switch time can be given from the record side here.
        o.SwitchTime = -1;
    }
    for (TPhoneInfo& p : r.Phones) {
        p.Number = QByteArray(40, '9');
        p.Empty = 0;
    }
    r.SmsCentre = QByteArray(40, '9');
    r.PerSmsText = longText;

    // EncodeSeries72Image is called directly rather than through EncodeDeviceImage.
    const QByteArray img = EncodeSeries72Image(r, Ed());
    ASSERT_EQ(img.size(), 950);
    auto zero = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            EXPECT_EQ(quint8(img[i]), 0) << "byte " << i;
    };
    // Byte 208 sits between the event text at 188..207 and output 1 at 209, so it must stay 0.
    zero(208, 208);
    zero(492, 511); // codes area
    zero(885, 949); // after the disarm word, section 21 and the tail
    // The disarm word runs 865 + 20 - 1 = 884, so the 0xFF text ends there and 885 onward is 0.
    EXPECT_EQ(quint8(img[884]), 0xFF); // the disarm word's last byte
    EXPECT_EQ(quint8(img[831]), 0x9B); // the last phone slot ends at its end mark
}

TEST(SeriesEncoder, NeverChangesTheRecord)
{
    TProjectInfo r = defaults();
    r.input(1).ReportKinds = 0xFF;
    const TProjectInfo copy = r;
    EncodeDeviceImage(r, Ed());
    // The record is passed with ReportKinds at 0xFF and must compare equal to its copy after
    // encoding.
    EXPECT_EQ(r, copy);
}
