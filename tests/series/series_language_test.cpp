// The series language file: escape rules, the readers with their per-key
// exceptions, the name check, broken and foreign files, and that the series
// never writes its texts to the settings.
#include "core/code_page.h"
#include "core/edition.h"
#include "core/text_table.h"
#include "series/series_language.h"
#include "series/series_texts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Built once by the static lambda and then shared, so sw and every SetUp see the same object. The
// settings pair it names is the one SetUp clears and the last test inspects.
const Edition& ed()
{
    static const Edition e = [] {
        Edition x;
        x.id = QStringLiteral("series-language-test");
        x.settingsOrganization = QStringLiteral("KELMARONT");
        x.settingsApplication = QStringLiteral("qxpro5_10");
        x.codePage = QByteArrayLiteral("windows-1251");
        UseSeriesTextTables(x, SeriesTextSet::Series72);
        return x;
    }();
    return e;
}

// Gives the bytes a language file holds when it has no byte-order mark, the form every file below
// is read in unless CodePageOfTheFile says otherwise.
QByteArray cp1251(const QString& s) { return EncodeCodePage(s, "windows-1251"); }

class SeriesLanguageTest : public ::testing::Test {
protected:
    // The store is cleared first for two reasons: a name stored under 1Main_LanguagName by an
    // earlier test would turn a later load into NameMatched, and NothingIsWrittenToTheSettings
    // needs an empty store to start from. sw already exists here, since members are built before
    // SetUp runs. builtin and builtinMenu get the defaults here and are never handed to sw.
    void SetUp() override
    {
        QSettings s(ed().settingsOrganization, ed().settingsApplication);
        s.clear();
        s.sync();
        ASSERT_TRUE(dir.isValid());
        sw.startUp();
        SetDefaultTexts(builtin, ed());
        SetDefaultMenuTexts(builtinMenu, ed());
    }

    // Opening with WriteOnly truncates, so writing a name again replaces its old content. The path
    // is returned even when the open failed, with that failure already recorded by the EXPECT.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A language file in the Windows Cyrillic code page, [Main] Name "Test".
    QString writeLanguage(const QString& language, const QString& menu = QString())
    {
        // Always writes lang.ini, so each call replaces the file of the call before. The [Menu]
        // section is written even when menu is empty, and the Name Test matches the name
        // fileLanguage puts into the info.
        return writeFile(QStringLiteral("lang.ini"),
                         cp1251(QStringLiteral("[Main]\r\nName=Test\r\n[Language]\r\n") + language +
                                QStringLiteral("\r\n[Menu]\r\n") + menu + QStringLiteral("\r\n")));
    }
    // Builds the selection LoadLanguage takes for a file. Only FilePath varies between tests; the
    // name and suffix stay fixed.
    static TLanguageInfo fileLanguage(const QString& path)
    {
        TLanguageInfo info;
        info.Name = QStringLiteral("Test");
        info.FilePath = path;
        info.Suffix = QStringLiteral("_t");
        return info;
    }

    QTemporaryDir dir;
    TLanguageText texts;
    TLanguageMenu menu;
    // Declared after texts and menu so both already exist when sw binds them; a load writes its
    // texts into those two tables.
    SeriesLanguageSwitch sw{ed(), texts, menu};
    // Kept apart from sw, so a test can compare what a load left behind against the built-in
    // state.
    TLanguageText builtin;
    TLanguageMenu builtinMenu;
};

} // namespace

