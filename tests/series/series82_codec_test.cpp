/*
 * Checks the 8.2x edition's constants and its device image codec. EncodeDeviceImage turns a
 * project record into the 512-byte image, and DecodeDeviceImage reads an image back into a record
 * it is given: it overwrites what the image carries and keeps everything else. The tests compare
 * encoded images with a golden image built byte by byte, round-trip records through both calls,
 * and poke single bytes to see how the decoder repairs them. The last test runs
 * ApplySeries82DecodeRefresh against a recording TreeUpdates to see which tree nodes it refreshes.
 */
#include "core/code_page.h"
#include "core/image_codec.h"
#include "core/text_table.h"
#include "core/tree_updates.h"
#include "series/editions/fw82x/series82_codec.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/series_exchange.h"
#include "series/series_record.h"
#include "series_image_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Every helper and test takes the 8.2x edition from here, so sizes, tables and offsets all come
// from one edition.
const Edition& Ed() { return Series82Edition(); }

// A fresh record both for encoding and as the base every decode writes into, so fields the image
// does not carry keep their new-project values.
TProjectInfo defaults() { return NewProject(Ed()); }

// The 512 bytes of a new project, section by section.
QByteArray goldenDefaultImage()
{
    // Zero-filled, so any byte the layout below does not set is expected to be 0 in the encoder's
    // output.
    QByteArray img(512, '\0');
    put(img, 0, hex("1111")); // object number
    const QByteArray alarm = hex("d2f0e5e22e20e2f5eee420"); // "Трев. вход "
    const QByteArray restore = hex("c2eef1f1f22e20e2f520");   // "Восст. вх "
    const char zoneByte[] = {0x2B, 0x41, 0x04, 0x02};
    for (int n = 1; n <= 4; ++n) {
        // Four 39-byte input blocks start at offset 2: input 1 at 2, input 2 at 41, input 3 at 80
        // and input 4 at 119. The last block ends at 158, where the outputs begin.
        const int at = 2 + 39 * (n - 1);
        put(img, at + 1, hex("040404"));
        // Input 1's flag byte is the only one that differs: 0x3B against 0x03 for the other three
        // inputs.
        img[at + 4] = char(n == 1 ? 0x3B : 0x03);
        img[at + 5] = zoneByte[n - 1];
        img[at + 6] = 5;
        put(img, at + 7, hex("111113000000"));
        img[at + 11] = char(n); // zone "00n"
        // Each block holds two 13-byte texts, the alarm word at +13 and the restore word at +26,
        // each followed by the input number as an ASCII digit; for input 2 that is the alarm word
        // plus "2".
        put(img, at + 13, alarm + QByteArray::number(n));
        put(img, at + 26, restore + QByteArray::number(n));
    }
    put(img, 158, hex("20000a")); // outputs: Off, Monostable
    put(img, 161, hex("200002"));
    put(img, 164, hex("200a"));   // output 3: time in byte 1
    put(img, 168, hex("1032"));   // GSM: level 1, times 2 and 6
    put(img, 170, hex("00000001"));
    // Fifteen 8-byte phone entries fill 256 to 376, and only the first byte of each is non-zero in
    // a new project.
    for (int k = 0; k < 15; ++k)
        img[256 + 8 * k] = char(0xB0);
    // The arming record's block starts at 376, right after the phone book, with its 13-byte words
    // at 379 and 392.
    put(img, 376, hex("445303"));
    put(img, 379, hex("cfeef1f2e0edeee2eae0")); // "Постановка"
    put(img, 392, hex("d1edfff2e8e5"));         // "Снятие"
    return img;
}

// Decodes into a defaults() record rather than an empty one, so a value the image does not carry
// comes back as its default and still compares equal.
TProjectInfo roundTrip(const TProjectInfo& r)
{
    TProjectInfo back = defaults();
    DecodeDeviceImage(EncodeDeviceImage(r, Ed()), back, Ed());
    return back;
}

} // namespace

