/*
 * Tests the series-72 image decoder against its encoder and against images changed by hand. A
 * fixture record built in the decoder's own form must survive an encode and a decode in both
 * working modes. Random images and an all-zero image must decode into records whose re-encoding
 * stays stable. Single-byte changes to a new project's image show each repair the decoder makes.
 * Further tests check that the edition's codec routes to this decoder, that a decode with refresh
 * names the tree nodes to update through a recording TreeUpdates, and that a decode overwrites
 * every arming field an earlier project left.
 */
#include "core/code_page.h"
#include "core/image_codec.h"
#include "core/tree_updates.h"
#include "series/series_decoder.h"
#include "series/series_edition.h"
#include "series/series_encoder.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Every test encodes and decodes with this one edition, so the byte offsets used below are offsets
// into its image.
const Edition& ed() { return Series72Edition(); }

// A new project's record: ResetProject fills it with the edition's values. The tests use it both
// as the record decoded into and as the source of the base image.
TProjectInfo defaults()
{
    TProjectInfo r;
    ResetProject(r, ed());
    return r;
}

// Texts in the record are byte arrays, so Cyrillic fixture texts are encoded to windows-1251
// before they are stored and the round trip compares bytes.
QByteArray cp1251(const QString& s)
{
    return EncodeCodePage(s, QByteArrayLiteral("windows-1251"));
}

// The value is cut to its low eight bits through quint8, so 0x80 and above keep their bit pattern
// in the char-typed array.
void setByte(QByteArray& img, int at, int value) { img[at] = char(quint8(value)); }

