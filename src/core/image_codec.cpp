/*
 * Turns a project record into the device's byte image and back, one section at a time, each at the
 * offset its edition gives. Each encoder writes bits and bytes through an ImageWriter whose
 * positions count from its section's start, and each decoder reads them through an ImageReader at
 * the same positions. The image starts all zero, and fields that are off are left unwritten, so
 * decoders rebuild the report-kind flags from which phone bytes are non-zero. Decoders also move
 * zero phone references up, and replace out-of-range types and times with defaults. An edition may
 * bring its own codec; otherwise the multilingual one here is used.
 */
#include "core/image_codec.h"

#include "core/image_packing.h"
#include "core/project.h"

#include <algorithm>

namespace {

// Section numbers of the multilingual image.
enum Section : int {
    SecInput1 = 1, // inputs 1..4 are sections 1..4
    SecOutput1 = 5, // outputs 1..3 are sections 5..7
    SecOutput3Texts = 8,
    SecGsm = 9,
    SecPeriodic = 10,
    SecPower = 11,
    SecCrow = 12,
    SecPhoneBook = 14,
    SecSmsCentre = 15,
    SecSimPin = 16,
    SecAudio = 17,
};

constexpr int kMaxImageInputs = 4;
constexpr int kMaxImageOutputs = 3;
// Phone-book slots and the SMS centre each take 8 packed bytes, so slot n starts at 8*(n-1): slot
// 3 at 16.
constexpr int kPhoneSlotBytes = 8;
constexpr int kOutputCommandWidth = 10; // control and query texts
constexpr int kOutputAnswerWidth = 20;  // the two answers

// The edition's count is clamped to 0 and to the smaller of the image's limit and kMaxInputs: with
// kMaxInputs at least 4, an edition of 6 inputs gives 4 and one of -1 gives 0.
int inputCount(const Edition& e) { return std::clamp(e.inputCount, 0, std::min(kMaxImageInputs, kMaxInputs)); }
int outputCount(const Edition& e) { return std::clamp(e.outputCount, 0, std::min(kMaxImageOutputs, kMaxOutputs)); }
int phoneCount(const Edition& e) { return std::clamp(e.phoneBookSize, 0, kMaxPhones); }

// `kinds` is a mask of ReportKind flags; this tests one of them.
bool has(quint8 kinds, ReportKind k) { return (kinds & k) != 0; }
// AND/OR byte of the record (1 OR, 0 AND) as the image's AND bit.
bool andBit(quint8 andOr) { return andOr != 1; }
// Inverse of andBit: a set bit gives 0, a clear one 1. Only 1 encodes as clear, so a stored 2 is
// written as AND and reads back as 0.
quint8 andOrFromBit(bool andSet) { return andSet ? 0 : 1; }

// Zone type <-> zone code of inputs 2..4.
quint8 zoneCode(quint8 zoneType)
{
    // Zone types 0..3 become the codes 1, 2, 4, 8. Any other type writes 0, which decodeInput
    // turns into its default zone type.
    switch (zoneType) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    case 3: return 8;
    default: return 0;
    }
}

// --- encoder -----------------------------------------------------------------

void encodeClip(ImageWriter& w, int at, const ClipSettings& c)
{
    // Bytes at..at+3 are event 1, event 2, restore 1 and restore 2. Skipped bytes keep the zero of
    // the fresh image, which decodeClip reads as that phone off.
    w.setByte(at, c.Ev1Phone);
    if (c.Clip2On)
        w.setByte(at + 1, c.Ev2Phone);
    if (c.Res1On)
        w.setByte(at + 2, c.Res1Phone);
    if (c.Clip2On && c.Res2On)
        w.setByte(at + 3, c.Res2Phone);
}

