/*
 * Builds the series image from the configuration record. EncodeSeriesImage zero-fills an image of
 * the edition's size, and each step writes its section through an ImageWriter placed at that
 * section's offset. Most phone and option bytes are written only when the matching report kind or
 * switch is on, so anything switched off stays 0, which the decoder reads as no phone. The variant
 * chooses the input-block layout with or without the arming record, the periodic Contact ID
 * length, the audio protocol byte and the arm-words section. The shared rule functions at the end
 * build single bytes that the decoder's matching functions take apart.
 */
#include "series/series_encoder.h"

#include "core/image_codec.h"
#include "core/image_packing.h"
#include "series/series_image_map.h"
#include "series/series_codec_rules.h"
#include "series/series_record.h"

namespace {

quint8 zoneCode(quint8 zoneType); // below

bool has(quint8 kinds, ReportKind k) { return (kinds & k) != 0; }
// The image keeps the AND case of an AND/OR byte (1 = OR) as a set bit.
bool andBit(quint8 andOr) { return andOr != 1; }

// Byte 4 and byte 11 of input block n carry two fields of the arming record.
void encodeArmingPair(ImageWriter& w, const InputRecord& arm, int n)
{
    // Both bytes start at 0, so a switch that is off leaves no reference for the decoder to find.
    quint8 b4 = 0;
    quint8 b11 = 0;
    // Each input block carries one pair of the arming record's fields: n 1 the CLIP event phones,
    // 2 the restore phones, 3 the DATA phones with the DTMF flag in both bytes, and 4 the first
    // two ALARM phones, which are written unconditionally.
    switch (n) {
    case 1:
        if (has(arm.ReportKinds, RkClip))
            b4 = arm.Clip.Ev1Phone;
        if (arm.Clip.Clip2On)
            b11 = arm.Clip.Ev2Phone;
        break;
    case 2:
        if (arm.Clip.Res1On)
            b4 = arm.Clip.Res1Phone;
        if (arm.Clip.Res2On)
            b11 = arm.Clip.Res2Phone;
        break;
    case 3:
        if (has(arm.ReportKinds, RkData)) {
            b4 = SeriesDataPhoneByte(arm.DataDtmf, arm.DataPhones[0]);
            b11 = SeriesDataPhoneByte(arm.DataDtmf, arm.DataPhones[1]);
        }
        break;
    case 4:
        b4 = arm.AlarmPhones[0];
        b11 = arm.AlarmPhones[1];
        break;
    }
    w.setByte(4, b4);
    w.setByte(11, b11);
}

// Byte 19 of input 1: input and output times (1..16) as two nibbles.
quint8 timesByte(quint8 inputTime, quint8 outputTime)
{
    // Times 1..16 are taken modulo 17 and stored minus 1 in two nibbles: input 3 and output 5 give
    // 0x24. An input time of 0 or 17 leaves the high nibble 0.
    const int in = inputTime % 17;
    const int out = outputTime % 17;
    int v = out - 1;
    if (in != 0)
        v += 16 * (in - 1);
    return quint8(v & 0xFF);
}

void encodeInput(QByteArray& img, const TProjectInfo& rec, const Edition& e, int n, const SeriesImageVariant& variant)
{
    ImageWriter w(img, e.sectionOffset(SsInput1 + n - 1));
    const InputRecord& in = rec.input(n);
    const bool arming = variant.inputBlocks == SeriesInputBlocks::WithArmingRecord;
    const InputRecord& arm = rec.input(kArmingRecord);
    // Control-panel mode decides whether bit 2 of byte 0 is the input's own used-as-output flag or
    // marks the one input that serves as output.
    const bool panelMode = rec.WorkMode == 1;

    if (arming) {
        w.setByte(0, SeriesInputFlagsByte(rec, n));
    } else {
        w.setBit(0, 7, in.Enabled);
        w.setBits(0, 3, 3, in.SignalType >= 1 && in.SignalType <= 4 ? in.SignalType : 0);
        w.setBit(0, 2, panelMode ? in.UsedAsOutput : rec.InputAsOutput == n);
        if (n == 1)
            w.setBit(0, 0, panelMode);
    }
    w.setByte(1, in.ResponseTime);
    w.setByte(2, in.RestoreTime);
    w.setByte(3, in.LockoutTime);
    if (arming) {
        encodeArmingPair(w, arm, n);
    } else {
        // the report AND/OR; the ALARM AND/OR where ALARM is reported
        w.setBit(4, 7, andBit(in.ClipMode));
        // An unreported ALARM leaves bit 7 of byte 11 clear, which the decoder reads as OR.
        if (has(in.ReportKinds, RkAlarm))
            w.setBit(11, 7, andBit(in.AlarmMode));
    }
    // Phone bytes are written only for reported kinds. The zero-filled image leaves the others 0,
    // so the decoder finds no phone and turns the kind off.
    if (has(in.ReportKinds, RkClip))
        SeriesEncodeClip(w, 5, in.Clip);
    if (has(in.ReportKinds, RkData)) {
        // Both DATA bytes get the DTMF flag in bit 7, and the decoder reads it from the first; a
        // reference of 5 with DTMF gives 0x85.
        w.setByte(9, SeriesDataPhoneByte(in.DataDtmf, in.DataPhones[0]));
        w.setByte(10, SeriesDataPhoneByte(in.DataDtmf, in.DataPhones[1]));
    }
    if (has(in.ReportKinds, RkAlarm))
        for (int k = 0; k < 3; ++k)
            w.setByte(12 + k, in.AlarmPhones[std::size_t(k)]);

    if (arming) {
        w.setByte(15, SeriesInputOptionsByte(rec, n));
    } else {
        w.setBit(15, 7, in.DataRestoreBlocked);
        w.setBit(15, 6, andBit(in.DataMode));
        w.setBit(15, 0, !in.RestoreReportBlocked);
    }

    if (has(in.ReportKinds, RkSms))
        for (int k = 0; k < 3; ++k)
            w.setByte(16 + k, in.SmsPhones[std::size_t(k)]);

    if (arming)
        w.setByte(19, SeriesInputZoneByte(rec, n));
    else
        w.setByte(19, n == 1 ? timesByte(rec.InputTime, rec.OutputTime) : zoneCode(in.ZoneType));
    // Without the arming record input 1 keeps no swinger count in the image.
    w.setByte(20, n == 1 && !arming ? 0 : in.SwingerCount);
    // The Contact ID code and event text follow, and for input 1 its restore text as well; the
    // restore texts of inputs 2..4 go to their own section.
    w.setBytes(21, SeriesPackContactIdCode(rec, n));
    w.setText(27, kSeriesSmsWidth, in.EventText);
    if (n == 1)
        w.setText(27 + kSeriesSmsWidth, kSeriesSmsWidth, in.RestoreText);
}

void encodeOutput(QByteArray& img, const TProjectInfo& rec, const Edition& e, int m)
{
    ImageWriter w(img, e.sectionOffset(SsOutput1 + m - 1));
    const OutputRecord& out = rec.output(m);
    w.setByte(0, SeriesOutputModeByte(out));
    // Output 2 in control-panel mode uses bytes 1 and 2 for the tone warning. With the siren off
    // both stay 0, which decodes as siren off.
    if (SeriesOutputCarriesToneWarning(rec, m)) {
        // In control-panel mode output 2 is the siren: its tone warning.
        if (rec.SirenOn) {
            w.setByte(1, rec.SirenMinutes);
            w.setByte(2, rec.SirenSeconds);
        }
    } else {
        // Only the low byte of the switch time fits.
        w.setByte(2, quint8(out.SwitchTime & 0xFF));
    }
}

// Control SMS, query SMS and the two answers of an output.
void encodeOutputTexts(ImageWriter& w, int at, const OutputRecord& out)
{
    // The fixed offsets 10, 20 and 40 must agree with the decoder, which places the same fields by
    // kSeriesCommandWidth and kSeriesSmsWidth.
    w.setText(at, kSeriesCommandWidth, out.ControlText);
    w.setText(at + 10, kSeriesCommandWidth, out.QueryText);
    w.setText(at + 20, kSeriesSmsWidth, out.EnabledAnswer);
    w.setText(at + 40, kSeriesSmsWidth, out.DisabledAnswer);
}

void encodeGsm(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    ImageWriter w(img, e.sectionOffset(SsGsm));
    // Byte 0 holds the test flag in bit 7, the level 1..4 in bits 4..6 (out-of-range levels become
    // 1), and the CLIP and SMS flags in bits 3 and 2. Test on with level 2 and CLIP gives 0xA8.
    const int level = rec.GsmSignalLevel >= 1 && rec.GsmSignalLevel <= 4 ? rec.GsmSignalLevel : 1;
    const bool clip = has(rec.GsmReportKinds, RkClip);
    const bool sms = has(rec.GsmReportKinds, RkSms);
    w.setByte(0, quint8((rec.GsmTestOn ? 0x80 : 0) + 16 * level + (clip ? 8 : 0) + (sms ? 4 : 0)));

    // Bit 7 of byte 1: the periodic test's CLIP restore when the periodic
    // test reports by CLIP, else the GSM restore SMS.
    bool restore = rec.GsmRestoreMessage;
    if (has(rec.PerReportKinds, RkClip))
        restore = rec.PerClip.Res1On || (rec.PerClip.Clip2On && rec.PerClip.Res2On);
    // The reaction time sits in bits 0..2 and the lockout from bit 3 up: reaction 3, lockout 1 and
    // restore on give 0x8B.
    w.setByte(1, quint8(rec.GsmReactionTime + 8 * rec.GsmLockoutTime + (restore ? 128 : 0)));

    if (clip)
        SeriesEncodeClip(w, 2, rec.GsmClip);
    if (sms) {
        w.setByte(6, rec.GsmSmsPhones[0]);
        w.setByte(7, rec.GsmSmsPhones[1]);
    }
}

void encodePeriodic(QByteArray& img, const TProjectInfo& rec, const Edition& e, bool fullContactId)
{
    ImageWriter w(img, e.sectionOffset(SsPeriodic));
    const bool clip = has(rec.PerReportKinds, RkClip);
    const bool data = has(rec.PerReportKinds, RkData);
    w.setBit(0, 7, rec.PerTestOn);
    w.setBit(0, 6, clip);
    w.setBit(0, 5, data);
    w.setByte(1, rec.PerDays);
    w.setByte(2, rec.PerHours);
    w.setByte(3, rec.PerTenMinutes);
    if (clip) {
        w.setByte(4, rec.PerClip.Ev1Phone);
        // The second event phone is written only when the second call is on; the periodic restore
        // switch travels in the GSM section instead.
        if (rec.PerClip.Clip2On)
            w.setByte(5, rec.PerClip.Ev2Phone);
    }
    if (data) {
        w.setByte(6, rec.PerDataPhones[0]);
        w.setByte(7, rec.PerDataPhones[1]);
    }
    const QByteArray digits = SeriesPackTestDigits(rec);
    // Only the first two bytes of the packed test digits are written, unless the variant keeps the
    // full Contact ID.
    w.setBytes(8, fullContactId ? digits : digits.left(2));
}

void encodeArmingPhones(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    ImageWriter w(img, e.sectionOffset(SsArmingPhones));
    const InputRecord& arm = rec.input(kArmingRecord);
    // These are the arming record's third ALARM phone and its SMS phones, written unconditionally;
    // its first two ALARM phones ride in input block 4.
    w.setByte(0, arm.AlarmPhones[2]);
    for (int k = 0; k < 3; ++k)
        w.setByte(1 + k, arm.SmsPhones[std::size_t(k)]);
}

void encodePower(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    EncodePowerSection(img, e.sectionOffset(SsPower), rec);
}

void encodeCrow(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    EncodeCrowSection(img, e.sectionOffset(SsCrow), rec, SeriesPackDtmfPair(rec));
}

void encodeAudio(QByteArray& img, const TProjectInfo& rec, const Edition& e, bool protocolByte)
{
    ImageWriter w(img, e.sectionOffset(SsAudio));
    // Each value is masked to four bits so it cannot spill into the other nibble: Tx 3 and Rx 10
    // give 0x3A.
    w.setByte(0, quint8(16 * (rec.AudioTxPga & 15) + (rec.AudioRxPga & 15)));
    w.setByte(1, quint8(16 * (rec.AudioCycles & 15) + (rec.AudioTimeout & 15)));
    // A protocol byte takes V110 whole; otherwise byte 2 packs zones-not-ready as 2 and V110 as 1.
    if (protocolByte)
        w.setByte(2, rec.AudioV110);
    else
        w.setByte(2, quint8(2 * rec.AudioZonesNotReady + rec.AudioV110));
}

} // namespace