// A record in the form the decoder gives back: every channel in a report mask
// has its first phone, phones fill the first places, flags agree with their
// phones, values lie in the ranges the decoder keeps.
TProjectInfo richRecord(quint8 workMode)
{
    TProjectInfo r = defaults();
    r.WorkMode = workMode;
    // Only entries 1 to 12 and entry 40 (Phones[39], referred to as PhoneRef(40) below) are
    // filled, and every reference in the record stays within them.
    for (int k = 1; k <= 12; ++k) {
        TPhoneInfo* p = r.phoneEntry(k, 40);
        p->Empty = 0;
        p->Number = "+7916" + QByteArray::number(1000000 + k);
    }
    r.Phones[39].Empty = 0;
    r.Phones[39].Number = "112";
    // Inputs 1 to 4 get values that differ per input, so a field decoded into the wrong input
    // would show. Input 3 is disabled, and each input reports all four kinds with a phone in each
    // list.
    for (int n = 1; n <= 4; ++n) {
        InputRecord& in = r.input(n);
        in.Enabled = n != 3;
        in.SignalType = quint8(n);
        in.ResponseTime = quint8(10 + n);
        in.RestoreTime = quint8(20 + n);
        in.LockoutTime = quint8(200 + n);
        in.ReportKinds = RkAlarm | RkSms | RkClip | RkData;
        in.AlarmPhones = {PhoneRef(n), PhoneRef(n + 1), 0};
        // The SMS list leaves its middle place empty, a form RoundTripOfFixtureRecords expects
        // back unchanged because the first place is filled.
        in.SmsPhones = {PhoneRef(n + 2), 0, PhoneRef(n + 4)};
        in.Clip = ClipSettings{PhoneRef(n), PhoneRef(n + 6), true, PhoneRef(n + 1), PhoneRef(n + 7), true, true};
        // The second DATA place points at entry 40, the highest reference RandomImages accepts.
        in.DataPhones = {PhoneRef(n + 3), PhoneRef(40), 0};
        in.DataDtmf = n % 2 == 0;
        in.ContactId.ObjectNo.assign("12AB");
        in.ContactId.EventCode.assign("1*#");
        in.ContactId.Zone.assign(QByteArray("00") + char('0' + n));
        in.ContactId.Partition.assign("0D");
        in.DataRestoreBlocked = n == 2;
        in.ClipMode = n == 1 ? 0 : 1;
        in.AlarmMode = n == 4 ? 0 : 1;
        in.RestoreReportBlocked = n != 1;
        in.ZoneType = quint8(n - 1);
        in.SwingerCount = quint8(n + 1);
        in.EventText = cp1251(QStringLiteral("Тревога %1 зона").arg(n));
        in.RestoreText = "Restore " + QByteArray::number(n);
        // In System mode (1) input 3 is flagged as used as output here. In own mode (0) the same
        // role goes through InputAsOutput just below.
        in.UsedAsOutput = workMode == 1 && n == 3;
    }
    // Input 2 with a single CLIP pair.
    r.input(2).Clip = ClipSettings{5, 0, false, 0, 0, false, false};
    if (workMode == 0)
        r.InputAsOutput = 2;
    else
        r.input(1).UsedAsOutput = true;

    InputRecord& a = r.input(5);
    a.UsedAsOutput = workMode == 1; // "Confirm"
    a.SignalType = 1;                // arming method
    a.ReportKinds = RkAlarm | RkSms | RkClip | RkData;
    a.Clip = ClipSettings{7, 8, true, 9, 10, true, true};
    a.DataPhones = {11, 12, 0};
    a.DataDtmf = true;
    // The arming record fills all three ALARM and SMS places; the arming repair case shows these
    // travel in inputs 1 to 4 and section 31.
    a.AlarmPhones = {3, 4, 5};
    a.SmsPhones = {6, 7, 8};
    a.DataMode = 0;
    a.AlarmMode = 0;
    a.RestoreReportBlocked = false;
    a.CyrillicSms = 1;
    a.EventText = cp1251(QStringLiteral("Охрана вкл"));
    a.RestoreText = cp1251(QStringLiteral("Охрана выкл"));

    // Outputs get per-output times and texts so that a swap between outputs would show. The types
    // set here are then overridden by mode below.
    for (int m = 1; m <= 3; ++m) {
        OutputRecord& o = r.output(m);
        o.StartState = quint8(m == 2 ? 0 : 1);
        o.OutputType = quint8(m == 1 ? 2 : 0);
        o.SwitchTime = qint16(30 * m);
        o.ControlText = "ON" + QByteArray::number(m);
        o.QueryText = "ST" + QByteArray::number(m);
        o.EnabledAnswer = "Output " + QByteArray::number(m) + " on";
        o.DisabledAnswer = "Output " + QByteArray::number(m) + " off";
    }
    // In System mode outputs 1 and 2 must be type 3 with the siren settings on, the form the
    // System-mode repair case expects from the decoder.
    if (workMode == 1) {
        r.output(1).OutputType = 3;
        r.output(2).OutputType = 3;
        r.SirenOn = true;
        r.SirenMinutes = 2;
        r.SirenSeconds = 15;
        r.output(2).SwitchTime = 15; // output 2's time is the tone-warning seconds
    } else {
        r.output(2).OutputType = 3; // the input used as output brings System
    }

    // GSM level, reaction and lockout times sit inside the decoder's clamps, and the SMS list
    // fills from the first place.
    r.GsmTestOn = true;
    r.GsmSignalLevel = 3;
    r.GsmReactionTime = 5;
    r.GsmLockoutTime = 11;
    r.GsmRestoreMessage = false;
    r.GsmReportKinds = RkSms | RkClip;
    r.GsmClip = ClipSettings{1, 2, true, 3, 0, false, true};
    r.GsmSmsPhones = {4, 5, 0};

    // The periodic test reports by CLIP and DATA with two event phones, so Clip2On agrees with the
    // second event phone being present.
    r.PerTestOn = true;
    r.PerReportKinds = RkClip | RkData;
    r.PerDays = 3;
    r.PerHours = 12;
    r.PerTenMinutes = 5;
    r.PerClip.Ev1Phone = 2;
    r.PerClip.Ev2Phone = 3;
    r.PerClip.Clip2On = true;
    // The periodic restore settings do not travel; with none set, the GSM
    // restore bit is the GSM flag.
    r.PerClip.Res1On = false;
    r.PerClip.Res2On = false;
    r.PerDataPhones = {6, 0, 0};
    // The decoder writes one object number to the periodic Contact ID, TestObject and the arming
    // record (see the periodic Contact ID case), so all three must agree for the whole-record
    // comparison.
    r.PerContactId.ObjectNo.assign("12AB");
    r.TestObject.assign("12AB");
    r.input(5).ContactId.ObjectNo.assign("12AB");

    r.VoltAcTestOn = true;
    r.VoltDcSmsRestoreOff = true;
    r.VoltReportKinds = RkSms | RkData;
    r.VoltDataPhones = {9, 10, 0};
    r.VoltSmsPhones = {11, 0, 0};

    // An empty second CROW place goes with CrowPhone2On false, and a third phone goes with
    // CrowPhone3On true, as the CROW repair case expects.
    r.CrowPhones = {4, 0, 6};
    r.CrowPhone2On = false;
    r.CrowPhone3On = true;
    r.CrowMode = 0;
    r.CrowObject.assign("9C*#");

    // The remaining panel settings, including the SIM PIN, the audio values and the two panel
    // times, are also compared by the whole-record check after the round trip.
    r.SmsCentre = "+79168999100";
    r.SimPin.assign("4096");
    r.AudioTxPga = 3;
    r.AudioRxPga = 2;
    r.AudioCycles = 7;
    r.AudioTimeout = 4;
    r.AudioV110 = 0;
    r.AudioZonesNotReady = 1;
    r.InputTime = 9;
    r.OutputTime = 16;
    return r;
}

