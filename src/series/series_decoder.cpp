/*
 * Turns a series device image back into the configuration record, one section at a time. A Decoder
 * bundles the image, the record, the edition and the variant, and each step reads its bytes
 * through an ImageReader placed at its section's offset. DecodeSeriesImageWithRefresh runs the
 * steps in a fixed order. Inputs come first, because input 1 sets the working mode that the other
 * input flags, output 2's tone warning and the System mode depend on. Report kinds are mostly
 * rebuilt from the phones found rather than read from flag bits. When the variant has the arming
 * record (record 5), its fields are gathered from bytes 4 and 11 of the four input blocks and from
 * their own section.
 */
#include "series/series_decoder.h"

#include "core/image_packing.h"
#include "core/tree_updates.h"
#include "series/series_codec_rules.h"
#include "series/series_image_map.h"

#include <algorithm>

namespace {

// Declared here because decodeFourInputFields calls it before its definition in the second
// anonymous namespace further down.
quint8 zoneType(unsigned code, quint8 fallback); // below

constexpr int kImageInputs = 4;   // input blocks of the image; record 5 is the arming record
constexpr int kImageOutputs = 3;
// The index of the arming record in rec.input(); decodeArmingBytes and decodeArmingPhones write
// into it.
constexpr int kArmingRecord = 5;

// What every step needs: the image, the record and the phone book's size.
struct Decoder {
    // These are references only, so a Decoder must not outlive the image and record it was built
    // from.
    const QByteArray& img;
    TProjectInfo& rec;
    const Edition& e;
    const SeriesImageVariant& variant;
    // Clamped to 0..kMaxPhones so the phone-book loop never indexes past Phones. It is also the
    // highest reference that ref() accepts and the base of the modulo reductions: a book of 40
    // reduces by 41.
    int book = std::clamp(e.phoneBookSize, 0, kMaxPhones);

