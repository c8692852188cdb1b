/*
 * Pins down the 700-byte device image that EncodeDeviceImage builds from a TProjectInfo and that
 * DecodeDeviceImage reads back, always with the multilingual edition. Most tests start from the
 * record that ResetProject gives and from its encoded image. Encoder cases change one record field
 * and require that exactly the listed bytes differ from the base. Decoder cases patch listed bytes
 * into the base image and inspect the record. Round-trip tests show which fields the image cannot
 * carry, and how report channels and switches are rebuilt from phone references. Lower-level tests
 * cover digit packing and the bounds-checked ImageWriter and ImageReader, and a seeded fuzz loop
 * checks size, reserved zeros and stability after one pass.
 */
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/image_packing.h"
#include "core/project.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Every test uses one edition, so the section offsets and text encoding agree between encoder,
// decoder and expectations.
const Edition& ed() { return MultilingualEdition(); }

// Turns a section number and a byte within that section into an absolute image offset; with the
// SectionOffsets table, at(2, 19) is 67 + 19 = 86.
int at(int section, int rel) { return DeviceImageSectionOffset(section, ed()) + rel; }

// Builds the record that ResetProject gives for the edition, the starting point every case changes
// or compares against.
TProjectInfo defaults()
{
    TProjectInfo r;
    ResetProject(r, ed());
    return r;
}

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// The default image as the device documentation lists it, section by section.
QByteArray documentedDefaultImage()
{
    // Starts from all zeros, so every byte not put below must come out zero in the default
    // encoding, including all of sections 8, 13 and 18.
    QByteArray img(700, '\0');
    // Overwrites bytes.size() bytes in place at the section-relative offset, so the image stays
    // 700 bytes long.
    auto put = [&](int section, int rel, const QByteArray& bytes) {
        img.replace(at(section, rel), bytes.size(), bytes);
    };
    put(1, 0, hex("080B0D0F"));
    img[at(1, 11)] = char(0x80);
    img[at(1, 19)] = char(0x2B);
    // Byte 19 of inputs 2 to 4, one per input; input 1 uses its byte 19 for the input and output
    // times instead (0x2B above).
    const char zone[] = {0x01, 0x04, 0x02};
    for (int s = 2; s <= 4; ++s) {
        put(s, 0, hex("080B0D0F"));
        img[at(s, 11)] = char(0x80);
        img[at(s, 19)] = zone[s - 2];
        img[at(s, 20)] = 0x05;
    }
    put(5, 0, hex("000000"));
    put(6, 0, hex("000002"));
    put(7, 0, hex("20000A"));
    put(9, 0, hex("1432000000000000"));
    put(10, 0, hex("200000010000000000006020" "0000"));
    put(11, 0, hex("020000000000"));
    put(12, 0, hex("000000000000"));
    // Section 14 holds 40 phone slots of 8 bytes each; an empty number packs as a B nibble
    // followed by zeros, as the PhoneNumbers test shows for the empty string.
    for (int n = 0; n < 40; ++n)
        put(14, 8 * n, hex("B000000000000000"));
    put(15, 0, hex("B000000000000000"));
    // Section 16 holds the SIM PIN digits and section 17 the two audio bytes, both packed as
    // nibbles.
    put(16, 0, hex("8157"));
    put(17, 0, hex("1152"));
    return img;
}

} // namespace

TEST(ImageCodec, SectionOffsets)
{
    // Inputs 1 to 4 are sections 1 to 4 and outputs 1 to 3 are sections 5 to 7, as the at() calls
    // below rely on. Section 4 runs from 161 to 208, one byte longer than sections 2 and 3.
    // Numbers outside 1 to 18, such as 0, 19, -1 and 31, give offset 0 rather than failing.
    const std::vector<std::pair<int, int>> cases = {
        {1, 0},    {2, 67},   {3, 114},  {4, 161},  {5, 209},  {6, 212}, {7, 215},
        {8, 218},  {9, 278},  {10, 286}, {11, 300}, {12, 306}, {13, 312}, {14, 336},
        {15, 656}, {16, 664}, {17, 666}, {18, 668}, {0, 0},    {19, 0},  {-1, 0}, {31, 0},
    };
    for (const auto& [section, offset] : cases)
        EXPECT_EQ(DeviceImageSectionOffset(section, ed()), offset) << "section " << section;
}

TEST(ImageCodec, DefaultImageMatchesTheDocumentedOne)
{
    const TProjectInfo r = defaults();
    // Comparing spaced hex strings makes a failure show exactly which bytes differ from the
    // documented image.
    const QByteArray img = EncodeDeviceImage(r, ed());
    ASSERT_EQ(img.size(), 700);
    EXPECT_EQ(img.toHex(' '), documentedDefaultImage().toHex(' '));
    EXPECT_EQ(r, defaults()) << "the encoder must not touch the record";

    // The model form writes the main window's write image.
    Project p(ed());
    // The Project overload encodes the project's own record into p.WriteImage, so a freshly built
    // Project must hold a record that encodes like the defaults.
    EncodeDeviceImage(p);
    EXPECT_EQ(p.WriteImage, img);
}

// One change to the default record and the bytes it must (and alone may) change.
struct FieldChange {
    // Shown through SCOPED_TRACE, so a failing byte can be traced to its case.
    const char* name;
    // Applied to a fresh default record before it is encoded.
    std::function<void(TProjectInfo&)> change;
    std::vector<std::pair<int, int>> bytes; // absolute offset, expected value
};