// Every phone reference the decoder writes.
std::vector<int> references(const TProjectInfo& r)
{
    // Gathers, from all five input records, the ALARM, SMS and DATA places and the four CLIP
    // phones, then the GSM and periodic CLIP phones and the GSM, periodic, power-supply and CROW
    // lists.
    std::vector<int> refs;
    auto clip = [&](const ClipSettings& c) {
        refs.insert(refs.end(), {c.Ev1Phone, c.Ev2Phone, c.Res1Phone, c.Res2Phone});
    };
    for (int n = 1; n <= 5; ++n) {
        const InputRecord& in = r.input(n);
        refs.insert(refs.end(), in.AlarmPhones.begin(), in.AlarmPhones.end());
        refs.insert(refs.end(), in.SmsPhones.begin(), in.SmsPhones.end());
        refs.insert(refs.end(), in.DataPhones.begin(), in.DataPhones.end());
        clip(in.Clip);
    }
    clip(r.GsmClip);
    clip(r.PerClip);
    refs.insert(refs.end(), r.GsmSmsPhones.begin(), r.GsmSmsPhones.end());
    refs.insert(refs.end(), r.PerDataPhones.begin(), r.PerDataPhones.end());
    refs.insert(refs.end(), r.VoltDataPhones.begin(), r.VoltDataPhones.end());
    refs.insert(refs.end(), r.VoltSmsPhones.begin(), r.VoltSmsPhones.end());
    refs.insert(refs.end(), r.CrowPhones.begin(), r.CrowPhones.end());
    return refs;
}

// Records each TreeUpdates call as text in call order, so a test can compare the exact sequence.
// ShowSelectedNodePage leaves no record, and SetNodeDisabledByIndex reports success.
struct RecordingTree : TreeUpdates {
    QStringList calls;
    void UpdateInputNodes(int input, quint8 mask) override { calls << QStringLiteral("input %1 %2").arg(input).arg(mask); }
    void UpdateVoltageReportNodes() override { calls << "voltage"; }
    void UpdatePeriodicReportNodes() override { calls << "periodic"; }
    void UpdateGsmReportNodes() override { calls << "gsm"; }
    void UpdateModeNodes(bool) override { calls << "mode"; }
    bool SetNodeDisabledByIndex(int output, int type) override
    {
        calls << QStringLiteral("output %1 %2").arg(output).arg(type);
        return true;
    }
    void UpdateAllNodeStates() override { calls << "all"; }
    void RepaintTree() override { calls << "repaint"; }
    bool ShowSelectedNodePage() override { return true; }
};

} // namespace

TEST(SeriesDecoder, EditionCodecDecodesWithTheSeriesDecoder)
{
    const TProjectInfo r = richRecord(0);
    // The edition's codec fixes the image at 950 bytes.
    const QByteArray img = EncodeDeviceImage(r, ed());
    ASSERT_EQ(img.size(), 950);
    TProjectInfo a = defaults(), b = defaults();
    // The same image is decoded through the edition and directly, and the two records must match.
    // The EXPECT_NE shows the decode changed the record, so the equality is not just two untouched
    // defaults.
    DecodeDeviceImage(img, a, ed());
    DecodeSeries72Image(img, b, ed());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, defaults());
}

// Records in the decoder's own form come back whole, even into a record that
// held other values, in both working modes.
TEST(SeriesDecoder, RoundTripOfFixtureRecords)
{
    // Mode 0 and mode 1 take different paths for the input used as output, the output types and
    // the siren, so both are run.
    for (quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        const TProjectInfo r = richRecord(mode);
        // Decoding into a new project's record rather than a copy of r proves each field comes
        // from the image.
        TProjectInfo back = defaults();
        DecodeSeries72Image(EncodeSeries72Image(r, ed()), back, ed());
        // Per-input, per-output and phone book comparisons come before the whole-record check, so
        // a failure names the part that differs.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(back.input(n), r.input(n)) << "input " << n;
        for (int m = 1; m <= 3; ++m)
            EXPECT_EQ(back.output(m), r.output(m)) << "output " << m;
        EXPECT_EQ(back.Phones, r.Phones);
        EXPECT_EQ(back, r);
    }
}