    // Each step reads through a reader placed at its section's offset from the edition, so the
    // byte positions inside the steps are relative to their section.
    ImageReader section(int number) const { return ImageReader(img, e.sectionOffset(number)); }
    bool armingRecord() const { return variant.inputBlocks == SeriesInputBlocks::WithArmingRecord; }
    InputRecord& arming() const { return rec.input(kArmingRecord); }
    // A reference byte as the record keeps it: one naming no entry of the
    // book is no phone at all.
    PhoneRef ref(unsigned b) const { return SeriesPhoneRef(b, book); }
};

// Maps an image AND/OR bit to the record's value: a set bit is AND (0) and a clear bit is OR (1),
// the inverse of the encoder's andBit.
quint8 orIfClear(bool bit) { return bit ? 0 : 1; }

// A CLIP block written Ev1, Ev2, Res1, Res2. Answers whether CLIP is on.
bool decodeClip(const Decoder& d, const ImageReader& r, int at, ClipSettings& c)
{
    return SeriesDecodeClip(r.byte(at), r.byte(at + 1), r.byte(at + 2), r.byte(at + 3), d.book, c);
}

// The bytes of input block n that belong to the arming record (4 and 11).
// A zero byte clears its field and the switch that goes with it, so that a
// Read never leaves the previous project's arming phones in place.
void decodeArmingBytes(const Decoder& d, const ImageReader& r, int n)
{
    // Called once for each input block, so the arming record is filled over four calls: n 1 gives
    // the CLIP event phones, 2 the CLIP restore phones, 3 the DATA phones and 4 the first two
    // ALARM phones.
    InputRecord& a = d.arming();
    const quint8 b4 = r.byte(4), b11 = r.byte(11);
    switch (n) {
    case 1:
        a.Clip.Ev1Phone = d.ref(b4);
        // Report kinds are only added here, never cleared; the caller clears the arming record's
        // kinds once, before the first input is read.
        if (a.Clip.Ev1Phone != 0)
            a.ReportKinds |= RkClip;
        a.Clip.Ev2Phone = d.ref(b11);
        a.Clip.Clip2On = a.Clip.Ev2Phone != 0;
        break;
    case 2:
        a.Clip.Res1Phone = d.ref(b4);
        a.Clip.Res1On = a.Clip.Res1Phone != 0;
        a.Clip.Res2Phone = d.ref(b11);
        a.Clip.Res2On = a.Clip.Res2Phone != 0;
        break;
    case 3:
        // The DTMF flag comes from bit 7 of byte 4 only; in byte 11 that bit is masked off and not
        // read.
        a.DataDtmf = (b4 & 0x80) != 0;
        a.DataPhones[0] = d.ref(b4 & 0x7F);
        if (a.DataPhones[0] != 0)
            a.ReportKinds |= RkData;
        a.DataPhones[1] = d.ref(b11 & 0x7F);
        break;
    case 4:
        a.AlarmPhones[0] = d.ref(b4);
        if (a.AlarmPhones[0] != 0)
            a.ReportKinds |= RkAlarm;
        a.AlarmPhones[1] = d.ref(b11);
        break;
    default: break;
    }
}

// The input block of the image without the arming record: the AND/OR
// flags sit in bytes 4, 11 and 15, inputs 2..4 keep their own zone code and
// input 1 no zone type or swinger count.
void decodeFourInputFields(const Decoder& d, const ImageReader& r, int n)
{
    TProjectInfo& rec = d.rec;
    InputRecord& in = rec.input(n);
    // In this layout bit 7 of bytes 4 and 11 is the AND/OR flag. The encoder sets the ALARM flag
    // only when ALARM is reported, so a clear bit reads as OR.
    in.ClipMode = orIfClear(r.bit(4, 7)); // report AND/OR
    in.AlarmMode = orIfClear(r.bit(11, 7));
    const quint8 b15 = r.byte(15);
    in.DataRestoreBlocked = (b15 & 0x80) != 0;
    in.DataMode = orIfClear(b15 & 0x40);
    // Bit 0 set means the restore report is sent, so a clear bit blocks it.
    in.RestoreReportBlocked = (b15 & 0x01) == 0;
    const quint8 b19 = r.byte(19);
    // Input 1's byte 19 holds the two times, each stored minus 1, so 0x24 gives input time 3 and
    // output time 5. The byte carries no zone type or swinger count, so those record fields keep
    // their values.
    if (n == 1) {
        rec.InputTime = quint8((b19 >> 4) + 1);
        rec.OutputTime = quint8((b19 & 0x0F) + 1);
        return;
    }
    // Indexed by n: input 2 falls back to zone type 0, input 3 to 2 and input 4 to 1, the same
    // fallbacks that SeriesDecodeInputZones uses in the arming layout.
    static const quint8 fallback[] = {0, 0, 0, 2, 1};
    in.ZoneType = zoneType(b19, fallback[n]);
    const quint8 b20 = r.byte(20);
    in.SwingerCount = b20 == 0 ? 1 : b20;
}

void decodeInput(const Decoder& d, int n)
{
    const ImageReader r = d.section(SsInput1 + n - 1);
    TProjectInfo& rec = d.rec;
    InputRecord& in = rec.input(n);
    const bool arming = d.armingRecord();

    if (arming) {
        SeriesDecodeInputFlags(r.byte(0), rec, n);
    } else {
        // In the layout without the arming record the flags are read bit by bit. Input 1 sets
        // WorkMode, which inputs 2..4 then test, so the inputs must be decoded in the order 1..4.
        in.Enabled = r.bit(0, 7);
        if (n == 1)
            rec.WorkMode = r.bit(0, 0) ? 1 : 0;
        const unsigned signal = r.bits(0, 3, 3);
        in.SignalType = quint8(signal <= 4 ? signal : 0);
        // In control-panel mode bit 2 is the input's own used-as-output flag. Otherwise it names
        // the input used as output, and if several inputs have it set, the last one read wins.
        if (rec.WorkMode != 0)
            in.UsedAsOutput = r.bit(0, 2);
        else if (r.bit(0, 2))
            rec.InputAsOutput = quint8(n);
    }
    in.ResponseTime = r.byte(1);
    in.RestoreTime = r.byte(2);
    in.LockoutTime = r.byte(3);
    // Only inputs 1..4 are cleared here. The arming record's kinds were cleared once by the
    // caller, because every input adds to them.
    in.ReportKinds = 0;

    if (arming)
        decodeArmingBytes(d, r, n);

    // Reports are rebuilt from the phones: CLIP counts as on when its Ev1 reference names a book
    // entry, whatever flags the record held before.
    if (decodeClip(d, r, 5, in.Clip))
        in.ReportKinds |= RkClip;

    if (SeriesDecodeDataPhones(r.byte(9), r.byte(10), d.book, in))
        in.ReportKinds |= RkData;

    for (int k = 0; k < 3; ++k) {
        const quint8 b = r.byte(12 + k);
        // Without the arming record the device reduces the ALARM references
        // modulo the book size + 1.
        in.AlarmPhones[std::size_t(k)] = arming ? d.ref(b) : PhoneRef(b % unsigned(d.book + 1));
    }
    // ALARM is on when, after moving forward, the first place names a phone.
    SeriesMoveForward(in.AlarmPhones);
    if (in.AlarmPhones[0] != 0)
        in.ReportKinds |= RkAlarm;

    if (arming)
        SeriesDecodeInputOptions(r.byte(15), rec, n);

    for (int k = 0; k < 3; ++k)
        in.SmsPhones[std::size_t(k)] = d.ref(r.byte(16 + k));
    SeriesMoveForward(in.SmsPhones);
    if (in.SmsPhones[0] != 0)
        in.ReportKinds |= RkSms;

    if (arming) {
        // In the arming layout byte 19 may carry another input's zone: input 2's byte holds input
        // 1's zone code in its high nibble.
        SeriesDecodeInputZones(r.byte(19), rec, n);
        const quint8 b20 = r.byte(20);
        in.SwingerCount = b20 == 0 ? 1 : b20;
    } else {
        decodeFourInputFields(d, r, n);
    }

    // The Contact ID code takes the six bytes from 21, and the event text follows it; only input 1
    // keeps its restore text inside its block.
    SeriesUnpackContactIdCode(r.bytes(21, 6), rec, n);
    in.EventText = r.text(27, kSeriesSmsWidth);
    // Inputs 2..4 get an empty restore text here and their real ones later from the restore-text
    // section, so that later step must follow this one.
    in.RestoreText = n == 1 ? r.text(27 + kSeriesSmsWidth, kSeriesSmsWidth) : QByteArray();
}

void decodeOutput(const Decoder& d, int m)
{
    const ImageReader r = d.section(SsOutput1 + m - 1);
    TProjectInfo& rec = d.rec;
    OutputRecord& out = rec.output(m);
    // This must run after the inputs: whether output 2 carries the tone warning depends on
    // WorkMode, which input 1 sets.
    SeriesDecodeOutputMode(r.byte(0), out);
    out.SwitchTime = qint16(r.byte(2));
    // In control-panel mode output 2's bytes 1 and 2 are the tone warning's minutes and seconds;
    // SwitchTime above still takes byte 2.
    if (SeriesOutputCarriesToneWarning(rec, m))
        SeriesDecodeToneWarning(r.byte(1), r.byte(2), rec);
}

// Control SMS, query SMS and the two answers of one output at `at`.
void decodeOutputTexts(const ImageReader& r, int at, OutputRecord& out)
{
    out.ControlText = r.text(at, kSeriesCommandWidth);
    out.QueryText = r.text(at + kSeriesCommandWidth, kSeriesCommandWidth);
    out.EnabledAnswer = r.text(at + 2 * kSeriesCommandWidth, kSeriesSmsWidth);
    out.DisabledAnswer = r.text(at + 2 * kSeriesCommandWidth + kSeriesSmsWidth, kSeriesSmsWidth);
}

void decodeGsm(const Decoder& d)
{
    const ImageReader r = d.section(SsGsm);
    TProjectInfo& rec = d.rec;
    // The GSM report kinds are not read from byte 0's flag bits; they come back from the CLIP and
    // SMS phones that are found.
    SeriesDecodeGsmHead(r.byte(0), r.byte(1), rec);
    rec.GsmReportKinds = 0;
    if (decodeClip(d, r, 2, rec.GsmClip))
        rec.GsmReportKinds |= RkClip;
    const PhoneRef a = d.ref(r.byte(6)), b = d.ref(r.byte(7));
    // When only the second phone is set, it moves forward: references 0 and 6 give phones 6 and 0,
    // and SMS is turned on.
    if (a == 0 && b == 0) {
        rec.GsmSmsPhones[0] = 0;
        rec.GsmSmsPhones[1] = 0;
    } else {
        rec.GsmReportKinds |= RkSms;
        rec.GsmSmsPhones[0] = a != 0 ? a : b;
        rec.GsmSmsPhones[1] = a != 0 ? b : 0;
    }
}

void decodePeriodic(const Decoder& d)
{
    const ImageReader r = d.section(SsPeriodic);
    TProjectInfo& rec = d.rec;
    rec.PerReportKinds = 0;
    rec.PerSmsPhones = {0, 0, 0};
    rec.PerTestOn = r.bit(0, 7);
    if (r.bit(0, 6))
        rec.PerReportKinds |= RkClip;
    if (r.bit(0, 5))
        rec.PerReportKinds |= RkData;
    rec.PerDays = r.byte(1);
    rec.PerHours = r.byte(2);
    rec.PerTenMinutes = r.byte(3);
    // A period that is all zero reads as one ten-minute unit, so the decoded period is never zero.
    if (rec.PerDays == 0 && rec.PerHours == 0 && rec.PerTenMinutes == 0)
        rec.PerTenMinutes = 1;

    // Only the event phones travel; the restore settings keep their values.
    const PhoneRef c1 = d.ref(r.byte(4)), c2 = d.ref(r.byte(5));
    ClipSettings& clip = rec.PerClip;
    // CLIP stays on only when bit 6 is set and a phone is found. Two empty references clear the
    // kind, and a lone second reference moves into Ev1.
    if (c1 == 0 && c2 == 0) {
        rec.PerReportKinds &= quint8(~RkClip);
        clip.Ev1Phone = 0;
        clip.Ev2Phone = 0;
        clip.Clip2On = false;
    } else if (c1 != 0) {
        clip.Ev1Phone = c1;
        clip.Ev2Phone = c2;
        clip.Clip2On = c2 != 0;
    } else {
        clip.Ev1Phone = c2;
        clip.Ev2Phone = 0;
        clip.Clip2On = false;
    }
    // With the periodic test reporting by CLIP, bit 7 of the GSM section's
    // byte 1 carries its restore call (the encoder writes it from there).
    if (rec.PerReportKinds & RkClip) {
        clip.Res1On = d.section(SsGsm).bit(1, 7);
        // The image has one restore bit, so the second restore switch comes back off.
        clip.Res2On = false;
    }

    const PhoneRef d1 = d.ref(r.byte(6)), d2 = d.ref(r.byte(7));
    // DATA works like CLIP: no phone clears the kind even when bit 5 is set, and a lone second
    // phone moves to the first place.
    if (d1 == 0 && d2 == 0) {
        rec.PerReportKinds &= quint8(~RkData);
        rec.PerDataPhones[0] = 0;
        rec.PerDataPhones[1] = 0;
    } else {
        rec.PerDataPhones[0] = d1 != 0 ? d1 : d2;
        rec.PerDataPhones[1] = d1 != 0 ? d2 : 0;
    }
    // The periodic SMS texts are not in the image and come back empty.
    rec.PerSmsText.clear();
    rec.PerSmsText2.clear();
    if (d.variant.periodicFullContactId) {
        // all 12 characters; the test object number is their first 4
        rec.PerContactId = UnpackTestDigits(r.bytes(8, 6));
        rec.TestObject = rec.PerContactId.ObjectNo;
    } else {
        // Otherwise only two bytes of test digits are stored.
        SeriesUnpackTestDigits(r.bytes(8, 2), rec);
    }
}

void decodeArmingPhones(const Decoder& d)
{
    const ImageReader r = d.section(SsArmingPhones);
    InputRecord& a = d.arming();
    // Completes the arming record with its third ALARM phone and its three SMS phones. This must
    // follow the inputs, because it adds RkSms to the kinds they built.
    a.AlarmPhones[2] = d.ref(r.byte(0));
    a.SmsPhones[0] = d.ref(r.byte(1));
    if (a.SmsPhones[0] != 0)
        a.ReportKinds |= RkSms;
    a.SmsPhones[1] = d.ref(r.byte(2));
    a.SmsPhones[2] = d.ref(r.byte(3));
}

void decodePower(const Decoder& d)
{
    const ImageReader r = d.section(SsPower);
    TProjectInfo& rec = d.rec;
    // The power phones are reduced modulo the book size + 1 instead of being tested against the
    // book: with 40 entries a byte of 45 gives phone 4.
    const unsigned limit = unsigned(d.book) + 1;
    SeriesDecodePowerFlags(r.byte(0), rec);
    rec.VoltDataPhones[0] = PhoneRef(r.byte(1) % limit);
    rec.VoltDataPhones[1] = PhoneRef(r.byte(2) % limit);
    rec.VoltSmsPhones[0] = PhoneRef(r.byte(3) % limit);
    rec.VoltSmsPhones[1] = PhoneRef(r.byte(4) % limit);
}

void decodeCrow(const Decoder& d)
{
    const ImageReader r = d.section(SsCrow);
    TProjectInfo& rec = d.rec;
    const PhoneRef b0 = d.ref(r.byte(0)), b1 = d.ref(r.byte(1)), b2 = d.ref(r.byte(2));
    // When the first CROW phone is empty the others shift: 0, 3, 7 gives 3, 0, 7, and 0, 0, 7
    // gives 7, 0, 0. The on switches of phones 2 and 3 follow the result.
    if (b0 != 0)
        rec.CrowPhones = {b0, b1, b2};
    else
        rec.CrowPhones = {b1 != 0 ? b1 : b2, 0, PhoneRef(b1 != 0 ? b2 : 0)};
    rec.CrowPhone2On = rec.CrowPhones[1] != 0;
    rec.CrowPhone3On = rec.CrowPhones[2] != 0;
    rec.CrowMode = orIfClear(r.bit(3, 7));
    SeriesUnpackDtmfPair(r.bytes(4, 2), rec);
}

} // namespace

