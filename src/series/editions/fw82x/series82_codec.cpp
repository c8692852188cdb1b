/*
 * Turns a project record into the fixed-size 8.2x image and back. EncodeSeries82Image zero-fills
 * edition.imageSize bytes. Each helper then writes one section at the offset the edition gives
 * that section's number, and skips report kinds that are off, so their bytes stay 0.
 * DecodeSeries82Image reads the sections back through a Decoder and infers report kinds from
 * nonzero phone bytes. Because kinds are ORed in, decodeInput must run before the report blocks,
 * and decodePeriodic before decodeTestPhones. ApplySeries82DecodeRefresh then pushes the result to
 * a tree.
 */
#include "series/editions/fw82x/series82_codec.h"

#include "core/image_codec.h"
#include "core/image_packing.h"
#include "core/tree_updates.h"
#include "series/editions/fw82x/series82_image_map.h"
#include "series/series_codec_rules.h"
#include "series/series_exchange.h"
#include "series/series_image_map.h"
#include "series/series_record.h"

#include <algorithm>

namespace {

constexpr int kImageInputs = 4;
constexpr int kImageOutputs = 3;
constexpr int kReportBlockBytes = 12;

bool has(quint8 kinds, ReportKind k) { return (kinds & k) != 0; }

// Maps the low four bits to a hex digit and ignores the high ones, so 14 gives 'E' whether it was
// packed from 'E' or from '*'.
char nibbleToDigit(quint8 v)
{
    static const char digits[] = "0123456789ABCDEF";
    return digits[v & 0x0F];
}

// Joins the fields as ObjectNo, EventCode, Zone, Partition. contactIdFrom splits them at widths 4,
// 3, 3 and 2, so a full code is 12 characters that pack into 6 bytes.
QByteArray contactIdChars(const ContactIdCode& c)
{
    return c.ObjectNo.bytes() + c.EventCode.bytes() + c.Zone.bytes() + c.Partition.bytes();
}

ContactIdCode contactIdFrom(const QByteArray& chars)
{
    ContactIdCode c;
    c.ObjectNo.assign(chars.mid(0, 4));
    c.EventCode.assign(chars.mid(4, 3));
    c.Zone.assign(chars.mid(7, 3));
    c.Partition.assign(chars.mid(10, 2));
    return c;
}

// A DATA phone byte of a report block: 0 when the phone is 0, else the
// reference with the DTMF flag in bit 7.
quint8 reportDataByte(bool dtmf, PhoneRef phone)
{
    return phone != 0 ? SeriesDataPhoneByte(dtmf, phone) : 0;
}

// ---- encoder ----

void encodeInput(QByteArray& img, const TProjectInfo& rec, const Edition& e, int n)
{
    // Input n is section n. Bytes 0..6 hold flags, times, options, zone and swinger count, and
    // bytes 7..12 hold the packed Contact ID. The two 13-character texts sit at 13 and 26, so the
    // block ends at byte 39.
    ImageWriter w(img, e.sectionOffset(n));
    const InputRecord& in = rec.input(n);
    w.setByte(0, SeriesInputFlagsByte(rec, n));
    w.setByte(1, in.ResponseTime);
    w.setByte(2, in.RestoreTime);
    w.setByte(3, in.LockoutTime);
    w.setByte(4, SeriesInputOptionsByte(rec, n));
    w.setByte(5, SeriesInputZoneByte(rec, n));
    w.setByte(6, in.SwingerCount);
    w.setBytes(7, PackSeries82Digits(contactIdChars(in.ContactId)));
    w.setText(13, kSeries82SmsWidth, in.EventText);
    w.setText(13 + kSeries82SmsWidth, kSeries82SmsWidth, in.RestoreText);
}

void encodeOutput(QByteArray& img, const TProjectInfo& rec, const Edition& e, int m)
{
    // Output m is section 50 + m. Output 3 keeps its switch time in byte 1, and outputs 1 and 2
    // keep it in byte 2, cut to 8 bits (300 gives 44). A tone-warning output 1 or 2 writes the
    // siren minutes and seconds there instead, and only when the siren is on.
    ImageWriter w(img, e.sectionOffset(S82Output1 + m - 1));
    const OutputRecord& out = rec.output(m);
    w.setByte(0, SeriesOutputModeByte(out));
    const quint8 time = quint8(out.SwitchTime & 0xFF);
    if (m == 3) {
        w.setByte(1, time);
    } else if (SeriesOutputCarriesToneWarning(rec, m)) {
        if (rec.SirenOn) {
            w.setByte(1, rec.SirenMinutes);
            w.setByte(2, rec.SirenSeconds);
        }
    } else {
        w.setByte(2, time);
    }
}

void encodeGsm(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    ImageWriter w(img, e.sectionOffset(S82Gsm));
    // A level outside 1..4 is sent as 1. Byte 0 packs the test flag in bit 7, the level times 16
    // and CLIP in bit 3: test on, level 3 and CLIP give 128 + 48 + 8 = 184.
    const int level = rec.GsmSignalLevel >= 1 && rec.GsmSignalLevel <= 4 ? rec.GsmSignalLevel : 1;
    const bool clip = has(rec.GsmReportKinds, RkClip);
    w.setByte(0, quint8((rec.GsmTestOn ? 0x80 : 0) + 16 * level + (clip ? 8 : 0)));
    // Bit 7 of byte 1: the GSM test's own CLIP restore when it reports by
    // CLIP, else its restore SMS.
    const ClipSettings& c = rec.GsmClip;
    const bool restore = clip ? (c.Res1On || (c.Clip2On && c.Res2On)) : rec.GsmRestoreMessage;
    // Reaction time is added as is and lockout times 8, so the two stay apart while reaction is
    // below 8. Reaction 2, lockout 3 and a restore give 2 + 24 + 128 = 154.
    w.setByte(1, quint8(rec.GsmReactionTime + 8 * rec.GsmLockoutTime + (restore ? 128 : 0)));
}

void encodePeriodic(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    ImageWriter w(img, e.sectionOffset(S82Periodic));
    w.setBit(0, 7, rec.PerTestOn);
    // Only CLIP has a bit, so a periodic test without it decodes as reporting by DATA.
    w.setBit(0, 6, has(rec.PerReportKinds, RkClip));
    w.setByte(1, rec.PerDays);
    w.setByte(2, rec.PerHours);
    w.setByte(3, rec.PerTenMinutes);
}

void encodePowerAndCrow(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    // The shared power-supply section gives the flags byte and the phones,
    // which this layout keeps apart.
    QByteArray power(6, '\0');
    // EncodePowerSection fills a 6-byte scratch buffer. Its byte 0 becomes the flags section and
    // bytes 1..4 become the power phones section.
    EncodePowerSection(power, 0, rec);
    ImageWriter(img, e.sectionOffset(S82PowerFlags)).setByte(0, quint8(power[0]));
    ImageWriter phones(img, e.sectionOffset(S82PowerPhones));
    for (int k = 0; k < 4; ++k)
        phones.setByte(k, quint8(power[k + 1]));

    ImageWriter crow(img, e.sectionOffset(S82Crow));
    // The AND bit is written only when phone 2 or 3 is on. Otherwise it stays 0, which the decoder
    // reads as CrowMode 1.
    if (rec.CrowPhone2On || rec.CrowPhone3On)
        crow.setBit(0, 7, rec.CrowMode != 1); // AND
    crow.setBytes(1, PackSeries82Digits(rec.CrowObject.bytes()));

    // Each CROW phone written carries the DTMF flag in bit 7. Phone 1 is written when nonzero, and
    // phones 2 and 3 when their switches are on.
    const quint8 f = rec.CrowCidDtmf ? 0x80 : 0;
    ImageWriter crowPhones(img, e.sectionOffset(S82CrowPhones));
    if (rec.CrowPhones[0] != 0)
        crowPhones.setByte(0, quint8(rec.CrowPhones[0] + f));
    if (rec.CrowPhone2On)
        crowPhones.setByte(1, quint8(rec.CrowPhones[1] + f));
    if (rec.CrowPhone3On)
        crowPhones.setByte(2, quint8(rec.CrowPhones[2] + f));
}

// Section 10 for the arming record (record 5), 10 + n for input n.
void encodeReportBlock(QByteArray& img, const InputRecord& in, int offset)
{
    // The 12-byte block holds CLIP at 0..3, DATA at 4..5, ALARM at 6..8 and SMS at 9..11. A kind
    // that is off leaves its bytes 0, and the decoder relies on that.
    ImageWriter w(img, offset);
    if (has(in.ReportKinds, RkClip))
        SeriesEncodeClip(w, 0, in.Clip);
    if (has(in.ReportKinds, RkData)) {
        w.setByte(4, reportDataByte(in.DataDtmf, in.DataPhones[0]));
        w.setByte(5, reportDataByte(in.DataDtmf, in.DataPhones[1]));
    }
    for (int k = 0; k < 3; ++k) {
        if (has(in.ReportKinds, RkAlarm))
            w.setByte(6 + k, in.AlarmPhones[std::size_t(k)]);
        if (has(in.ReportKinds, RkSms))
            w.setByte(9 + k, in.SmsPhones[std::size_t(k)]);
    }
}

void encodeTestPhones(QByteArray& img, const TProjectInfo& rec, const Edition& e)
{
    // The GSM test's phones hold CLIP at 0..3 and SMS at 4..5.
    ImageWriter gsm(img, e.sectionOffset(S82GsmPhones));
    if (has(rec.GsmReportKinds, RkClip))
        SeriesEncodeClip(gsm, 0, rec.GsmClip);
    if (has(rec.GsmReportKinds, RkSms)) {
        gsm.setByte(4, rec.GsmSmsPhones[0]);
        gsm.setByte(5, rec.GsmSmsPhones[1]);
    }

    ImageWriter per(img, e.sectionOffset(S82PeriodicPhones));
    if (has(rec.PerReportKinds, RkClip)) {
        per.setByte(0, rec.PerClip.Ev1Phone);
        if (rec.PerClip.Clip2On)
            per.setByte(1, rec.PerClip.Ev2Phone);
    }
    quint8 d1 = 0, d2 = 0;
    if (has(rec.PerReportKinds, RkData)) {
        d1 = rec.PerDataPhones[0];
        d2 = rec.PerDataPhones[1];
    }
    // The DTMF flag goes into the first DATA byte even when that byte is 0, giving 0x80, so the
    // flag survives without DATA phones. The second byte takes the flag only when it is nonzero.
    if (rec.PerDataDtmf) {
        d1 = quint8(d1 + 0x80);
        if (d2 != 0)
            d2 = quint8(d2 + 0x80);
    }
    per.setByte(2, d1);
    per.setByte(3, d2);
}

// ---- decoder ----

struct Decoder {
    const QByteArray& img;
    TProjectInfo& rec;
    const Edition& e;
    int book = std::clamp(e.phoneBookSize, 0, kMaxPhones);