QByteArray EncodeSeries72Image(const TProjectInfo& rec, const Edition& e)
{
    return EncodeSeriesImage(rec, e, SeriesImageVariant{});
}

QByteArray EncodeSeriesImage(const TProjectInfo& rec, const Edition& e, const SeriesImageVariant& variant)
{
    // Starting from all zeros is what makes every unwritten phone byte read as no phone.
    QByteArray img(e.imageSize, '\0');

    for (int n = 1; n <= 4; ++n)
        encodeInput(img, rec, e, n, variant);
    for (int m = 1; m <= 3; ++m)
        encodeOutput(img, rec, e, m);
    {
        ImageWriter w(img, e.sectionOffset(SsOutput3Texts));
        encodeOutputTexts(w, 0, rec.output(3));
    }
    encodeGsm(img, rec, e);
    encodePeriodic(img, rec, e, variant.periodicFullContactId);
    if (variant.inputBlocks == SeriesInputBlocks::WithArmingRecord)
        encodeArmingPhones(img, rec, e);
    encodePower(img, rec, e);
    encodeCrow(img, rec, e);
    {
        ImageWriter w(img, e.sectionOffset(SsRestoreTexts));
        // The restore texts of inputs 2..4 are placed one SMS width apart.
        for (int n = 2; n <= 4; ++n)
            w.setText(kSeriesSmsWidth * (n - 2), kSeriesSmsWidth, rec.input(n).RestoreText);
    }
    {
        ImageWriter w(img, e.sectionOffset(SsOutputTexts));
        encodeOutputTexts(w, 0, rec.output(1));
        // Output 2's texts start 60 bytes after output 1's; the decoder computes the same stride
        // from the widths.
        encodeOutputTexts(w, 60, rec.output(2));
    }
    {
        ImageWriter w(img, e.sectionOffset(SsPhoneBook));
        // The loop is bounded by both the edition's book and kMaxPhones, as the decoder bounds its
        // read.
        for (int k = 1; k <= e.phoneBookSize && k <= kMaxPhones; ++k)
            w.setBytes(kSeriesPhoneSlotBytes * (k - 1), SeriesPackPhoneSlot(rec.Phones[std::size_t(k - 1)]));
    }
    ImageWriter(img, e.sectionOffset(SsSmsCentre)).setBytes(0, PackPhoneNumber(rec.SmsCentre, kSeriesPhoneSlotBytes));
    ImageWriter(img, e.sectionOffset(SsSimPin)).setBytes(0, PackPinCode(rec.SimPin));
    encodeAudio(img, rec, e, variant.audioProtocolByte);
    if (variant.armWords) {
        ImageWriter w(img, e.sectionOffset(SsArmWords));
        const InputRecord& arm = rec.input(kArmingRecord);
        w.setText(0, kSeriesSmsWidth, arm.EventText);
        w.setText(kSeriesSmsWidth, kSeriesSmsWidth, arm.RestoreText);
    }
    return img;
}

