/*
 * Tests the 5.03 edition. They cover its identity and exchange settings, the new-project record,
 * the 900-byte device image and its write frame, the decoder's handling of images the encoder
 * would not produce, cutting read replies back to an image, the project file, and how the phone
 * book moves the CROW phone. Most encoder cases start from defaults(), apply one change and
 * compare against the encoded new project, so each case lists only the bytes it moves. Decoder
 * cases patch bytes into that same base image. One randomized test also runs the 6.1x edition, the
 * other 900-byte edition.
 */
#include "core/code_page.h"
#include "core/image_codec.h"
#include "core/phone_book.h"
#include "core/project.h"
#include "core/project_file.h"
#include "core/text_table.h"
#include "core/write_frame.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/series_edition.h"
#include "series/series_project_file.h"
#include "series/series_texts.h"
#include "support/fake_phone_services.h"
#include "support/project_snapshot.h"
#include "series_image_fixture.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Every helper and test below goes through this accessor, so the edition under test is named in
// one place.
const Edition& Ed() { return Series503Edition(); }

// defaults() is the record the encoder comparisons start from. decodedDefaults() is the starting
// record wherever a test decodes an image back and compares records.
TProjectInfo defaults() { return NewProject(Ed()); }
TProjectInfo decodedDefaults() { return DecodedNewProject(Ed()); }

// The image of a new 5.03 project as the device expects it.
QByteArray goldenDefaultImage()
{
    // Every byte not set below stays 0, so the lines that follow give every nonzero byte of the
    // new-project image.
    QByteArray img(900, '\0');
    // Input n's block starts at inputAt[n-1]. Block 1 spans 67 bytes and blocks 2 to 4 span 47
    // each (114 - 67 = 47), so a case offset such as 67 + 4 means byte 4 of input 2's block.
    const int inputAt[] = {0, 67, 114, 161};
    const char zoneByte[] = {0x2B, 0x01, 0x04, 0x02}; // times of input 1; zone codes 1, 4, 2
    for (int n = 1; n <= 4; ++n) {
        const int at = inputAt[n - 1];
        img[at] = 0x08;                  // signal type 1
        put(img, at + 1, hex("0b0d0f")); // 11, 13, 15
        img[at + 15] = 0x01;             // restore SMS not sent
        img[at + 19] = zoneByte[n - 1];
        // Byte 20 holds the swinger count, 5 for inputs 2 to 4. Input 1's byte 20 stays 0, and the
        // decoder test shows it is never read.
        img[at + 20] = char(n == 1 ? 0 : 5);
    }
    put(img, 209, hex("20000a"));
    put(img, 212, hex("200002"));
    put(img, 215, hex("20000a"));
    put(img, 278, hex("1032"));
    put(img, 286, hex("00000001"));
    put(img, 294, hex("000060200000")); // object 0000, event 602, zone 000, partition 00
    // There are forty 8-byte slots from 512 to 831, each starting with 0xB0. The last slot ends at
    // 512 + 8 * 40 = 832, where one more 0xB0 follows.
    for (int k = 0; k < 40; ++k)
        img[512 + 8 * k] = char(0xB0);
    img[832] = char(0xB0);
    // The new record's SIM PIN "8157" sits at 840 with two digits per byte. The "DATA protocol as
    // stored" case shows that byte 844 holds AudioV110, which is 1 here.
    put(img, 840, hex("8157"));
    put(img, 842, hex("115201"));
    return img;
}

// Shorthand for the shared helper with a fixed third argument. Only the round-trip and read-reply
// tests call it, and they do so before encoding.
void usePhones(TProjectInfo& r, int count) { UsePhones(r, count, 3000000); }

} // namespace

