/*
 * Tests the 6.1x edition from its identity fields to its device image and project files. The
 * checks cover the exchange settings, the text table and language-file loading, and the encoder
 * against a hand-built 900-byte golden image and the write frame cut from it. They also cover
 * per-section encode/decode round trips and the loading of saved project files, including the
 * refusal of files whose image length differs. The helpers in the anonymous namespace supply
 * default records, the golden image, numbered phone-book entries, file I/O and a byte-level diff
 * used in failure messages.
 */
#include "core/code_page.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/project_file.h"
#include "core/text_table.h"
#include "core/write_frame.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/series_edition.h"
#include "series/series_language.h"
#include "series/series_project_file.h"
#include "series/series_texts.h"
#include "support/project_snapshot.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every test goes through this one edition object, so the encoder, decoder, texts and file code
// all see the same sizes and tags.
const Edition& Ed() { return Series61Edition(); }

TProjectInfo defaults()
{
    // The record is reset through the edition before use, so its defaults (texts, times, zone
    // codes) are the 6.1x ones that the golden image spells out.
    TProjectInfo r;
    ResetProject(r, Ed());
    return r;
}

// A new project in the form the decoder gives back (CLIP switches of unused
// blocks cleared and the like).
TProjectInfo decodedDefaults()
{
    TProjectInfo r = defaults();
    // Encoding and decoding once normalises the record. After that, a later round trip can compare
    // it field by field without tripping over values the image drops.
    DecodeDeviceImage(EncodeDeviceImage(r, Ed()), r, Ed());
    return r;
}

// Turns a hex literal into bytes, so hex("1111") gives two bytes of 0x11.
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// Texts in the image are stored in windows-1251, so golden bytes and language files are built in
// that code page rather than UTF-8.
QByteArray cp1251(const QString& s) { return EncodeCodePage(s, QByteArrayLiteral("windows-1251")); }

void put(QByteArray& img, int at, const QByteArray& bytes)
{
    // Overwrites in place with no bounds growth, so callers must keep at + bytes.size() within the
    // 900-byte buffer.
    for (int i = 0; i < bytes.size(); ++i)
        img[at + i] = bytes[i];
}

// Offsets where two images differ, with both bytes.
std::string diff(const QByteArray& got, const QByteArray& want)
{
    std::string out;
    for (int i = 0; i < std::max(got.size(), want.size()); ++i) {
        // A byte missing from the shorter array is reported as -1, so a length mismatch still
        // appears in the diff instead of being skipped.
        const int g = i < got.size() ? quint8(got[i]) : -1;
        const int w = i < want.size() ? quint8(want[i]) : -1;
        if (g != w)
            out += " @" + std::to_string(i) + " got " + std::to_string(g) + " want " + std::to_string(w);
    }
    return out;
}

// The image of a new 6.1x project as the device expects it.
QByteArray goldenDefaultImage()
{
    // The buffer starts as all zeros, so only the non-zero bytes of a new project need to be
    // placed. Any byte not set below must encode as zero.
    QByteArray img(900, '\0');
    const QByteArray alarm = cp1251(QStringLiteral("Тревога вход "));
    const QByteArray restore = cp1251(QStringLiteral("Восст. вход "));
    const char zoneByte[] = {0x2B, 0x41, 0x04, 0x02}; // times of input 1; zone codes
    // These are the start offsets of the four input blocks. Every per-input write below is
    // relative to them, so for input 3 the zone byte lands at 114 + 19 = 133.
    const int inputAt[] = {0, 67, 114, 161};
    for (int n = 1; n <= 4; ++n) {
        const int at = inputAt[n - 1];
        put(img, at + 1, hex("040404"));
        // restore SMS not sent, ALARM AND; input 1 also the arming record's
        // ALARM AND, restore SMS not sent, Cyrillic SMS
        img[at + 15] = char(n == 1 ? 0x3B : 0x03);
        // Input 1's value differs from inputs 2 to 4, which share the same pattern at this offset.
        img[at + 19] = zoneByte[n - 1];
        img[at + 20] = 5;
        put(img, at + 21, hex("111113000000"));
        img[at + 25] = char(n); // zone "00n"
        // The alarm text gets the input number appended, so input 2 reads "Тревога вход 2" in
        // windows-1251, starting at 67 + 27 = 94.
        put(img, at + 27, alarm + QByteArray::number(n));
    }
    // Only input 1's restore text sits inside its own block. Inputs 2 to 4 place theirs in 20-byte
    // slots from 312 onward, so input 4's text starts at 352.
    put(img, 47, restore + "1");
    put(img, 209, hex("20000a"));
    put(img, 212, hex("200002"));
    put(img, 215, hex("20000a"));
    put(img, 278, hex("1032"));
    put(img, 286, hex("00000001"));
    put(img, 294, hex("1111"));
    for (int n = 2; n <= 4; ++n)
        put(img, 312 + 20 * (n - 2), restore + QByteArray::number(n));
    // Forty entries at an 8-byte stride cover offsets 512 through 824. Offset 832 is set
    // separately on the next line.
    for (int k = 0; k < 40; ++k)
        img[512 + 8 * k] = char(0xB0);
    img[832] = char(0xB0);
    put(img, 840, hex("2938"));
    // TxPGA 1, RxPGA 1; cycle count 5, timeout 2; v.110. No arm words.
    put(img, 842, hex("115201"));
    return img;
}