// ---- rules shared with the sister layouts ----

namespace {

// Zone type 0..3 as the device's zone code; 0 for anything else.
quint8 zoneCode(quint8 zoneType)
{
    return zoneType <= 3 ? quint8(1u << zoneType) : 0;
}

// Output mode as the two mode bits: Monostable 1, Bistable 0, Flashstable 3,
// System 0 (the decoder brings System back from the working mode).
unsigned outputModeCode(quint8 mode)
{
    switch (mode) {
    case 0: return 1;
    case 2: return 3;
    default: return 0;
    }
}


} // namespace

quint8 SeriesInputFlagsByte(const TProjectInfo& rec, int n)
{
    // A one-byte buffer lets ImageWriter's bit setters build this byte on its own, for callers
    // that place it themselves.
    QByteArray b(1, '\0');
    ImageWriter w(b, 0);
    const InputRecord& in = rec.input(n);
    const InputRecord& arm = rec.input(kArmingRecord);
    const bool panelMode = rec.WorkMode == 1;
    w.setBit(0, 7, in.Enabled);
    w.setBits(0, 3, 3, in.SignalType >= 1 && in.SignalType <= 4 ? in.SignalType : 0);
    // In control-panel mode, input 1's bit 2 is the arming record's confirm flag. For input 1, bit
    // 1 carries its own used-as-output flag and bit 6 the arming method.
    if (panelMode)
        w.setBit(0, 2, n == 1 ? arm.UsedAsOutput : in.UsedAsOutput);
    else
        w.setBit(0, 2, rec.InputAsOutput == n);
    if (n == 1) {
        w.setBit(0, 6, arm.SignalType != 0);
        w.setBit(0, 1, in.UsedAsOutput);
        w.setBit(0, 0, panelMode);
    }
    return quint8(b[0]);
}