void encodeInput(QByteArray& img, const TProjectInfo& rec, const Edition& e, int i)
{
    // Input i lives in section i, so input 3 uses section 3's offset.
    ImageWriter w(img, e.sectionOffset(SecInput1 + i - 1));
    const InputRecord& in = rec.input(i);
    // In panel mode every input writes its own used-as-output bit. Otherwise only the input whose
    // number equals InputAsOutput gets bit 2, so at most one input has it.
    const bool panelMode = rec.WorkMode == 1;

    w.setBit(0, 7, in.Enabled);
    // Signal types above 4 are written as 0; decodeInput applies the same rule.
    w.setBits(0, 3, 3, in.SignalType <= 4 ? in.SignalType : 0);
    w.setBit(0, 2, panelMode ? in.UsedAsOutput : rec.InputAsOutput == i);
    // Only input 1 carries the work mode, and decodeInput reads it there before inputs 2..4 use
    // it.
    if (i == 1)
        w.setBit(0, 0, panelMode);
    w.setByte(1, in.ResponseTime);
    w.setByte(2, in.RestoreTime);
    w.setByte(3, in.LockoutTime);
    w.setBit(4, 7, andBit(in.ClipMode));
    // Without CLIP reporting, bytes 5..8 stay 0, so decodeClip sees event 1 as 0 and turns the
    // channel off.
    if (has(in.ReportKinds, RkClip))
        encodeClip(w, 5, in.Clip);
    if (has(in.ReportKinds, RkData)) {
        // Both data bytes carry the DTMF flag in bit 7 and the reference in the low 7 bits, so a
        // reference of 130 (0x82) is stored as 2.
        const quint8 dtmf = in.DataDtmf ? 0x80 : 0;
        w.setByte(9, quint8(dtmf | (in.DataPhones[0] & 0x7F)));
        w.setByte(10, quint8(dtmf | (in.DataPhones[1] & 0x7F)));
    }
    if (has(in.ReportKinds, RkAlarm)) {
        w.setBit(11, 7, andBit(in.AlarmMode));
        for (int k = 0; k < 3; ++k)
            w.setByte(12 + k, in.AlarmPhones[std::size_t(k)]);
    }
    w.setBit(15, 7, in.DataRestoreBlocked);
    w.setBit(15, 6, andBit(in.DataMode));
    if (i == 1)
        w.setBit(15, 0, in.RestoreReportBlocked);
    if (has(in.ReportKinds, RkSms))
        for (int k = 0; k < 3; ++k)
            w.setByte(16 + k, in.SmsPhones[std::size_t(k)]);
    // Input 1 packs InputTime and OutputTime as nibbles, each less 1, and decodeInput adds the 1
    // back. For example InputTime 3 and OutputTime 16 give hi 2, lo 15 and the byte 0x2F.
    if (i == 1) {
        const int hi = rec.InputTime % 17 - 1;
        const int lo = rec.OutputTime % 17 - 1;
        w.setByte(19, quint8((hi * 16 + lo) & 0xFF));
    } else {
        // Inputs 2..4 use byte 19 for the zone code and byte 20 for the swinger count instead.
        w.setByte(19, zoneCode(in.ZoneType));
        w.setByte(20, in.SwingerCount);
    }
    // The contact ID takes six bytes (21..26), as decodeInput reads them, so the event text starts
    // at 27.
    w.setBytes(21, PackContactIdCode(in.ContactId));
    // Text widths come from the edition. Only input 1 also stores a restore text, directly after
    // the event text.
    w.setText(27, e.smsTextWidth, in.EventText);
    if (i == 1)
        w.setText(27 + e.smsTextWidth, e.smsTextWidth, in.RestoreText);
}

void encodeOutput(QByteArray& img, const TProjectInfo& rec, const Edition& e, int j)
{
    // Output j lives in section 4+j, so output 3 uses section 7.
    ImageWriter w(img, e.sectionOffset(SecOutput1 + j - 1));
    const OutputRecord& out = rec.output(j);
    const bool panelMode = rec.WorkMode == 1;
    // StartState 0 means enabled, which sets bit 7.
    const bool enabled = out.StartState == 0;

    w.setBit(0, 7, enabled);
    unsigned code = 0;
    // Output types 0, 1 and 2 map to the 2-bit codes 1, 0 and 3. Type 3 follows the enabled flag.
    // decodeOutput maps codes back only for output 3.
    switch (out.OutputType) {
    case 0: code = 1; break;
    case 1: code = 0; break;
    case 2: code = 3; break;
    case 3: code = enabled ? 1 : 0; break;
    default: code = 0; break;
    }
    w.setBits(0, 5, 2, code);

    // For output 2 in panel mode, bytes 1 and 2 hold the siren minutes and seconds, left zero when
    // the siren is off. Outside panel mode byte 2 takes the switch time. Output 1 gets only its
    // flag byte.
    if (j == 2) {
        if (panelMode) {
            if (rec.SirenOn) {
                w.setByte(1, rec.SirenMinutes);
                w.setByte(2, rec.SirenSeconds);
            }
        } else {
            w.setByte(2, quint8(out.SwitchTime & 0xFF));
        }
    } else if (j == 3) {
        w.setByte(2, quint8(out.SwitchTime & 0xFF));
    }
}