// Unescaping happens only when the text holds a '#', counting the one in "/#", or holds all four
// of /A, /a, // and /#. Then each lone '#' is dropped and the pairs are replaced while reading
// left to right. For example, "#///A" has a '#', so "//" gives "/" and the following "/A" gives a
// newline and a carriage return.
TEST(SeriesLanguageEscapes, UnescapedOnlyWithHashOrAllFourSequences)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Line1/ALine2", "Line1/ALine2"},          // no '#': as written
        {"#Line1/ALine2", "Line1\n\rLine2"},
        {"a//b", "a//b"},
        {"#a//b", "a/b"},
        {"#/#", "#"},
        {"/#", "#"},                               // the '#' of "/#" counts
        {"a//b/Ac", "a//b/Ac"},                    // two of the four
        {"#a/", "a/"},                             // '/' at the end stays
        {"#/x", "/x"},                             // '/' before another character stays with it
        {"#///A", "/\n\r"},
        {"x/Ay/az//w/#", "x\n\ry\n\rz/w#"},        // all four without '#'
        {"x/Ay/az//w", "x/Ay/az//w"},              // three of the four
        {"#Вход #", "Вход "},
        {"#", ""},
        {"", ""},
    };
    // Streaming c.in names the failing input in the message.
    for (const auto& c : cases)
        EXPECT_EQ(SeriesUnescapeLanguageText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// These values set the per-key exceptions beside the plain cases. TREEINPUT and TREEOUTPUT get one
// blank appended, whether read from the file or taken built-in. A '#' alone, or a text of only
// control characters, falls back to the built-in text. Lbltzap1 and Lbltzap2 hold the same "# #"
// yet end differently, so that rule is per key. unknown_key matches no slot and is dropped without
// failing the load.
TEST_F(SeriesLanguageTest, ValuesReplaceTextsWithTheSeriesExceptions)
{
    const QString path = writeLanguage(QStringLiteral("TREEINFO=Settings\r\n"
                                                      "TREEINPUT=Вход\r\n"
                                                      "TREETEST=#\r\n"
                                                      "TREESIGNAL=#\r\n"
                                                      "TREEPIN=#/A#\r\n"
                                                      "Lbltzap1=# #\r\n"
                                                      "Lbltzap2=# #\r\n"
                                                      "Lbltoch2=#/A#\r\n"
                                                      "TREEZAP=Line1/ALine2\r\n"
                                                      "TREEPOSTAN=#Line1/ALine2\r\n"
                                                      "TREEREPORT=  padded  \r\n"
                                                      "TREEOTE=#  two blanks#\r\n"
                                                      "unknown_key=ignored\r\n"),
                                       QStringLiteral("LM_FILE__=Файл!\r\nLM_FILE_A_SAVEAS=Как\r\n"
                                                      "LIST_DESCR_SIGNAL=Line one#/ALine two\r\n"
                                                      "LM_FILE_A_NEW=#\r\n"));
    // The spy has to exist before the load to count its emission: one languageLoaded for one
    // successful load.
    QSignalSpy loaded(&sw, &SeriesLanguageSwitch::languageLoaded);
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(path)), SeriesLanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(loaded.count(), 1);

    // TREEREPORT and TREEOTE show the order: the reader strips blanks at both ends first, so
    // leading blanks survive only behind a '#' that unescaping drops afterwards.
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"TREEINFO", "Settings"},
        {"TREEINPUT", "Вход "},                    // one blank appended
        {"TREEOUTPUT", "Выход  "},                 // missing: built-in text and one more blank
        {"TREETEST", "Тест "},                     // '#' alone: built-in text
        {"TREESIGNAL", ""},                        // tested before unescaping
        {"TREEPIN", "PIN код "},                   // only control characters: built-in
        {"Lbltzap1", "Текст SMS для запроса"},
        {"Lbltzap2", " "},                         // tested without trimming
        {"Lbltoch2", "\n\r"},
        {"TREEZAP", "Line1/ALine2"},
        {"TREEPOSTAN", "Line1\n\rLine2"},
        {"TREEREPORT", "padded"},                  // the reader strips the ends
        {"TREEOTE", "  two blanks"},
        {"REP_BASET_PHON3", ""},                   // missing, built-in text empty
        {"REP_SIGNAL1", "Нормально замкнутые контакты"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts.t(c.key), QString::fromUtf8(c.text)) << c.key;

    // The menu follows the same escape rule. LIST_DESCR_SIGNAL holds a '#' and so is unescaped,
    // while LM_FILE_A_NEW with '#' alone keeps its built-in text.
    EXPECT_EQ(menu.t("LM_FILE__"), QStringLiteral("Файл!"));
    // The lookup by text still finds the slot though the key carries a trailing blank.
    EXPECT_EQ(menu.text(QStringLiteral("LM_FILE_A_SAVEAS ")), QStringLiteral("Как"));
    EXPECT_EQ(menu.t("LIST_DESCR_SIGNAL"), QStringLiteral("Line one\n\rLine two"));
    EXPECT_EQ(menu.t("LM_FILE_A_NEW"), QStringLiteral("&Новый"));
    // A key found neither in the file nor in the built-in menu reads as an empty string.
    EXPECT_EQ(menu.t("LIST_DESCR_TIME"), QString());
}