    ImageReader section(int number) const { return ImageReader(img, e.sectionOffset(number)); }
    PhoneRef ref(unsigned b) const { return SeriesPhoneRef(b, book); }
    std::array<PhoneRef, 3> forward(const ImageReader& r, int at) const
    {
        std::array<PhoneRef, 3> p{ref(r.byte(at)), ref(r.byte(at + 1)), ref(r.byte(at + 2))};
        SeriesMoveForward(p);
        return p;
    }
};

void decodeInput(const Decoder& d, int n)
{
    const ImageReader r = d.section(n);
    InputRecord& in = d.rec.input(n);
    // Zeroed here because decodeReportBlock later only ORs kinds in.
    in.ReportKinds = 0;
    SeriesDecodeInputFlags(r.byte(0), d.rec, n);
    in.ResponseTime = r.byte(1);
    in.RestoreTime = r.byte(2);
    in.LockoutTime = r.byte(3);
    SeriesDecodeInputOptions(r.byte(4), d.rec, n);
    SeriesDecodeInputZones(r.byte(5), d.rec, n);
    in.SwingerCount = r.byte(6) == 0 ? 1 : r.byte(6);
    // Six bytes from offset 7 unpack to 12 digits, which are split 4/3/3/2 into the Contact ID
    // fields.
    in.ContactId = contactIdFrom(UnpackSeries82Digits(r.bytes(7, 6), 12));
    in.EventText = r.text(13, kSeries82SmsWidth);
    in.RestoreText = r.text(13 + kSeries82SmsWidth, kSeries82SmsWidth);
}

void decodeOutput(const Decoder& d, int m)
{
    const ImageReader r = d.section(S82Output1 + m - 1);
    OutputRecord& out = d.rec.output(m);
    SeriesDecodeOutputMode(r.byte(0), out);
    out.SwitchTime = qint16(r.byte(m == 3 ? 1 : 2));
    if (SeriesOutputCarriesToneWarning(d.rec, m))
        SeriesDecodeToneWarning(r.byte(1), r.byte(2), d.rec);
}

void decodePeriodic(const Decoder& d)
{
    TProjectInfo& rec = d.rec;
    const ImageReader r = d.section(S82Periodic);
    rec.PerTestOn = r.bit(0, 7);
    // The image has one channel bit: CLIP when set, DATA when clear.
    rec.PerReportKinds = r.bit(0, 6) ? RkClip : RkData;
    rec.PerDays = r.byte(1);
    rec.PerHours = r.byte(2);
    rec.PerTenMinutes = r.byte(3);
    // An all-zero interval becomes PerTenMinutes 1, so a decoded periodic test never has a zero
    // period.
    if (rec.PerDays == 0 && rec.PerHours == 0 && rec.PerTenMinutes == 0)
        rec.PerTenMinutes = 1;
}

void decodeReportBlock(const Decoder& d, InputRecord& in, int section)
{
    const ImageReader r = d.section(section);
    // CLIP and DATA count when their decode helpers report a setting. ALARM and SMS count when the
    // first reference after SeriesMoveForward is nonzero.
    if (SeriesDecodeClip(r.byte(0), r.byte(1), r.byte(2), r.byte(3), d.book, in.Clip))
        in.ReportKinds |= RkClip;
    if (SeriesDecodeDataPhones(r.byte(4), r.byte(5), d.book, in))
        in.ReportKinds |= RkData;
    in.AlarmPhones = d.forward(r, 6);
    if (in.AlarmPhones[0] != 0)
        in.ReportKinds |= RkAlarm;
    in.SmsPhones = d.forward(r, 9);
    if (in.SmsPhones[0] != 0)
        in.ReportKinds |= RkSms;
}

void decodeTestPhones(const Decoder& d)
{
    TProjectInfo& rec = d.rec;
    const ImageReader gsm = d.section(S82GsmPhones);
    rec.GsmReportKinds = 0;
    if (SeriesDecodeClip(gsm.byte(0), gsm.byte(1), gsm.byte(2), gsm.byte(3), d.book, rec.GsmClip))
        rec.GsmReportKinds |= RkClip;
    // A lone second SMS phone moves up: bytes 0 and 5 give phones {5, 0}.
    const PhoneRef s1 = d.ref(gsm.byte(4)), s2 = d.ref(gsm.byte(5));
    if (s1 == 0 && s2 == 0) {
        rec.GsmSmsPhones[0] = 0;
        rec.GsmSmsPhones[1] = 0;
    } else {
        rec.GsmReportKinds |= RkSms;
        rec.GsmSmsPhones[0] = s1 != 0 ? s1 : s2;
        rec.GsmSmsPhones[1] = s1 != 0 ? s2 : 0;
    }

    // Only the event phones travel; the restore settings keep their values.
    const ImageReader per = d.section(S82PeriodicPhones);
    const PhoneRef c1 = d.ref(per.byte(0)), c2 = d.ref(per.byte(1));
    ClipSettings& clip = rec.PerClip;
    // decodePeriodic set the kinds to CLIP or DATA. Here the kind whose phones are both 0 is
    // cleared again.
    if (c1 == 0 && c2 == 0) {
        rec.PerReportKinds &= quint8(~RkClip);
        clip.Ev1Phone = 0;
        clip.Ev2Phone = 0;
        clip.Clip2On = false;
    } else {
        clip.Ev1Phone = c1 != 0 ? c1 : c2;
        clip.Ev2Phone = c1 != 0 ? c2 : 0;
        clip.Clip2On = clip.Ev2Phone != 0;
    }
    quint8 b1 = per.byte(2), b2 = per.byte(3);
    // The flag is read where the encoder puts it, then masked off both bytes.
    rec.PerDataDtmf = (b1 & 0x80) != 0;
    if (rec.PerDataDtmf) {
        b1 &= 0x7F;
        b2 &= 0x7F;
    }
    const PhoneRef d1 = d.ref(b1), d2 = d.ref(b2);
    if (d1 == 0 && d2 == 0) {
        rec.PerReportKinds &= quint8(~RkData);
        rec.PerDataPhones[0] = 0;
        rec.PerDataPhones[1] = 0;
    } else {
        rec.PerDataPhones[0] = d1 != 0 ? d1 : d2;
        rec.PerDataPhones[1] = d1 != 0 ? d2 : 0;
    }

    const ImageReader power = d.section(S82PowerPhones);
    rec.VoltDataPhones[0] = d.ref(power.byte(0) & 0x0F);
    rec.VoltDataPhones[1] = d.ref(power.byte(1) & 0x0F);
    rec.VoltSmsPhones[0] = d.ref(power.byte(2) & 0x0F);
    rec.VoltSmsPhones[1] = d.ref(power.byte(3) & 0x0F);

    const ImageReader crow = d.section(S82CrowPhones);
    rec.CrowCidDtmf = crow.bit(0, 7);
    // CROW references drop bit 7. With phone 1 set, all three stay as read. Otherwise the others
    // move up: bytes {0, 4, 6} give {4, 0, 6}, and the phone 2 and 3 switches follow the nonzero
    // slots.
    const PhoneRef b0 = d.ref(crow.byte(0) & 0x7F), p1 = d.ref(crow.byte(1) & 0x7F), p2 = d.ref(crow.byte(2) & 0x7F);
    if (b0 != 0)
        rec.CrowPhones = {b0, p1, p2};
    else
        rec.CrowPhones = {p1 != 0 ? p1 : p2, 0, PhoneRef(p1 != 0 ? p2 : 0)};
    rec.CrowPhone2On = rec.CrowPhones[1] != 0;
    rec.CrowPhone3On = rec.CrowPhones[2] != 0;
}

} // namespace