SeriesDecodeRefresh DecodeSeries72ImageWithRefresh(const QByteArray& image, TProjectInfo& record,
                                                   const Edition& edition)
{
    // The reference 7.2x layout is the default-constructed variant.
    return DecodeSeriesImageWithRefresh(image, record, edition, SeriesImageVariant{});
}

SeriesDecodeRefresh DecodeSeriesImageWithRefresh(const QByteArray& image, TProjectInfo& record, const Edition& edition,
                                                 const SeriesImageVariant& variant)
{
    const Decoder d{image, record, edition, variant};

    // Several steps add to the arming record's report kinds, so they are cleared once before any
    // of those steps runs.
    if (d.armingRecord())
        d.arming().ReportKinds = 0;
    // decodeInput sets InputAsOutput only when a flag bit names an input, so it starts at 0 for an
    // image that names none.
    record.InputAsOutput = 0;
    for (int n = 1; n <= kImageInputs; ++n)
        decodeInput(d, n);
    for (int m = 1; m <= kImageOutputs; ++m)
        decodeOutput(d, m);
    // This runs after the outputs: the mode byte decodes System as Bistable, and this step
    // restores System on outputs 1 and 2 in control-panel mode, or on output 2 when an input
    // serves as output.
    SeriesApplySystemMode(record);
    decodeOutputTexts(d.section(SsOutput3Texts), 0, record.output(3));
    decodeGsm(d);
    decodePeriodic(d);
    if (d.armingRecord())
        decodeArmingPhones(d);
    decodePower(d);
    decodeCrow(d);

    const ImageReader restoreTexts = d.section(SsRestoreTexts);
    // The restore texts of inputs 2..4 sit one SMS width apart: input 2 at offset 0, input 3 at
    // one width and input 4 at two.
    for (int n = 2; n <= kImageInputs; ++n)
        record.input(n).RestoreText = restoreTexts.text((n - 2) * kSeriesSmsWidth, kSeriesSmsWidth);
    const ImageReader outputTexts = d.section(SsOutputTexts);
    const int outputTextBytes = 2 * kSeriesCommandWidth + 2 * kSeriesSmsWidth;
    // Outputs 1 and 2 share one section, and each takes two command widths plus two SMS widths.
    for (int m = 1; m <= 2; ++m)
        decodeOutputTexts(outputTexts, (m - 1) * outputTextBytes, record.output(m));

    const ImageReader book = d.section(SsPhoneBook);
    // Only the book's entries are read; Phones beyond the edition's book keep their values. An
    // entry counts as empty when its number unpacks to nothing.
    for (int k = 1; k <= d.book; ++k) {
        TPhoneInfo& p = record.Phones[std::size_t(k - 1)];
        p.Number = UnpackPhoneNumber(book.bytes(kSeriesPhoneSlotBytes * (k - 1), kSeriesPhoneSlotBytes));
        p.Empty = p.Number.isEmpty() ? 1 : 0;
    }
    record.SmsCentre = UnpackPhoneNumber(d.section(SsSmsCentre).bytes(0, kSeriesPhoneSlotBytes));
    record.SimPin = UnpackPinCode(d.section(SsSimPin).bytes(0, 2));

    const ImageReader audio = d.section(SsAudio);
    // Each audio byte holds two nibbles, so a byte 0 of 0x3A gives Tx 3 and Rx 10.
    record.AudioTxPga = quint8(audio.byte(0) >> 4); // receive gain
    record.AudioRxPga = quint8(audio.byte(0) & 0x0F);
    record.AudioCycles = quint8(audio.byte(1) >> 4); // dial attempts
    record.AudioTimeout = quint8(audio.byte(1) & 0x0F);
    // Without a protocol byte, byte 2 packs two flags: any value of 2 or more sets
    // zones-not-ready, and bit 0 is V110, so 3 sets both. With a protocol byte, the byte is V110,
    // kept as stored or reduced to 0 or 1.
    if (!variant.audioProtocolByte) {
        record.AudioZonesNotReady = audio.byte(2) >= 2 ? 1 : 0;
        record.AudioV110 = audio.byte(2) & 0x01;
    } else if (variant.protocolByteAsStored) {
        record.AudioV110 = audio.byte(2);
    } else {
        record.AudioV110 = audio.byte(2) != 0 ? 1 : 0;
    }

    // Without arm words in the image the record keeps its own.
    if (variant.armWords) {
        const ImageReader words = d.section(SsArmWords);
        InputRecord& arming = d.arming();
        arming.EventText = words.text(0, kSeriesSmsWidth);
        arming.RestoreText = words.text(kSeriesSmsWidth, kSeriesSmsWidth);
    }

    SeriesDecodeRefresh refresh;
    // The refresh lists the rebuilt kinds of every input and always asks for the periodic nodes.
    // Outputs in System mode are listed in the order 1, 2 with the mode just applied.
    for (int n = 1; n <= kImageInputs; ++n)
        refresh.inputMasks[std::size_t(n - 1)] = record.input(n).ReportKinds;
    refresh.periodicReportNodes = true;
    if (record.WorkMode == 1) {
        refresh.outputNodes.push_back({1, record.output(1).OutputType});
        refresh.outputNodes.push_back({2, record.output(2).OutputType});
    } else if (record.InputAsOutput != 0) {
        refresh.outputNodes.push_back({2, record.output(2).OutputType});
    }
    return refresh;
}