// Every keyed text slot is set to X and every menu slot to M, so a key the reader skipped would
// show up as a slot still holding its built-in text. Slots with an empty key cannot be named in a
// file and must keep their built-in text.
TEST_F(SeriesLanguageTest, AFileChangesEveryKeyedSlotAndNoFixedSlot)
{
    QString language;
    // Empty keys are left out; a line "=X" would be dropped by the reader anyway, as
    // BrokenLinesAreSkippedAndTheRestIsRead shows.
    for (const QString& key : builtin.keys())
        if (!key.isEmpty())
            language += key + QStringLiteral("=X\r\n");
    QString menuSection;
    for (const QString& key : builtinMenu.keys())
        menuSection += key + QStringLiteral("=M\r\n");
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(writeLanguage(language, menuSection))),
              SeriesLanguageSwitch::Outcome::FileLoaded);
    for (int slot = 0; slot < texts.size(); ++slot) {
        const QString key = texts.key(slot);
        if (key.isEmpty())
            EXPECT_EQ(texts[slot], builtin[slot]) << slot;
        else if (key == QLatin1String("TREEINPUT") || key == QLatin1String("TREEOUTPUT"))
            EXPECT_EQ(texts[slot], QStringLiteral("X ")) << slot;
        else
            EXPECT_EQ(texts[slot], QStringLiteral("X")) << slot;
    }
    // Expecting M in every menu slot holds only because each slot of builtinMenu has a key.
    for (int slot = 0; slot < menu.size(); ++slot)
        EXPECT_EQ(menu[slot], QStringLiteral("M")) << slot;
}

// When the stored name equals the file's [Main] Name, the [Language] section is not applied but
// [Menu] still is. An absent stored name and a missing Name line both read as empty and so match.
// The compare counts case, so a stored "test" against "Test" loads the file.
TEST_F(SeriesLanguageTest, NameCheckSkipsTheLanguageSectionButNotTheMenu)
{
    // no stored name and a file without [Main] Name: both empty, so equal
    const QString noName = writeFile(QStringLiteral("noname.ini"),
                                     cp1251(QStringLiteral("[Language]\r\nTREEINFO=Новое\r\n[Menu]\r\nLM_FILE__=Меню\r\n")));
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(noName)), SeriesLanguageSwitch::Outcome::NameMatched);
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Установки"));
    EXPECT_EQ(menu.t("LM_FILE__"), QStringLiteral("Меню"));

    // a stored name equal to [Main] Name (case counts)
    const QString path = writeLanguage(QStringLiteral("TREEINFO=Новое"), QStringLiteral("LM_FILE__=Меню2"));
    {
        // The block ends the QSettings object before the load, so the value is written out before
        // the switch looks for it.
        QSettings s(ed().settingsOrganization, ed().settingsApplication);
        s.setValue(QStringLiteral("1Main_LanguagName"), QStringLiteral("Test"));
    }
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(path)), SeriesLanguageSwitch::Outcome::NameMatched);
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Установки"));
    EXPECT_EQ(menu.t("LM_FILE__"), QStringLiteral("Меню2"));
    {
        QSettings s(ed().settingsOrganization, ed().settingsApplication);
        s.setValue(QStringLiteral("1Main_LanguagName"), QStringLiteral("test"));
    }
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(path)), SeriesLanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Новое"));
}

// After a good first load, each failing path must leave both tables and the signal count as they
// were, while currentLanguage still takes the new path. A folder named like an ini file counts as
// missing, not unreadable. The oversized file is the header plus MaxFileSize filler bytes, so it
// passes the limit by the header's length.
TEST_F(SeriesLanguageTest, MissingUnreadableAndOversizedFilesChangeNothing)
{
    const QString path = writeLanguage(QStringLiteral("TREEINFO=Первый"), QStringLiteral("LM_FILE__=Ф"));
    ASSERT_EQ(sw.LoadLanguage(fileLanguage(path)), SeriesLanguageSwitch::Outcome::FileLoaded);
    const TLanguageText before = texts;
    const TLanguageMenu menuBefore = menu;
    QSignalSpy loaded(&sw, &SeriesLanguageSwitch::languageLoaded);

    QByteArray big = cp1251(QStringLiteral("[Main]\r\nName=Big\r\n[Language]\r\nTREEINFO=Большой\r\n"));
    big.append(QByteArray(LanguageIniFile::MaxFileSize, ';'));
    const QString oversized = writeFile(QStringLiteral("big.ini"), big);
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkpath(folder));

    const struct {
        QString path;
        SeriesLanguageSwitch::Outcome outcome;
    } cases[] = {
        {dir.filePath(QStringLiteral("deleted.ini")), SeriesLanguageSwitch::Outcome::FileMissing},
        {folder, SeriesLanguageSwitch::Outcome::FileMissing},
        {oversized, SeriesLanguageSwitch::Outcome::FileUnreadable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sw.LoadLanguage(fileLanguage(c.path)), c.outcome) << c.path.toStdString();
        EXPECT_EQ(sw.currentLanguage().FilePath, c.path); // the selection is kept
        EXPECT_TRUE(texts == before);
        EXPECT_TRUE(menu == menuBefore);
    }
    EXPECT_EQ(loaded.count(), 0);

    // A selection without a path changes no text yet still emits languageLoaded once. Selecting
    // the built-in language afterwards puts both tables back as SetUp made them.
    TLanguageInfo noPath;
    EXPECT_EQ(sw.LoadLanguage(noPath), SeriesLanguageSwitch::Outcome::NoPath);
    EXPECT_TRUE(texts == before);
    EXPECT_EQ(loaded.count(), 1);

    EXPECT_EQ(sw.LoadLanguage(BuiltInLanguageInfo()), SeriesLanguageSwitch::Outcome::BuiltIn);
    EXPECT_TRUE(texts == builtin);
    EXPECT_TRUE(menu == builtinMenu);
}