TEST(Series82Edition, ConstantsOfTheEdition)
{
    const Edition& e = Ed();
    EXPECT_EQ(e.captionTag, "  v8.2x");
    EXPECT_EQ(e.versionTag, "8.2x");
    EXPECT_EQ(e.settingsOrganization, "KELMARONT");
    EXPECT_EQ(e.settingsApplication, "qxpro5_10");
    EXPECT_EQ(e.helpContentsFile, "pom820_01.chm");
    EXPECT_EQ(e.whatsNewFile, "his820_01.chm");
    EXPECT_EQ(e.versionLabel, "Version 8.2x.04");
    EXPECT_EQ(e.firmwareNote, QStringList({QStringLiteral("Данная версия программы работает"),
                                           QStringLiteral("с передатчиками версий 8.20-8.29"),
                                           QStringLiteral("(синяя плата без большого процессора)")}));
    EXPECT_EQ(e.textTableSize, 538);
    EXPECT_EQ(e.menuTableSize, 105);
    EXPECT_EQ(e.imageSize, 512);
    EXPECT_EQ(e.projectImageSize, 900);
    EXPECT_EQ(e.imageBufferSize(), 900);
    EXPECT_EQ(e.phoneBookSize, 15);
    EXPECT_EQ(e.phoneSingleSlotRange, 9);
    EXPECT_EQ(e.smsTextWidth, 13);
    EXPECT_EQ(e.inputCount, 5);
    EXPECT_EQ(e.fileSignature, "QX3X5CR");
    EXPECT_EQ(e.sectionOffset(5), 495);

    // the exchange of the 8.2x column
    const ExchangeProfile& p = e.exchange;
    EXPECT_EQ(p.dumpTag, "DUMP006");
    EXPECT_EQ(p.readWaitAfterHashes, 2000);
    EXPECT_EQ(p.readWaitAfterTagRequest, 100);
    EXPECT_EQ(p.readVersionFrom, 8); // characters 9..20
    EXPECT_EQ(p.readVersionCount, 12);
    EXPECT_EQ(p.writeWaitForTag, 200);
    EXPECT_EQ(p.echoOkPollCount, 20);
    EXPECT_EQ(p.echoOkPollInterval, 1000);
    EXPECT_TRUE(p.okRequiredBeforeEcho);
    EXPECT_EQ(p.okPollCount, 40);
    EXPECT_EQ(p.okPollInterval, 500);
    EXPECT_FALSE(p.sendCredential);
    EXPECT_FALSE(p.sendSentence);
    EXPECT_TRUE(p.objectNumberTest);
    EXPECT_TRUE(p.dumpTagLinkTest);
    EXPECT_TRUE(p.confirmBeforeWrite);
    EXPECT_FALSE(p.askCodeBeforeWrite);

    // the built-in texts are the 8.2x table: the shorter SMS words
    TLanguageText texts;
    // The table is filled from the edition, so entries 533 and 534 are the words new-project
    // inputs take as their SMS texts, as NewProjectDefaults checks.
    SetDefaultTexts(texts, e);
    EXPECT_EQ(texts.size(), 538);
    EXPECT_EQ(texts[533], QStringLiteral("Трев. вход "));
    EXPECT_EQ(texts[534], QStringLiteral("Восст. вх "));
}

TEST(Series82Record, NewProjectDefaults)
{
    const TProjectInfo r = defaults();
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(r.Phones[std::size_t(k - 1)].Name, "NAME" + QByteArray::number(k));
        EXPECT_EQ(r.Phones[std::size_t(k - 1)].Empty, 1);
    }
    for (int o = 1; o <= 3; ++o) {
        const QByteArray n = QByteArray::number(o);
        EXPECT_EQ(r.output(o).ControlText, n + "001");
        EXPECT_EQ(r.output(o).QueryText, n + "002");
        EXPECT_EQ(r.output(o).EnabledAnswer, "OUT" + n + " ON");
        EXPECT_EQ(r.output(o).DisabledAnswer, "OUT" + n + " OFF");
    }
    // Default SMS words are stored in the edition's code page with the input number appended.
    EXPECT_EQ(r.input(3).EventText, cp1251(QStringLiteral("Трев. вход 3")));
    EXPECT_EQ(r.input(3).RestoreText, cp1251(QStringLiteral("Восст. вх 3")));
    EXPECT_EQ(r.SimPin.bytes(), "2938");
    EXPECT_TRUE(r.SmsCentre.isEmpty());
    EXPECT_FALSE(r.PerDataDtmf);
    EXPECT_FALSE(r.CrowCidDtmf);
    EXPECT_TRUE(r.CrowDataOn);
}