TEST(Series503Edition, Identity)
{
    const Edition& e = Ed();
    EXPECT_EQ(e.id, "5.03");
    EXPECT_EQ(e.captionTag, "  v5.03");
    EXPECT_EQ(e.versionTag, "5.03");
    EXPECT_EQ(e.versionLabel, "Version 5.03.04");
    EXPECT_TRUE(e.firmwareNote.isEmpty());
    EXPECT_EQ(e.settingsOrganization, "KELMARONT");
    EXPECT_EQ(e.settingsApplication, "qxpro5_03");
    EXPECT_EQ(e.helpContentsFile, "pom503_04.chm");
    EXPECT_EQ(e.whatsNewFile, "his503_04.chm");
    EXPECT_EQ(e.imageSize, 900);
    EXPECT_EQ(e.projectImageSize, 900);
    EXPECT_EQ(e.inputCount, 4);

    TLanguageText t;
    SetDefaultTexts(t, e);
    EXPECT_EQ(t.size(), 517);
    EXPECT_EQ(t.t("REP_PRTSDAY7"), "7 дней");

    // the 5.03 column of the exchange table
    const ExchangeProfile& x = e.exchange;
    EXPECT_EQ(x.dumpTag, "DUMP003");
    EXPECT_EQ(x.readWaitAfterHashes, 2000);
    EXPECT_EQ(x.readWaitAfterTagRequest, 50);
    EXPECT_EQ(x.readVersionCount, 0);
    EXPECT_EQ(x.writeWaitForTag, 100);
    EXPECT_FALSE(x.objectNumberTest);
    EXPECT_EQ(x.echoOkPollCount, 0);
    EXPECT_EQ(x.okPollCount, 20);
    EXPECT_EQ(x.okPollInterval, 1000);
    EXPECT_TRUE(x.sendSentence);
}

TEST(Series503Record, NewProject)
{
    const TProjectInfo r = defaults();
    EXPECT_EQ(r.TestObject.bytes(), "0000");
    EXPECT_EQ(r.PerContactId.ObjectNo.bytes(), "0000");
    EXPECT_EQ(r.VoltDcContactId.ObjectNo.bytes(), "0000");
    EXPECT_EQ(r.CrowObject.bytes(), "0000");
    // These are the new-project zone types. The image stores inputs 2 to 4 as codes with one bit
    // set, 1 << type: type 0 gives 1, type 2 gives 4, type 1 gives 2, and type 3 gives 0x08. Input
    // 1's type 3 has no code in its byte 19.
    const quint8 zones[] = {3, 0, 2, 1};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const InputRecord& in = r.input(n);
        EXPECT_EQ(in.SignalType, 1);
        EXPECT_EQ(in.ResponseTime, 11);
        EXPECT_EQ(in.RestoreTime, 13);
        EXPECT_EQ(in.LockoutTime, 15);
        EXPECT_TRUE(in.EventText.isEmpty());
        EXPECT_TRUE(in.RestoreText.isEmpty());
        EXPECT_EQ(in.ContactId.ObjectNo.bytes(), "0000");
        EXPECT_EQ(in.ContactId.EventCode.bytes(), "000");
        EXPECT_EQ(in.ContactId.Zone.bytes(), "000");
        EXPECT_EQ(in.ZoneType, zones[n - 1]);
        EXPECT_EQ(in.ReportKinds, 0);
        EXPECT_EQ(in.SwingerCount, 5);
    }
    EXPECT_EQ(r.input(5), InputRecord{}); // no arming record
    EXPECT_EQ(r.AudioTxPga, 1);
    EXPECT_EQ(r.AudioRxPga, 1);
    EXPECT_EQ(r.AudioCycles, 5);
    EXPECT_EQ(r.AudioTimeout, 2);
    EXPECT_EQ(r.AudioV110, 1);
    EXPECT_EQ(r.SimPin.bytes(), "8157");
    EXPECT_EQ(r.CrowPhones[0], 0);

    // A Project built on this edition carries the same record as NewProject and sets firmware
    // version "5.03" in its print info.
    Project p(Ed());
    EXPECT_EQ(p.PrintInfo.FirmwareVersion, "5.03");
    EXPECT_EQ(p.Info, r);
    // the other editions keep an empty firmware version
    EXPECT_TRUE(Project(Series72Edition()).PrintInfo.FirmwareVersion.isEmpty());
}