// Broken lines are skipped one at a time and the rest is still read. The TREEINFO line under
// "[Language" without its bracket is not taken as part of the section. "=no key" and a key without
// '=' are dropped, the first of two TREETEST lines wins, and surrounding quotes are removed. Line
// ends of LF alone are accepted.
TEST_F(SeriesLanguageTest, BrokenLinesAreSkippedAndTheRestIsRead)
{
    const QByteArray bytes = QByteArray("[Main]\nName=Broken\n[Language\nTREEINFO=lost\n") +
                             QByteArray("\x00\x01garbage without equals\n", 25) +
                             QByteArray("[Language]\n=no key\nTREETEST=kept\nTREETEST=second\n"
                                        "TREEPIN\n[Menu]\nLM_FILE__=\"quoted\"\n");
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(writeFile(QStringLiteral("broken.ini"), bytes))),
              SeriesLanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Установки"));
    EXPECT_EQ(texts.t("TREETEST"), QStringLiteral("kept"));
    EXPECT_EQ(texts.t("TREEPIN"), QStringLiteral("PIN код "));
    EXPECT_EQ(menu.t("LM_FILE__"), QStringLiteral("quoted"));
}

TEST_F(SeriesLanguageTest, CodePageOfTheFile)
{
    const QString word = QStringLiteral("Вход");
    // a UTF-8 file is read as UTF-8 only with its byte-order mark; without it
    // the bytes are Windows Cyrillic like every series language file
    const QByteArray body = QByteArray("[Main]\nName=U\n[Language]\nTREEINFO=") + word.toUtf8() + "\n";
    // A UTF-8 byte-order mark switches the decoding. Without it the same UTF-8 bytes are taken as
    // Windows Cyrillic and come out as characters different from the word.
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(writeFile(QStringLiteral("bom.ini"), "\xEF\xBB\xBF" + body))),
              SeriesLanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(texts.t("TREEINFO"), word);
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(writeFile(QStringLiteral("utf8.ini"), body))),
              SeriesLanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(texts.t("TREEINFO"), DecodeCodePage(word.toUtf8(), "windows-1251"));
    EXPECT_NE(texts.t("TREEINFO"), word);
    // every byte has a character in the code page, the undefined 0x98 too
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(writeFile(QStringLiteral("cp.ini"),
                                                     QByteArray("[Main]\nName=C\n[Language]\nTREEINFO=\xC2\x98\xFF\n")))),
              SeriesLanguageSwitch::Outcome::FileLoaded);
    // Three bytes give three characters, so no byte is dropped or joined with a neighbour; the
    // first one is pinned to its code page value.
    EXPECT_EQ(texts.t("TREEINFO").size(), 3);
    EXPECT_EQ(texts.t("TREEINFO")[0], QChar(0x0412));
}

// SetUp left the store empty, so any key found here was written by startUp or by one of the three
// loads: built-in, from a file, or of a missing file. sync rereads the store before allKeys, and
// the failure message lists the keys found.
TEST_F(SeriesLanguageTest, NothingIsWrittenToTheSettings)
{
    const QString path = writeLanguage(QStringLiteral("TREEINFO=A"), QStringLiteral("LM_FILE__=B"));
    sw.startUp();
    sw.LoadLanguage(BuiltInLanguageInfo());
    sw.LoadLanguage(fileLanguage(path));
    sw.LoadLanguage(fileLanguage(dir.filePath(QStringLiteral("missing.ini"))));
    QSettings s(ed().settingsOrganization, ed().settingsApplication);
    s.sync();
    EXPECT_TRUE(s.allKeys().isEmpty()) << s.allKeys().join(u',').toStdString();
}