TEST(Series82Codec, NewProjectImage)
{
    const QByteArray img = EncodeDeviceImage(defaults(), Ed());
    const QByteArray want = goldenDefaultImage();
    ASSERT_EQ(img.size(), 512);
    EXPECT_TRUE(img == want) << diff(img, want);

    // what it decodes to encodes to the same image: the CLIP settings without
    // CLIP reports and the CROW AND/OR without phones 2 and 3 do not travel
    TProjectInfo back = defaults();
    DecodeDeviceImage(img, back, Ed());
    EXPECT_EQ(back.input(1).Clip, ClipSettings{});
    EXPECT_EQ(back.CrowMode, 1);
    // Re-encoding the decoded record must give the golden image byte for byte, so the values lost
    // on decode could not have reached the image anyway.
    EXPECT_TRUE(EncodeDeviceImage(back, Ed()) == want);
}

// Each case changes one section of the record, then checks that the change survives encode and
// decode and that it alters the image. A field the codec ignores therefore cannot pass just by
// comparing equal defaults.
TEST(Series82Codec, EachSectionComesBack)
{
    const struct {
        const char* name;
        std::function<void(TProjectInfo&)> change;
    } cases[] = {
        {"input block flags, times, options and Contact ID",
         [](TProjectInfo& r) {
             InputRecord& in = r.input(2);
             in.Enabled = true;
             in.SignalType = 3;
             in.ResponseTime = 9;
             in.RestoreTime = 200;
             in.LockoutTime = 1;
             in.DataRestoreBlocked = true;
             in.ClipMode = 0;
             in.AlarmMode = 0;
             in.RestoreReportBlocked = false;
             in.ZoneType = 3;
             r.input(1).ZoneType = 1;
             in.SwingerCount = 7;
             in.ContactId.ObjectNo.assign("9E0F");
             in.ContactId.EventCode.assign("1A2");
             in.ContactId.Zone.assign("0B3");
             in.ContactId.Partition.assign("C4");
             in.EventText = "ALARM DOOR 12";
             in.RestoreText = "DOOR OK 1234!";
         }},
        {"input 1: arming method, working mode, times and the arming options",
         [](TProjectInfo& r) {
             r.WorkMode = 1;
             r.input(5).SignalType = 1;
             r.input(5).UsedAsOutput = true; // Confirm
             r.input(1).UsedAsOutput = true;
             r.input(5).DataMode = 0;
             r.input(5).AlarmMode = 0;
             r.input(5).RestoreReportBlocked = true;
             r.input(5).CyrillicSms = 0;
             r.InputTime = 16;
             r.OutputTime = 1;
             r.SirenMinutes = 2;
             r.SirenSeconds = 45;
             r.output(2).SwitchTime = 45; // output 2's time byte carries the seconds
             r.output(1).OutputType = 3;
             r.output(2).OutputType = 3;
         }},
        {"input report block",
         [](TProjectInfo& r) {
             InputRecord& in = r.input(4);
             in.ReportKinds = RkAlarm | RkSms | RkClip | RkData;
             in.Clip = {1, 2, true, 3, 4, true, true};
             in.DataPhones = {15, 14, 0};
             in.DataDtmf = true;
             in.AlarmPhones = {5, 6, 7};
             in.SmsPhones = {8, 9, 10};
         }},
        {"arming record report block and words",
         [](TProjectInfo& r) {
             InputRecord& a = r.input(5);
             a.ReportKinds = RkClip | RkSms | RkAlarm;
             a.Clip = {11, 0, false, 12, 13, true, true};
             a.AlarmPhones = {1, 0, 0};
             a.SmsPhones = {2, 3, 0};
             a.EventText = "ARM 123456789";
             a.RestoreText = "DISARM";
         }},
        {"outputs",
         [](TProjectInfo& r) {
             r.output(1).StartState = 0;
             r.output(1).OutputType = 2;
             r.output(1).SwitchTime = 250;
             r.output(2).OutputType = 1;
             r.output(2).SwitchTime = 7;
             r.output(3).StartState = 0;
             r.output(3).SwitchTime = 99;
         }},
        {"GSM monitor test",
         [](TProjectInfo& r) {
             r.GsmTestOn = true;
             r.GsmSignalLevel = 3;
             r.GsmReactionTime = 6;
             r.GsmLockoutTime = 12;
             r.GsmReportKinds = RkClip | RkSms;
             r.GsmClip = {4, 5, true, 0, 0, false, false};
             r.GsmRestoreMessage = true; // follows its own CLIP restore
             r.GsmSmsPhones = {6, 7, 0};
         }},
        {"periodic test by CLIP",
         [](TProjectInfo& r) {
             r.PerTestOn = true;
             r.PerReportKinds = RkClip;
             r.PerDays = 3;
             r.PerHours = 23;
             r.PerTenMinutes = 5;
             r.PerClip.Ev1Phone = 2;
             r.PerClip.Ev2Phone = 15;
             r.PerClip.Clip2On = true;
         }},
        {"periodic test by DTMF",
         [](TProjectInfo& r) {
             r.PerReportKinds = RkData;
             r.PerDataPhones = {9, 3, 0};
             r.PerDataDtmf = true;
             r.PerContactId.ObjectNo.assign("AEF1");
             r.TestObject = r.PerContactId.ObjectNo;
             r.input(5).ContactId.ObjectNo = r.TestObject;
         }},
        {"power supply",
         [](TProjectInfo& r) {
             r.VoltAcTestOn = true;
             r.VoltDcTestOn = true;
             r.VoltDcDataRestoreOff = true;
             r.VoltAcSmsRestoreOff = true;
             r.VoltReportKinds = RkData | RkSms;
             r.VoltDataPhones = {1, 15, 0};
             r.VoltSmsPhones = {14, 2, 0};
         }},
        {"CROW adapter",
         [](TProjectInfo& r) {
             r.CrowPhones = {3, 4, 5};
             r.CrowPhone2On = true;
             r.CrowPhone3On = true;
             r.CrowMode = 0;
             r.CrowCidDtmf = true;
             r.CrowObject.assign("12EF");
         }},
        {"phone book and audio",
         [](TProjectInfo& r) {
             r.Phones[0] = {"+79161234567", "NAME1", 0};
             r.Phones[14] = {"123456789012345", "NAME15", 0};
             r.AudioTxPga = 2;
             r.AudioRxPga = 3;
             r.AudioCycles = 10;
             r.AudioTimeout = 1;
             r.AudioV110 = 0;
             r.AudioZonesNotReady = 0;
         }},
    };
    // defaults as they come back from the device
    const TProjectInfo start = roundTrip(defaults());
    // Every case starts from its own copy of start, so one case's changes never leak into the
    // next.
    for (const auto& c : cases) {
        TProjectInfo r = start;
        c.change(r);
        const TProjectInfo back = roundTrip(r);
        EXPECT_TRUE(back == r) << c.name;
        EXPECT_NE(EncodeDeviceImage(r, Ed()), EncodeDeviceImage(defaults(), Ed())) << c.name;
    }
}