// Whatever the image, one encode brings it into the encoder's form, and that
// form survives a decode and an encode unchanged; no reference beyond the
// phone book is kept and nothing crashes.
TEST(SeriesDecoder, RandomImages)
{
    // A fixed seed makes the 400 rounds repeat the same images on every run.
    QRandomGenerator rng(3470);
    for (int round = 0; round < 400; ++round) {
        QByteArray img(950, '\0');
        // Some images sparse, to reach the branches a zero byte takes.
        const bool sparse = round % 3 == 0;
        for (int i = 0; i < img.size(); ++i)
            img[i] = char(sparse && rng.bounded(4) != 0 ? 0 : rng.bounded(256));
        // Every fifth round cuts the image to 0 to 949 bytes, so the decoder also meets short
        // images. Round 0 is both sparse and cut.
        if (round % 5 == 0)
            img.truncate(int(rng.bounded(950)));
        TProjectInfo r = defaults();
        DecodeSeries72Image(img, r, ed());
        // Whatever the bytes held, no reference may pass entry 40 and no phone number may exceed
        // 16 bytes.
        for (int ref : references(r))
            ASSERT_LE(ref, 40) << "round " << round;
        for (int k = 1; k <= 40; ++k)
            ASSERT_LE(r.phoneEntry(k, 40)->Number.size(), 16);

        // once is the encoder's form of whatever r became. Decoding it into a copy of r and
        // encoding again must reproduce it byte for byte, even where the decoder repaired the
        // image.
        const QByteArray once = EncodeSeries72Image(r, ed());
        TProjectInfo again = r;
        DecodeSeries72Image(once, again, ed());
        ASSERT_EQ(EncodeSeries72Image(again, ed()), once) << "round " << round;
    }
}

TEST(SeriesDecoder, AllZeroImage)
{
    // The record starts in System mode with every list and text filled, so the zero bytes must
    // overwrite a full record.
    TProjectInfo r = richRecord(1);
    DecodeSeries72Image(QByteArray(950, '\0'), r, ed());
    // A zero zone code does not give one type for all inputs: it gives 2, 0, 2 and 1 for inputs 1
    // to 4.
    const quint8 zones[] = {2, 0, 2, 1};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(r.input(n).Enabled);
        EXPECT_EQ(r.input(n).ReportKinds, 0);
        EXPECT_EQ(r.input(n).ZoneType, zones[n - 1]);
        EXPECT_EQ(r.input(n).SwingerCount, 1);
        EXPECT_EQ(r.input(n).EventText, "");
    }
    EXPECT_EQ(r.input(5).ReportKinds, 0);
    // Zero panel times read as 1, which fits the nibble-plus-one reading of the panel-times case.
    EXPECT_EQ(r.InputTime, 1);
    EXPECT_EQ(r.OutputTime, 1);
    EXPECT_EQ(r.WorkMode, 0);
    for (int m = 1; m <= 3; ++m) {
        // A zero byte gives start state 1 and output type 1 for each output.
        EXPECT_EQ(r.output(m).StartState, 1);
        EXPECT_EQ(r.output(m).OutputType, 1);
    }
    // A zero byte gives 1, not 0, for the GSM level, both GSM times and the periodic ten-minute
    // count.
    EXPECT_EQ(r.GsmSignalLevel, 1);
    EXPECT_EQ(r.GsmReactionTime, 1);
    EXPECT_EQ(r.GsmLockoutTime, 1);
    EXPECT_EQ(r.PerTenMinutes, 1);
    // Each of the 40 entries decodes to sixteen '0' characters and is marked filled, not empty.
    for (int k = 1; k <= 40; ++k) {
        EXPECT_EQ(r.phoneEntry(k, 40)->Number, QByteArray(16, '0'));
        EXPECT_EQ(r.phoneEntry(k, 40)->Empty, 0);
    }
    EXPECT_EQ(r.CrowMode, 1);
    EXPECT_EQ(r.SimPin.bytes(), "0000");
}

