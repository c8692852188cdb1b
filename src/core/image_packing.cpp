/*
 * Converts between the record's digit strings and the image's nibble-packed bytes, and reads and
 * writes bytes, bits and fixed-width texts inside one image section. The character and nibble maps
 * feed two loops: packPairs puts each pair of characters into one byte, the first in the high
 * nibble, and unpackPairs reverses this for a fixed digit count. Phone slots add an end mark when
 * packed and stop on it when read. ImageWriter and ImageReader add a section base to every offset;
 * a write outside the image is dropped and a read outside it gives 0.
 */
#include "core/image_packing.h"

// '0' has no case of its own and falls through to 0, the same nibble as any unknown character, so
// both come back as '0'.
quint8 PhoneDigitToNibble(char c)
{
    if (c >= '1' && c <= '9')
        return quint8(c - '0');
    if (c == '+')
        return 10;
    if (c == kPhoneEndMark)
        return 11;
    return 0;
}

char NibbleToPhoneDigit(quint8 nibble)
{
    // Masking first makes a whole byte usable: 0xB3 reads as nibble 3 and gives '3'.
    nibble &= 0x0F;
    if (nibble >= 1 && nibble <= 9)
        return char('0' + nibble);
    if (nibble == 10)
        return '+';
    if (nibble == 11)
        return kPhoneEndMark;
    return '0';
}

quint8 DtmfDigitToNibble(char c)
{
    if (c >= '1' && c <= '9')
        return quint8(c - '0');
    if (c >= 'A' && c <= 'D')
        return quint8(10 + (c - 'A'));
    if (c >= 'a' && c <= 'd')
        return quint8(10 + (c - 'a'));
    if (c == '*')
        return 14;
    if (c == '#')
        return 15;
    return 0;
}

char NibbleToDtmfDigit(quint8 nibble)
{
    // Nibble n picks the n-th character, so 0x0E gives '*' and 0x1F gives '#'.
    static const char digits[] = "0123456789ABCD*#";
    return digits[nibble & 0x0F];
}

namespace {

QByteArray packPairs(const QByteArray& chars, quint8 (*toNibble)(char))
{
    QByteArray out;
    out.reserve((chars.size() + 1) / 2);
    // Example: "12345" packs to 0x12, 0x34, 0x50, and an empty input gives an empty result.
    for (qsizetype i = 0; i < chars.size(); i += 2) {
        const quint8 hi = toNibble(chars[i]);
        const quint8 lo = i + 1 < chars.size() ? toNibble(chars[i + 1]) : 0;
        out.append(char((hi << 4) | lo));
    }
    return out;
}

QByteArray unpackPairs(const QByteArray& bytes, int count, char (*toDigit)(quint8))
{
    QByteArray out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qsizetype k = i / 2;
        // Digits past the bytes given read as '0': a count of 4 from the single byte 0x12 gives
        // "1200".
        const quint8 b = k < bytes.size() ? quint8(bytes[k]) : 0;
        out.append(toDigit(i % 2 == 0 ? quint8(b >> 4) : quint8(b & 0x0F)));
    }
    return out;
}

} // namespace

QByteArray PackPhoneNumber(const QByteArray& number, int slotBytes)
{
    if (slotBytes <= 0)
        return QByteArray();
    // Room is kept for the end mark. With 8 bytes at most 15 characters pass, so "123" packs to
    // 0x12 0x3B followed by six 0 bytes, and a 20-digit number keeps only its first 15 digits.
    QByteArray chars = number.left(2 * slotBytes - 1);
    chars.append(kPhoneEndMark);
    QByteArray out = packPairs(chars, PhoneDigitToNibble);
    // The packed part never exceeds slotBytes, because at most 2 x slotBytes characters are
    // packed.
    out.append(QByteArray(slotBytes - out.size(), '\0'));
    return out;
}

QByteArray UnpackPhoneNumber(const QByteArray& slot)
{
    QByteArray out;
    out.reserve(2 * slot.size());
    // Reading stops at the first nibble 11, wherever it falls. So 0x12 0x3B followed by 0 bytes
    // reads back as "123", and the zero padding is never reached.
    for (char c : slot) {
        const quint8 b = quint8(c);
        for (quint8 nibble : {quint8(b >> 4), quint8(b & 0x0F)}) {
            const char d = NibbleToPhoneDigit(nibble);
            if (d == kPhoneEndMark)
                return out;
            out.append(d);
        }
    }
    return out;
}