void encodeOutput3Texts(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    // Section 8 holds output 3's texts: control at 0..9, query at 10..19 and the two answers at
    // 20..39 and 40..59.
    ImageWriter w(img, e.sectionOffset(SecOutput3Texts));
    const OutputRecord& out = rec.output(3);
    w.setText(0, kOutputCommandWidth, out.ControlText);
    w.setText(10, kOutputCommandWidth, out.QueryText);
    w.setText(20, kOutputAnswerWidth, out.EnabledAnswer);
    w.setText(40, kOutputAnswerWidth, out.DisabledAnswer);
}

void encodeGsm(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    ImageWriter w(img, e.sectionOffset(SecGsm));
    w.setBit(0, 7, rec.GsmTestOn);
    // Signal levels outside 1..4 are written as 1; decodeGsm applies the same rule.
    w.setBits(0, 4, 3, rec.GsmSignalLevel >= 1 && rec.GsmSignalLevel <= 4 ? unsigned(rec.GsmSignalLevel) : 1u);
    w.setBit(0, 3, has(rec.GsmReportKinds, RkClip));
    w.setBit(0, 2, has(rec.GsmReportKinds, RkSms));

    // When the periodic test reports by CLIP, the restore bit follows the periodic CLIP's restore
    // settings instead of GsmRestoreMessage: Res1On, or Clip2On together with Res2On.
    bool restore = rec.GsmRestoreMessage;
    if (has(rec.PerReportKinds, RkClip))
        restore = rec.PerClip.Res1On || (rec.PerClip.Clip2On && rec.PerClip.Res2On);
    w.setBit(1, 7, restore);
    // Masked to their widths so that no value can reach the restore bit.
    w.setBits(1, 0, 3, rec.GsmReactionTime & 0x07u);
    w.setBits(1, 3, 4, rec.GsmLockoutTime & 0x0Fu);

    // GSM CLIP phones take bytes 2..5 and the two SMS phones bytes 6..7. Without SMS reporting,
    // bytes 6..7 stay 0.
    if (has(rec.GsmReportKinds, RkClip))
        encodeClip(w, 2, rec.GsmClip);
    if (has(rec.GsmReportKinds, RkSms)) {
        w.setByte(6, rec.GsmSmsPhones[0]);
        w.setByte(7, rec.GsmSmsPhones[1]);
    }
}

void encodePeriodic(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    ImageWriter w(img, e.sectionOffset(SecPeriodic));
    w.setBit(0, 7, rec.PerTestOn);
    w.setBit(0, 6, has(rec.PerReportKinds, RkClip));
    w.setBit(0, 5, has(rec.PerReportKinds, RkData));
    w.setByte(1, rec.PerDays);
    w.setByte(2, rec.PerHours);
    w.setByte(3, rec.PerTenMinutes);
    // Only the two event phones are stored here. The periodic CLIP restore settings have no bytes
    // in this section.
    if (has(rec.PerReportKinds, RkClip)) {
        w.setByte(4, rec.PerClip.Ev1Phone);
        if (rec.PerClip.Clip2On)
            w.setByte(5, rec.PerClip.Ev2Phone);
    }
    if (has(rec.PerReportKinds, RkData)) {
        w.setByte(6, rec.PerDataPhones[0]);
        w.setByte(7, rec.PerDataPhones[1]);
    }
    // The test digits fill six bytes from 8, which decodePeriodic unpacks as PerContactId.
    w.setBytes(8, PackTestDigits(rec.PerContactId));
}

void encodePower(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    // Goes through EncodePowerSection, which takes an explicit offset instead of the edition.
    EncodePowerSection(img, e.sectionOffset(SecPower), rec);
}

void encodeCrow(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    // The crow object is packed as a DTMF pair into bytes 4..5, which decodeCrow unpacks.
    EncodeCrowSection(img, e.sectionOffset(SecCrow), rec, PackDtmfPair(rec.CrowObject));
}