// The decoder's repairs and the places where it does not simply invert the
// encoder, one image change each on the image of a new project.
TEST(SeriesDecoder, RepairsAndAsymmetries)
{
    // Each case names one repair, edits a copy of the base image in place and checks the decoded
    // record.
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> change;
        std::function<void(const TProjectInfo&)> check;
    };
    const std::vector<Case> cases = {
        {"ALARM phones move forward only into the first place",
         [](QByteArray& i) { setByte(i, 67 + 12, 0); setByte(i, 67 + 13, 5); setByte(i, 67 + 14, 7); },
         [](const TProjectInfo& r) {
             // The ALARM bytes of input 2 hold 0, 5 and 7. Only the first place is refilled, so 5
             // moves up while 7 stays third, giving 5, 0, 7 rather than 5, 7, 0. A phone found
             // sets the ALARM kind.
             EXPECT_EQ(r.input(2).AlarmPhones, (std::array<PhoneRef, 3>{5, 0, 7}));
             EXPECT_TRUE(r.input(2).ReportKinds & RkAlarm);
         }},
        {"SMS phone in the third place moves to the first",
         [](QByteArray& i) { setByte(i, 18, 9); },
         [](const TProjectInfo& r) {
             // With the first SMS place empty, the phone 9 in the third place moves to the first
             // and the SMS kind is set.
             EXPECT_EQ(r.input(1).SmsPhones, (std::array<PhoneRef, 3>{9, 0, 0}));
             EXPECT_TRUE(r.input(1).ReportKinds & RkSms);
         }},
        {"CLIP without a first event phone is no CLIP at all",
         [](QByteArray& i) { setByte(i, 114 + 6, 3); setByte(i, 114 + 7, 4); setByte(i, 114 + 8, 5); },
         [](const TProjectInfo& r) {
             // Phones in the other CLIP places without a first event phone are discarded whole,
             // and the CLIP kind is cleared.
             EXPECT_EQ(r.input(3).Clip, ClipSettings{});
             EXPECT_FALSE(r.input(3).ReportKinds & RkClip);
         }},
        {"CLIP restore 2 without event 2 is dropped",
         [](QByteArray& i) { setByte(i, 5, 3); setByte(i, 7, 4); setByte(i, 8, 5); },
         [](const TProjectInfo& r) {
             EXPECT_EQ(r.input(1).Clip, (ClipSettings{3, 4, true, 0, 0, false, false}));
         }},
        {"DATA phone 2 alone becomes phone 1",
         [](QByteArray& i) { setByte(i, 161 + 9, 0x80); setByte(i, 161 + 10, 0x86); },
         [](const TProjectInfo& r) {
             // Both DATA bytes carry bit 7: byte 9 has no phone under it and byte 10 carries phone
             // 6, which moves to the first place with DataDtmf set.
             EXPECT_EQ(r.input(4).DataPhones, (std::array<PhoneRef, 3>{6, 0, 0}));
             EXPECT_TRUE(r.input(4).DataDtmf);
             EXPECT_TRUE(r.input(4).ReportKinds & RkData);
         }},
        {"signal type above 4 reads 0",
         [](QByteArray& i) { setByte(i, 0, 0x80 | (6 << 3)); },
         [](const TProjectInfo& r) { EXPECT_EQ(r.input(1).SignalType, 0); }},
        {"zone codes of inputs 1 and 2 share a byte; an unknown code gives the default",
         [](QByteArray& i) { setByte(i, 67 + 19, 0x83); setByte(i, 114 + 19, 8); setByte(i, 161 + 19, 4); },
         [](const TProjectInfo& r) {
             // Byte 19 of input 2 (0x83) gives the zone types of inputs 1 and 2; inputs 3 and 4
             // read their own byte 19.
             EXPECT_EQ(r.input(1).ZoneType, 3);
             EXPECT_EQ(r.input(2).ZoneType, 0);
             EXPECT_EQ(r.input(3).ZoneType, 3);
             EXPECT_EQ(r.input(4).ZoneType, 2);
         }},
        {"input 1 byte 19 holds the two panel times",
         [](QByteArray& i) { setByte(i, 19, 0x2B); },
         [](const TProjectInfo& r) {
             // 0x2B has nibbles 2 and 11, and the expected times are each plus one: InputTime 3
             // and OutputTime 12.
             EXPECT_EQ(r.InputTime, 3);
             EXPECT_EQ(r.OutputTime, 12);
         }},
        {"GSM level and times are clamped",
         [](QByteArray& i) { setByte(i, 278, 0x80 | (6 << 4)); setByte(i, 279, 0x80 | (15 << 3) | 7); },
         [](const TProjectInfo& r) {
             EXPECT_TRUE(r.GsmTestOn);
             // Byte 278 is 0xE0 and byte 279 is 0xFF, so every field holds an out-of-range value.
             // The decoder clamps them to 1, 6 and 12, and bit 7 of 279 still sets the restore
             // message.
             EXPECT_EQ(r.GsmSignalLevel, 1);
             EXPECT_EQ(r.GsmReactionTime, 6);
             EXPECT_EQ(r.GsmLockoutTime, 12);
             EXPECT_TRUE(r.GsmRestoreMessage);
         }},
        {"GSM SMS phone 2 alone becomes phone 1",
         [](QByteArray& i) { setByte(i, 285, 8); },
         [](const TProjectInfo& r) {
             // A lone phone 8 in the second GSM SMS place moves to the first and sets the SMS
             // kind.
             EXPECT_EQ(r.GsmSmsPhones[0], 8);
             EXPECT_EQ(r.GsmSmsPhones[1], 0);
             EXPECT_TRUE(r.GsmReportKinds & RkSms);
         }},
        {"periodic Contact ID keeps only the object digits",
         [](QByteArray& i) { setByte(i, 294, 0x12); setByte(i, 295, 0xAB); setByte(i, 296, 0x11); },
         [](const TProjectInfo& r) {
             // Bytes 294 and 295 (0x12, 0xAB) give object 12AB. The 0x11 in byte 296 changes no
             // other Contact ID field, and the object number also reaches TestObject and the
             // arming record.
             EXPECT_EQ(r.PerContactId.ObjectNo.bytes(), "12AB");
             EXPECT_EQ(r.PerContactId.EventCode.bytes(), "602");
             EXPECT_EQ(r.PerContactId.Zone.bytes(), "000");
             EXPECT_EQ(r.PerContactId.Partition.bytes(), "00");
             EXPECT_EQ(r.TestObject.bytes(), "12AB");
             EXPECT_EQ(r.input(5).ContactId.ObjectNo.bytes(), "12AB");
         }},
        {"periodic CLIP flag without phones is dropped; event 2 alone moves up",
         [](QByteArray& i) { setByte(i, 286, 0xE0); setByte(i, 291, 4); },
         [](const TProjectInfo& r) {
             // Byte 286 = 0xE0 sets the flags and byte 291 holds only the second event phone 4.
             // That phone moves to the first place, Clip2On is cleared, and DATA without phones is
             // dropped.
             EXPECT_TRUE(r.PerReportKinds & RkClip);
             EXPECT_FALSE(r.PerReportKinds & RkData);
             EXPECT_EQ(r.PerClip.Ev1Phone, 4);
             EXPECT_EQ(r.PerClip.Ev2Phone, 0);
             EXPECT_FALSE(r.PerClip.Clip2On);
         }},
        {"power-supply phones are reduced modulo 41",
         [](QByteArray& i) { setByte(i, 301, 45); setByte(i, 302, 41); setByte(i, 303, 40); setByte(i, 304, 255); },
         [](const TProjectInfo& r) {
             // Worked values: 45 % 41 = 4, 41 % 41 = 0, 40 stays 40, and 255 % 41 = 9.
             EXPECT_EQ(r.VoltDataPhones[0], 4);
             EXPECT_EQ(r.VoltDataPhones[1], 0);
             EXPECT_EQ(r.VoltSmsPhones[0], 40);
             EXPECT_EQ(r.VoltSmsPhones[1], 255 % 41);
         }},
        {"CROW phones without the first",
         [](QByteArray& i) { setByte(i, 307, 5); setByte(i, 308, 6); setByte(i, 309, 0x80); },
         [](const TProjectInfo& r) {
             // With phones 5 and 6 and byte 309 = 0x80, the list comes back 5, 0, 6 with
             // CrowPhone2On false, CrowPhone3On true and CrowMode 0.
             EXPECT_EQ(r.CrowPhones, (std::array<PhoneRef, 3>{5, 0, 6}));
             EXPECT_FALSE(r.CrowPhone2On);
             EXPECT_TRUE(r.CrowPhone3On);
             EXPECT_EQ(r.CrowMode, 0);
         }},
        {"a reference beyond the phone book names no phone",
         [](QByteArray& i) {
             setByte(i, 12, 41); setByte(i, 13, 200); setByte(i, 5, 99); setByte(i, 280, 41);
             setByte(i, 288 + 2, 77); setByte(i, 306, 255);
         },
         [](const TProjectInfo& r) {
             // Unlike the power-supply phones, these are not reduced modulo 41: 200 would give 36,
             // yet each reference above 40 reads as 0, and a list left with no phone also loses
             // its report kind.
             EXPECT_EQ(r.input(1).AlarmPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
             EXPECT_FALSE(r.input(1).ReportKinds & RkAlarm);
             EXPECT_FALSE(r.input(1).ReportKinds & RkClip);
             EXPECT_EQ(r.GsmClip, ClipSettings{});
             EXPECT_EQ(r.PerClip.Ev1Phone, 0);
             EXPECT_EQ(r.CrowPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
         }},
        {"a text keeps the characters around a 0 byte",
         [](QByteArray& i) {
             // Each replacement keeps the 20-byte text field's length, so no later byte moves; the
             // fields start at 27 for input 1 and at 845 for input 5.
             i.replace(27, 20, QByteArray("AB\0CD", 5) + QByteArray(15, '\0'));
             i.replace(845, 20, QByteArray("X\0Y", 3) + QByteArray(17, '\0'));
         },
         [](const TProjectInfo& r) {
             EXPECT_EQ(r.input(1).EventText, "ABCD");
             EXPECT_EQ(r.input(5).EventText, "XY");
         }},
        {"the arming record's phones travel in inputs 1 to 4 and section 31",
         [](QByteArray& i) {
             // Phones 7 to 18 are written to separate bytes and each must appear once in the
             // arming record's CLIP, DATA, ALARM or SMS list. Byte 15 of input 1 = 0x08 carries
             // the arming flags checked at the end.
             setByte(i, 4, 7); setByte(i, 11, 8); setByte(i, 67 + 4, 9); setByte(i, 67 + 11, 10);
             setByte(i, 114 + 4, 0x80 | 11); setByte(i, 114 + 11, 12);
             setByte(i, 161 + 4, 13); setByte(i, 161 + 11, 14);
             setByte(i, 296, 15); setByte(i, 297, 16); setByte(i, 298, 17); setByte(i, 299, 18);
             setByte(i, 15, 0x08);
         },
         [](const TProjectInfo& r) {
             const InputRecord& a = r.input(5);
             EXPECT_EQ(a.ReportKinds, RkAlarm | RkSms | RkClip | RkData);
             EXPECT_EQ(a.Clip, (ClipSettings{7, 9, true, 8, 10, true, true}));
             EXPECT_TRUE(a.DataDtmf);
             EXPECT_EQ(a.DataPhones[0], 11);
             EXPECT_EQ(a.DataPhones[1], 12);
             EXPECT_EQ(a.AlarmPhones, (std::array<PhoneRef, 3>{13, 14, 15}));
             EXPECT_EQ(a.SmsPhones, (std::array<PhoneRef, 3>{16, 17, 18}));
             EXPECT_EQ(a.CyrillicSms, 1);
             EXPECT_EQ(a.DataMode, 1);
             EXPECT_TRUE(a.RestoreReportBlocked); // bit 4 clear: send the restore SMS
         }},
        {"System mode: outputs 1 and 2 in control-panel mode, tone warning from output 2",
         [](QByteArray& i) { setByte(i, 0, 0x01); setByte(i, 212 + 1, 1); setByte(i, 212 + 2, 30); },
         [](const TProjectInfo& r) {
             EXPECT_EQ(r.WorkMode, 1);
             EXPECT_EQ(r.output(1).OutputType, 3);
             EXPECT_EQ(r.output(2).OutputType, 3);
             EXPECT_EQ(r.output(3).OutputType, 0); // Monostable, as the new project's image holds it
             EXPECT_TRUE(r.SirenOn);
             EXPECT_EQ(r.SirenMinutes, 1);
             EXPECT_EQ(r.SirenSeconds, 30);
         }},
        {"System mode: output 2 when an input is used as output",
         [](QByteArray& i) { setByte(i, 114, 0x04); setByte(i, 209, 0x20); },
         [](const TProjectInfo& r) {
             // Byte 114 = 0x04 on input 3 and byte 209 = 0x20 give own mode with input 3 used as
             // output, so only output 2 is System.
             EXPECT_EQ(r.WorkMode, 0);
             EXPECT_EQ(r.InputAsOutput, 3);
             EXPECT_EQ(r.output(1).OutputType, 0);
             EXPECT_EQ(r.output(2).OutputType, 3);
         }},
    };
    // The base image is the encoder's form of a new project, so every byte a case leaves alone
    // decodes to the new project's values.
    const QByteArray base = EncodeSeries72Image(defaults(), ed());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray img = base;
        c.change(img);
        TProjectInfo r = defaults();
        DecodeSeries72Image(img, r, ed());
        c.check(r);
    }
}