quint8 SeriesInputOptionsByte(const TProjectInfo& rec, int n)
{
    QByteArray b(1, '\0');
    ImageWriter w(b, 0);
    const InputRecord& in = rec.input(n);
    const InputRecord& arm = rec.input(kArmingRecord);
    w.setBit(0, 7, in.DataRestoreBlocked);
    // Only input 1's byte carries the arming record's four option bits; for inputs 2..4, bits 6..3
    // stay clear.
    if (n == 1) {
        w.setBit(0, 6, andBit(arm.DataMode));
        w.setBit(0, 5, andBit(arm.AlarmMode));
        w.setBit(0, 4, !arm.RestoreReportBlocked); // restore SMS not sent
        w.setBit(0, 3, arm.CyrillicSms == 1);
    }
    w.setBit(0, 2, andBit(in.ClipMode));
    w.setBit(0, 1, andBit(in.AlarmMode));
    w.setBit(0, 0, !in.RestoreReportBlocked);
    return quint8(b[0]);
}

quint8 SeriesInputZoneByte(const TProjectInfo& rec, int n)
{
    switch (n) {
    case 1: return timesByte(rec.InputTime, rec.OutputTime);
    // Input 2's byte packs input 1's zone code in the high nibble, so zone types 2 and 1 give
    // 0x42.
    case 2: return quint8(16 * zoneCode(rec.input(1).ZoneType) + zoneCode(rec.input(2).ZoneType));
    default: return zoneCode(rec.input(n).ZoneType);
    }
}