TEST(Series82Codec, BytesOfTheReportAndPhoneSections)
{
    TProjectInfo r = defaults();
    // DATA flag set with an empty first DATA phone: byte 4 stays 0
    r.input(1).ReportKinds = RkData;
    r.input(1).DataDtmf = true;
    r.input(1).DataPhones = {0, 5, 0};
    // CROW: phone 1, phone 2 off, phone 3 on
    r.CrowPhones = {2, 7, 4};
    r.CrowPhone2On = false;
    r.CrowPhone3On = true;
    r.CrowMode = 0;
    // GSM reports by CLIP: the restore bit follows its own Res2 with CLIP2
    r.GsmReportKinds = RkClip;
    r.GsmRestoreMessage = false;
    r.GsmClip = {1, 0, false, 2, 3, true, true};
    r.PerReportKinds = RkData;
    r.PerDataDtmf = true;
    r.PerDataPhones = {6, 0, 0};
    const QByteArray img = EncodeDeviceImage(r, Ed());
    // Input 1's report block starts at 190, since blocks are 12 bytes apart and 202 is input 2's.
    // With the first DATA phone empty, the encoder writes 0 in byte 4 and puts phone 5 with bit 7
    // set, 0x85, in byte 5.
    EXPECT_EQ(img.mid(190 + 4, 2), hex("0085"));
    // The CROW phones sit at 253..255. Phone 2 is written as 0 because CrowPhone2On is false, so
    // its 7 is dropped and 2, 0, 4 remain.
    EXPECT_EQ(img.mid(253, 3), hex("020004"));
    EXPECT_EQ(img.mid(175, 1), hex("80")); // AND with phone 3 on
    // Byte 169 keeps its golden 0x32 and gains 0x80 for the GSM restore, even though
    // GsmRestoreMessage is false.
    EXPECT_EQ(quint8(img[169]), 0x32 + 0x80);
    EXPECT_EQ(img.mid(238, 4), hex("01020003"));
    EXPECT_EQ(img.mid(246, 2), hex("8600")); // DTMF bit on phone 1 only

    // Decoding moves the surviving DATA phone to the first slot, and input 1 loses its DTMF flag.
    // The periodic test keeps its flag, whose bit sat on phone 1.
    TProjectInfo back = defaults();
    DecodeDeviceImage(img, back, Ed());
    EXPECT_FALSE(back.input(1).DataDtmf);
    EXPECT_EQ(back.input(1).DataPhones, (std::array<PhoneRef, 3>{5, 0, 0}));
    EXPECT_EQ(back.CrowPhones, (std::array<PhoneRef, 3>{2, 0, 4}));
    EXPECT_FALSE(back.CrowPhone2On);
    EXPECT_TRUE(back.CrowPhone3On);
    EXPECT_TRUE(back.PerDataDtmf);
    EXPECT_EQ(back.PerDataPhones, (std::array<PhoneRef, 3>{6, 0, 0}));
}