void DecodeSeries72Image(const QByteArray& image, TProjectInfo& record, const Edition& edition)
{
    DecodeSeries72ImageWithRefresh(image, record, edition);
}

void ApplySeriesDecodeRefresh(const SeriesDecodeRefresh& refresh, TreeUpdates* tree)
{
    if (!tree)
        return;
    // The periodic nodes follow the periodic section; the inputs and outputs
    // come after the whole image, as the decoder's last steps.
    if (refresh.periodicReportNodes)
        tree->UpdatePeriodicReportNodes();
    for (int n = 1; n <= int(refresh.inputMasks.size()); ++n)
        tree->UpdateInputNodes(n, refresh.inputMasks[std::size_t(n - 1)]);
    for (const SeriesDecodeRefresh::OutputNode& o : refresh.outputNodes)
        tree->SetNodeDisabledByIndex(o.output, o.mode);
}

// ---- rules shared with the sister layouts ----

namespace {

// Zone code 1, 2, 4, 8 -> zone type 0..3; another code gives the fallback.
quint8 zoneType(unsigned code, quint8 fallback)
{
    // Only the single-bit codes map to a type; codes such as 0, 3 or 5 give the fallback.
    switch (code) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return fallback;
    }
}

} // namespace

void SeriesMoveForward(std::array<PhoneRef, 3>& p)
{
    // Moves at most one phone: {0,0,7} becomes {7,0,0} and {0,5,7} becomes {5,0,7}. An array whose
    // first place is filled stays unchanged.
    if (p[0] == 0 && p[1] != 0) {
        p[0] = p[1];
        p[1] = 0;
    } else if (p[0] == 0 && p[1] == 0 && p[2] != 0) {
        p[0] = p[2];
        p[2] = 0;
    }
}

