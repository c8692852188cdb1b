#pragma once
// Building blocks of the device image codecs: the digit packings (phone and
// keypad nibbles, two digits a byte, the first in the high nibble), fixed-width
// texts, and a bounds-checked writer and reader over one image section.
// Every edition's codec is made of these.

#include "core/project_info.h"

#include <QByteArray>

// Phone nibbles: '1'..'9' 1..9, '+' 10, '-' (end mark) 11, anything else 0.
quint8 PhoneDigitToNibble(char c);
// 0 '0', 1..9 the digits, 10 '+', 11 '-', 12..15 '0'. Only the low 4 bits count.
char NibbleToPhoneDigit(quint8 nibble);
// Keypad nibbles: '1'..'9' 1..9, 'A'..'D' (either case) 10..13, '*' 14, '#' 15,
// anything else 0.
quint8 DtmfDigitToNibble(char c);
// 0 '0', 1..9 the digits, 10..13 'A'..'D', 14 '*', 15 '#'. Only the low 4 bits count.
char NibbleToDtmfDigit(quint8 nibble);
inline char HighNibbleToDtmfDigit(quint8 b) { return NibbleToDtmfDigit(quint8(b >> 4)); }
inline char LowNibbleToDtmfDigit(quint8 b) { return NibbleToDtmfDigit(quint8(b & 0x0F)); }

inline constexpr char kPhoneEndMark = '-';

// A phone number in a slot of `slotBytes` bytes: its first 2 x slotBytes - 1
// characters, the end mark, packed in pairs (an odd last character in a high
// nibble with a low nibble of 0), padded with 0 bytes. The empty number gives
// B0 followed by zero bytes. The result always has exactly `slotBytes` bytes.
QByteArray PackPhoneNumber(const QByteArray& number, int slotBytes = 8);
// Reads the slot nibble by nibble, high nibble first, up to the first end mark
// or the end of the slot (a slot without end mark yields 2 x size digits).
QByteArray UnpackPhoneNumber(const QByteArray& slot);

// Characters packed in pairs with the phone or keypad nibbles; an odd count
// leaves the last low nibble 0.
QByteArray PackPhoneDigits(const QByteArray& chars);
QByteArray PackDtmfDigits(const QByteArray& chars);
// `count` characters from packed bytes (missing bytes read as 0).
QByteArray UnpackPhoneDigits(const QByteArray& bytes, int count);
QByteArray UnpackDtmfDigits(const QByteArray& bytes, int count);

// The record's packed fields.
QByteArray PackPinCode(const FixedChars<4>& pin);                 // 2 bytes
FixedChars<4> UnpackPinCode(const QByteArray& bytes);
QByteArray PackContactIdCode(const ContactIdCode& code);          // 6 bytes
ContactIdCode UnpackContactIdCode(const QByteArray& bytes);
inline QByteArray PackTestDigits(const ContactIdCode& code) { return PackContactIdCode(code); }
inline ContactIdCode UnpackTestDigits(const QByteArray& bytes) { return UnpackContactIdCode(bytes); }
QByteArray PackDtmfPair(const FixedChars<4>& chars);              // 2 bytes
FixedChars<4> UnpackDtmfPair(const QByteArray& bytes);

// Writes into one section of an image. Offsets are relative to the section
// start; a write outside the image is dropped (and asserts in debug builds).
class ImageWriter {
public:
    ImageWriter(QByteArray& image, int sectionOffset) : m_image(image), m_base(sectionOffset) {}

    void setByte(int offset, quint8 value);
    // Sets or clears one bit (0 = least significant) of a byte.
    void setBit(int offset, int bit, bool on);
    // Ors `value`, masked to `width` bits, into the byte at bit position `lowBit`.
    void setBits(int offset, int lowBit, int width, unsigned value);
    void setBytes(int offset, const QByteArray& bytes);
    // The first `width` bytes of `text`, 0 bytes up to `width`.
    void setText(int offset, int width, const QByteArray& text);

private:
    QByteArray& m_image;
    int m_base;
};

// Reads one section of an image. Bytes outside the image read as 0.
class ImageReader {
public:
    ImageReader(const QByteArray& image, int sectionOffset) : m_image(image), m_base(sectionOffset) {}

    quint8 byte(int offset) const;
    bool bit(int offset, int bit) const { return (byte(offset) >> bit) & 1; }
    unsigned bits(int offset, int lowBit, int width) const
    {
        return (unsigned(byte(offset)) >> lowBit) & ((1u << width) - 1u);
    }
    QByteArray bytes(int offset, int count) const;
    // The non-zero bytes of a `width`-byte text field, in order (a 0 byte
    // inside the field is skipped, not taken as the end).
    QByteArray text(int offset, int width) const;

private:
    const QByteArray& m_image;
    int m_base;
};
