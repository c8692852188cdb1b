#include "core/digest.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

// RFC 1321 initial words: with them, a byte-swapped padded block and the
// feed-forward added by hand, one block of our routine is one block of MD5.
constexpr DigestWords kRfcInit{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

QByteArray swapWords(const QByteArray& block)
{
    QByteArray out(block);
    for (int i = 0; i < out.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            out[i + k] = block[i + 3 - k];
    return out;
}

QByteArray wordsLittleEndian(const DigestWords& w)
{
    QByteArray out;
    for (quint32 v : {w.A, w.B, w.C, w.D})
        for (int k = 0; k < 4; ++k)
            out.append(char((v >> (8 * k)) & 0xFF));
    return out;
}

} // namespace

TEST(Digest, OneBlockFollowsTheMd5Rounds)
{
    // MD5("abc"): the single padded block.
    QByteArray block("abc");
    block.append(char(0x80));
    block.append(QByteArray(64 - block.size(), '\0'));
    block[56] = char(24); // bit length, little-endian
    DigestWords st = kRfcInit;
    DigestBlock(st, swapWords(block).constData(), 64);
    st.A += kRfcInit.A;
    st.B += kRfcInit.B;
    st.C += kRfcInit.C;
    st.D += kRfcInit.D;
    EXPECT_EQ(wordsLittleEndian(st).toHex(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Digest, EdgeCases)
{
    const DigestWords init = DefaultDigestInit();
    EXPECT_EQ(DigestText(QByteArray(), init), init);
    // Short blocks are zero-filled and no length is added.
    EXPECT_EQ(DigestText("abc", init), DigestText(QByteArray("abc\0", 4), init));
    // 64 bytes are one block; 65 bytes are two, the second zero-filled.
    const QByteArray b64(64, 'x');
    DigestWords one = init;
    DigestBlock(one, b64.constData(), 64);
    EXPECT_EQ(DigestText(b64, init), one);
    DigestWords two = one;
    DigestBlock(two, "y", 1);
    EXPECT_EQ(DigestText(b64 + "y", init), two);
    // 700 bytes are eleven blocks.
    QByteArray image(700, '\0');
    for (int i = 0; i < 700; ++i)
        image[i] = char(i & 0xFF);
    DigestWords st = init;
    for (int b = 0; b < 11; ++b)
        DigestBlock(st, image.constData() + 64 * b, b == 10 ? 60 : 64);
    EXPECT_EQ(DigestText(image, init), st);
    // Zero bytes count like any other byte inside a block.
    EXPECT_NE(DigestText(QByteArray("a\0b", 3), init), DigestText("ab", init));
}

TEST(Digest, InitialWordsComeFromSettingsWithValidation)
{
    QSettings s;
    s.beginGroup("Device");
    s.setValue("DigestA", "0000000F");
    s.setValue("DigestB", "not hex");
    s.setValue("DigestC", "123456789"); // nine digits: too long
    s.remove("DigestD");
    s.sync();
    const DigestWords w = DigestInitFromSettings();
    const DigestWords def = DefaultDigestInit();
    EXPECT_EQ(w.A, 0xFu);
    EXPECT_EQ(w.B, def.B);
    EXPECT_EQ(w.C, def.C);
    EXPECT_EQ(w.D, def.D);
    s.remove("");
    s.sync();
    EXPECT_EQ(DigestInitFromSettings(), def);
}