bool SeriesDecodeClip(quint8 ev1Byte, quint8 ev2Byte, quint8 res1Byte, quint8 res2Byte, int book, ClipSettings& c)
{
    // References outside the book read as 0 before any test, so a garbled Ev1 turns the whole
    // block off.
    const PhoneRef ev1 = SeriesPhoneRef(ev1Byte, book), ev2 = SeriesPhoneRef(ev2Byte, book);
    const PhoneRef res1 = SeriesPhoneRef(res1Byte, book), res2 = SeriesPhoneRef(res2Byte, book);
    // Off resets every field to its default, so no restore phones from the previous record survive
    // a read.
    if (ev1 == 0) {
        c = ClipSettings{};
        return false;
    }
    c.Ev1Phone = ev1;
    c.Res1Phone = res1;
    c.Res1On = res1 != 0;
    c.Clip2On = ev2 != 0;
    c.Ev2Phone = ev2;
    // The second restore phone is kept only with a second event phone, which matches the encoder:
    // it writes that phone only when Clip2On is set.
    c.Res2Phone = ev2 != 0 ? res2 : 0;
    c.Res2On = ev2 != 0 && res2 != 0;
    return true;
}

void SeriesDecodeInputFlags(quint8 b0, TProjectInfo& rec, int n)
{
    InputRecord& in = rec.input(n);
    InputRecord& a = rec.input(kArmingRecord);
    const auto bit = [b0](int k) { return ((b0 >> k) & 1) != 0; };
    in.Enabled = bit(7);
    if (n == 1) {
        rec.WorkMode = bit(0) ? 1 : 0;
        a.SignalType = bit(6) ? 1 : 0; // arming method
        // Bit 1 sets input 1's used-as-output flag only in control-panel mode. Outside that mode a
        // set bit leaves the record's value alone, while a clear bit always clears it.
        if (!bit(1))
            in.UsedAsOutput = false;
        else if (rec.WorkMode == 1)
            in.UsedAsOutput = true;
    }
    const unsigned signal = (b0 >> 3) & 7u;
    in.SignalType = quint8(signal <= 4 ? signal : 0);
    // Input 1's call sets WorkMode, so inputs 2..4 see the mode of the same image. In
    // control-panel mode, input 1's bit 2 belongs to the arming record.
    if (rec.WorkMode != 0) {
        if (n == 1)
            a.UsedAsOutput = bit(2); // "Confirm"
        else
            in.UsedAsOutput = bit(2);
    } else if (bit(2)) {
        rec.InputAsOutput = quint8(n);
    }
}