QByteArray encodeMultilingual(const TProjectInfo& rec, const Edition& e)
{
    // The fresh image is all zero, the value that every conditionally written field must read as
    // off or no phone.
    QByteArray img(e.imageSize, '\0');
    for (int i = 1; i <= inputCount(e); ++i)
        encodeInput(img, rec, e, i);
    for (int j = 1; j <= outputCount(e); ++j)
        encodeOutput(img, rec, e, j);
    // Output 3's texts are written only when the edition has three outputs; decodeMultilingual
    // makes the same check.
    if (outputCount(e) >= 3)
        encodeOutput3Texts(img, rec, e);
    encodeGsm(img, rec, e);
    encodePeriodic(img, rec, e);
    encodePower(img, rec, e);
    encodeCrow(img, rec, e);

    ImageWriter book(img, e.sectionOffset(SecPhoneBook));
    for (int n = 1; n <= phoneCount(e); ++n) {
        const TPhoneInfo& p = rec.Phones[std::size_t(n - 1)];
        // An empty slot is packed from an empty number. decodeMultilingual marks a slot empty when
        // it unpacks to an empty number.
        book.setBytes(kPhoneSlotBytes * (n - 1), PackPhoneNumber(p.Empty ? QByteArray() : p.Number, kPhoneSlotBytes));
    }
    ImageWriter(img, e.sectionOffset(SecSmsCentre)).setBytes(0, PackPhoneNumber(rec.SmsCentre, kPhoneSlotBytes));
    ImageWriter(img, e.sectionOffset(SecSimPin)).setBytes(0, PackPinCode(rec.SimPin));
    ImageWriter audio(img, e.sectionOffset(SecAudio));
    // Each audio byte holds two 4-bit values, the first in the high nibble: Tx 5 and Rx 12 give
    // 0x5C. Bits above 15 are dropped.
    audio.setByte(0, quint8((rec.AudioTxPga & 15) * 16 + (rec.AudioRxPga & 15)));
    audio.setByte(1, quint8((rec.AudioCycles & 15) * 16 + (rec.AudioTimeout & 15)));
    return img;
}

// --- decoder -----------------------------------------------------------------

// When the first reference is 0, the first non-zero of the others moves up
// and leaves 0 behind.
void compact(PhoneRef& a, PhoneRef& b, PhoneRef& c)
{
    // Only one reference moves, and only into the first place: (0,0,7) becomes (7,0,0), while
    // (0,3,7) becomes (3,0,7) with the gap left in place.
    if (a != 0)
        return;
    if (b != 0) {
        a = b;
        b = 0;
    } else if (c != 0) {
        a = c;
        c = 0;
    }
}

void compact(PhoneRef& a, PhoneRef& b)
{
    // Two-reference form: (0,4) becomes (4,0); anything with a non-zero first is kept.
    if (a == 0 && b != 0) {
        a = b;
        b = 0;
    }
}

// CLIP phones from four bytes (event 1, event 2, restore 1, restore 2).
// Answers whether the CLIP channel is on.
bool decodeClip(const ImageReader& r, int at, ClipSettings& c)
{
    const quint8 e1 = r.byte(at), e2 = r.byte(at + 1), r1 = r.byte(at + 2), r2 = r.byte(at + 3);
    // A zero event 1 turns the whole channel off and resets every CLIP setting, whatever the other
    // three bytes hold.
    if (e1 == 0) {
        c = ClipSettings{};
        return false;
    }
    c.Ev1Phone = e1;
    c.Res1Phone = r1;
    c.Res1On = r1 != 0;
    // The second channel is on only when event 2 is non-zero; otherwise restore 2 is ignored even
    // when set.
    if (e2 != 0) {
        c.Clip2On = true;
        c.Ev2Phone = e2;
        c.Res2Phone = r2;
        c.Res2On = r2 != 0;
    } else {
        c.Clip2On = false;
        c.Ev2Phone = 0;
        c.Res2Phone = 0;
        c.Res2On = false;
    }
    return true;
}