TEST(Series503Encoder, NewProjectImageAndFrame)
{
    const QByteArray img = EncodeDeviceImage(defaults(), Ed());
    const QByteArray want = goldenDefaultImage();
    ASSERT_EQ(img.size(), 900);
    EXPECT_TRUE(img == want) << diff(img, want);

    const QByteArray frame = WriteFrame(img, Ed());
    // The frame is 848 bytes. It carries image bytes 0 to 491, then 20 fixed bytes, then image
    // bytes 512 to 844, then ">>>". Image bytes 492 to 511 and 845 to 899 are never sent.
    ASSERT_EQ(frame.size(), 507 + 5 + 333 + 3);
    EXPECT_EQ(frame.left(492), img.left(492));
    EXPECT_EQ(frame.mid(492, 20), QByteArrayLiteral("8062\0" "5717\0\0\0\0\0\0?????"));
    EXPECT_EQ(frame.mid(512, 333), img.mid(512, 333));
    EXPECT_EQ(frame.right(3), ">>>");
}

TEST(Series503Encoder, InputBlocksWithoutTheArmingRecord)
{
    using Bytes = std::map<int, int>;
    const struct {
        const char* name;
        std::function<void(TProjectInfo&)> change;
        Bytes bytes; // offset -> byte; every other byte as in the new project
    } cases[] = {
        {"report AND in byte 4", [](TProjectInfo& r) { r.input(2).ClipMode = 0; }, {{67 + 4, 0x80}}},
        {"ALARM AND without ALARM: nothing", [](TProjectInfo& r) { r.input(2).AlarmMode = 0; }, {}},
        {"ALARM AND with ALARM in byte 11",
         [](TProjectInfo& r) {
             // ReportKinds must include RkAlarm for the ALARM AND flag to reach byte 11. The
             // previous case clears AlarmMode without it and changes nothing. The three phones
             // land in bytes 12 to 14.
             r.input(3).ReportKinds = RkAlarm;
             r.input(3).AlarmMode = 0;
             r.input(3).AlarmPhones = {4, 5, 6};
         },
         {{114 + 11, 0x80}, {114 + 12, 4}, {114 + 13, 5}, {114 + 14, 6}}},
        {"DATA AND in bit 6 of byte 15", [](TProjectInfo& r) { r.input(4).DataMode = 0; }, {{161 + 15, 0x41}}},
        {"restore SMS sent, DATA restore off",
         [](TProjectInfo& r) {
             // Setting both flags together turns byte 15 from 0x01 into 0x80. Other bits of byte
             // 15 carry DATA AND, as bit 6 in the case above shows.
             r.input(1).RestoreReportBlocked = true;
             r.input(1).DataRestoreBlocked = true;
         },
         {{15, 0x80}}},
        {"input 2's zone code alone", [](TProjectInfo& r) { r.input(2).ZoneType = 3; }, {{67 + 19, 0x08}}},
        {"input 1's zone type and swinger count are not stored",
         [](TProjectInfo& r) {
             r.input(1).ZoneType = 0;
             r.input(1).SwingerCount = 9;
         },
         {}},
        {"control-panel mode: input 1's own mark in bit 2",
         [](TProjectInfo& r) {
             // Byte 0 goes from 0x08 to 0x0D, gaining bits 0 and 2, and input 3's byte 114 gains
             // bit 2, becoming 0x0C. Byte 214 drops from 0x02 to 0.
             r.WorkMode = 1;
             r.SirenOn = false;
             r.input(1).UsedAsOutput = true;
             r.input(3).UsedAsOutput = true;
         },
         {{0, 0x0D}, {114, 0x0C}, {214, 0}}},
        {"own mode: input used as output", [](TProjectInfo& r) { r.InputAsOutput = 3; }, {{114, 0x0C}}},
        {"arming record values go nowhere",
         [](TProjectInfo& r) {
             // The 5.03 image has no block for input 5, so filling every arming field must leave
             // the image equal to the base.
             InputRecord& a = r.input(5);
             a.SignalType = 1;
             a.UsedAsOutput = true;
             a.ReportKinds = RkAlarm | RkSms | RkClip | RkData;
             a.AlarmPhones = {1, 2, 3};
             a.SmsPhones = {4, 5, 6};
             a.Clip = ClipSettings{1, 2, true, 3, 4, true, true};
             a.DataPhones = {5, 6, 0};
             a.CyrillicSms = 1;
             a.EventText = "ARMED";
         },
         {}},
        {"periodic test: the whole Contact ID",
         [](TProjectInfo& r) {
             // The six bytes at 294 pack two hex digits each. "12AB" becomes 0x12 0xAB, event
             // "130" and zone "007" together become 0x13 0x00 0x07, and partition "01" becomes
             // 0x01.
             r.PerContactId.ObjectNo.assign("12AB");
             r.PerContactId.EventCode.assign("130");
             r.PerContactId.Zone.assign("007");
             r.PerContactId.Partition.assign("01");
         },
         {{294, 0x12}, {295, 0xAB}, {296, 0x13}, {297, 0x00}, {298, 0x07}, {299, 0x01}}},
        {"DATA protocol as stored", [](TProjectInfo& r) { r.AudioV110 = 2; }, {{844, 2}}},
    };
    // The base is encoded once. Each case then starts from fresh defaults, so no change carries
    // into the next case.
    const QByteArray base = EncodeDeviceImage(defaults(), Ed());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TProjectInfo r = defaults();
        c.change(r);
        QByteArray want = base;
        for (const auto& [at, b] : c.bytes)
            want[at] = char(b);
        const QByteArray img = EncodeDeviceImage(r, Ed());
        EXPECT_TRUE(img == want) << diff(img, want);
    }
}

