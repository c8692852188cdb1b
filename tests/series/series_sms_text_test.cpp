/*
 * Tests the SMS text helpers under windows-1251. KeepAnySmsText joins memo lines, keeps the first
 * storable characters up to a limit and cuts the lines in place to match. DropUnstorableCharacters
 * removes characters the code page cannot encode.
 */
#include "core/code_page.h"
#include "series/series_sms_text.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kCp = QByteArrayLiteral("windows-1251");

} // namespace

TEST(SeriesSmsText, FirstTwentyStorableCharactersOfTheJoinedLines)
{
    const struct {
        const char* name;
        QStringList lines;
        QString stored;
        QStringList shown;
    } cases[] = {
        {"22 characters: the first 20", {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV")},
         QStringLiteral("ABCDEFGHIJKLMNOPQRST"), {QStringLiteral("ABCDEFGHIJKLMNOPQRST")}},
        {"Cyrillic and the euro sign are taken",
         {QStringLiteral("Тревога €1")}, QStringLiteral("Тревога €1"), {QStringLiteral("Тревога €1")}},
        {"lines joined without separators; the line past the limit shortened",
         {QStringLiteral("Вход 1 открыт"), QStringLiteral("дверь подъезда")},
         QStringLiteral("Вход 1 открытдверь п"), {QStringLiteral("Вход 1 открыт"), QStringLiteral("дверь п")}},
        {"characters the code page lacks are dropped, not counted",
         {QStringLiteral("A漢BΩC\U0001F600D")}, QStringLiteral("ABCD"), {QStringLiteral("ABCD")}},
        {"an empty memo", {}, QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = c.lines;
        // The lines are changed in place to show only what is kept. In the third case the first
        // line has 13 characters, so 7 characters of the second line remain.
        const QString stored = KeepAnySmsText(lines, 20, kCp);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(lines, c.shown);
        // what is kept is stored without a single "?"
        bool ok = false;
        // Encoding reports through ok whether every character fit, and the round trip back to the
        // same string shows nothing was replaced.
        EXPECT_EQ(DecodeCodePage(EncodeCodePage(stored, kCp, &ok), kCp), stored);
        EXPECT_TRUE(ok);
    }
}

TEST(SeriesSmsText, DropUnstorableCharactersKeepsQuestionMarksTyped)
{
    // The typed question mark and the space stay, while the character the code page lacks is
    // removed.
    EXPECT_EQ(DropUnstorableCharacters(QStringLiteral("да? 漢"), kCp), QStringLiteral("да? "));
    EXPECT_EQ(DropUnstorableCharacters(QString(), kCp), QString());
}