void decodeInput(const QByteArray& img, TProjectInfo& rec, const Edition& e, int i)
{
    const ImageReader r(img, e.sectionOffset(SecInput1 + i - 1));
    InputRecord& in = rec.input(i);
    // For example, with 16 phones the limit is 17, so an ALARM byte of 20 reads as 3.
    const int refLimit = phoneCount(e) + 1; // ALARM references are reduced modulo this

    in.Enabled = r.bit(0, 7);
    const unsigned signal = r.bits(0, 3, 3);
    in.SignalType = quint8(signal <= 4 ? signal : 0);
    // WorkMode is read from input 1 first, so inputs 2..4 read bit 2 under the right mode.
    // decodeMultilingual resets InputAsOutput beforehand, and if several inputs have the bit, the
    // last one wins.
    if (i == 1)
        rec.WorkMode = r.bit(0, 0) ? 1 : 0;
    if (rec.WorkMode == 0) {
        if (r.bit(0, 2))
            rec.InputAsOutput = quint8(i);
    } else {
        in.UsedAsOutput = r.bit(0, 2);
    }
    in.ResponseTime = r.byte(1);
    in.RestoreTime = r.byte(2);
    in.LockoutTime = r.byte(3);
    in.ClipMode = andOrFromBit(r.bit(4, 7));

    quint8 kinds = 0;
    if (decodeClip(r, 5, in.Clip))
        kinds |= RkClip;

    in.DataDtmf = r.bit(9, 7);
    // The DTMF flag comes from byte 9 alone. If only the second reference is set it moves up:
    // bytes 0 and 5 give DataPhones {5, 0}. The third slot is always cleared.
    const PhoneRef f = r.byte(9) & 0x7F, g = r.byte(10) & 0x7F;
    in.DataPhones[2] = 0;
    if (f == 0 && g == 0) {
        in.DataPhones[0] = 0;
        in.DataPhones[1] = 0;
    } else {
        kinds |= RkData;
        in.DataPhones[0] = f != 0 ? f : g;
        in.DataPhones[1] = f != 0 ? g : 0;
    }

    in.AlarmMode = andOrFromBit(r.bit(11, 7));
    for (int k = 0; k < 3; ++k)
        in.AlarmPhones[std::size_t(k)] = PhoneRef(r.byte(12 + k) % refLimit);
    compact(in.AlarmPhones[0], in.AlarmPhones[1], in.AlarmPhones[2]);
    if (in.AlarmPhones[0] || in.AlarmPhones[1] || in.AlarmPhones[2])
        kinds |= RkAlarm;

    in.DataRestoreBlocked = r.bit(15, 7);
    in.DataMode = andOrFromBit(r.bit(15, 6));
    if (i == 1)
        in.RestoreReportBlocked = r.bit(15, 0);

    // SMS references are kept as read; the phone-book accessors treat an
    // out-of-range one as no phone.
    for (int k = 0; k < 3; ++k)
        in.SmsPhones[std::size_t(k)] = r.byte(16 + k);
    compact(in.SmsPhones[0], in.SmsPhones[1], in.SmsPhones[2]);
    if (in.SmsPhones[0] || in.SmsPhones[1] || in.SmsPhones[2])
        kinds |= RkSms;
    in.ReportKinds = kinds;

    // Input 2 always reads zone type 0, whatever byte 19 holds. For inputs 3 and 4 an unknown code
    // becomes type 2 or type 1 respectively.
    const quint8 b19 = r.byte(19);
    if (i == 1) {
        rec.InputTime = quint8((b19 >> 4) + 1);
        rec.OutputTime = quint8((b19 & 0x0F) + 1);
    } else if (i == 2) {
        in.ZoneType = 0;
    } else {
        switch (b19) {
        case 1: in.ZoneType = 0; break;
        case 2: in.ZoneType = 1; break;
        case 4: in.ZoneType = 2; break;
        case 8: in.ZoneType = 3; break;
        default: in.ZoneType = i == 3 ? 2 : 1; break;
        }
    }
    if (i >= 2) {
        const quint8 b20 = r.byte(20);
        // A stored swinger count of 0 is read as 1.
        in.SwingerCount = b20 == 0 ? 1 : b20;
    }
    in.ContactId = UnpackContactIdCode(r.bytes(21, 6));
    in.EventText = r.text(27, e.smsTextWidth);
    in.RestoreText = i == 1 ? r.text(27 + e.smsTextWidth, e.smsTextWidth) : QByteArray();
}