TEST(Series503Decoder, RoundTripAndItsEdgeCases)
{
    // Each case pairs a change with nullptr or a second edit. The second edits name fields whose
    // values after the trip differ from the change. For example, input 1's zone type and swinger
    // count return as 3 and 5, the new-project values, because the image does not store them.
    const RecordChange cases[] = {
        {"every channel of input 2 with AND",
         [](TProjectInfo& r) {
             InputRecord& in = r.input(2);
             in.Enabled = true;
             in.SignalType = 4;
             in.ReportKinds = RkAlarm | RkSms | RkClip | RkData;
             in.AlarmPhones = {4, 5, 6};
             in.AlarmMode = 0;
             in.ClipMode = 0;
             in.DataMode = 0;
             in.SmsPhones = {7, 8, 9};
             in.Clip = ClipSettings{1, 2, true, 3, 4, true, true};
             in.DataPhones = {10, 11, 0};
             in.DataDtmf = true;
             in.DataRestoreBlocked = true;
             in.RestoreReportBlocked = true;
             in.ZoneType = 3;
             in.SwingerCount = 2;
             in.ContactId.ObjectNo.assign("9876");
             in.ContactId.EventCode.assign("131");
             in.ContactId.Zone.assign("002");
             in.EventText = "TREVOGA 2";
             in.RestoreText = "NORMA 2";
         },
         nullptr},
        {"input 1 times and texts",
         [](TProjectInfo& r) {
             r.InputTime = 16;
             r.OutputTime = 1;
             r.input(1).EventText = "IN1";
             r.input(1).RestoreText = "IN1 OK";
         },
         nullptr},
        {"input 1's zone type and swinger count stay with the record they are decoded into",
         [](TProjectInfo& r) {
             r.input(1).ZoneType = 0;
             r.input(1).SwingerCount = 9;
         },
         [](TProjectInfo& r) {
             r.input(1).ZoneType = 3;
             r.input(1).SwingerCount = 5;
         }},
        {"control-panel mode",
         [](TProjectInfo& r) {
             r.WorkMode = 1;
             r.SirenMinutes = 2;
             r.SirenSeconds = 15;
             r.input(1).UsedAsOutput = true;
             r.input(4).UsedAsOutput = true;
         },
         [](TProjectInfo& r) {
             // After the trip in control-panel mode, outputs 1 and 2 carry type 3, and output 2
             // carries a switch time of 15, the value given as siren seconds.
             r.output(1).OutputType = 3;
             r.output(2).OutputType = 3;
             r.output(2).SwitchTime = 15;
         }},
        {"own mode with input 3 as output",
         [](TProjectInfo& r) { r.InputAsOutput = 3; },
         [](TProjectInfo& r) { r.output(2).OutputType = 3; }},
        {"periodic test keeps event code 130",
         [](TProjectInfo& r) {
             r.PerTestOn = true;
             r.PerDays = 1;
             r.PerContactId.ObjectNo.assign("4321");
             r.PerContactId.EventCode.assign("130");
             r.PerContactId.Zone.assign("001");
             r.PerContactId.Partition.assign("02");
             r.TestObject.assign("4321");
         },
         nullptr},
        {"audio and protocol byte 2", [](TProjectInfo& r) {
             r.AudioTxPga = 4;
             r.AudioRxPga = 0;
             r.AudioCycles = 10;
             r.AudioTimeout = 9;
             r.AudioV110 = 2;
         }, nullptr},
        {"CROW, phone book, SMS centre, PIN",
         [](TProjectInfo& r) {
             r.CrowPhones = {2, 3, 0};
             r.CrowPhone2On = true;
             r.CrowMode = 0;
             r.CrowObject.assign("5555");
             r.SmsCentre = "+79160000000";
             r.SimPin.assign("1234");
         },
         nullptr},
    };
    // The cases reference phone-book entries as high as 11, so the start record has 12 phones in
    // use before the round trips run.
    TProjectInfo start = decodedDefaults();
    usePhones(start, 12);
    ExpectNineHundredRoundTrips(Ed(), start, defaults(), cases);
}