// A System output of a record in own mode without an input used as output
// comes back Bistable: the image has no code of its own for System.
TEST(SeriesDecoder, SystemModeComesBackOnlyFromTheWorkingMode)
{
    // In own mode with InputAsOutput 0, the image gives the decoder no reason to return System, so
    // outputs 2 and 3 set to type 3 come back as 1.
    TProjectInfo r = richRecord(0);
    r.InputAsOutput = 0;
    r.output(2).OutputType = 3;
    r.output(3).OutputType = 3;
    TProjectInfo back = r;
    DecodeSeries72Image(EncodeSeries72Image(r, ed()), back, ed());
    EXPECT_EQ(back.output(2).OutputType, 1);
    EXPECT_EQ(back.output(3).OutputType, 1);
}

TEST(SeriesDecoder, RefreshNamesTheNodesTheImageAffects)
{
    struct Case {
        quint8 workMode;
        quint8 inputAsOutput;
        QStringList outputs;
    };
    // System mode refreshes outputs 1 and 2, an input used as output refreshes output 2, and
    // neither refreshes no output.
    const std::vector<Case> cases = {
        {1, 0, {"output 1 3", "output 2 3"}},
        {0, 2, {"output 2 3"}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        TProjectInfo r = richRecord(c.workMode);
        r.InputAsOutput = c.inputAsOutput;
        // Input 3 reports only by SMS, so its mask prints 2, while inputs with all four kinds
        // print 15.
        r.input(3).ReportKinds = RkSms;
        TProjectInfo back = defaults();
        // The decode returns what needs refreshing, and ApplySeriesDecodeRefresh replays it on the
        // recording tree.
        const SeriesDecodeRefresh refresh = DecodeSeries72ImageWithRefresh(EncodeSeries72Image(r, ed()), back, ed());
        RecordingTree tree;
        ApplySeriesDecodeRefresh(refresh, &tree);
        // Expected order: periodic first, then inputs 1 to 4 with their masks, then one output
        // call with type 3 for each System output.
        QStringList expected = {"periodic", "input 1 15", "input 2 15", "input 3 2", "input 4 15"};
        expected << c.outputs;
        EXPECT_EQ(tree.calls, expected) << int(c.workMode) << " " << int(c.inputAsOutput);
        ApplySeriesDecodeRefresh(refresh, nullptr); // no tree: nothing to do
    }
}

namespace {

// With the periodic test reporting by CLIP, the GSM section's byte 1 bit 7 is
// the periodic restore call: Read then Write gives the same bit, whatever the
// record held before the read.
TEST(SeriesDecoder, PeriodicClipRestoreBitSurvivesReadThenWrite)
{
    // Start of section 9; byte 1 of it holds the restore bit checked below.
    const int gsm = ed().sectionOffset(9);
    struct Case {
        bool perClip;
        bool bit;
        bool res1Before, res2Before;
    };
    // The cases cover both bit values with periodic CLIP and with periodic DATA. Each reads into a
    // record whose restore flags start with various values.
    for (const Case& c : {Case{true, true, false, false}, Case{true, false, true, true}, Case{true, true, true, true},
                          Case{false, true, false, false}, Case{false, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.perClip << c.bit << c.res1Before << c.res2Before);
        TProjectInfo source = richRecord(0);
        source.PerReportKinds = c.perClip ? quint8(RkClip) : quint8(RkData);
        source.PerClip.Res1On = c.bit;
        source.PerClip.Res2On = false;
        // GsmRestoreMessage takes the same value so the source agrees with itself, since both
        // settings travel in that one bit.
        source.GsmRestoreMessage = c.bit;
        const QByteArray image = EncodeSeries72Image(source, ed());
        // Guards the premise that the encoder placed the bit where the test looks.
        ASSERT_EQ((quint8(image[gsm + 1]) & 0x80) != 0, c.bit);

        TProjectInfo read = defaults();
        read.PerClip.Res1On = c.res1Before;
        read.PerClip.Res2On = c.res2Before;
        // Clip2On is also left set, so only the decode can clear it.
        read.PerClip.Clip2On = true;
        DecodeSeries72Image(image, read, ed());
        EXPECT_EQ(EncodeSeries72Image(read, ed()), image);
        // Only with periodic CLIP does the bit land in Res1On, and Res2On then comes back false.
        if (c.perClip) {
            EXPECT_EQ(read.PerClip.Res1On, c.bit);
            EXPECT_FALSE(read.PerClip.Res2On);
        }
    }
}

} // namespace

// Reading device B after project A: the arming record's phones and CLIP
// switches come from B's image alone, whatever A left in the record, and the
// record encodes back to B's image.
TEST(SeriesDecoder, ArmingRecordFieldsClearedByZeroBytes)
{
    TProjectInfo b = defaults();
    // B fills entries 1 to 3, so its arming CLIP phone 2 names a filled entry.
    for (int k = 1; k <= 3; ++k) {
        b.phoneEntry(k, 40)->Empty = 0;
        b.phoneEntry(k, 40)->Number = "12" + QByteArray::number(k);
    }
    // B arms with CLIP on entry 2 only (no restore call, no second pair), no
    // ALARM and no SMS.
    b.input(5).ReportKinds = RkClip;
    b.input(5).Clip = ClipSettings{2, 0, false, 0, 0, false, false};
    b.input(5).AlarmPhones = {0, 0, 0};
    b.input(5).SmsPhones = {0, 0, 0};
    const QByteArray imageB = EncodeSeries72Image(b, ed());

    // The same image is read into a new record and into project A's full System-mode record.
    TProjectInfo fresh = defaults();
    DecodeSeries72Image(imageB, fresh, ed());
    TProjectInfo dirty = richRecord(1); // project A: every arming phone set
    DecodeSeries72Image(imageB, dirty, ed());

    // A had phones in every arming list, so each field here must match B's zero bytes, not A.
    const InputRecord& a = dirty.input(5);
    EXPECT_EQ(a.Clip, (ClipSettings{2, 0, false, 0, 0, false, false}));
    EXPECT_EQ(a.AlarmPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_EQ(a.SmsPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_EQ(a.DataPhones[0], 0);
    EXPECT_EQ(a.ReportKinds, RkClip);
    // The dirty record matches what a new record decodes to, and it encodes back to B's image byte
    // for byte.
    EXPECT_EQ(a.Clip, fresh.input(5).Clip);
    EXPECT_EQ(a.AlarmPhones, fresh.input(5).AlarmPhones);
    EXPECT_EQ(EncodeSeries72Image(dirty, ed()), imageB);
}
