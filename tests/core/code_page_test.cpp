// 8-bit code pages: every byte decodes and encodes back.
#include "core/code_page.h"

#include <gtest/gtest.h>

// Builds all 256 byte values and decodes them through each code page. Getting 256 characters back
// means each byte maps to exactly one QChar. Encoding them again must give the same bytes with ok
// set.
TEST(CodePage, Windows1252And1251RoundTripEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    for (const QByteArray& cp : {QByteArray("windows-1252"), QByteArray("windows-1251")}) {
        const QString text = DecodeCodePage(all, cp);
        ASSERT_EQ(text.size(), 256);
        bool ok = false;
        EXPECT_EQ(EncodeCodePage(text, cp, &ok), all) << cp.constData();
        EXPECT_TRUE(ok);
    }
    // Spot checks in each table's high half, where the two code pages differ.
    EXPECT_EQ(DecodeCodePage("\x80\xE4\x9F", "windows-1252"), QString::fromUtf8("\u20AC\u00E4\u0178"));
    EXPECT_EQ(DecodeCodePage("\xC0\xFF\xA8", "windows-1251"), QString::fromUtf8("\u0410\u044F\u0401"));
}

TEST(CodePage, MissingCharactersBecomeQuestionMarks)
{
    bool ok = true;
    // A character the code page lacks becomes "?" and clears ok. The next call sets ok back to
    // true, so ok reflects only the latest call.
    EXPECT_EQ(EncodeCodePage(QString::fromUtf8("a\u0416b"), "windows-1252", &ok), QByteArray("a?b"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(EncodeCodePage(QString::fromUtf8("\u20ACx"), "windows-1252", &ok), QByteArray("\x80x"));
    EXPECT_TRUE(ok);
    // unknown names fall back to Latin-1
    EXPECT_EQ(DecodeCodePage("\xE4", "no-such-code-page"), QString::fromUtf8("\u00E4"));
}

// DropUnstorableCharacters must keep exactly the characters that survive the code page. The same
// input gives different results under 1251 and 1252.
TEST(CodePage, DropUnstorableCharactersKeepsExactlyWhatEncodesWithoutLoss)
{
    const struct {
        const char* codePage;
        QString text;
        QString kept;
    } cases[] = {
        {"windows-1251", QStringLiteral("Ω€ü x"), QStringLiteral("€ x")},
        {"windows-1252", QStringLiteral("Ω€ü x"), QStringLiteral("€ü x")},
        {"windows-1251", QStringLiteral("Рег№ 8970101 äΩ€"), QStringLiteral("Рег№ 8970101 €")},
        {"windows-1252", QStringLiteral("Рег№ 8970101 äΩ€"), QStringLiteral(" 8970101 ä€")},
        // a typed "?" is a character like any other; a pair of surrogates goes whole
        {"windows-1251", QStringLiteral("да?\U0001F600\n\t"), QStringLiteral("да?\n\t")},
        {"windows-1252", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        const QString kept = DropUnstorableCharacters(c.text, c.codePage);
        EXPECT_EQ(kept, c.kept);
        bool ok = false;
        // A round trip that returns the kept text unchanged, with ok set, proves no kept character
        // was turned into "?". A literal "?" in the input is therefore kept.
        EXPECT_EQ(DecodeCodePage(EncodeCodePage(kept, c.codePage, &ok), c.codePage), kept);
        EXPECT_TRUE(ok);
    }
    // every character of the high half of both built-in tables is storable
    for (const char* cp : {"windows-1251", "windows-1252"})
        for (int b = 0x80; b < 0x100; ++b)
            EXPECT_TRUE(CodePageHas(DecodeCodePage(QByteArray(1, char(b)), cp).at(0), cp)) << cp << " " << b;
}
