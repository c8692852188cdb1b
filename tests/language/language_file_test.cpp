// The language-file reader and the escape rules of language texts.
#include "language/language_file.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QFile>

namespace {

// Every test here decodes as windows-1252, so bytes read through the code page unless the file
// starts with a UTF-8 mark, as the decoding test shows.
LanguageIniFile ini(const QByteArray& bytes) { return LanguageIniFile::fromBytes(bytes, "windows-1252"); }

} // namespace

// Section and key names match without regard to letter case or surrounding blanks, and the first
// occurrence wins: the second treeinfo and the second [Main] Name are ignored. Plain values are
// trimmed. A value between matching quotes keeps its blanks. A half-open quote stays as written.
// Lines before any section, lines without '=', lines with an empty key and ';' lines are dropped.
// LF, CR LF and a lone CR all end a line.
TEST(LanguageIniFile, MatchesNamesLooselyAndValuesAsWritten)
{
    const LanguageIniFile f = ini(
        "; a comment\r\n"
        "orphan=before any section\r\n"
        "[Main]\r\n"
        "Name = Deutsch \r\n"
        "  [ language ]  \r\n"
        "TREEINFO=Einstellungen\r\n"
        "treeinfo=second one loses\r\n"
        "  REP_TLOCKOUT  =  Sperre : %s, Sekunde  \r\n"
        "QUOTED=\"  blanks kept  \"\r\n"
        "SINGLE='x'\r\n"
        "HALF=\"open\r\n"
        "EQUALS=a=b\r\n"
        "EMPTY=\r\n"
        "no equals sign here\r\n"
        "=no key\r\n"
        ";COMMENTED=x\r\n"
        "[Menu\r\n"
        "LOST=after a broken section line\r\n"
        "[MENU]\n"
        "LM_EDIT__=Bearbeiten\n"
        "LM_FILE__ =Datei\r"
        "[Main]\n"
        "Name=Other\n");
    // Both the blanks around "[ language ]" and the letter case of the section are ignored.
    EXPECT_EQ(f.value("main", "NAME"), QStringLiteral("Deutsch"));
    EXPECT_EQ(f.value("Language", "TREEINFO"), QStringLiteral("Einstellungen"));
    EXPECT_EQ(f.value("Language", "REP_TLOCKOUT"), QStringLiteral("Sperre : %s, Sekunde"));
    EXPECT_EQ(f.value("Language", "QUOTED"), QStringLiteral("  blanks kept  "));
    EXPECT_EQ(f.value("Language", "SINGLE"), QStringLiteral("x"));
    EXPECT_EQ(f.value("Language", "HALF"), QStringLiteral("\"open"));
    EXPECT_EQ(f.value("Language", "EQUALS"), QStringLiteral("a=b"));
    EXPECT_TRUE(f.contains("Language", "EMPTY"));
    EXPECT_EQ(f.value("Language", "EMPTY"), QString());
    EXPECT_FALSE(f.contains("Language", ";COMMENTED"));
    EXPECT_FALSE(f.contains("Language", "orphan"));
    // Keys after the broken "[Menu" line belong to no section, not even to the one before it.
    EXPECT_FALSE(f.contains("Menu", "LOST"));
    EXPECT_FALSE(f.contains("Language", "LOST"));
    // The lookup key's own trailing blank is ignored, just as the blank before '=' in the file is.
    EXPECT_EQ(f.value("Menu", "LM_EDIT__ "), QStringLiteral("Bearbeiten"));
    EXPECT_EQ(f.value("Menu", "LM_FILE__"), QStringLiteral("Datei"));
    EXPECT_EQ(f.value("Menu", "missing"), QString());
    // An unknown section reads as empty, the same as a missing key.
    EXPECT_EQ(f.value("NoSection", "Name"), QString());
}

// Without a mark, the bytes 0xFC, 0xDF and 0x80 decode through windows-1252 to ü, ß and €. With
// the UTF-8 byte order mark, the rest is decoded as UTF-8, and the mark does not stick to the
// first section name.
TEST(LanguageIniFile, DecodesTheCodePageAndUtf8WithMark)
{
    const LanguageIniFile f = ini("[Language]\nA=Gr\xFC\xDF" "e \x80" "5\n");
    EXPECT_EQ(f.value("Language", "A"), QString::fromUtf8("Grüße €5"));
    const LanguageIniFile u = ini("\xEF\xBB\xBF[Language]\nA=Gr\xC3\xBC\xC3\x9F" "e\n");
    EXPECT_EQ(u.value("language", "a"), QString::fromUtf8("Grüße"));
}