void decodeOutput(const QByteArray& img, TProjectInfo& rec, const Edition& e, int j)
{
    const ImageReader r(img, e.sectionOffset(SecOutput1 + j - 1));
    OutputRecord& out = rec.output(j);
    // Only output 3 reads its state and type from the image. Code 2 has no type of its own and
    // reads as 0.
    if (j == 3) {
        out.StartState = r.bit(0, 7) ? 0 : 1;
        switch (r.bits(0, 5, 2)) {
        case 0: out.OutputType = 1; break;
        case 1: out.OutputType = 0; break;
        case 3: out.OutputType = 2; break;
        default: out.OutputType = 0; break;
        }
        out.SwitchTime = qint16(r.byte(2));
        return;
    }
    // Outputs 1 and 2 are system outputs of the device.
    out.StartState = 1;
    out.OutputType = 3;
    // When both siren bytes are 0, only SirenOn is cleared; SirenMinutes and SirenSeconds keep
    // their earlier values.
    if (j == 2) {
        const quint8 minutes = r.byte(1), seconds = r.byte(2);
        if (minutes == 0 && seconds == 0) {
            rec.SirenOn = false;
        } else {
            rec.SirenOn = true;
            rec.SirenMinutes = minutes;
            rec.SirenSeconds = seconds;
        }
    }
}

void decodeOutput3Texts(const QByteArray& img, TProjectInfo& rec, const Edition& e)
{
    const ImageReader r(img, e.sectionOffset(SecOutput3Texts));
    OutputRecord& out = rec.output(3);
    out.ControlText = r.text(0, kOutputCommandWidth);
    out.QueryText = r.text(10, kOutputCommandWidth);
    out.EnabledAnswer = r.text(20, kOutputAnswerWidth);
    out.DisabledAnswer = r.text(40, kOutputAnswerWidth);
}

void decodeGsm(const QByteArray& img, TProjectInfo& rec, const Edition& e)
{
    const ImageReader r(img, e.sectionOffset(SecGsm));
    rec.GsmTestOn = r.bit(0, 7);
    const unsigned level = r.bits(0, 4, 3);
    // Out-of-range values become 1, 1 and 1: a level of 6 reads as 1, and a stored lockout of 0 or
    // 15 reads as 1 or 12 after clamping to 1..12.
    rec.GsmSignalLevel = qint16(level >= 1 && level <= 4 ? level : 1);
    rec.GsmRestoreMessage = r.bit(1, 7);
    rec.GsmReactionTime = quint8(std::clamp(r.bits(1, 0, 3), 1u, 6u));
    rec.GsmLockoutTime = quint8(std::clamp(r.bits(1, 3, 4), 1u, 12u));
    quint8 kinds = 0;
    if (decodeClip(r, 2, rec.GsmClip))
        kinds |= RkClip;
    // Any non-zero SMS byte turns SMS reporting on, and a lone second reference moves first.
    PhoneRef a = r.byte(6), b = r.byte(7);
    if (a == 0 && b == 0) {
        rec.GsmSmsPhones[0] = 0;
        rec.GsmSmsPhones[1] = 0;
    } else {
        kinds |= RkSms;
        compact(a, b);
        rec.GsmSmsPhones[0] = a;
        rec.GsmSmsPhones[1] = b;
    }
    rec.GsmReportKinds = kinds;
}

