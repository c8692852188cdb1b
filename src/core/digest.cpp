/*
 * Computes the program's digest. DigestText cuts the text into 64-byte pieces and hands each to
 * DigestBlock. DigestBlock zero-fills a short last piece, packs it into sixteen big-endian words
 * and runs 64 steps that change the four state words in place. The starting words come from one
 * DeviceSettings reading of the "Device" group, or from the built-in words where a value is absent
 * or invalid.
 */
#include "core/digest.h"

#include "core/device_settings.h"

#include <cstring>

namespace {

constexpr quint32 kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Rotation amounts, one row per round, chosen within a row by the step index modulo 4.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Here s is always between 4 and 23, so neither shift is by 32.
inline quint32 rotl(quint32 x, int s) { return (x << s) | (x >> (32 - s)); }
inline quint32 DigestFuncF(quint32 x, quint32 y, quint32 z) { return (x & y) | (~x & z); }
inline quint32 DigestFuncG(quint32 x, quint32 y, quint32 z) { return (x & z) | (y & ~z); }
inline quint32 DigestFuncH(quint32 x, quint32 y, quint32 z) { return x ^ y ^ z; }
inline quint32 DigestFuncI(quint32 x, quint32 y, quint32 z) { return y ^ (x | ~z); }

// The first byte goes to the top eight bits: bytes 01 02 03 04 give 0x01020304.
inline quint32 PackBigEndianWord(const unsigned char* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

} // namespace

void DigestBlock(DigestWords& st, const char* block, int length)
{
    unsigned char buf[64];
    std::memset(buf, 0, sizeof buf);
    // A longer length is cut to 64. A length of zero or less copies nothing, and the step runs
    // over a zero-filled block.
    if (length > 64)
        length = 64;
    if (length > 0)
        std::memcpy(buf, block, std::size_t(length));
    quint32 x[16];
    for (int k = 0; k < 16; ++k)
        x[k] = PackBigEndianWord(buf + 4 * k);

    // a, b, c, d rotate through A, B, C, D as in RFC 1321.
    quint32* w[4] = {&st.A, &st.B, &st.C, &st.D};
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        // The roles rotate one place each step. At i = 0, a, b, c and d are A, B, C and D. At i =
        // 1, a is D, b is A, c is B and d is C. So the word just written becomes b in the next
        // step.
        quint32& a = *w[(4 - i % 4) % 4];
        const quint32 b = *w[(5 - i % 4) % 4];
        const quint32 c = *w[(6 - i % 4) % 4];
        const quint32 d = *w[(7 - i % 4) % 4];
        quint32 f = 0;
        int g = 0;
        switch (round) {
        case 0: f = DigestFuncF(b, c, d); g = i; break;
        // Each round reads the message words in its own order. For example, step 17 reads x[(85 +
        // 1) % 16], which is x[6].
        case 1: f = DigestFuncG(b, c, d); g = (5 * i + 1) % 16; break;
        case 2: f = DigestFuncH(b, c, d); g = (3 * i + 5) % 16; break;
        default: f = DigestFuncI(b, c, d); g = (7 * i) % 16; break;
        }
        // Only a is stored back. Nothing from the words as they stood before the block is added
        // after the 64 steps.
        a = b + rotl(a + f + x[g] + kT[i], kShift[round][i % 4]);
    }
}

DigestWords DigestText(const QByteArray& text, const DigestWords& init)
{
    DigestWords st = init;
    // An empty text runs no block, so the result equals init.
    for (qsizetype pos = 0; pos < text.size(); pos += 64) {
        const int n = int(qMin<qsizetype>(64, text.size() - pos));
        DigestBlock(st, text.constData() + pos, n);
    }
    return st;
}

DigestWords DigestText(const QByteArray& text)
{
    return DigestText(text, DigestInitFromSettings());
}

DigestWords DefaultDigestInit()
{
    return {0x3A9C51E7u, 0xC4176B2Du, 0x5E08F3A1u, 0x92D46C3Bu};
}

DigestWords DigestInitFromSettings()
{
    const DigestWords def = DefaultDigestInit();
    const DeviceSettings device; // the four words from one reading
    return {device.word(QStringLiteral("DigestA"), def.A), device.word(QStringLiteral("DigestB"), def.B),
            device.word(QStringLiteral("DigestC"), def.C), device.word(QStringLiteral("DigestD"), def.D)};
}