QByteArray PackSeries82Digits(const QByteArray& chars)
{
    const QByteArray set(kSeries82DigitSet);
    // Characters go two to a byte, with the even index in the high nibble. "1234" gives 0x12 0x34,
    // and "123" gives 0x12 0x30 in (3 + 1) / 2 = 2 bytes.
    QByteArray out((chars.size() + 1) / 2, '\0');
    for (int i = 0; i < chars.size(); ++i) {
        const quint8 v = ObjectDigitToNibble(chars[i], set);
        out[i / 2] = char(quint8(out[i / 2]) | (i % 2 == 0 ? v << 4 : v));
    }
    return out;
}

QByteArray UnpackSeries82Digits(const QByteArray& bytes, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        // Bytes past the end read as 0, so bytes {0x12} with count 4 give "1200".
        const quint8 b = i / 2 < bytes.size() ? quint8(bytes[i / 2]) : 0;
        out.append(nibbleToDigit(i % 2 == 0 ? quint8(b >> 4) : quint8(b & 0x0F)));
    }
    return out;
}

QByteArray EncodeSeries82Image(const TProjectInfo& rec, const Edition& e)
{
    // Zero-filled first, so sections and kinds that are not written keep 0, which the decoder
    // reads as off or empty.
    QByteArray img(e.imageSize, '\0');
    // The header holds only the periodic object number: four characters in the two bytes at offset
    // 0.
    ImageWriter(img, 0).setBytes(0, PackSeries82Digits(rec.PerContactId.ObjectNo.bytes()));
    for (int n = 1; n <= kImageInputs; ++n)
        encodeInput(img, rec, e, n);
    for (int m = 1; m <= kImageOutputs; ++m)
        encodeOutput(img, rec, e, m);
    encodeGsm(img, rec, e);
    encodePeriodic(img, rec, e);
    encodePowerAndCrow(img, rec, e);
    encodeReportBlock(img, rec.input(kArmingRecord), e.sectionOffset(S82ArmingReports));
    for (int n = 1; n <= kImageInputs; ++n)
        encodeReportBlock(img, rec.input(n), e.sectionOffset(S82InputReports1 + n - 1));
    encodeTestPhones(img, rec, e);
    {
        ImageWriter w(img, e.sectionOffset(S82PhoneBook));
        for (int k = 1; k <= std::min(e.phoneBookSize, kMaxPhones); ++k)
            w.setBytes(kSeriesPhoneSlotBytes * (k - 1), SeriesPackPhoneSlot(rec.Phones[std::size_t(k - 1)]));
    }
    {
        ImageWriter w(img, e.sectionOffset(S82Audio));
        // Each byte holds two 4-bit values, the first in the high nibble: Tx 5 and Rx 3 give 0x53.
        // Byte 2 is zones-not-ready times 2 plus the V110 flag.
        w.setByte(0, quint8(16 * (rec.AudioTxPga & 15) + (rec.AudioRxPga & 15)));
        w.setByte(1, quint8(16 * (rec.AudioCycles & 15) + (rec.AudioTimeout & 15)));
        w.setByte(2, quint8(2 * rec.AudioZonesNotReady + rec.AudioV110));
    }
    {
        ImageWriter w(img, e.sectionOffset(S82ArmWords));
        const InputRecord& arm = rec.input(kArmingRecord);
        w.setText(0, kSeries82SmsWidth, arm.EventText);
        w.setText(kSeries82SmsWidth, kSeries82SmsWidth, arm.RestoreText);
    }
    return img;
}