// load returns false for a missing path, a folder and a file larger than MaxFileSize. A failed
// load leaves nothing readable, and the same object can load again afterwards.
TEST(LanguageIniFile, UnreadableOrOversizedFilesReadAsEmpty)
{
    QTemporaryDir dir;
    LanguageIniFile f;
    EXPECT_FALSE(f.load(dir.filePath("missing.ini"), "windows-1252"));
    EXPECT_FALSE(f.load(dir.path(), "windows-1252")); // a folder
    EXPECT_EQ(f.value("Main", "Name"), QString());

    const QString big = dir.filePath("big.ini");
    QFile out(big);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[Main]\nName=Big\n");
    out.write(QByteArray(LanguageIniFile::MaxFileSize, 'x'));
    out.close();
    // The file holds a valid header plus MaxFileSize bytes, so it is just over the limit. It is
    // refused whole, and the header is not read either.
    EXPECT_FALSE(f.load(big, "windows-1252"));
    EXPECT_EQ(f.value("Main", "Name"), QString());

    const QString good = dir.filePath("good.ini");
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("[Main]\nName=Good\n");
    g.close();
    EXPECT_TRUE(f.load(good, "windows-1252"));
    EXPECT_EQ(f.value("Main", "Name"), QStringLiteral("Good"));
}

TEST(LanguageIniFile, RandomBytesNeverCrash)
{
    // A fixed seed makes a crashing round reproducible. Even rounds draw from the syntax
    // characters, and odd rounds draw any byte.
    QRandomGenerator rng(3470);
    // The bound sizeof - 1 leaves out the literal's terminating NUL but keeps the written \x00, so
    // zero bytes are also drawn.
    const char alphabet[] = "[]=;#/\"' \t\r\nAbc\x80\xFF\x00";
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int n = int(rng.bounded(400));
        for (int i = 0; i < n; ++i)
            bytes += round % 2 ? char(rng.bounded(256)) : alphabet[rng.bounded(int(sizeof alphabet) - 1)];
        const LanguageIniFile f = ini(bytes);
        (void)f.value("Language", "A");
        (void)UnescapeLanguageText(QString::fromLatin1(bytes));
    }
}

// '#' is dropped, so it can mark blanks to keep at either end. "/#" gives '#', "//" gives '/', and
// "/A" or "/a" gives LF then CR. Any other character after '/', and a '/' at the end, stay as they
// are. Pairs are consumed left to right: "///A" is "//" then "/A", and "/##" is "/#" then a
// dropped '#'.
TEST(UnescapeLanguageText, EscapeTable)
{
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("plain text"), QStringLiteral("plain text")},
        {QStringLiteral("#  two blanks#"), QStringLiteral("  two blanks")},
        {QStringLiteral("#Input #"), QStringLiteral("Input ")},
        {QStringLiteral("a#b"), QStringLiteral("ab")},
        {QStringLiteral("#"), QString()},
        {QStringLiteral("/#"), QStringLiteral("#")},
        {QStringLiteral("a//b"), QStringLiteral("a/b")},
        {QStringLiteral("Line1/ALine2"), QStringLiteral("Line1\n\rLine2")},
        {QStringLiteral("Line1/aLine2"), QStringLiteral("Line1\n\rLine2")},
        {QStringLiteral("///A"), QStringLiteral("/\n\r")},
        {QStringLiteral("//A"), QStringLiteral("/A")},
        {QStringLiteral("/5 and /x"), QStringLiteral("/5 and /x")},
        {QStringLiteral("end/"), QStringLiteral("end/")},
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("a/A/A"), QStringLiteral("a\n\r\n\r")},
        {QStringLiteral("/##"), QStringLiteral("#")},
        {QStringLiteral("/cr Used"), QStringLiteral("/cr Used")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnescapeLanguageText(c.in), c.out) << c.in.toStdString();
}