TEST(ImageCodec, SingleFieldChanges)
{
    // Each case lists only the bytes that differ from the default image, and an empty list means
    // the change must leave every byte alone. For example, enabling input 1 turns at(1,0) from
    // 0x08 into 0x88, and signal type 7 on input 2 gives 0x00 there. Output 2's switch time 300 in
    // own mode shows up as 300 & 0xFF = 44 at at(6,2).
    const std::vector<FieldChange> cases = {
        {"input enabled", [](TProjectInfo& r) { r.input(1).Enabled = true; }, {{at(1, 0), 0x88}}},
        {"signal type 4", [](TProjectInfo& r) { r.input(2).SignalType = 4; }, {{at(2, 0), 0x20}}},
        {"signal type out of range", [](TProjectInfo& r) { r.input(2).SignalType = 7; }, {{at(2, 0), 0x00}}},
        {"control-panel mode", [](TProjectInfo& r) { r.WorkMode = 1; },
         {{at(1, 0), 0x09}, {at(6, 1), 1}, {at(6, 2), 30}}},
        {"control-panel mode, siren off", [](TProjectInfo& r) { r.WorkMode = 1; r.SirenOn = false; },
         {{at(1, 0), 0x09}, {at(6, 2), 0}}},
        {"control-panel mode, input used as output",
         [](TProjectInfo& r) { r.WorkMode = 1; r.input(3).UsedAsOutput = true; },
         {{at(1, 0), 0x09}, {at(3, 0), 0x0C}, {at(6, 1), 1}, {at(6, 2), 30}}},
        {"own mode ignores UsedAsOutput", [](TProjectInfo& r) { r.input(3).UsedAsOutput = true; }, {}},
        {"own mode input as output", [](TProjectInfo& r) { r.InputAsOutput = 4; }, {{at(4, 0), 0x0C}}},
        {"CLIP mode AND", [](TProjectInfo& r) { r.input(1).ClipMode = 0; }, {{at(1, 4), 0x80}}},
        {"CLIP phones, one CLIP",
         [](TProjectInfo& r) {
             // CLIP bytes are written only once the CLIP channel is in ReportKinds. With the last
             // flag false, only the first two values reach the image: 5 at offset 5 and 6 at
             // offset 7.
             auto& in = r.input(1);
             in.ReportKinds |= RkClip;
             in.Clip = ClipSettings{5, 6, true, 7, 8, true, false};
         },
         {{at(1, 5), 5}, {at(1, 7), 6}}},
        {"CLIP phones, two CLIPs, restores",
         [](TProjectInfo& r) {
             // With the last flag true, the fourth and fifth values are added as well: 7 goes to
             // offset 6 and 8 to offset 8.
             auto& in = r.input(2);
             in.ReportKinds |= RkClip;
             in.Clip = ClipSettings{5, 6, true, 7, 8, true, true};
         },
         {{at(2, 5), 5}, {at(2, 6), 7}, {at(2, 7), 6}, {at(2, 8), 8}}},
        {"CLIP restores off",
         [](TProjectInfo& r) {
             // Turning off the third and sixth flags removes offsets 7 and 8, so only 5 and 7 at
             // offsets 5 and 6 remain.
             auto& in = r.input(2);
             in.ReportKinds |= RkClip;
             in.Clip = ClipSettings{5, 6, false, 7, 8, false, true};
         },
         {{at(2, 5), 5}, {at(2, 6), 7}}},
        {"CLIP phones without CLIP channel",
         [](TProjectInfo& r) { r.input(1).Clip = ClipSettings{5, 6, true, 7, 8, true, true}; }, {}},
        {"DATA phones with DTMF, 7-bit references",
         [](TProjectInfo& r) {
             // Only two DATA references are stored, at offsets 9 and 10, so the third (9) is
             // dropped. DTMF adds 0x80 to the first byte, turning 3 into 0x83, and 200 is written
             // as 0xC8.
             auto& in = r.input(1);
             in.ReportKinds |= RkData;
             in.DataPhones = {3, 200, 9};
             in.DataDtmf = true;
         },
         {{at(1, 9), 0x83}, {at(1, 10), 0xC8}}},
        {"ALARM off, SMS on",
         [](TProjectInfo& r) {
             // Without ALARM in ReportKinds, the byte at offset 11 drops from its default 0x80 to
             // 0 and the ALARM phones are not written. The SMS references 4, 5 and 250 fill
             // offsets 16 to 18.
             auto& in = r.input(4);
             in.ReportKinds = RkSms;
             in.AlarmPhones = {1, 2, 3};
             in.SmsPhones = {4, 5, 250};
         },
         {{at(4, 11), 0}, {at(4, 16), 4}, {at(4, 17), 5}, {at(4, 18), 250}}},
        {"ALARM mode OR and phones",
         [](TProjectInfo& r) {
             // AlarmMode 1 clears the 0x80 at offset 11, and the three ALARM references fill
             // offsets 12 to 14.
             r.input(1).AlarmMode = 1;
             r.input(1).AlarmPhones = {1, 2, 3};
         },
         {{at(1, 11), 0}, {at(1, 12), 1}, {at(1, 13), 2}, {at(1, 14), 3}}},
        {"DATA restore blocked", [](TProjectInfo& r) { r.input(3).DataRestoreBlocked = true; }, {{at(3, 15), 0x80}}},
        {"DATA mode AND", [](TProjectInfo& r) { r.input(3).DataMode = 0; }, {{at(3, 15), 0x40}}},
        {"restore report blocked, input 1", [](TProjectInfo& r) { r.input(1).RestoreReportBlocked = true; },
         {{at(1, 15), 0x01}}},
        {"restore report blocked, input 2 not stored", [](TProjectInfo& r) { r.input(2).RestoreReportBlocked = true; },
         {}},
        {"input and output times", [](TProjectInfo& r) { r.InputTime = 16; r.OutputTime = 1; }, {{at(1, 19), 0xF0}}},
        {"input time taken modulo 17", [](TProjectInfo& r) { r.InputTime = 17; }, {{at(1, 19), 0xFB}}},
        {"zone type of input 3", [](TProjectInfo& r) { r.input(3).ZoneType = 3; }, {{at(3, 19), 0x08}}},
        {"zone type out of range", [](TProjectInfo& r) { r.input(4).ZoneType = 9; }, {{at(4, 19), 0x00}}},
        {"zone type of input 1 not stored", [](TProjectInfo& r) { r.input(1).ZoneType = 0; }, {}},
        {"swinger count", [](TProjectInfo& r) { r.input(2).SwingerCount = 9; }, {{at(2, 20), 9}}},
        {"swinger count of input 1 not stored", [](TProjectInfo& r) { r.input(1).SwingerCount = 9; }, {}},
        {"contact ID keypad digits",
         [](TProjectInfo& r) {
             // Contact-ID digits pack two per byte in the DTMF nibble alphabet, as 4 + 3 + 3 + 2
             // digits over six bytes. Lower case counts as upper case, '*' and '#' become E and F,
             // and 'x' becomes 0. So "*#C" plus the first zone digit D gives 0xEF, 0xCD, and "7x"
             // gives 0x70.
             auto& c = r.input(2).ContactId;
             c.ObjectNo.assign("12ab");
             c.EventCode.assign("*#C");
             c.Zone.assign("D90");
             c.Partition.assign("7x");
         },
         {{at(2, 21), 0x12}, {at(2, 22), 0xAB}, {at(2, 23), 0xEF}, {at(2, 24), 0xCD}, {at(2, 25), 0x90},
          {at(2, 26), 0x70}}},
        {"event text cut to 20",
         [](TProjectInfo& r) { r.input(4).EventText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"; },
         [] {
             // Only the first 20 characters of the event text are stored, at offsets 27 to 46, so
             // 'U' onward is lost.
             std::vector<std::pair<int, int>> v;
             for (int k = 0; k < 20; ++k)
                 v.push_back({at(4, 27 + k), 'A' + k});
             return v;
         }()},
        {"restore text of input 1", [](TProjectInfo& r) { r.input(1).RestoreText = "\xE9t\xE9"; },
         {{at(1, 47), 0xE9}, {at(1, 48), 't'}, {at(1, 49), 0xE9}}},
        {"restore text of input 2 not stored", [](TProjectInfo& r) { r.input(2).RestoreText = "x"; }, {}},
        {"output 1 enabled", [](TProjectInfo& r) { r.output(1).StartState = 0; }, {{at(5, 0), 0xA0}}},
        {"output 3 enabled", [](TProjectInfo& r) { r.output(3).StartState = 0; }, {{at(7, 0), 0xA0}}},
        {"output 3 bistable", [](TProjectInfo& r) { r.output(3).OutputType = 1; }, {{at(7, 0), 0x00}}},
        {"output 3 flashstable", [](TProjectInfo& r) { r.output(3).OutputType = 2; }, {{at(7, 0), 0x60}}},
        {"output 3 switch time low byte", [](TProjectInfo& r) { r.output(3).SwitchTime = 0x1234; }, {{at(7, 2), 0x34}}},
        {"output 1 switch time not stored", [](TProjectInfo& r) { r.output(1).SwitchTime = 77; }, {}},
        {"output 2 switch time in own mode", [](TProjectInfo& r) { r.output(2).SwitchTime = 300; }, {{at(6, 2), 44}}},
        {"output 3 texts",
         [](TProjectInfo& r) {
             // Output 3's texts sit in section 8 at offsets 0, 10, 20 and 40. The 12-character
             // control text keeps its first 10 characters, ending with 'N' at offset 9.
             auto& o = r.output(3);
             o.ControlText = "ONONONONONON";
             o.QueryText = "Q";
             o.EnabledAnswer = "E";
             o.DisabledAnswer = "D";
         },
         [] {
             // Builds the expected bytes: alternating 'O' and 'N' for the cut control text, then
             // the first character of each other text at its offset.
             std::vector<std::pair<int, int>> v;
             for (int k = 0; k < 10; ++k)
                 v.push_back({at(8, k), k % 2 ? 'N' : 'O'});
             v.push_back({at(8, 10), 'Q'});
             v.push_back({at(8, 20), 'E'});
             v.push_back({at(8, 40), 'D'});
             return v;
         }()},
        {"output 1 texts not stored", [](TProjectInfo& r) { r.output(1).ControlText = "ON"; }, {}},
        {"GSM test on", [](TProjectInfo& r) { r.GsmTestOn = true; }, {{at(9, 0), 0x94}}},
        {"GSM level 4", [](TProjectInfo& r) { r.GsmSignalLevel = 4; }, {{at(9, 0), 0x44}}},
        {"GSM level out of range", [](TProjectInfo& r) { r.GsmSignalLevel = 7; }, {}},
        {"GSM reaction masked to 3 bits", [](TProjectInfo& r) { r.GsmReactionTime = 9; }, {{at(9, 1), 0x31}}},
        {"GSM lockout masked, restore bit kept", [](TProjectInfo& r) { r.GsmLockoutTime = 20; }, {{at(9, 1), 0x22}}},
        {"GSM lockout 255 cannot set the restore bit", [](TProjectInfo& r) { r.GsmLockoutTime = 255; r.GsmReactionTime = 255; },
         {{at(9, 1), 0x7F}}},
        {"GSM restore message", [](TProjectInfo& r) { r.GsmRestoreMessage = true; }, {{at(9, 1), 0xB2}}},
        {"periodic CLIP decides the GSM restore bit",
         [](TProjectInfo& r) {
             // When the periodic report uses CLIP, the top bit of at(9,1) comes from the periodic
             // CLIP restore flags rather than from GsmRestoreMessage; the fuzz test asserts the
             // same rule for any record.
             r.GsmRestoreMessage = true;
             r.PerReportKinds = RkClip;
             r.PerClip = ClipSettings{0, 0, false, 0, 0, true, true};
         },
         {{at(9, 1), 0xB2}, {at(10, 0), 0x40}}},
        {"periodic CLIP without restores clears it",
         [](TProjectInfo& r) {
             // Same setup with the last flag false: the bit is cleared even though
             // GsmRestoreMessage is set, so at(9,1) keeps its default 0x32.
             r.GsmRestoreMessage = true;
             r.PerReportKinds = RkClip;
             r.PerClip = ClipSettings{0, 0, false, 0, 0, true, false};
         },
         {{at(10, 0), 0x40}}},
        {"GSM CLIP and SMS phones",
         [](TProjectInfo& r) {
             // The four GSM CLIP values are interleaved as 1, 3, 2, 4 at offsets 2 to 5, and only
             // the first two SMS references fit, at offsets 6 and 7. The kinds byte goes from the
             // default 0x14 to 0x1C, while clearing every kind gives 0x10.
             r.GsmReportKinds = RkClip | RkSms;
             r.GsmClip = ClipSettings{1, 2, true, 3, 4, true, true};
             r.GsmSmsPhones = {5, 6, 7};
         },
         {{at(9, 0), 0x1C}, {at(9, 2), 1}, {at(9, 3), 3}, {at(9, 4), 2}, {at(9, 5), 4}, {at(9, 6), 5}, {at(9, 7), 6}}},
        {"GSM SMS off", [](TProjectInfo& r) { r.GsmReportKinds = 0; r.GsmSmsPhones = {5, 6, 7}; }, {{at(9, 0), 0x10}}},
        {"periodic on, period", [](TProjectInfo& r) { r.PerTestOn = true; r.PerDays = 30; r.PerHours = 23; r.PerTenMinutes = 5; },
         {{at(10, 0), 0xA0}, {at(10, 1), 30}, {at(10, 2), 23}, {at(10, 3), 5}}},
        {"periodic CLIP and DATA phones",
         [](TProjectInfo& r) {
             // The periodic CLIP event phone 3 lands at at(10,4), and DATA references 7 and 8 fill
             // offsets 6 and 7; the third DATA reference and all SMS references stay out. The
             // third flag being true also sets the GSM restore bit at(9,1).
             r.PerReportKinds = RkClip | RkData | RkSms;
             r.PerClip = ClipSettings{3, 9, true, 4, 9, true, false};
             r.PerDataPhones = {7, 8, 9};
             r.PerSmsPhones = {1, 1, 1};
         },
         {{at(9, 1), 0xB2}, {at(10, 0), 0x60}, {at(10, 4), 3}, {at(10, 6), 7}, {at(10, 7), 8}}},
        {"periodic contact ID", [](TProjectInfo& r) { r.PerContactId.ObjectNo.assign("1234"); },
         {{at(10, 8), 0x12}, {at(10, 9), 0x34}}},
        {"power flags",
         [](TProjectInfo& r) {
             // The six power flags together with an SMS-only report kind turn at(11,0) from the
             // default 0x02 into 0xFD.
             r.VoltAcTestOn = r.VoltDcTestOn = r.VoltAcDataRestoreOff = true;
             r.VoltDcDataRestoreOff = r.VoltAcSmsRestoreOff = r.VoltDcSmsRestoreOff = true;
             r.VoltReportKinds = RkSms;
         },
         {{at(11, 0), 0xFD}}},
        {"power phones",
         [](TProjectInfo& r) { r.VoltDataPhones = {1, 2, 3}; r.VoltSmsPhones = {4, 5, 6}; },
         {{at(11, 1), 1}, {at(11, 2), 2}, {at(11, 3), 4}, {at(11, 4), 5}}},
        {"CROW phones and mode",
         [](TProjectInfo& r) {
             // The third reference is left out because CrowPhone3On is false. CrowMode 0 appears
             // as 0x80 at offset 3 only because a second phone is on; the next case has neither on
             // and gets no 0x80.
             r.CrowPhones = {1, 2, 3};
             r.CrowPhone2On = true;
             r.CrowMode = 0;
         },
         {{at(12, 0), 1}, {at(12, 1), 2}, {at(12, 3), 0x80}}},
        {"CROW mode without second or third phone",
         [](TProjectInfo& r) { r.CrowPhones = {1, 2, 3}; r.CrowMode = 0; }, {{at(12, 0), 1}}},
        {"CROW object", [](TProjectInfo& r) { r.CrowObject.assign("12*#"); }, {{at(12, 4), 0x12}, {at(12, 5), 0xEF}}},
        {"phone entry",
         [](TProjectInfo& r) {
             // Slot 2 starts at at(14, 2 × 8). "+791" packs as A7 91 B0, with B ending the digits,
             // and Empty = 0 is what lets the number be written at all.
             r.Phones[2].Number = "+791";
             r.Phones[2].Empty = 0;
         },
         {{at(14, 16), 0xA7}, {at(14, 17), 0x91}, {at(14, 18), 0xB0}}},
        {"phone entry marked empty keeps its slot empty",
         [](TProjectInfo& r) { r.Phones[39].Number = "123"; }, {}},
        {"last phone entry",
         [](TProjectInfo& r) {
             // The last slot, 39, starts at 8 × 39 = 312, and "1" packs as 0x1B.
             r.Phones[39].Number = "1";
             r.Phones[39].Empty = 0;
         },
         {{at(14, 312), 0x1B}}},
        {"phone names not stored", [](TProjectInfo& r) { r.Phones[0].Name = "Boss"; }, {}},
        {"SMS centre", [](TProjectInfo& r) { r.SmsCentre = "+79"; }, {{at(15, 0), 0xA7}, {at(15, 1), 0x9B}}},
        {"SIM PIN", [](TProjectInfo& r) { r.SimPin.assign("1234"); }, {{at(16, 0), 0x12}, {at(16, 1), 0x34}}},
        {"audio", [](TProjectInfo& r) { r.AudioTxPga = 4; r.AudioRxPga = 0x13; r.AudioCycles = 10; r.AudioTimeout = 9; },
         {{at(17, 0), 0x43}, {at(17, 1), 0xA9}}},
        {"fields outside the image",
         [](TProjectInfo& r) {
             // None of these fields has a place in the image, so setting them must change no byte.
             r.input(1).Priorities = {1, 2, 3, 4};
             r.input(1).OutputsUsed = {true, true, true};
             r.GsmDataPhones = {1, 2, 3};
             r.GsmContactId.Zone.assign("999");
             r.VoltAcEventCode.assign("999");
             r.PerSmsText = "text";
             r.PerDataMode = 0;
             r.AccessCode.First = "secret";
         },
         {}},
    };

    // The base image is encoded once, and each case starts from a fresh default record, so one
    // case cannot leak into the next.
    const QByteArray base = EncodeDeviceImage(defaults(), ed());
    for (const FieldChange& c : cases) {
        SCOPED_TRACE(c.name);
        TProjectInfo r = defaults();
        c.change(r);
        const QByteArray img = EncodeDeviceImage(r, ed());
        QByteArray expected = base;
        for (const auto& [offset, value] : c.bytes)
            expected[offset] = char(value);
        // All 700 bytes are compared, so a change that touches an unlisted byte fails with its
        // offset and both values.
        for (int k = 0; k < 700; ++k)
            if (img[k] != expected[k])
                ADD_FAILURE() << "byte " << k << ": got " << int(quint8(img[k])) << ", expected "
                              << int(quint8(expected[k]));
    }
}

// Crafted image bytes and what the decoder must make of them.
struct CraftedBytes {
    const char* name;
    std::vector<std::pair<int, int>> bytes; // absolute offset, value (on top of the default image)
    // Runs on the decoded record; because decoding starts from the defaults, fields the image does
    // not carry show their default values.
    std::function<void(const TProjectInfo&)> check;
};

TEST(ImageCodec, DecoderRules)
{
    // Each case patches a few bytes of the default image and decodes them over a default record.
    // For example, an ALARM reference of 45 reads back as 45 mod 41 = 4, while the same 45 in an
    // SMS slot is kept as read.
    const std::vector<CraftedBytes> cases = {
        {"ALARM reference reduced modulo 41, SMS kept as read", {{at(1, 12), 45}, {at(1, 16), 45}},
         [](const TProjectInfo& r) {
             EXPECT_EQ(r.input(1).AlarmPhones[0], 4);
             EXPECT_EQ(r.input(1).SmsPhones[0], 45);
             EXPECT_EQ(r.input(1).ReportKinds, RkAlarm | RkSms);
             // 45 lies past the 40 phone slots, so it counts as empty and phoneEntry gives
             // nullptr.
             EXPECT_TRUE(r.isPhoneEmpty(r.input(1).SmsPhones[0], 40));
             EXPECT_EQ(r.phoneEntry(r.input(1).SmsPhones[0], 40), nullptr);
         }},
        {"ALARM reference 41 reads as none", {{at(2, 12), 41}},
         [](const TProjectInfo& r) {
             // 41 reduces to 0, which names no phone, so ALARM is dropped from ReportKinds too.
             EXPECT_EQ(r.input(2).AlarmPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
             EXPECT_EQ(r.input(2).ReportKinds, 0);
         }},
        {"ALARM and SMS compaction", {{at(1, 14), 7}, {at(1, 17), 5}, {at(1, 18), 6}},
         [](const TProjectInfo& r) {
             // ALARM's lone third phone 7 moves to the front. SMS bytes 0, 5, 6 read as {5, 0, 6}:
             // the empty first slot takes the second value and the third stays in place.
             EXPECT_EQ(r.input(1).AlarmPhones, (std::array<PhoneRef, 3>{7, 0, 0}));
             EXPECT_EQ(r.input(1).SmsPhones, (std::array<PhoneRef, 3>{5, 0, 6}));
         }},
        {"signal type out of range", {{at(1, 0), 0x38}}, [](const TProjectInfo& r) { EXPECT_EQ(r.input(1).SignalType, 0); }},
        {"zone types", {{at(2, 19), 8}, {at(3, 19), 3}, {at(4, 19), 0}},
         [](const TProjectInfo& r) {
             EXPECT_EQ(r.input(2).ZoneType, 0); // input 2 always reads 0
             // Stored codes map to zone types through a table, not by value: here 3 gives 2 and 0
             // gives 1, and the next case adds 1 giving 0 and 8 giving 3.
             EXPECT_EQ(r.input(3).ZoneType, 2);
             EXPECT_EQ(r.input(4).ZoneType, 1);
             EXPECT_EQ(r.input(1).ZoneType, 3) << "not carried by the image";
         }},
        {"zone codes of inputs 3 and 4", {{at(3, 19), 1}, {at(4, 19), 8}},
         [](const TProjectInfo& r) {
             EXPECT_EQ(r.input(3).ZoneType, 0);
             EXPECT_EQ(r.input(4).ZoneType, 3);
         }},
        {"swinger count 0 reads 1", {{at(3, 20), 0}}, [](const TProjectInfo& r) { EXPECT_EQ(r.input(3).SwingerCount, 1); }},
        {"CLIP needs its first event phone", {{at(1, 6), 3}, {at(1, 7), 4}, {at(1, 8), 5}},
         [](const TProjectInfo& r) {
             // With no event phone at offset 5, the other CLIP bytes are ignored and the whole
             // setting reads as the default ClipSettings.
             EXPECT_EQ(r.input(1).Clip, ClipSettings{});
             EXPECT_EQ(r.input(1).ReportKinds & RkClip, 0);
         }},
        {"CLIP with first CLIP only", {{at(1, 5), 3}, {at(1, 8), 5}},
         [](const TProjectInfo& r) {
             // With offset 6 zero, the 5 at offset 8 is dropped, leaving only event phone 3.
             EXPECT_EQ(r.input(1).Clip, (ClipSettings{3, 0, false, 0, 0, false, false}));
             EXPECT_TRUE(r.input(1).ReportKinds & RkClip);
         }},
        {"CLIP with both", {{at(1, 5), 3}, {at(1, 6), 4}, {at(1, 7), 5}, {at(1, 8), 6}},
         [](const TProjectInfo& r) { EXPECT_EQ(r.input(1).Clip, (ClipSettings{3, 5, true, 4, 6, true, true})); }},
        {"DATA lone second reference moves up", {{at(1, 9), 0x80}, {at(1, 10), 0x85}},
         [](const TProjectInfo& r) {
             // The top bit of offset 9 is DTMF. A zero first reference followed by 0x85 gives
             // DataPhones {5, 0, 0}, with the top bit masked off.
             EXPECT_TRUE(r.input(1).DataDtmf);
             EXPECT_EQ(r.input(1).DataPhones, (std::array<PhoneRef, 3>{5, 0, 0}));
             EXPECT_TRUE(r.input(1).ReportKinds & RkData);
         }},
        {"DATA DTMF bit alone is no DATA", {{at(1, 9), 0x80}},
         [](const TProjectInfo& r) {
             // DTMF alone leaves no reference, so the DATA channel stays off.
             EXPECT_TRUE(r.input(1).DataDtmf);
             EXPECT_EQ(r.input(1).ReportKinds & RkData, 0);
         }},
        {"AND/OR bytes", {{at(1, 4), 0x80}, {at(1, 11), 0x00}, {at(1, 15), 0xC1}, {at(2, 15), 0x01}},
         [](const TProjectInfo& r) {
             // 0xC1 at input 1's offset 15 reads as DATA mode 0, DATA restore blocked and restore
             // report blocked. The 0x01 at input 2's offset 15 is ignored, because only input 1
             // keeps that flag.
             EXPECT_EQ(r.input(1).ClipMode, 0);
             EXPECT_EQ(r.input(1).AlarmMode, 1);
             EXPECT_EQ(r.input(1).DataMode, 0);
             EXPECT_TRUE(r.input(1).DataRestoreBlocked);
             EXPECT_TRUE(r.input(1).RestoreReportBlocked);
             EXPECT_FALSE(r.input(2).RestoreReportBlocked);
         }},
        {"input and output time nibbles", {{at(1, 19), 0xF0}},
         [](const TProjectInfo& r) {
             // These are the values the encoder case turns into 0xF0, so this byte round-trips for
             // 16 and 1.
             EXPECT_EQ(r.InputTime, 16);
             EXPECT_EQ(r.OutputTime, 1);
         }},
        {"text with a zero byte inside", {{at(2, 27), 'A'}, {at(2, 28), 'B'}, {at(2, 30), 'C'}, {at(2, 46), 'D'}},
         [](const TProjectInfo& r) { EXPECT_EQ(r.input(2).EventText, "ABCD"); }},
        {"restore text only for input 1", {{at(1, 47), 'R'}},
         [](const TProjectInfo& r) {
             EXPECT_EQ(r.input(1).RestoreText, "R");
             EXPECT_EQ(r.input(2).RestoreText, "");
         }},
        {"own mode: output mark names the input", {{at(3, 0), 0x0C}, {at(4, 0), 0x0C}},
         [](const TProjectInfo& r) {
             // In own mode, a 0x0C mark on an input's first byte names a single InputAsOutput, and
             // no per-input UsedAsOutput flag is set.
             EXPECT_EQ(r.WorkMode, 0);
             EXPECT_EQ(r.InputAsOutput, 4); // the last marked input wins
             EXPECT_FALSE(r.input(3).UsedAsOutput);
         }},
        {"control-panel mode: output marks per input", {{at(1, 0), 0x09}, {at(3, 0), 0x0C}},
         [](const TProjectInfo& r) {
             // The low bit of input 1's first byte (0x09 against the default 0x08) selects mode 1.
             // In that mode each 0x0C mark sets that input's UsedAsOutput, and InputAsOutput stays
             // 0.
             EXPECT_EQ(r.WorkMode, 1);
             EXPECT_EQ(r.InputAsOutput, 0);
             EXPECT_TRUE(r.input(3).UsedAsOutput);
             EXPECT_FALSE(r.input(2).UsedAsOutput);
         }},
        {"outputs 1 and 2 always system outputs", {{at(5, 0), 0xE0}, {at(6, 0), 0xC0}},
         [](const TProjectInfo& r) {
             // Whatever sections 5 and 6 hold, outputs 1 and 2 read back as type 3 with start
             // state 1.
             for (int j : {1, 2}) {
                 EXPECT_EQ(r.output(j).OutputType, 3);
                 EXPECT_EQ(r.output(j).StartState, 1);
             }
         }},
        {"output 3 type codes", {{at(7, 0), 0xC0}, {at(7, 2), 0xFE}},
         [](const TProjectInfo& r) {
             EXPECT_EQ(r.output(3).OutputType, 0); // code 2
             // 0xC0 reads as start state 0, and offset 2 gives the switch time, with 0xFE read as
             // 254, not a negative number.
             EXPECT_EQ(r.output(3).StartState, 0);
             EXPECT_EQ(r.output(3).SwitchTime, 254);
         }},
        {"output 3 flashstable", {{at(7, 0), 0x60}}, [](const TProjectInfo& r) { EXPECT_EQ(r.output(3).OutputType, 2); }},
        {"siren from output 2", {{at(6, 1), 3}, {at(6, 2), 0}},
         [](const TProjectInfo& r) {
             // Offsets 1 and 2 of output 2's section set the siren: 3 and 0 read as on for 3
             // minutes 0 seconds. In the next case, 0 and 0 read as off and leave the default 1
             // minute 30 in place.
             EXPECT_TRUE(r.SirenOn);
             EXPECT_EQ(r.SirenMinutes, 3);
             EXPECT_EQ(r.SirenSeconds, 0);
             EXPECT_EQ(r.output(2).SwitchTime, 2) << "not carried by the image";
         }},
        {"siren off keeps its times", {{at(6, 2), 0}},
         [](const TProjectInfo& r) {
             EXPECT_FALSE(r.SirenOn);
             EXPECT_EQ(r.SirenMinutes, 1);
             EXPECT_EQ(r.SirenSeconds, 30);
         }},
        {"GSM limits", {{at(9, 0), 0x70}, {at(9, 1), 0xFF}},
         [](const TProjectInfo& r) {
             // Out-of-range GSM values are pulled into range on reading: the level becomes 1, the
             // reaction time 6 and the lockout 12. The top bit of offset 1 sets GsmRestoreMessage.
             EXPECT_EQ(r.GsmSignalLevel, 1);
             EXPECT_TRUE(r.GsmRestoreMessage);
             EXPECT_EQ(r.GsmReactionTime, 6);
             EXPECT_EQ(r.GsmLockoutTime, 12);
         }},
        {"GSM zero times", {{at(9, 0), 0xC0}, {at(9, 1), 0x00}},
         [](const TProjectInfo& r) {
             // Zero times read as 1, which matches the reaction-time lower bound the fuzz test
             // asserts.
             EXPECT_TRUE(r.GsmTestOn);
             EXPECT_EQ(r.GsmSignalLevel, 4);
             EXPECT_EQ(r.GsmReactionTime, 1);
             EXPECT_EQ(r.GsmLockoutTime, 1);
         }},
        {"GSM channels come from the phones, not the flag bits",
         {{at(9, 0), 0x0C}, {at(9, 2), 0}, {at(9, 3), 4}, {at(9, 6), 0}, {at(9, 7), 9}},
         [](const TProjectInfo& r) {
             // Whatever the kind bits at offset 0 say, offset 2 being zero discards the CLIP
             // phones, and the empty first SMS slot takes the 9 from offset 7.
             EXPECT_EQ(r.GsmReportKinds, RkSms);
             EXPECT_EQ(r.GsmSmsPhones, (std::array<PhoneRef, 3>{9, 0, 0}));
             EXPECT_EQ(r.GsmClip, ClipSettings{});
         }},
        {"periodic zero period", {{at(10, 3), 0}},
         [](const TProjectInfo& r) { EXPECT_EQ(r.PerTenMinutes, 1); }},
        {"periodic CLIP lone second phone", {{at(10, 0), 0x40}, {at(10, 5), 4}},
         [](const TProjectInfo& r) {
             // The lone second event phone moves into the first slot, and the second CLIP is
             // switched off.
             EXPECT_EQ(r.PerClip.Ev1Phone, 4);
             EXPECT_EQ(r.PerClip.Ev2Phone, 0);
             EXPECT_FALSE(r.PerClip.Clip2On);
             EXPECT_EQ(r.PerReportKinds, RkClip); // DATA bit and phones are 0
         }},
        {"periodic CLIP bit without phones", {{at(10, 0), 0x40}},
         [](const TProjectInfo& r) { EXPECT_EQ(r.PerReportKinds, 0); }},
        {"periodic CLIP phones without the bit", {{at(10, 0), 0x00}, {at(10, 4), 2}, {at(10, 5), 3}},
         [](const TProjectInfo& r) {
             // Phones without the CLIP bit are still read into PerClip, but the CLIP channel is
             // not reported.
             EXPECT_EQ(r.PerReportKinds, 0);
             EXPECT_EQ(r.PerClip.Ev1Phone, 2);
             EXPECT_EQ(r.PerClip.Ev2Phone, 3);
             EXPECT_TRUE(r.PerClip.Clip2On);
         }},
        {"periodic DATA compaction", {{at(10, 7), 6}},
         [](const TProjectInfo& r) {
             // Periodic DATA references are compacted too: the 6 from the second slot moves to the
             // first.
             EXPECT_EQ(r.PerDataPhones[0], 6);
             EXPECT_EQ(r.PerDataPhones[1], 0);
             EXPECT_EQ(r.PerReportKinds, RkData);
         }},
        {"periodic contact ID sets the test object", {{at(10, 8), 0x12}, {at(10, 9), 0xAB}},
         [](const TProjectInfo& r) {
             // The periodic contact-ID object is copied into TestObject as well, and 0xAB reads as
             // the DTMF letters "AB".
             EXPECT_EQ(r.PerContactId.ObjectNo.bytes(), "12AB");
             EXPECT_EQ(r.TestObject.bytes(), "12AB");
             EXPECT_EQ(r.VoltDcContactId.ObjectNo.bytes(), "0000") << "not carried by the image";
         }},
        {"power test", {{at(11, 0), 0xFD}, {at(11, 1), 45}, {at(11, 2), 40}, {at(11, 3), 82}, {at(11, 4), 1}},
         [](const TProjectInfo& r) {
             // Offsets 1 and 2 of section 11 read as DATA references and offsets 3 and 4 as SMS
             // ones. All four wrap like ALARM: 45 gives 4, 40 stays 40, 82 gives 0, and 1 stays 1.
             EXPECT_TRUE(r.VoltAcTestOn && r.VoltDcTestOn && r.VoltAcDataRestoreOff && r.VoltDcDataRestoreOff
                         && r.VoltAcSmsRestoreOff && r.VoltDcSmsRestoreOff);
             EXPECT_EQ(r.VoltReportKinds, RkSms);
             EXPECT_EQ(r.VoltDataPhones[0], 4);
             EXPECT_EQ(r.VoltDataPhones[1], 40);
             EXPECT_EQ(r.VoltSmsPhones[0], 0);
             EXPECT_EQ(r.VoltSmsPhones[1], 1);
         }},
        {"CROW compaction", {{at(12, 2), 5}, {at(12, 3), 0x80}, {at(12, 4), 0xAB}, {at(12, 5), 0xCD}},
         [](const TProjectInfo& r) {
             // A lone third CROW phone moves to the first slot, so neither switch is on, and 0x80
             // at offset 3 reads as mode 0.
             EXPECT_EQ(r.CrowPhones, (std::array<PhoneRef, 3>{5, 0, 0}));
             EXPECT_FALSE(r.CrowPhone2On);
             EXPECT_FALSE(r.CrowPhone3On);
             EXPECT_EQ(r.CrowMode, 0);
             EXPECT_EQ(r.CrowObject.bytes(), "ABCD");
         }},
        {"CROW with all three", {{at(12, 0), 1}, {at(12, 1), 2}, {at(12, 2), 3}},
         [](const TProjectInfo& r) {
             // With all three phones present both switches come on, and the mode byte, left at
             // zero, reads as 1.
             EXPECT_EQ(r.CrowPhones, (std::array<PhoneRef, 3>{1, 2, 3}));
             EXPECT_TRUE(r.CrowPhone2On && r.CrowPhone3On);
             EXPECT_EQ(r.CrowMode, 1);
         }},
        {"phone slot of zero bytes", {{at(14, 0), 0}},
         [](const TProjectInfo& r) {
             // An all-zero slot unpacks to sixteen '0' digits and counts as not empty. Slot 1
             // still has its B mark with no digits and stays empty, and the names, which are not
             // in the image, are kept.
             EXPECT_EQ(r.Phones[0].Number, "0000000000000000");
             EXPECT_EQ(r.Phones[0].Empty, 0);
             EXPECT_EQ(r.Phones[0].Name, "NAME1");
             EXPECT_EQ(r.Phones[1].Empty, 1);
         }},
        {"SIM PIN and audio", {{at(16, 0), 0xAB}, {at(16, 1), 0xCF}, {at(17, 0), 0xF0}, {at(17, 1), 0x0F}},
         [](const TProjectInfo& r) {
             // PIN nibbles A and B read as '+' and '-', and C and F read as '0', following the
             // phone-digit alphabet. Each audio byte splits into a high and a low nibble, so 0xF0
             // and 0x0F give 15, 0, 0, 15.
             EXPECT_EQ(r.SimPin.bytes(), "+-00");
             EXPECT_EQ(r.AudioTxPga, 15);
             EXPECT_EQ(r.AudioRxPga, 0);
             EXPECT_EQ(r.AudioCycles, 0);
             EXPECT_EQ(r.AudioTimeout, 15);
         }},
    };

    const QByteArray base = EncodeDeviceImage(defaults(), ed());
    for (const CraftedBytes& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray img = base;
        for (const auto& [offset, value] : c.bytes)
            img[offset] = char(value);
        TProjectInfo r = defaults();
        // Decoding overwrites only the fields the image carries, so the check can rely on defaults
        // for the rest.
        DecodeDeviceImage(img, r, ed());
        c.check(r);
    }
}

TEST(ImageCodec, DecodeKeepsWhatTheImageDoesNotCarry)
{
    // None of these fields is written back by the decoder, so decoding a default image over them
    // must leave each one as it was.
    TProjectInfo r = defaults();
    r.Phones[4].Name = "Office";
    r.output(1).ControlText = "ON";
    r.output(2).AnswerPhones = {1, 2, 3};
    r.output(3).ControlPhones = {4, 5, 6};
    r.GsmDataPhones = {7, 8, 9};
    r.GsmDataDtmf = true;
    r.GsmContactId.Zone.assign("123");
    r.PerDataPhones[2] = 11;
    r.GsmSmsPhones[2] = 12;
    r.VoltSmsPhones[2] = 13;
    r.VoltDataPhones[2] = 14;
    r.PerDataMode = 0;
    r.input(2).Priorities = {4, 3, 2, 1};
    r.input(1).ZoneType = 1;
    r.VoltAcEventCode.assign("999");
    r.VoltDcContactId.EventCode.assign("888");
    r.input(4).OutputsUsed = {true, false, true};
    r.GsmOutputsUsed = {false, true, false};
    r.AccessCode.First = "x";
    const TProjectInfo before = r;

    DecodeDeviceImage(EncodeDeviceImage(defaults(), ed()), r, ed());
    EXPECT_EQ(r.Phones[4].Name, before.Phones[4].Name);
    EXPECT_EQ(r.output(1), before.output(1));
    EXPECT_EQ(r.output(2).AnswerPhones, before.output(2).AnswerPhones);
    EXPECT_EQ(r.output(3).ControlPhones, before.output(3).ControlPhones);
    EXPECT_EQ(r.GsmDataPhones, before.GsmDataPhones);
    EXPECT_TRUE(r.GsmDataDtmf);
    EXPECT_EQ(r.GsmContactId, before.GsmContactId);
    EXPECT_EQ(r.PerDataPhones[2], 11);
    EXPECT_EQ(r.GsmSmsPhones[2], 12);
    EXPECT_EQ(r.VoltSmsPhones[2], 13);
    EXPECT_EQ(r.VoltDataPhones[2], 14);
    EXPECT_EQ(r.PerDataMode, 0);
    EXPECT_EQ(r.input(2).Priorities, before.input(2).Priorities);
    EXPECT_EQ(r.input(1).ZoneType, 1);
    EXPECT_EQ(r.VoltAcEventCode, before.VoltAcEventCode);
    EXPECT_EQ(r.VoltDcContactId, before.VoltDcContactId);
    EXPECT_EQ(r.input(4).OutputsUsed, before.input(4).OutputsUsed);
    EXPECT_EQ(r.GsmOutputsUsed, before.GsmOutputsUsed);
    EXPECT_EQ(r.AccessCode, before.AccessCode);

    // The periodic SMS report is not in the image: the decoder clears it.
    r.PerSmsPhones = {1, 2, 3};
    // The periodic SMS phones and text are the exception: decoding zeroes them even though the
    // image holds neither.
    r.PerSmsText = "x";
    DecodeDeviceImage(EncodeDeviceImage(defaults(), ed()), r, ed());
    EXPECT_EQ(r.PerSmsPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_TRUE(r.PerSmsText.isEmpty());
}

TEST(ImageCodec, DefaultRecordAfterARoundTrip)
{
    TProjectInfo r = defaults();
    DecodeDeviceImage(EncodeDeviceImage(r, ed()), r, ed());
    // What the device format cannot give back: report channels follow the
    // phones (the defaults name none), CLIP switches follow the phones, output
    // 2's switching time in own mode reads as the siren time, and CROW's
    // AND/OR byte reads as OR when no second or third phone is on.
    TProjectInfo expected = defaults();
    for (int i = 1; i <= 4; ++i) {
        expected.input(i).ReportKinds = 0;
        expected.input(i).Clip = ClipSettings{};
    }
    expected.GsmClip = ClipSettings{};
    expected.GsmReportKinds = 0;
    expected.PerReportKinds = 0;
    // Output 2's default switch time of 2, stored as 0x02 at at(6,2), reads back as a siren of 0
    // minutes 2 seconds.
    expected.SirenMinutes = 0;
    expected.SirenSeconds = 2;
    expected.CrowMode = 1;
    EXPECT_EQ(r, expected);
}

TEST(ImageCodec, RoundTripRestoresModesAndMarks)
{
    // Every InputAsOutput value from 1 to 4 must survive the round trip, together with that
    // input's ALARM mode and first ALARM phone.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        TProjectInfo r = defaults();
        r.InputAsOutput = quint8(i);
        r.input(i).AlarmMode = 1;
        r.input(i).AlarmPhones = {3, 0, 0};
        TProjectInfo back = defaults();
        DecodeDeviceImage(EncodeDeviceImage(r, ed()), back, ed());
        EXPECT_EQ(back.InputAsOutput, i);
        EXPECT_EQ(back.input(i).AlarmMode, 1);
        EXPECT_EQ(back.input(i).AlarmPhones[0], 3);
    }
    // Control-panel mode with the siren on restores the siren times.
    TProjectInfo r = defaults();
    // In control-panel mode the siren time goes to output 2's section and comes back exactly as 7
    // minutes 45 seconds.
    r.WorkMode = 1;
    r.SirenMinutes = 7;
    r.SirenSeconds = 45;
    r.input(2).UsedAsOutput = true;
    TProjectInfo back = defaults();
    DecodeDeviceImage(EncodeDeviceImage(r, ed()), back, ed());
    EXPECT_EQ(back.WorkMode, 1);
    EXPECT_TRUE(back.SirenOn);
    EXPECT_EQ(back.SirenMinutes, 7);
    EXPECT_EQ(back.SirenSeconds, 45);
    EXPECT_TRUE(back.input(2).UsedAsOutput);
    // In own mode output 2's switching time comes back as siren settings.
    r = defaults();
    // In own mode the same bytes carry output 2's switch time, 20 here. It decodes as a 0:20
    // siren, and the record's own switch time of 99 is left untouched.
    r.output(2).SwitchTime = 20;
    back = defaults();
    back.output(2).SwitchTime = 99;
    DecodeDeviceImage(EncodeDeviceImage(r, ed()), back, ed());
    EXPECT_EQ(back.output(2).SwitchTime, 99);
    EXPECT_TRUE(back.SirenOn);
    EXPECT_EQ(back.SirenMinutes, 0);
    EXPECT_EQ(back.SirenSeconds, 20);
}

TEST(ImageCodec, ProjectFormDecodesTheReadImageAndSignals)
{
    Project p(ed());
    TProjectInfo r = defaults();
    r.input(1).EventText = "Door";
    p.ReadImage = EncodeDeviceImage(r, ed());
    int changes = 0;
    // Counts emissions of Project::changed, so the test can require exactly one per decode.
    QObject::connect(&p, &Project::changed, [&] { ++changes; });
    // Cleared first, so the test can see that decoding does not mark the project as modified.
    p.ModifiedFlag = false;
    DecodeDeviceImage(p);
    EXPECT_EQ(p.Info.input(1).EventText, "Door");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(p.ModifiedFlag);
}

TEST(ImagePacking, PhoneNumbers)
{
    struct Case {
        QByteArray number;
        const char* packed;
        QByteArray unpacked;
    };
    // Each character becomes one nibble: '+' becomes A, a space or letter becomes 0, and '-'
    // becomes B. B also ends the number, so "+7 912-34" reads back only as "+70912". At most 15
    // digits are kept, followed by the B mark, in 8 bytes.
    const std::vector<Case> cases = {
        {"", "B000000000000000", ""},
        {"+791", "A791B00000000000", "+791"},
        {"+79", "A79B000000000000", "+79"},
        {"12 34", "12034B0000000000", "12034"},
        {"+7 912-34", "A70912B34B000000", "+70912"},
        {"123456789012345", "123456789012345B", "123456789012345"},
        {"12345678901234567890", "123456789012345B", "123456789012345"},
        {"0", "0B00000000000000", "0"},
        {"ABC", "000B000000000000", "000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.constData());
        const QByteArray packed = PackPhoneNumber(c.number);
        EXPECT_EQ(packed.toHex().toUpper(), QByteArray(c.packed));
        EXPECT_EQ(UnpackPhoneNumber(packed), c.unpacked);
    }
    // A slot with no B nibble unpacks to all 16 digits, with C to F read as '0'. Reading stops at
    // the first B, even when bytes follow it.
    EXPECT_EQ(UnpackPhoneNumber(QByteArray(8, '\0')), QByteArray(16, '0'));
    EXPECT_EQ(UnpackPhoneNumber(hex("CDEF123456789012")), "00001234567890" "12");
    EXPECT_EQ(UnpackPhoneNumber(hex("1B99")), "1");
    EXPECT_EQ(UnpackPhoneNumber(hex("B1")), "");
}

TEST(ImagePacking, Nibbles)
{
    const QByteArray phone = "0123456789+-";
    // Phone nibbles 12 to 15 have no digit and read as '0'; DTMF uses all 16, with '*' and '#' at
    // 14 and 15.
    for (int n = 0; n < 16; ++n) {
        const char expected = n < 12 ? phone[n] : '0';
        EXPECT_EQ(NibbleToPhoneDigit(quint8(n)), expected) << n;
        EXPECT_EQ(NibbleToDtmfDigit(quint8(n)), "0123456789ABCD*#"[n]) << n;
    }
    for (char c : QByteArray("0123456789+-"))
        EXPECT_EQ(NibbleToPhoneDigit(PhoneDigitToNibble(c)), c);
    for (char c : QByteArray("0123456789ABCD*#"))
        EXPECT_EQ(NibbleToDtmfDigit(DtmfDigitToNibble(c)), c);
    // DTMF letters are accepted in lower case, and anything outside the alphabet maps to nibble 0.
    EXPECT_EQ(DtmfDigitToNibble('a'), 10);
    EXPECT_EQ(DtmfDigitToNibble('d'), 13);
    EXPECT_EQ(DtmfDigitToNibble('e'), 0);
    EXPECT_EQ(PhoneDigitToNibble('A'), 0);
    EXPECT_EQ(PhoneDigitToNibble(' '), 0);
    EXPECT_EQ(PhoneDigitToNibble(char(0xB1)), 0);
    // 0xE5 splits into high nibble E, which is '*', and low nibble 5.
    EXPECT_EQ(HighNibbleToDtmfDigit(0xE5), '*');
    EXPECT_EQ(LowNibbleToDtmfDigit(0xE5), '5');
}

TEST(ImagePacking, FixedDigitFields)
{
    FixedChars<4> pin;
    // The PIN uses the phone-digit alphabet, so 'A' packs as 0 and "12A4" becomes 0x12 0x04.
    pin.assign("12A4");
    EXPECT_EQ(PackPinCode(pin).toHex(), "1204");
    EXPECT_EQ(UnpackPinCode(hex("1204")).bytes(), "1204");
    EXPECT_EQ(UnpackPinCode(hex("8157")).bytes(), "8157");

    ContactIdCode c;
    c.ObjectNo.assign("abcd");
    c.EventCode.assign("*#1");
    c.Zone.assign("234");
    c.Partition.assign("56");
    // The four fields, of 4 + 3 + 3 + 2 digits, pack in order into six bytes.
    EXPECT_EQ(PackContactIdCode(c).toHex().toUpper(), "ABCDEF123456");
    const ContactIdCode back = UnpackContactIdCode(PackContactIdCode(c));
    EXPECT_EQ(back.ObjectNo.bytes(), "ABCD");
    EXPECT_EQ(back.EventCode.bytes(), "*#1");
    EXPECT_EQ(back.Zone.bytes(), "234");
    EXPECT_EQ(back.Partition.bytes(), "56");
    EXPECT_EQ(PackTestDigits(c), PackContactIdCode(c));

    FixedChars<4> crow;
    // 'b' is accepted as B, and '#' packs as F.
    crow.assign("9#0b");
    EXPECT_EQ(PackDtmfPair(crow).toHex().toUpper(), "9F0B");
    EXPECT_EQ(UnpackDtmfPair(hex("9F0B")).bytes(), "9#0B");
    // Short input reads missing bytes as 0.
    EXPECT_EQ(UnpackDtmfPair(hex("9F")).bytes(), "9#00");
}

TEST(ImagePacking, WriterAndReaderStayInsideTheImage)
{
    QByteArray img(10, '\0');
    // The second argument is a start offset: setByte(1) lands in img[9], and setBits plus setBit
    // build 0x71 in img[8].
    ImageWriter w(img, 8);
    w.setByte(1, 0x55);
    w.setBits(0, 4, 3, 0xFF); // masked to 3 bits
    w.setBit(0, 0, true);
    EXPECT_EQ(img.toHex(), "00000000000000007155");
    const ImageReader r(img, 8);
    EXPECT_EQ(r.byte(1), 0x55);
    EXPECT_EQ(r.byte(2), 0);   // past the end reads 0
    EXPECT_EQ(r.byte(-20), 0); // before the start reads 0
    EXPECT_EQ(r.bits(0, 4, 3), 7u);
    // text stops at the array's end, giving two bytes although five were asked for.
    EXPECT_EQ(r.text(0, 5), "\x71\x55");
    // Decoding a short image reads the missing part as zero bytes.
    TProjectInfo rec = defaults();
    // A 100-byte image ends before sections 14 and 16, which start at 336 and 664, so the phone
    // slot and the PIN decode from zeros.
    DecodeDeviceImage(QByteArray(100, '\x11'), rec, ed());
    EXPECT_EQ(rec.SimPin.bytes(), "0000");
    EXPECT_EQ(rec.Phones[0].Number, QByteArray(16, '0'));
}

namespace {

// Draws n bytes from the given generator, so a seeded generator repeats the same data.
QByteArray randomBytes(QRandomGenerator& g, int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(g.bounded(256));
    return b;
}

quint8 rb(QRandomGenerator& g) { return quint8(g.bounded(256)); }

// Fills many image fields with arbitrary bytes, including references above 40, texts longer than
// their slots and out-of-range modes, so every encoder limit gets exercised.
TProjectInfo randomRecord(QRandomGenerator& g)
{
    TProjectInfo r = defaults();
    auto refs = [&](std::array<PhoneRef, 3>& a) {
        for (auto& x : a)
            x = rb(g);
    };
    auto clip = [&](ClipSettings& c) {
        c = ClipSettings{rb(g), rb(g), bool(g.bounded(2)), rb(g), rb(g), bool(g.bounded(2)), bool(g.bounded(2))};
    };
    auto chars = [&](auto& f) {
        for (std::size_t k = 0; k < f.size(); ++k)
            f[k] = char(rb(g));
    };
    for (int i = 1; i <= 4; ++i) {
        InputRecord& in = r.input(i);
        in.Enabled = g.bounded(2);
        in.UsedAsOutput = g.bounded(2);
        in.ReportKinds = quint8(g.bounded(16));
        in.SignalType = rb(g);
        in.ResponseTime = rb(g);
        in.RestoreTime = rb(g);
        in.LockoutTime = rb(g);
        refs(in.SmsPhones);
        refs(in.AlarmPhones);
        refs(in.DataPhones);
        clip(in.Clip);
        in.EventText = randomBytes(g, g.bounded(40));
        in.RestoreText = randomBytes(g, g.bounded(40));
        in.AlarmMode = rb(g);
        in.DataMode = rb(g);
        in.ClipMode = rb(g);
        in.ZoneType = rb(g);
        in.SwingerCount = rb(g);
        in.DataDtmf = g.bounded(2);
        in.DataRestoreBlocked = g.bounded(2);
        in.RestoreReportBlocked = g.bounded(2);
        chars(in.ContactId.ObjectNo);
        chars(in.ContactId.EventCode);
    }
    for (int j = 1; j <= 3; ++j) {
        OutputRecord& o = r.output(j);
        o.StartState = rb(g);
        o.OutputType = rb(g);
        o.SwitchTime = qint16(g.bounded(65536) - 32768);
        o.ControlText = randomBytes(g, g.bounded(30));
        o.EnabledAnswer = randomBytes(g, g.bounded(30));
    }
    r.WorkMode = rb(g) % 3;
    r.InputAsOutput = rb(g) % 6;
    r.InputTime = rb(g);
    r.OutputTime = rb(g);
    r.SirenOn = g.bounded(2);
    r.SirenMinutes = rb(g);
    r.SirenSeconds = rb(g);
    r.GsmTestOn = g.bounded(2);
    r.GsmReportKinds = rb(g);
    r.GsmSignalLevel = qint16(g.bounded(65536) - 32768);
    r.GsmReactionTime = rb(g);
    r.GsmLockoutTime = rb(g);
    r.GsmRestoreMessage = g.bounded(2);
    clip(r.GsmClip);
    clip(r.PerClip);
    refs(r.GsmSmsPhones);
    r.PerReportKinds = rb(g);
    r.PerDays = rb(g);
    r.PerHours = rb(g);
    r.PerTenMinutes = rb(g);
    refs(r.PerDataPhones);
    refs(r.VoltDataPhones);
    refs(r.VoltSmsPhones);
    refs(r.CrowPhones);
    r.CrowPhone2On = g.bounded(2);
    r.CrowPhone3On = g.bounded(2);
    r.CrowMode = rb(g);
    chars(r.CrowObject);
    chars(r.SimPin);
    r.SmsCentre = randomBytes(g, g.bounded(25));
    for (auto& p : r.Phones) {
        p.Empty = quint8(g.bounded(2));
        p.Number = randomBytes(g, g.bounded(25));
    }
    r.AudioTxPga = rb(g);
    r.AudioRxPga = rb(g);
    r.AudioCycles = rb(g);
    r.AudioTimeout = rb(g);
    return r;
}

} // namespace

TEST(ImageCodecFuzz, RandomRecordsAndImages)
{
    // A fixed seed makes every run see the same records and images, so a failing round can be
    // reproduced.
    QRandomGenerator g(20261213);
    // Section 13 covers offsets 312 to 335, and section 18 runs from 668 to the end of the image.
    const int reserved13 = at(13, 0), reserved18 = at(18, 0);
    for (int round = 0; round < 1500; ++round) {
        // Random records: always a full image, reserved areas always zero.
        const TProjectInfo r = randomRecord(g);
        const QByteArray img = EncodeDeviceImage(r, ed());
        ASSERT_EQ(img.size(), 700);
        for (int k = reserved13; k < reserved13 + 24; ++k)
            ASSERT_EQ(img[k], '\0') << k;
        for (int k = reserved18; k < 700; ++k)
            ASSERT_EQ(img[k], '\0') << k;
        // Byte 47 of input 4 (offset 208) and byte 5 of section 11 (offset 305) must also stay
        // zero for any record.
        ASSERT_EQ(img[at(4, 47)], '\0');
        ASSERT_EQ(img[at(11, 5)], '\0');
        // The GSM restore bit follows only the restore settings.
        const bool restore = (r.PerReportKinds & RkClip)
                                 ? (r.PerClip.Res1On || (r.PerClip.Clip2On && r.PerClip.Res2On))
                                 : r.GsmRestoreMessage;
        // The top bit of at(9,1) comes from the periodic CLIP restore flags when periodic CLIP is
        // on, and from GsmRestoreMessage otherwise.
        ASSERT_EQ(bool(img[at(9, 1)] & 0x80), restore);

        // Random images (of any length): no crash, references stay bytes, and
        // once through the codec an image is stable.
        const QByteArray raw = randomBytes(g, round % 50 == 0 ? g.bounded(800) : 700);
        TProjectInfo rec = defaults();
        // Every fiftieth round decodes an image of random length below 800. The decoder must still
        // keep ALARM references at most 40, the reaction time at least 1 and the lockout at most
        // 12.
        DecodeDeviceImage(raw, rec, ed());
        for (int i = 1; i <= 4; ++i)
            for (PhoneRef ref : rec.input(i).AlarmPhones)
                ASSERT_LE(ref, 40);
        ASSERT_GE(rec.GsmReactionTime, 1);
        ASSERT_LE(rec.GsmLockoutTime, 12);
        // An arbitrary image need not re-encode to itself, but its encoding must: decoding and
        // encoding once more gives the same bytes.
        const QByteArray once = EncodeDeviceImage(rec, ed());
        // Decodes over a copy of rec, so fields outside the image match between the two passes.
        TProjectInfo again = rec;
        DecodeDeviceImage(once, again, ed());
        ASSERT_EQ(EncodeDeviceImage(again, ed()).toHex(), once.toHex()) << "round " << round;
    }
}