TEST(Series82Codec, DecoderRepairs)
{
    QByteArray img = goldenDefaultImage();
    // 18 is 0x12 and 33 is 0x21; only their low nibbles, 2 and 1, are taken as the AC/DC DATA
    // phones.
    img[248] = char(18); // AC/DC phones keep their low nibble
    img[249] = char(33);
    img[170] = char(0x80); // periodic on, CLIP bit clear: DATA, then no DATA phones
    // The record is pre-loaded with values that differ from the image, to show which ones the
    // decoder overwrites and which it leaves.
    TProjectInfo r = defaults();
    r.PerReportKinds = RkSms | RkClip; // whatever the record held goes
    r.PerContactId.EventCode.assign("130");
    r.SimPin.assign("1234");
    r.SmsCentre = "+7916";
    DecodeDeviceImage(img, r, Ed());
    EXPECT_EQ(r.VoltDataPhones[0], 2);
    EXPECT_EQ(r.VoltDataPhones[1], 1);
    EXPECT_TRUE(r.PerTestOn);
    // Byte 170 says the periodic test is on without CLIP, so the decoder picks DATA. Byte 246 is
    // zero, so there is no DATA phone and the kinds end empty.
    EXPECT_EQ(r.PerReportKinds, 0);
    // The periodic Contact ID fields come back as 602, 000 and 00, replacing the 130 set above.
    EXPECT_EQ(r.PerContactId.EventCode.bytes(), "602");
    EXPECT_EQ(r.PerContactId.Zone.bytes(), "000");
    EXPECT_EQ(r.PerContactId.Partition.bytes(), "00");
    // neither the SIM PIN nor the SMS centre travels
    EXPECT_EQ(r.SimPin.bytes(), "1234");
    EXPECT_EQ(r.SmsCentre, "+7916");

    // Entry 3 at 246 gives the periodic test a DATA phone, and decoding into the same record
    // brings the DATA kind back.
    img[246] = char(3);
    DecodeDeviceImage(img, r, Ed());
    EXPECT_EQ(r.PerReportKinds, RkData);
}