// Fills phone-book entries 1 to count and clears their Empty flag. Entry 12 becomes
// "+79162000012". This gives every phone index used by the round-trip cases (up to 12) an existing
// entry.
void usePhones(TProjectInfo& r, int count)
{
    for (int k = 1; k <= count; ++k) {
        TPhoneInfo* p = r.phoneEntry(k, 40);
        p->Empty = 0;
        p->Number = "+7916" + QByteArray::number(2000000 + k);
    }
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable file yields an empty array, so a later size assertion fails instead of the
    // test crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Success requires both a successful open and the whole buffer being written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

TEST(Series61Edition, IdentityAndItsOwnTextTable)
{
    const Edition& e = Ed();
    EXPECT_EQ(e.captionTag, "  v6.1x");
    EXPECT_EQ(e.versionTag, "6.1x");
    EXPECT_EQ(e.versionLabel, "Version 6.1x.04");
    EXPECT_EQ(e.firmwareNote, QStringList{"Для версий 3470 5.10-5.19, 6.10-6.19, 7.10-7.19"});
    EXPECT_EQ(e.settingsApplication, "qxpro5_10");
    EXPECT_EQ(e.helpContentsFile, "pom510_06.chm");
    EXPECT_EQ(e.whatsNewFile, "his510_06.chm");
    // the 6.1x column of the exchange table
    const ExchangeProfile& x = e.exchange;
    EXPECT_EQ(x.dumpTag, "DUMP004");
    EXPECT_EQ(x.readWaitAfterHashes, 2000);
    EXPECT_EQ(x.readWaitAfterTagRequest, 50);
    EXPECT_EQ(x.readVersionFrom, 8); // characters 9..20
    EXPECT_EQ(x.readVersionCount, 12);
    EXPECT_EQ(x.writeWaitForTag, 100);
    EXPECT_TRUE(x.objectNumberTest);
    EXPECT_EQ(x.echoOkPollCount, 0);
    EXPECT_EQ(x.okPollCount, 20);
    EXPECT_EQ(x.okPollInterval, 1000);
    EXPECT_TRUE(x.sendSentence);
    EXPECT_EQ(e.imageSize, 900);
    EXPECT_EQ(e.projectImageSize, 900);
    EXPECT_EQ(e.inputCount, 5);

    TLanguageText t;
    SetDefaultTexts(t, e);
    // The table has 537 entries. Keys are looked up by name and by fixed slot, so slot 299 and
    // REP_PRTSDAY7 must agree.
    ASSERT_EQ(t.size(), 537);
    // every text past the missing TREEAUDIO slot where its key says
    EXPECT_EQ(t.t("REP_PRTSDAY7"), "7 дней");
    EXPECT_EQ(t[299], "7 дней");
    EXPECT_EQ(t.t("TREEREPORT"), "Способ отправки отчета");
    EXPECT_EQ(SeriesText(t, e, SeriesFixedSlot::ArmingKey), "Ключ ТМ");
    EXPECT_EQ(SeriesText(t, e, SeriesFixedSlot::SwitchOn), "Русский");
    EXPECT_EQ(SeriesText(t, e, SeriesFixedSlot::AlarmWordCyrillic), "Тревога вход ");
}

TEST(Series61Edition, LanguageFileReadsAgainstItsOwnKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lang.ini");
    // The file is written in windows-1251 with CRLF line ends. It has a TREEAUDIO entry for which
    // this edition has no slot.
    ASSERT_TRUE(writeFile(path, cp1251(QStringLiteral("[Main]\r\nName=Test\r\n[Language]\r\n"
                                                      "REP_PRTSDAY7=семь дней\r\nTREEAUDIO=Аудио\r\n"
                                                      "TREEREPORT=Отчет\r\n[Menu]\r\n"))));
    TLanguageText texts;
    TLanguageMenu menu;
    SeriesLanguageSwitch sw(Ed(), texts, menu);
    sw.startUp();
    TLanguageInfo language;
    language.Name = QStringLiteral("Test");
    language.FilePath = path;
    ASSERT_EQ(sw.LoadLanguage(language), SeriesLanguageSwitch::Outcome::FileLoaded);
    ASSERT_EQ(texts.size(), 537);
    EXPECT_EQ(texts[299], "семь дней");
    // Slot 298 is not named in the file, so it keeps its default text. This shows loading replaces
    // only the listed keys.
    EXPECT_EQ(texts[298], "6 дней");
    EXPECT_EQ(texts[10], "Отчет");
    EXPECT_EQ(SeriesText(texts, Ed(), SeriesFixedSlot::ArmingKey), "Ключ ТМ");
    // The audio text must land in no slot at all, not even misplaced, because the edition has no
    // matching key.
    for (int slot = 0; slot < texts.size(); ++slot)
        EXPECT_NE(texts[slot], "Аудио") << slot; // no audio node in this edition
}

TEST(Series61Encoder, NewProjectImageAndFrame)
{
    const TProjectInfo r = defaults();
    EXPECT_EQ(r.input(1).EventText, cp1251(QStringLiteral("Тревога вход 1")));
    EXPECT_EQ(r.input(3).RestoreText, cp1251(QStringLiteral("Восст. вход 3")));

    const QByteArray img = EncodeDeviceImage(r, Ed());
    const QByteArray want = goldenDefaultImage();
    ASSERT_EQ(img.size(), 900);
    // The diff lists each differing offset with both byte values, so one wrong field points
    // straight to its position.
    EXPECT_TRUE(img == want) << diff(img, want);

    // The frame is 848 bytes: image bytes 0 to 491, a 20-byte replacement at 492, image bytes 512
    // to 844 (333 bytes), and a three-byte ">>>" tail. That adds up as 492 + 20 + 333 + 3 = 848.
    const QByteArray frame = WriteFrame(img, Ed());
    ASSERT_EQ(frame.size(), 848);
    EXPECT_EQ(frame.left(492), img.left(492));
    EXPECT_EQ(frame.mid(492, 20), QByteArrayLiteral("8062\0" "5717\0\0\0\0\0\0?????"));
    EXPECT_EQ(frame.mid(512, 333), img.mid(512, 333));
    EXPECT_EQ(frame.right(3), ">>>");
}

// Each section's values come back through encode and decode into a new
// project; what the image cannot carry keeps the target's values.
TEST(Series61Decoder, RoundTripPerSection)
{
    // Each case changes one section. Where the decoder cannot return the change as written, an
    // optional second function rewrites the expected record.
    const struct {
        const char* name;
        std::function<void(TProjectInfo&)> change;
        // the record the decoder gives back, when not the changed one
        std::function<void(TProjectInfo&)> expected;
    } cases[] = {
        {"input 2 alarm, SMS, CLIP and DATA",
         [](TProjectInfo& r) {
             InputRecord& in = r.input(2);
             in.Enabled = true;
             in.SignalType = 3;
             in.ReportKinds = RkAlarm | RkSms | RkClip | RkData;
             in.AlarmPhones = {4, 5, 6};
             in.SmsPhones = {7, 0, 9};
             in.Clip = ClipSettings{1, 2, true, 3, 4, true, true};
             in.DataPhones = {8, 10, 0};
             in.DataDtmf = true;
             in.ZoneType = 3;
             in.SwingerCount = 9;
             in.ContactId.ObjectNo.assign("12AB");
             in.ContactId.EventCode.assign("401");
             in.EventText = "ALARM 2";
             in.RestoreText = "OK 2";
         },
         nullptr},
        {"arming record over the input blocks and section 31",
         [](TProjectInfo& r) {
             InputRecord& a = r.input(5);
             a.SignalType = 1;
             a.ReportKinds = RkAlarm | RkSms | RkClip | RkData;
             a.Clip = ClipSettings{3, 4, true, 5, 6, true, true};
             a.DataPhones = {7, 8, 0};
             a.AlarmPhones = {9, 10, 11};
             a.SmsPhones = {12, 1, 2};
             a.CyrillicSms = 0;
         },
         nullptr},
        {"control-panel mode with the siren",
         [](TProjectInfo& r) {
             r.WorkMode = 1;
             r.SirenMinutes = 3;
             r.SirenSeconds = 20;
             r.input(5).UsedAsOutput = true; // "Confirm"
         },
         [](TProjectInfo& r) {
             r.output(1).OutputType = 3;
             r.output(2).OutputType = 3;
             r.output(2).SwitchTime = 20; // the siren's seconds stand in its place
         }},
        {"output 3 and its texts",
         [](TProjectInfo& r) {
             r.output(3).StartState = 0;
             r.output(3).OutputType = 2;
             r.output(3).SwitchTime = 77;
             r.output(3).ControlText = "OUT3 ON";
             r.output(3).EnabledAnswer = "OUT3 IS ON";
         },
         nullptr},
        {"GSM and periodic tests",
         [](TProjectInfo& r) {
             r.GsmTestOn = true;
             r.GsmSignalLevel = 3;
             r.GsmReactionTime = 5;
             r.GsmLockoutTime = 11;
             r.PerTestOn = true;
             r.PerDays = 7;
             r.PerHours = 12;
             r.PerTenMinutes = 0;
             r.PerReportKinds = RkData;
             r.PerDataPhones = {3, 4, 0};
             r.TestObject.assign("4321");
             r.PerContactId.ObjectNo.assign("4321");
             r.input(5).ContactId.ObjectNo.assign("4321");
         },
         nullptr},
        {"phone book, SMS centre and PIN",
         [](TProjectInfo& r) {
             r.Phones[39].Empty = 0;
             r.Phones[39].Number = "112";
             r.SmsCentre = "+79168999100";
             r.SimPin.assign("4321");
         },
         nullptr},
        {"audio parameters",
         [](TProjectInfo& r) {
             r.AudioTxPga = 3;
             r.AudioRxPga = 4;
             r.AudioCycles = 10;
             r.AudioTimeout = 9;
             r.AudioV110 = 0;
         },
         nullptr},
        {"protocol byte 2 is written as 2 and read back as 1",
         [](TProjectInfo& r) { r.AudioV110 = 2; }, [](TProjectInfo& r) { r.AudioV110 = 1; }},
        {"arm and disarm words never reach the device",
         [](TProjectInfo& r) {
             r.input(5).EventText = "ARMED";
             r.input(5).RestoreText = "DISARMED";
         },
         [](TProjectInfo& r) {
             const TProjectInfo fresh = defaults();
             r.input(5).EventText = fresh.input(5).EventText;
             r.input(5).RestoreText = fresh.input(5).RestoreText;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the decoder-normalised record means the only differences after a round
        // trip come from the case's own change.
        TProjectInfo changed = decodedDefaults();
        usePhones(changed, 12);
        c.change(changed);
        // The expected record is copied after the change and before any adjustment, so cases with
        // a null adjustment expect exactly what they set.
        TProjectInfo want = changed;
        if (c.expected)
            c.expected(want);

        const QByteArray img = EncodeDeviceImage(changed, Ed());
        ASSERT_EQ(img.size(), 900);
        // Bytes 845 to 899 (55 bytes) must stay zero whatever the section. This ties in with the
        // frame copying image bytes only up to 844.
        EXPECT_EQ(img.mid(845), QByteArray(55, '\0'));
        // The decode target is a plain new project, so fields the image does not carry must come
        // out equal to their defaults.
        TProjectInfo back = defaults();
        DecodeDeviceImage(img, back, Ed());
        // Comparing inputs one by one first names the failing input, before the whole-record
        // comparison.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(back.input(n), want.input(n)) << "input " << n;
        EXPECT_EQ(back, want);
    }
}

TEST(Series61Decoder, ProtocolByteAndArmWords)
{
    QByteArray img = goldenDefaultImage();
    TProjectInfo r = defaults();
    r.input(5).EventText = "ARMED";
    r.AudioZonesNotReady = 1;
    // Byte 844 is decoded as a yes/no flag. Values 2 and 0x80 read back as 1, and only 0 reads
    // back as 0.
    for (int b : {0, 1, 2, 0x80}) {
        img[844] = char(b);
        DecodeDeviceImage(img, r, Ed());
        EXPECT_EQ(r.AudioV110, b != 0 ? 1 : 0) << b;
    }
    // neither the words nor a flag the record of this edition does not use
    EXPECT_EQ(r.input(5).EventText, "ARMED");
    EXPECT_EQ(r.AudioZonesNotReady, 1);
    // the Cyrillic flag still travels in bit 3 of input 1's byte 15
    img[15] = char(quint8(img[15]) & ~0x08);
    DecodeDeviceImage(img, r, Ed());
    EXPECT_EQ(r.input(5).CyrillicSms, 0);
}

// A saved 6.1x file holds an 11-byte header, the 900-byte image and a 26-byte tail, for 937 bytes
// in all.
TEST(Series61ProjectFile, NineHundredImageBytesAndNoLongerImage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.QX3470");
    Project saved(Ed());
    saved.Info.AudioV110 = 0;
    saved.Info.input(2).Enabled = true;
    ASSERT_EQ(SaveProjectFile(saved, path), ProjectFileResult::Accepted);
    const QByteArray bytes = readFile(path);
    ASSERT_EQ(bytes.size(), 937);
    // The length is stored low byte first: 0x84 + 0x03 × 256 = 900.
    EXPECT_EQ(bytes.mid(9, 2), hex("8403")); // 900
    EXPECT_EQ(bytes.mid(11, 900), EncodeDeviceImage(saved.Info, Ed()));

    Project loaded(Ed());
    ASSERT_EQ(LoadProjectFile(loaded, path), ProjectFileResult::Accepted);
    EXPECT_EQ(loaded.Info.AudioV110, 0);
    EXPECT_TRUE(loaded.Info.input(2).Enabled);

    // A 7.2x file has the same signature and a 950-byte image: refused with
    // the format message, nothing changed.
    Project other(Series72Edition());
    other.Info.input(3).Enabled = true;
    const QString path72 = dir.filePath("seven.QX3470");
    // The 7.2x file has the same 11 + 26 bytes around its 950-byte image, giving 987 bytes.
    ASSERT_EQ(SaveProjectFile(other, path72), ProjectFileResult::Accepted);
    ASSERT_EQ(readFile(path72).size(), 987);
    // The snapshot is taken before the refused load, so the comparison afterwards proves the
    // loader changed nothing in the project.
    const ProjectSnapshot before(loaded);
    const ProjectFileResult result = LoadProjectFile(loaded, path72);
    EXPECT_EQ(result, ProjectFileResult::FalseFormat);
    EXPECT_TRUE(ProjectSnapshot(loaded) == before);

    TLanguageText t;
    SetDefaultTexts(t, Ed());
    const QString message = SeriesProjectFileMessage(result, t, path72);
    EXPECT_FALSE(message.isEmpty());
    // The user-facing message for FalseFormat is taken straight from the MESSAGE_FALSE_FORMAT_F
    // text.
    EXPECT_EQ(message, t.t("MESSAGE_FALSE_FORMAT_F"));

    // one byte too many is just as foreign
    QByteArray longer = bytes;
    // Raising the low length byte to 0x85 gives 901. The next line inserts a zero byte after the
    // image, so the header and body stay consistent and only the size is foreign.
    longer[9] = char(0x85); // 901
    longer.insert(11 + 900, '\0');
    ASSERT_TRUE(writeFile(dir.filePath("long.QX3470"), longer));
    EXPECT_EQ(LoadProjectFile(loaded, dir.filePath("long.QX3470")), ProjectFileResult::FalseFormat);
    EXPECT_TRUE(ProjectSnapshot(loaded) == before);
}