void SeriesDecodeInputOptions(quint8 b15, TProjectInfo& rec, int n)
{
    InputRecord& in = rec.input(n);
    InputRecord& a = rec.input(kArmingRecord);
    in.DataRestoreBlocked = (b15 & 0x80) != 0;
    in.ClipMode = orIfClear(b15 & 0x04);  // report AND/OR
    in.AlarmMode = orIfClear(b15 & 0x02);
    in.RestoreReportBlocked = (b15 & 0x01) == 0; // series: 1 = send the restore SMS
    // Input 1's byte also carries four option bits of the arming record: DATA and ALARM AND/OR in
    // bits 6 and 5, the restore report in bit 4 (set means not blocked) and Cyrillic SMS in bit 3.
    if (n == 1) {
        a.DataMode = orIfClear(b15 & 0x40);
        a.AlarmMode = orIfClear(b15 & 0x20);
        a.RestoreReportBlocked = (b15 & 0x10) == 0;
        a.CyrillicSms = (b15 & 0x08) ? 1 : 0;
    }
}

void SeriesDecodeInputZones(quint8 b19, TProjectInfo& rec, int n)
{
    switch (n) {
    case 1:
        // The times are packed the same way as in the layout without the arming record.
        rec.InputTime = quint8((b19 >> 4) + 1);
        rec.OutputTime = quint8((b19 & 0x0F) + 1);
        break;
    case 2:
        // Input 2's byte holds two zone codes, so 0x42 gives input 1 type 2 and input 2 type 1;
        // unknown codes fall back to 2 and 0.
        rec.input(1).ZoneType = zoneType(b19 >> 4, 2);
        rec.input(2).ZoneType = zoneType(b19 & 0x0F, 0);
        break;
    // Inputs 3 and 4 fall back to types 2 and 1.
    default: rec.input(n).ZoneType = zoneType(b19, n == 3 ? 2 : 1); break;
    }
}