TEST(Series503Decoder, ImageValuesTheEncoderNeverWrites)
{
    const QByteArray base = EncodeDeviceImage(defaults(), Ed());
    const struct {
        const char* name;
        std::map<int, int> bytes;
        std::function<void(const TProjectInfo&)> check;
    } cases[] = {
        {"ALARM phone bytes modulo 41, moved forward",
         {{67 + 12, 0}, {67 + 13, 45}, {67 + 14, 200}},
         [](const TProjectInfo& r) {
             // The bytes 0, 45 and 200 reduce modulo 41 to 0, 4 and 36, and come out as {4, 0,
             // 36}. Any nonzero phone also turns on RkAlarm.
             EXPECT_EQ(r.input(2).AlarmPhones, (std::array<PhoneRef, 3>{4, 0, 36}));
             EXPECT_EQ(r.input(2).ReportKinds, RkAlarm);
         }},
        {"zone codes other than 1, 2, 4, 8",
         {{67 + 19, 3}, {114 + 19, 0}, {161 + 19, 0x81}},
         [](const TProjectInfo& r) {
             // Each expected type equals that input's new-project zone type (0, 2 and 1), so an
             // unknown code leaves the decoded type where defaults() put it.
             EXPECT_EQ(r.input(2).ZoneType, 0);
             EXPECT_EQ(r.input(3).ZoneType, 2);
             EXPECT_EQ(r.input(4).ZoneType, 1);
         }},
        {"swinger count 0 reads as 1; input 1's byte 20 is not read",
         {{20, 7}, {67 + 20, 0}},
         [](const TProjectInfo& r) {
             // Input 1 keeps its swinger count of 5 from defaults() despite the 7 in byte 20.
             // Input 2's 0 reads as 1.
             EXPECT_EQ(r.input(1).SwingerCount, 5);
             EXPECT_EQ(r.input(2).SwingerCount, 1);
         }},
        {"arming bits and section 31 bytes are not read",
         {{0, 0x4A}, {15, 0x79}, {850, 7}, {851, 8}, {848, 'A'}},
         [](const TProjectInfo& r) {
             // Bits in bytes 0 and 15 and the bytes past 845 that are set here must not produce an
             // arming record or mark input 1 as an output.
             EXPECT_EQ(r.input(5), InputRecord{});
             EXPECT_FALSE(r.input(1).UsedAsOutput);
             EXPECT_EQ(r.input(1).DataMode, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray img = base;
        for (const auto& [at, b] : c.bytes)
            img[at] = char(b);
        TProjectInfo r = defaults();
        DecodeDeviceImage(img, r, Ed());
        c.check(r);
    }
}

TEST(Series503Decoder, AllZeroImage)
{
    const auto start = [] {
        TProjectInfo s = defaults();
        // Input 1's zone type and swinger count come from the record being decoded into, so the
        // start sets values that the results can tell apart from 0.
        s.input(1).ZoneType = 1;
        s.input(1).SwingerCount = 7;
        return s;
    };
    TProjectInfo r = start();
    DecodeDeviceImage(QByteArray(900, '\0'), r, Ed());
    // Input 1 keeps 1 from start(). Inputs 2 to 4 get zone code 0, which is not a known code, and
    // keep their defaults 0, 2 and 1.
    const quint8 zones[] = {1, 0, 2, 1};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const InputRecord& in = r.input(n);
        EXPECT_FALSE(in.Enabled);
        EXPECT_EQ(in.SignalType, 0);
        EXPECT_EQ(in.ReportKinds, 0);
        EXPECT_EQ(in.ClipMode, 1);
        EXPECT_EQ(in.AlarmMode, 1);
        EXPECT_EQ(in.DataMode, 1);
        EXPECT_TRUE(in.RestoreReportBlocked);
        EXPECT_EQ(in.ZoneType, zones[n - 1]);
        EXPECT_EQ(in.SwingerCount, n == 1 ? 7 : 1);
        EXPECT_TRUE(in.EventText.isEmpty());
    }
    EXPECT_EQ(r.input(5), InputRecord{});
    EXPECT_EQ(r.WorkMode, 0);
    // Zero times in the image read as 1, and all three outputs read as type 1.
    EXPECT_EQ(r.InputTime, 1);
    EXPECT_EQ(r.OutputTime, 1);
    EXPECT_EQ(r.PerTenMinutes, 1);
    EXPECT_EQ(r.TestObject.bytes(), "0000");
    EXPECT_EQ(r.PerContactId.EventCode.bytes(), "000");
    EXPECT_EQ(r.AudioV110, 0);
    EXPECT_EQ(r.SimPin.bytes(), "0000");
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(r.output(m).OutputType, 1);
    // no reference beyond the book, and a short image reads as padded with 0
    TProjectInfo shortImage = start();
    DecodeDeviceImage(QByteArray(300, '\0'), shortImage, Ed());
    EXPECT_EQ(shortImage, r);
}

TEST(Series503Frame, ReadRepliesAreCutToTheImage)
{
    TProjectInfo r = decodedDefaults();
    usePhones(r, 3);
    r.input(2).Enabled = true;
    const QByteArray img = EncodeDeviceImage(r, Ed());
    const QByteArray frame = WriteFrame(img, Ed());
    // Text appended after the frame stands for what follows the image in a device reply, and the
    // cut must drop it.
    const QByteArray stored = frame + QByteArrayLiteral(" TARVELON PRO STORED SENTENCE, FORTY-SEVEN CHAR");

    const QByteArray back = CutReadReply(stored, Ed());
    ASSERT_EQ(back.size(), 900);
    EXPECT_EQ(back.left(492), img.left(492));
    EXPECT_EQ(back.mid(512, 333), img.mid(512, 333));
    // The 55 bytes from 845 to 899 are not in the frame, so the cut pads them with zeros. The
    // decoded record still equals r.
    EXPECT_EQ(back.mid(845), QByteArray(55, '\0'));
    TProjectInfo decoded = defaults();
    DecodeDeviceImage(back, decoded, Ed());
    EXPECT_EQ(decoded, r);

    // at most 900 characters of image; no marker where the frame put it: no image
    EXPECT_EQ(CutReadReply(stored.left(845) + QByteArray(55, 'x') + ">>> T", Ed()).size(), 900);
    EXPECT_TRUE(CutReadReply(stored.left(845) + QByteArray(56, 'x') + ">>> T", Ed()).isEmpty());
    QByteArray noMarker = stored;
    // Position 510 is one of the five '?' the frame writes at 507 to 511. Replacing it leaves the
    // reply without the marker, so the cut returns nothing.
    noMarker[510] = 'x';
    EXPECT_TRUE(CutReadReply(noMarker, Ed()).isEmpty());
    // A reply cut at 700 ends before the marker and is also refused.
    EXPECT_TRUE(CutReadReply(stored.left(700), Ed()).isEmpty());
}

TEST(Series503ProjectFile, NewProjectSavedAtOnceAndLongerImagesRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.QX3470");
    Project p(Ed());
    ASSERT_EQ(SaveProjectFile(p, path), ProjectFileResult::Accepted);
    const QByteArray bytes = readFile(path);
    // The file is 941 bytes. Bytes 9 and 10 give the image length little-endian, 0x0384 = 900. The
    // image follows at 11, and the last 14 bytes end with "5.03".
    ASSERT_EQ(bytes.size(), 941);
    EXPECT_EQ(bytes.mid(9, 2), hex("8403"));
    EXPECT_EQ(bytes.mid(11, 900), goldenDefaultImage());
    EXPECT_EQ(bytes.right(14), hex("0000" "0000" "0000" "0400") + "5.03" + hex("0000"));

    Project loaded(Ed());
    loaded.Info.input(2).Enabled = true;
    loaded.PrintInfo.FirmwareVersion.clear();
    // Loading replaces the whole record, so the preset Enabled flag is gone, and it restores the
    // firmware version that was cleared before the load.
    ASSERT_EQ(LoadProjectFile(loaded, path), ProjectFileResult::Accepted);
    EXPECT_FALSE(loaded.Info.input(2).Enabled);
    EXPECT_EQ(loaded.PrintInfo.FirmwareVersion, "5.03");

    // a 7.2x file: same signature, 950 image bytes
    Project other(Series72Edition());
    const QString path72 = dir.filePath("seven.QX3470");
    ASSERT_EQ(SaveProjectFile(other, path72), ProjectFileResult::Accepted);
    loaded.Info.input(3).Enabled = true;
    const ProjectSnapshot before(loaded);
    const ProjectFileResult result = LoadProjectFile(loaded, path72);
    // The 7.2x file has the same signature but 950 image bytes. It is refused, and the snapshot
    // shows the loaded project untouched.
    EXPECT_EQ(result, ProjectFileResult::FalseFormat);
    EXPECT_TRUE(ProjectSnapshot(loaded) == before);
    TLanguageText t;
    SetDefaultTexts(t, Ed());
    EXPECT_EQ(SeriesProjectFileMessage(result, t, path72), t.t("MESSAGE_FALSE_FORMAT_F"));
    EXPECT_FALSE(t.t("MESSAGE_FALSE_FORMAT_F").isEmpty());

    // a header claiming 60000 bytes in a short file
    QByteArray huge = bytes;
    // 0x60 0xEA read little-endian is 0xEA60 = 60000, far more than the file holds. This file is
    // refused too, without touching the project.
    huge[9] = char(0x60);
    huge[10] = char(0xEA);
    ASSERT_TRUE(writeFile(dir.filePath("huge.QX3470"), huge));
    EXPECT_EQ(LoadProjectFile(loaded, dir.filePath("huge.QX3470")), ProjectFileResult::FalseFormat);
    EXPECT_TRUE(ProjectSnapshot(loaded) == before);
}

// Whatever image the device gives, the 900-byte editions keep no reference
// beyond the phone book, and one encode brings the image into the form that
// survives a decode and an encode unchanged.
TEST(SeriesNineHundredEditions, RandomImagesSettleAfterOneEncode)
{
    for (const Edition* e : {&Series503Edition(), &Series61Edition()}) {
        SCOPED_TRACE(e->id.toStdString());
        // The fixed seed makes all 300 rounds repeat the same images on every run.
        QRandomGenerator rng(900);
        for (int round = 0; round < 300; ++round) {
            QByteArray img(900, '\0');
            // Every third round about three bytes in four are zero. Every fifth round the image is
            // cut to a random length below 900.
            const bool sparse = round % 3 == 0;
            for (int i = 0; i < img.size(); ++i)
                img[i] = char(sparse && rng.bounded(4) != 0 ? 0 : rng.bounded(256));
            if (round % 5 == 0)
                img.truncate(int(rng.bounded(900)));
            TProjectInfo r;
            ResetProject(r, *e);
            DecodeDeviceImage(img, r, *e);
            for (int n = 1; n <= 4; ++n) {
                const InputRecord& in = r.input(n);
                for (int k = 0; k < 3; ++k) {
                    ASSERT_LE(in.AlarmPhones[std::size_t(k)], 40) << round;
                    ASSERT_LE(in.SmsPhones[std::size_t(k)], 40) << round;
                    ASSERT_LE(in.DataPhones[std::size_t(k)], 40) << round;
                }
                ASSERT_LE(in.ZoneType, 3) << round;
            }
            // Only the 6.1x edition limits the protocol to 0 or 1. For 5.03 the bound of 255 is
            // always met.
            ASSERT_LE(r.AudioV110, e == &Series61Edition() ? 1 : 255);

            const QByteArray once = EncodeDeviceImage(r, *e);
            ASSERT_EQ(once.size(), 900);
            ASSERT_EQ(once.mid(845), QByteArray(55, '\0'));
            // Decoding over a copy of r, rather than a fresh record, matches how the decoder keeps
            // fields such as input 1's zone type from the record it writes into.
            TProjectInfo again = r;
            DecodeDeviceImage(once, again, *e);
            ASSERT_EQ(EncodeDeviceImage(again, *e), once) << "round " << round;
        }
    }
}


// Emptying the phone-book entry that the CROW adapter's phone names moves the
// phone as a single reference over entries 1..9.
TEST(Series503PhoneBook, CrowPhoneFollowsAnEmptiedEntryOverTheFirstNine)
{
    // Each case gives the entries in use, the CROW phone before the edit, and the phone expected
    // after it.
    const struct {
        const char* name;
        std::vector<int> used;
        PhoneRef crow;
        PhoneRef after;
    } cases[] = {
        {"largest used entry below", {2, 5, 7}, 5, 2},
        {"none below: the smallest used", {1, 2, 7}, 1, 2},
        {"only entries past 9 used", {5, 12}, 5, 0},
        {"another entry emptied: unchanged", {2, 5, 7}, 2, 2},
    };
    TLanguageText texts;
    SetDefaultTexts(texts, Ed());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TProjectInfo r = defaults();
        for (int e : c.used) {
            r.phoneEntry(e, 40)->Empty = 0;
            r.phoneEntry(e, 40)->Number = "555" + QByteArray::number(e);
        }
        r.CrowPhones[0] = c.crow;
        FakePhoneDialog dialog;
        // The dialog's empty answer erases the number, which empties the edited entry.
        dialog.answers.push_back(QString()); // the number erased
        PhoneBook book(r, Ed(), texts, &dialog);
        // Each case edits the CROW phone's own entry except the last, which edits entry 5 while
        // the phone names 2.
        book.ActPhEditExecute(c.crow == 2 ? 5 : c.crow);
        EXPECT_EQ(r.CrowPhones[0], c.after);
    }
}