quint8 SeriesDataPhoneByte(bool dtmf, PhoneRef phone)
{
    // The reference is masked to seven bits so it never touches the DTMF flag.
    return quint8((dtmf ? 0x80 : 0) | (phone & 0x7F));
}

void SeriesEncodeClip(ImageWriter& w, int at, const ClipSettings& c)
{
    // Ev1 is written even when it is 0; the other places are written only with their switches on,
    // so the decoder reads an unswitched place as no phone.
    w.setByte(at, c.Ev1Phone);
    if (c.Clip2On)
        w.setByte(at + 1, c.Ev2Phone);
    if (c.Res1On)
        w.setByte(at + 2, c.Res1Phone);
    if (c.Clip2On && c.Res2On)
        w.setByte(at + 3, c.Res2Phone);
}

quint8 SeriesOutputModeByte(const OutputRecord& out)
{
    // Flashstable with start state 0 gives 0x80 | 3 << 5 = 0xE0. System writes mode 0, the same as
    // Bistable.
    return quint8((out.StartState == 0 ? 0x80 : 0) | (outputModeCode(out.OutputType) << 5));
}

bool SeriesOutputCarriesToneWarning(const TProjectInfo& rec, int m)
{
    // The encoder and decoder share this rule, so both agree on when output 2's bytes hold the
    // tone warning.
    return m == 2 && rec.WorkMode == 1;
}