bool SeriesDecodeDataPhones(quint8 b1, quint8 b2, int book, InputRecord& in)
{
    // The DTMF flag comes only from the first byte and is set even when DATA turns out to be off.
    // The third DATA place is always cleared.
    in.DataDtmf = (b1 & 0x80) != 0;
    const PhoneRef d1 = SeriesPhoneRef(b1 & 0x7F, book), d2 = SeriesPhoneRef(b2 & 0x7F, book);
    in.DataPhones[2] = 0;
    if (d1 == 0 && d2 == 0) {
        in.DataPhones[0] = 0;
        in.DataPhones[1] = 0;
        return false;
    }
    in.DataPhones[0] = d1 != 0 ? d1 : d2;
    in.DataPhones[1] = d1 != 0 ? d2 : 0;
    return true;
}

void SeriesDecodeOutputMode(quint8 b0, OutputRecord& out)
{
    // Bit 7 set means start state 0, and bits 6..5 give the mode, so 0xE0 reads as start state 0,
    // Flashstable.
    out.StartState = (b0 & 0x80) ? 0 : 1;
    switch ((b0 >> 5) & 3) {
    case 0: out.OutputType = 1; break; // Bistable (and System, which the mode brings back)
    case 3: out.OutputType = 2; break; // Flashstable
    default: out.OutputType = 0; break; // Monostable
    }
}