void DecodeSeries82Image(const QByteArray& image, TProjectInfo& rec, const Edition& e)
{
    const Decoder d{image, rec, e};
    InputRecord& arming = rec.input(kArmingRecord);
    // Cleared because the arming report block only ORs kinds in.
    arming.ReportKinds = 0;
    rec.InputAsOutput = 0;

    // The header's object number; the other periodic Contact ID characters
    // are fixed.
    ContactIdCode& per = rec.PerContactId;
    per.ObjectNo.assign(UnpackSeries82Digits(ImageReader(image, 0).bytes(0, 2), 4));
    per.EventCode.assign("602");
    per.Zone.assign("000");
    per.Partition.assign("00");
    rec.TestObject = per.ObjectNo;
    arming.ContactId.ObjectNo = rec.TestObject;

    for (int n = 1; n <= kImageInputs; ++n)
        decodeInput(d, n);
    for (int m = 1; m <= kImageOutputs; ++m)
        decodeOutput(d, m);
    SeriesApplySystemMode(rec);

    const ImageReader gsm = d.section(S82Gsm);
    SeriesDecodeGsmHead(gsm.byte(0), gsm.byte(1), rec);
    decodePeriodic(d);
    SeriesDecodePowerFlags(d.section(S82PowerFlags).byte(0), rec);
    const ImageReader crow = d.section(S82Crow);
    rec.CrowMode = crow.bit(0, 7) ? 0 : 1;
    rec.CrowObject.assign(UnpackSeries82Digits(crow.bytes(1, 2), 4));

    decodeReportBlock(d, arming, S82ArmingReports);
    for (int n = 1; n <= kImageInputs; ++n)
        decodeReportBlock(d, rec.input(n), S82InputReports1 + n - 1);
    decodeTestPhones(d);

    const ImageReader book = d.section(S82PhoneBook);
    for (int k = 1; k <= d.book; ++k) {
        TPhoneInfo& p = rec.Phones[std::size_t(k - 1)];
        p.Number = UnpackPhoneNumber(book.bytes(kSeriesPhoneSlotBytes * (k - 1), kSeriesPhoneSlotBytes));
        p.Empty = p.Number.isEmpty() ? 1 : 0;
    }

    const ImageReader audio = d.section(S82Audio);
    rec.AudioTxPga = quint8(audio.byte(0) >> 4);
    rec.AudioRxPga = quint8(audio.byte(0) & 0x0F);
    rec.AudioCycles = quint8(audio.byte(1) >> 4);
    rec.AudioTimeout = quint8(audio.byte(1) & 0x0F);
    // Any byte-2 value of 2 or more counts as zones-not-ready. Bit 0 alone gives V110.
    rec.AudioZonesNotReady = audio.byte(2) >= 2 ? 1 : 0;
    rec.AudioV110 = audio.byte(2) & 0x01;

    const ImageReader words = d.section(S82ArmWords);
    arming.EventText = words.text(0, kSeries82SmsWidth);
    arming.RestoreText = words.text(kSeries82SmsWidth, kSeries82SmsWidth);
}

void ApplySeries82DecodeRefresh(const TProjectInfo& rec, TreeUpdates* tree)
{
    if (!tree)
        return;
    for (int n = 1; n <= kImageInputs; ++n)
        tree->UpdateInputNodes(n, rec.input(n).ReportKinds);
    // Working mode 1 refreshes the nodes of outputs 1 and 2. Otherwise only output 2's node is
    // refreshed, and only when an input is used as output.
    if (rec.WorkMode == 1) {
        tree->SetNodeDisabledByIndex(1, rec.output(1).OutputType);
        tree->SetNodeDisabledByIndex(2, rec.output(2).OutputType);
    } else if (rec.InputAsOutput != 0) {
        tree->SetNodeDisabledByIndex(2, rec.output(2).OutputType);
    }
}