void decodePeriodic(const QByteArray& img, TProjectInfo& rec, const Edition& e)
{
    const ImageReader r(img, e.sectionOffset(SecPeriodic));
    // The image holds no periodic SMS phones or text, so decoding always clears them.
    rec.PerSmsPhones = {0, 0, 0};
    rec.PerSmsText.clear();
    quint8 kinds = 0;
    rec.PerTestOn = r.bit(0, 7);
    if (r.bit(0, 6))
        kinds |= RkClip;
    if (r.bit(0, 5))
        kinds |= RkData;
    rec.PerDays = r.byte(1);
    rec.PerHours = r.byte(2);
    rec.PerTenMinutes = r.byte(3);
    // An all-zero interval is read as one PerTenMinutes unit, so the decoded interval is never
    // zero.
    if (rec.PerDays == 0 && rec.PerHours == 0 && rec.PerTenMinutes == 0)
        rec.PerTenMinutes = 1;

    // A lone second phone becomes event 1 with the second channel off. PerClip's restore settings
    // are not touched here.
    const PhoneRef a = r.byte(4), b = r.byte(5);
    if (a == 0 && b == 0) {
        kinds &= ~RkClip;
        rec.PerClip.Ev1Phone = 0;
        rec.PerClip.Ev2Phone = 0;
        rec.PerClip.Clip2On = false;
    } else if (a != 0) {
        rec.PerClip.Ev1Phone = a;
        rec.PerClip.Ev2Phone = b;
        rec.PerClip.Clip2On = b != 0;
    } else {
        rec.PerClip.Ev1Phone = b;
        rec.PerClip.Ev2Phone = 0;
        rec.PerClip.Clip2On = false;
    }

    // Both data bytes zero clears RkData. Otherwise a lone second reference moves first.
    PhoneRef c = r.byte(6), d = r.byte(7);
    if (c == 0 && d == 0) {
        kinds &= ~RkData;
    } else {
        compact(c, d);
    }
    rec.PerDataPhones[0] = c;
    rec.PerDataPhones[1] = d;
    rec.PerReportKinds = kinds;

    rec.PerContactId = UnpackTestDigits(r.bytes(8, 6));
    // TestObject mirrors the object number unpacked from the test digits.
    rec.TestObject = rec.PerContactId.ObjectNo;
}

void decodePower(const QByteArray& img, TProjectInfo& rec, const Edition& e)
{
    const ImageReader r(img, e.sectionOffset(SecPower));
    // Power references are reduced modulo the phone count plus 1, as the ALARM ones are.
    const int refLimit = phoneCount(e) + 1;
    rec.VoltAcTestOn = r.bit(0, 7);
    rec.VoltDcTestOn = r.bit(0, 6);
    rec.VoltAcDataRestoreOff = r.bit(0, 5);
    rec.VoltDcDataRestoreOff = r.bit(0, 4);
    rec.VoltAcSmsRestoreOff = r.bit(0, 3);
    rec.VoltDcSmsRestoreOff = r.bit(0, 2);
    rec.VoltReportKinds = quint8((r.bit(0, 1) ? RkData : 0) | (r.bit(0, 0) ? RkSms : 0));
    rec.VoltDataPhones[0] = PhoneRef(r.byte(1) % refLimit);
    rec.VoltDataPhones[1] = PhoneRef(r.byte(2) % refLimit);
    rec.VoltSmsPhones[0] = PhoneRef(r.byte(3) % refLimit);
    rec.VoltSmsPhones[1] = PhoneRef(r.byte(4) % refLimit);
}

void decodeCrow(const QByteArray& img, TProjectInfo& rec, const Edition& e)
{
    const ImageReader r(img, e.sectionOffset(SecCrow));
    PhoneRef a = r.byte(0), b = r.byte(1), c = r.byte(2);
    // The on flags come from the compacted references: bytes (0,5,0) give phones (5,0,0) with
    // phones 2 and 3 both off.
    compact(a, b, c);
    rec.CrowPhones = {a, b, c};
    rec.CrowPhone2On = b != 0;
    rec.CrowPhone3On = c != 0;
    rec.CrowMode = andOrFromBit(r.bit(3, 7));
    rec.CrowObject = UnpackDtmfPair(r.bytes(4, 2));
}

void decodeMultilingual(const QByteArray& img, TProjectInfo& rec, const Edition& e)
{
    // Reset first, because decodeInput sets InputAsOutput only when it finds the bit.
    rec.InputAsOutput = 0;
    for (int i = 1; i <= inputCount(e); ++i)
        decodeInput(img, rec, e, i);
    for (int j = 1; j <= outputCount(e); ++j)
        decodeOutput(img, rec, e, j);
    if (outputCount(e) >= 3)
        decodeOutput3Texts(img, rec, e);
    decodeGsm(img, rec, e);
    decodePeriodic(img, rec, e);
    decodePower(img, rec, e);
    decodeCrow(img, rec, e);

    const ImageReader book(img, e.sectionOffset(SecPhoneBook));
    for (int n = 1; n <= phoneCount(e); ++n) {
        TPhoneInfo& p = rec.Phones[std::size_t(n - 1)];
        p.Number = UnpackPhoneNumber(book.bytes(kPhoneSlotBytes * (n - 1), kPhoneSlotBytes));
        // Empty is derived from the unpacked number alone.
        p.Empty = p.Number.isEmpty() ? 1 : 0;
    }
    rec.SmsCentre = UnpackPhoneNumber(ImageReader(img, e.sectionOffset(SecSmsCentre)).bytes(0, kPhoneSlotBytes));
    // The SIM PIN occupies two packed bytes.
    rec.SimPin = UnpackPinCode(ImageReader(img, e.sectionOffset(SecSimPin)).bytes(0, 2));
    const ImageReader audio(img, e.sectionOffset(SecAudio));
    rec.AudioTxPga = quint8(audio.byte(0) >> 4);
    rec.AudioRxPga = quint8(audio.byte(0) & 0x0F);
    rec.AudioCycles = quint8(audio.byte(1) >> 4);
    rec.AudioTimeout = quint8(audio.byte(1) & 0x0F);
}