void SeriesDecodeToneWarning(quint8 minutes, quint8 seconds, TProjectInfo& rec)
{
    // When both bytes are 0 the siren is off, and the stored minutes and seconds stay as they
    // were.
    rec.SirenOn = minutes != 0 || seconds != 0;
    if (rec.SirenOn) {
        rec.SirenSeconds = seconds;
        rec.SirenMinutes = minutes;
    }
}

void SeriesApplySystemMode(TProjectInfo& record)
{
    if (record.WorkMode == 1) {
        record.output(1).OutputType = 3;
        record.output(2).OutputType = 3;
    } else if (record.InputAsOutput != 0) {
        record.output(2).OutputType = 3;
    }
}

void SeriesDecodeGsmHead(quint8 b0, quint8 b1, TProjectInfo& rec)
{
    rec.GsmTestOn = (b0 & 0x80) != 0;
    const unsigned level = (b0 >> 4) & 7u;
    // The level sits in bits 4..6; 0 or 5..7 read as 1, and a byte of 0x20 gives level 2.
    rec.GsmSignalLevel = qint16(level >= 1 && level <= 4 ? level : 1);
    rec.GsmRestoreMessage = (b1 & 0x80) != 0;
    // Reaction bits 0..2 are clamped into 1..6 and lockout bits 3..6 into 1..12, so a byte of 0x8B
    // gives restore on, reaction 3 and lockout 1.
    rec.GsmReactionTime = quint8(std::clamp(unsigned(b1) & 7u, 1u, 6u));
    rec.GsmLockoutTime = quint8(std::clamp((unsigned(b1) >> 3) & 15u, 1u, 12u));
}

void SeriesDecodePowerFlags(quint8 b, TProjectInfo& rec)
{
    const auto bit = [b](int k) { return ((b >> k) & 1) != 0; };
    rec.VoltAcTestOn = bit(7);
    rec.VoltDcTestOn = bit(6);
    rec.VoltAcDataRestoreOff = bit(5);
    rec.VoltDcDataRestoreOff = bit(4);
    rec.VoltAcSmsRestoreOff = bit(3);
    rec.VoltDcSmsRestoreOff = bit(2);
    // Bits 1 and 0 become the DATA and SMS report kinds; the phones themselves are read
    // separately.
    rec.VoltReportKinds = quint8((bit(1) ? RkData : 0) | (bit(0) ? RkSms : 0));
}