QByteArray PackPhoneDigits(const QByteArray& chars) { return packPairs(chars, PhoneDigitToNibble); }
QByteArray PackDtmfDigits(const QByteArray& chars) { return packPairs(chars, DtmfDigitToNibble); }
QByteArray UnpackPhoneDigits(const QByteArray& bytes, int count) { return unpackPairs(bytes, count, NibbleToPhoneDigit); }
QByteArray UnpackDtmfDigits(const QByteArray& bytes, int count) { return unpackPairs(bytes, count, NibbleToDtmfDigit); }

QByteArray PackPinCode(const FixedChars<4>& pin) { return PackPhoneDigits(pin.bytes()); }

FixedChars<4> UnpackPinCode(const QByteArray& bytes)
{
    FixedChars<4> pin;
    pin.assign(UnpackPhoneDigits(bytes, 4));
    return pin;
}

QByteArray PackContactIdCode(const ContactIdCode& code)
{
    return PackDtmfDigits(code.ObjectNo.bytes() + code.EventCode.bytes() + code.Zone.bytes()
                          + code.Partition.bytes());
}

ContactIdCode UnpackContactIdCode(const QByteArray& bytes)
{
    // The 12 digits split at 4, 7 and 10, in the order PackContactIdCode joins the fields.
    const QByteArray d = UnpackDtmfDigits(bytes, 12);
    ContactIdCode code;
    code.ObjectNo.assign(d.mid(0, 4));
    code.EventCode.assign(d.mid(4, 3));
    code.Zone.assign(d.mid(7, 3));
    code.Partition.assign(d.mid(10, 2));
    return code;
}

QByteArray PackDtmfPair(const FixedChars<4>& chars) { return PackDtmfDigits(chars.bytes()); }

FixedChars<4> UnpackDtmfPair(const QByteArray& bytes)
{
    FixedChars<4> out;
    out.assign(UnpackDtmfDigits(bytes, 4));
    return out;
}

// --- writer / reader ---------------------------------------------------------

void ImageWriter::setByte(int offset, quint8 value)
{
    // The base is added before the check, so base 100 with offset 5 writes byte 105. A negative
    // offset is refused even when the sum would land inside the image.
    const qsizetype at = qsizetype(m_base) + offset;
    Q_ASSERT(offset >= 0 && at < m_image.size());
    if (offset < 0 || at < 0 || at >= m_image.size())
        return;
    m_image[at] = char(value);
}

void ImageWriter::setBit(int offset, int bit, bool on)
{
    const qsizetype at = qsizetype(m_base) + offset;
    Q_ASSERT(offset >= 0 && at < m_image.size() && bit >= 0 && bit < 8);
    if (offset < 0 || at < 0 || at >= m_image.size() || bit < 0 || bit > 7)
        return;
    const quint8 mask = quint8(1u << bit);
    const quint8 b = quint8(m_image[at]);
    m_image[at] = char(on ? (b | mask) : (b & ~mask));
}

void ImageWriter::setBits(int offset, int lowBit, int width, unsigned value)
{
    const qsizetype at = qsizetype(m_base) + offset;
    Q_ASSERT(offset >= 0 && at < m_image.size() && lowBit >= 0 && width > 0 && lowBit + width <= 8);
    if (offset < 0 || at < 0 || at >= m_image.size() || lowBit < 0 || width <= 0 || lowBit + width > 8)
        return;
    // Only the masked bits change. lowBit 2 and width 3 give mask 0x1C, and value 5 lands as 0x14.
    // The other five bits keep their values, and any value bits above the width are cut off.
    const unsigned mask = ((1u << width) - 1u) << lowBit;
    const unsigned b = quint8(m_image[at]);
    m_image[at] = char((b & ~mask) | ((value << lowBit) & mask));
}

void ImageWriter::setBytes(int offset, const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        setByte(offset + int(i), quint8(bytes[i]));
}

void ImageWriter::setText(int offset, int width, const QByteArray& text)
{
    // Text shorter than width is padded with 0 bytes and longer text is cut, so the whole field is
    // always rewritten.
    for (int i = 0; i < width; ++i)
        setByte(offset + i, i < text.size() ? quint8(text[i]) : 0);
}

quint8 ImageReader::byte(int offset) const
{
    const qsizetype at = qsizetype(m_base) + offset;
    // A read outside the image gives 0, which is why a short image decodes as if it were padded
    // with zero bytes.
    if (offset < 0 || at < 0 || at >= m_image.size())
        return 0;
    return quint8(m_image[at]);
}

QByteArray ImageReader::bytes(int offset, int count) const
{
    QByteArray out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(char(byte(offset + i)));
    return out;
}

QByteArray ImageReader::text(int offset, int width) const
{
    QByteArray out;
    for (int i = 0; i < width; ++i) {
        // Example: the bytes 'A', 0, 'B', 0 read as "AB".
        const quint8 b = byte(offset + i);
        if (b != 0)
            out.append(char(b));
    }
    return out;
}