const DeviceImageCodec& codecOf(const Edition& e)
{
    // An edition without its own codec uses the multilingual one.
    return e.codec ? *e.codec : MultilingualImageCodec();
}

} // namespace

void EncodePowerSection(QByteArray& img, int offset, const TProjectInfo& rec)
{
    // Bits 7..2 are the six voltage flags. Bits 1 and 0 are the data and SMS report kinds, which
    // decodePower reads back at the same positions.
    ImageWriter w(img, offset);
    w.setBit(0, 7, rec.VoltAcTestOn);
    w.setBit(0, 6, rec.VoltDcTestOn);
    w.setBit(0, 5, rec.VoltAcDataRestoreOff);
    w.setBit(0, 4, rec.VoltDcDataRestoreOff);
    w.setBit(0, 3, rec.VoltAcSmsRestoreOff);
    w.setBit(0, 2, rec.VoltDcSmsRestoreOff);
    w.setBit(0, 1, (rec.VoltReportKinds & RkData) != 0);
    w.setBit(0, 0, (rec.VoltReportKinds & RkSms) != 0);
    w.setByte(1, rec.VoltDataPhones[0]);
    w.setByte(2, rec.VoltDataPhones[1]);
    w.setByte(3, rec.VoltSmsPhones[0]);
    w.setByte(4, rec.VoltSmsPhones[1]);
}

void EncodeCrowSection(QByteArray& img, int offset, const TProjectInfo& rec, const QByteArray& packedObject)
{
    ImageWriter w(img, offset);
    w.setByte(0, rec.CrowPhones[0]);
    // Phones 2 and 3 are written only when switched on. The AND bit is written only with more than
    // one phone, and CrowMode 1 (OR) leaves it clear.
    if (rec.CrowPhone2On)
        w.setByte(1, rec.CrowPhones[1]);
    if (rec.CrowPhone3On)
        w.setByte(2, rec.CrowPhones[2]);
    if (rec.CrowPhone2On || rec.CrowPhone3On)
        w.setBit(3, 7, rec.CrowMode != 1); // AND
    w.setBytes(4, packedObject);
}

const DeviceImageCodec& MultilingualImageCodec()
{
    // Built once on first call; both functions come from this file's namespace.
    static const DeviceImageCodec codec{&encodeMultilingual, &decodeMultilingual};
    return codec;
}

int DeviceImageSectionOffset(int section, const Edition& edition)
{
    return edition.sectionOffset(section);
}

QByteArray EncodeDeviceImage(const TProjectInfo& record, const Edition& edition)
{
    return codecOf(edition).encode(record, edition);
}

void DecodeDeviceImage(const QByteArray& image, TProjectInfo& record, const Edition& edition)
{
    codecOf(edition).decode(image, record, edition);
}

void EncodeDeviceImage(Project& project)
{
    const Edition& e = project.edition();
    // A shorter image is padded with zeros up to imageBufferSize. A longer one is kept as it is.
    project.WriteImage = EncodeDeviceImage(project.Info, e);
    // The buffer past the device image stays 0.
    if (project.WriteImage.size() < e.imageBufferSize())
        project.WriteImage.append(QByteArray(e.imageBufferSize() - project.WriteImage.size(), '\0'));
}

void DecodeDeviceImage(Project& project)
{
    DecodeDeviceImage(project.ReadImage, project.Info, project.edition());
    // notifyChanged runs only after the whole record has been decoded.
    project.notifyChanged();
}
