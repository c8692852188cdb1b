// SafeFormat against ordinary and hostile templates.
#include "core/safe_format.h"

#include <gtest/gtest.h>

// Only %s and %d, in either letter case, take the next argument. A %% becomes one %, anything else
// after a % is copied as it stands, and a placeholder with no argument left becomes empty.
TEST(SafeFormat, FillsPlaceholdersInOrderAndSurvivesHostileTemplates)
{
    struct Case {
        QString templ;
        QStringList args;
        QString expected;
    };
    const QStringList one{QStringLiteral("A")};
    const QStringList three{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // Example: with one argument, %s%s%s%n%d%% gives A, two empty strings, %n kept, an empty %d
    // and a single %.
    const Case cases[] = {
        {QStringLiteral("Time %s"), one, QStringLiteral("Time A")},
        {QStringLiteral("Input %d"), {QStringLiteral("3")}, QStringLiteral("Input 3")},
        {QStringLiteral("File %s\r\nNot found."), {QStringLiteral("/x/y.QX3470")},
         QStringLiteral("File /x/y.QX3470\r\nNot found.")},
        {QStringLiteral("%s Days %s Hours %s Minut"), three, QStringLiteral("A Days B Hours C Minut")},
        {QStringLiteral("%S and %D"), {QStringLiteral("x"), QStringLiteral("y")}, QStringLiteral("x and y")},
        // hostile: more placeholders than arguments, unknown specifiers, "%%"
        {QStringLiteral("%s%s%s%n%d%%"), one, QStringLiteral("A%n%")},
        {QStringLiteral("%s%s%s%n%d%%"), {}, QStringLiteral("%n%")},
        {QStringLiteral("%"), three, QStringLiteral("%")},
        {QStringLiteral("%999$s"), three, QStringLiteral("%999$s")},
        {QStringLiteral("%%s"), one, QStringLiteral("%s")},
        {QStringLiteral("100%"), one, QStringLiteral("100%")},
        {QStringLiteral("%x %p %5d %-s %.2s"), three, QStringLiteral("%x %p %5d %-s %.2s")},
        {QStringLiteral("no placeholder"), three, QStringLiteral("no placeholder")},
        {QString(), three, QString()},
        // an argument is never interpreted again
        {QStringLiteral("%s|%s"), {QStringLiteral("%s%d%%"), QStringLiteral("z")}, QStringLiteral("%s%d%%|z")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeFormat(c.templ, c.args), c.expected) << c.templ.toStdString();

    // a long run of placeholders with no arguments
    EXPECT_EQ(SafeFormat(QString(QStringLiteral("%s")).repeated(10000), {}), QString());
}

// Each slash is doubled, so a run of two slashes becomes four.
TEST(SafeFormat, EscapeMarkupDoublesSlashes)
{
    EXPECT_EQ(EscapeMarkup(QStringLiteral("a/b//c")), QStringLiteral("a//b////c"));
    EXPECT_EQ(EscapeMarkup(QStringLiteral("plain")), QStringLiteral("plain"));
}