TEST(Series82Codec, ReferencesOutsideTheBookAreNoPhone)
{
    // A garbled image names entries 16..127: every place reads them as none.
    QByteArray img = goldenDefaultImage();
    const int places[] = {
        178, 179, 180, 181, // arming CLIP
        184, 185, 186,      // arming ALARM
        190 + 9,            // input 1 SMS phone 1
        202 + 4,            // input 2 DATA phone 1
        238, 242, 243,      // GSM CLIP Ev1 and SMS phones
        244, 246,           // periodic CLIP and DATA
        253, 254, 255,      // CROW phones (bit 7 is the CID DTMF flag)
    };
    // Each listed byte gets 16, one past the 15-entry book, and input 1's second SMS phone gets
    // 127.
    for (int at : places)
        img[at] = char(16);
    img[190 + 10] = char(127);
    TProjectInfo r = defaults();
    DecodeDeviceImage(img, r, Ed());
    const InputRecord& a = r.input(5);
    // The report kinds checked here drop to 0 along with their phones.
    EXPECT_EQ(a.ReportKinds, 0);
    EXPECT_EQ(a.Clip, ClipSettings{});
    EXPECT_EQ(a.AlarmPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_EQ(r.input(1).SmsPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_EQ(r.input(1).ReportKinds, 0);
    EXPECT_EQ(r.input(2).DataPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_EQ(r.GsmReportKinds, 0);
    EXPECT_EQ(r.GsmSmsPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_EQ(r.PerClip.Ev1Phone, 0);
    EXPECT_EQ(r.PerDataPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_EQ(r.CrowPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_FALSE(r.CrowPhone3On);

    // 15 itself is an entry
    img[184] = char(15);
    // This decodes again into the same record. The arming ALARM phone 1 now reads 15 and the ALARM
    // kind returns, while every other place still holds 16.
    DecodeDeviceImage(img, r, Ed());
    EXPECT_EQ(r.input(5).AlarmPhones[0], 15);
    EXPECT_EQ(r.input(5).ReportKinds, RkAlarm);
}

TEST(Series82Codec, DigitsEAndF)
{
    // Each case gives the typed characters, the two bytes the packer must produce, and the four
    // characters that unpacking those bytes gives; unpacking writes E and F in upper case.
    const struct {
        const char* chars;
        const char* packed;
        const char* back;
    } cases[] = {
        {"12EF", "12ef", "12EF"},
        {"12ef", "12ef", "12EF"},
        {"12*#", "12ef", "12EF"}, // "*" and "#" are 14 and 15 too
        {"ABCD", "abcd", "ABCD"},
        {"0G9x", "0090", "0090"}, // anything else is 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackSeries82Digits(c.chars), hex(c.packed)) << c.chars;
        EXPECT_EQ(UnpackSeries82Digits(hex(c.packed), 4), QByteArray(c.back)) << c.chars;
    }

    // every object number of the image and the object-number test
    TProjectInfo r = defaults();
    // Sets one object number for each place the image stores one: the periodic Contact ID (bytes
    // 0-1, also the exchange's object-number test), the CROW object (176-177) and input 3's
    // Contact ID at 80 + 7.
    r.PerContactId.ObjectNo.assign("E1*F");
    r.CrowObject.assign("#E00");
    r.input(3).ContactId.ObjectNo.assign("FFEE");
    const QByteArray img = EncodeDeviceImage(r, Ed());
    EXPECT_EQ(img.left(2), hex("e1ef"));
    EXPECT_EQ(img.mid(176, 2), hex("fe00"));
    EXPECT_EQ(img.mid(80 + 7, 2), hex("ffee"));
    EXPECT_EQ(Ed().exchange.objectNumber(r, Ed()), hex("e1ef"));
    // TestObject and the arming record's Contact ID object number come back equal to the periodic
    // object number, which the image holds at bytes 0-1.
    const TProjectInfo back = roundTrip(r);
    EXPECT_EQ(back.PerContactId.ObjectNo.bytes(), "E1EF");
    EXPECT_EQ(back.TestObject.bytes(), "E1EF");
    EXPECT_EQ(back.input(5).ContactId.ObjectNo.bytes(), "E1EF");
    EXPECT_EQ(back.CrowObject.bytes(), "FE00");
    EXPECT_EQ(back.input(3).ContactId.ObjectNo.bytes(), "FFEE");
}

TEST(Series82Codec, TextsAreCutAtThirteen)
{
    // Texts longer than 13 bytes lose their tail, and shorter ones are padded with zero bytes to
    // fill their slot.
    TProjectInfo r = defaults();
    r.input(4).EventText = "ABCDEFGHIJKLMNOPQRST";
    r.input(4).RestoreText = "0123456789";
    r.input(5).EventText = "ARMARMARMARMARM";
    const QByteArray img = EncodeDeviceImage(r, Ed());
    // 119 + 13 is input 4's alarm text. The 26 bytes cover it and the restore slot after it: 13
    // letters, then 10 digits and 3 zeros.
    EXPECT_EQ(img.mid(119 + 13, 26), QByteArray("ABCDEFGHIJKLM0123456789\0\0\0", 26));
    EXPECT_EQ(img.mid(379, 13), "ARMARMARMARMA");
    const TProjectInfo back = roundTrip(r);
    EXPECT_EQ(back.input(4).EventText, "ABCDEFGHIJKLM");
    EXPECT_EQ(back.input(5).EventText, "ARMARMARMARMA");
}

namespace {

// A TreeUpdates that logs each refresh call as a string, with its input or output arguments, so a
// test can compare the whole call sequence. RepaintTree logs nothing, and the bool methods report
// success.
class RecordingTree : public TreeUpdates {
public:
    std::vector<std::string> calls;
    void UpdateInputNodes(int input, quint8 mask) override
    {
        calls.push_back("input " + std::to_string(input) + " " + std::to_string(mask));
    }
    void UpdateVoltageReportNodes() override { calls.push_back("voltage"); }
    void UpdatePeriodicReportNodes() override { calls.push_back("periodic"); }
    void UpdateGsmReportNodes() override { calls.push_back("gsm"); }
    void UpdateModeNodes(bool) override { calls.push_back("mode"); }
    bool SetNodeDisabledByIndex(int output, int type) override
    {
        calls.push_back("output " + std::to_string(output) + " " + std::to_string(type));
        return true;
    }
    void UpdateAllNodeStates() override { calls.push_back("all"); }
    void RepaintTree() override {}
    bool ShowSelectedNodePage() override { return true; }
};

} // namespace

TEST(Series82Codec, RefreshLeavesThePeriodicNodes)
{
    // Input 2's SMS kind shows as mask 2 and WorkMode is set. Even so, the expected log holds only
    // the four input calls and the two output calls, with no periodic, GSM, voltage, mode or full
    // refresh.
    TProjectInfo r = defaults();
    r.input(2).ReportKinds = RkSms;
    r.WorkMode = 1;
    RecordingTree tree;
    ApplySeries82DecodeRefresh(r, &tree);
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"input 1 0", "input 2 2", "input 3 0", "input 4 0",
                                                    "output 1 0", "output 2 0"}));
}
