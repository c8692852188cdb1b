/*
 * Checks that the built-in Windows-1252 and Windows-1251 tables decode all 256 byte values exactly
 * as Qt's system converter does. Then checks that the multilingual edition's device text
 * round-trips Windows-1252, keeps embedded zero bytes, and writes '?' for characters it cannot
 * encode.
 */
#include "core/code_page.h"
#include "core/device_text.h"
#include "core/edition.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

TEST(DeviceText, BuiltInTablesAgreeWithTheSystemConverter)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    for (const char* cp : {"windows-1252", "windows-1251"}) {
        SCOPED_TRACE(cp);
        QStringDecoder system(cp);
        // GTEST_SKIP ends the whole test here, including any code page after this one, rather than
        // failing.
        if (!system.isValid())
            GTEST_SKIP() << "no system converter for " << cp;
        const QString expected = system.decode(all);
        const QString text = DecodeCodePage(all, cp);
        ASSERT_EQ(text.size(), 256);
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(text.at(i).unicode(), expected.at(i).unicode()) << i;
    }
}

TEST(DeviceText, MultilingualEditionUsesWindows1252)
{
    const Edition& e = MultilingualEdition();
    EXPECT_EQ(DecodeDeviceText(QByteArray("Caf\xE9 \x80", 6), e), QString::fromUtf8("Café €"));
    EXPECT_EQ(EncodeDeviceText(QString::fromUtf8("Café €"), e), QByteArray("Caf\xE9 \x80", 6));
    EXPECT_EQ(DecodeDeviceText(QByteArray("a\0b", 3), e).size(), 3);
    EXPECT_EQ(EncodeDeviceText(QString::fromUtf8("a\u0416b"), e), "a?b");
}
