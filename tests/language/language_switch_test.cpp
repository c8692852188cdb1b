// The language switch: reading [Language] and [Menu], the name check, the
// failure cases, and the export of the table to the settings.
#include "core/edition.h"
#include "core/text_table.h"
#include "language/language_export.h"
#include "language/language_switch.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Every test uses the multilingual edition; its organization and application name the settings
// store the switch reads and exports to.
const Edition& ed() { return MultilingualEdition(); }

// The tests open their own QSettings on the switch's store, to read what the switch exported and
// to plant stored names.
QSettings settings() { return QSettings(ed().settingsOrganization, ed().settingsApplication); }

// Each test starts from cleared settings, so that no stored name or exported value from an earlier
// test decides a name check. The settings are cleared before startUp because startUp itself
// exports the modem-dialog texts.
class LanguageSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings s(ed().settingsOrganization, ed().settingsApplication);
        s.clear();
        s.sync();
        ASSERT_TRUE(dir.isValid());
        sw.startUp();
    }

    // On failure, open only records a test failure, so the path is still returned. The QFile
    // closes and flushes when it goes out of scope at the return.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The name defaults to "Test", which matches no stored name, so a load takes the FileLoaded
    // path unless a test stores a matching one.
    static TLanguageInfo fileLanguage(const QString& path, const QString& name = QStringLiteral("Test"))
    {
        TLanguageInfo info;
        info.Name = name;
        info.FilePath = path;
        info.Suffix = QStringLiteral("T");
        return info;
    }

    QTemporaryDir dir;
    TLanguageText texts;
    TLanguageMenu menu;
    // Members are built in declaration order, so the switch is built after the tables it takes by
    // reference and is destroyed before them.
    LanguageSwitch sw{ed(), texts, menu};
};

// A file that gives every key of both tables its own marker.
QByteArray markerFile(const TLanguageText& keysOfTexts, const TLanguageMenu& keysOfMenu)
{
    // The value names its slot: key i gets "T<i>" or "M<i>", so a misplaced text shows which slot
    // it came from. Text slots without a key are skipped.
    QByteArray out = "[Main]\r\nName=Markers\r\n[Language]\r\n";
    for (int i = 0; i < keysOfTexts.size(); ++i)
        if (!keysOfTexts.key(i).isEmpty())
            out += keysOfTexts.key(i).toLatin1() + "=T" + QByteArray::number(i) + "\r\n";
    out += "[Menu]\r\n";
    for (int i = 0; i < keysOfMenu.size(); ++i) // written without the trailing blank, in lower case
        out += keysOfMenu.key(i).trimmed().toLower().toLatin1() + "=M" + QByteArray::number(i) + "\r\n";
    return out;
}

} // namespace

// startUp fills only the text table: the menu's 105 slots stay empty. It exports just the 46
// modem-dialog values, without the 1Main_LanguagName entry; for example, PLQMessSMSPhNumEmp
// carries texts[501].
TEST_F(LanguageSwitchTest, StartUpFillsTextsOnlyAndExportsModemTexts)
{
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Settings"));
    EXPECT_EQ(menu.size(), 105);
    for (int i = 0; i < menu.size(); ++i)
        EXPECT_TRUE(menu[i].isEmpty()) << i;
    QSettings s = settings();
    s.beginGroup(QStringLiteral("Language"));
    EXPECT_EQ(s.childKeys().size(), 46);
    EXPECT_FALSE(s.contains(QStringLiteral("1Main_LanguagName")));
    EXPECT_EQ(s.value(QStringLiteral("PLQMessSMSPhNumEmp")).toString(), texts[501]);
}

// Every keyed text slot gets its marker. TREEINPUT and TREEOUTPUT get one more trailing blank
// added to the file's value. Every menu slot gets its marker even though the file writes its keys
// lower case and trimmed.
TEST_F(LanguageSwitchTest, EveryKeyLandsInItsSlotAndKeylessSlotsStay)
{
    const QString path = writeFile("markers.ini", markerFile(texts, menu));
    QSignalSpy loaded(&sw, &LanguageSwitch::languageLoaded);
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(path)), LanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(sw.currentLanguage().FilePath, path);
    for (int i = 0; i < texts.size(); ++i) {
        const QString key = texts.key(i);
        if (key.isEmpty())
            continue;
        QString expected = QStringLiteral("T%1").arg(i);
        if (key == QLatin1String("TREEINPUT") || key == QLatin1String("TREEOUTPUT"))
            expected += u' ';
        EXPECT_EQ(texts[i], expected) << key.toStdString();
    }
    // Slots 197 to 200 and 501 have no key, so the file cannot reach them: the first four stay
    // empty and 501 keeps its English text.
    for (int i = 197; i <= 200; ++i)
        EXPECT_TRUE(texts[i].isEmpty());
    EXPECT_EQ(texts[501], QStringLiteral("Phone Number SMS Centre is empty.\n\rAre you sure writing Phone Number?"));
    for (int i = 0; i < menu.size(); ++i)
        EXPECT_EQ(menu[i], QStringLiteral("M%1").arg(i)) << i;

    // back to the built-in language: everything English again
    QSignalSpy again(&sw, &LanguageSwitch::languageLoaded);
    // Going back to the built-in language makes both tables equal to what SetDefaultTexts and
    // SetDefaultMenuTexts produce, with menu slots 78 to 93 empty there too.
    EXPECT_EQ(sw.LoadLanguage(BuiltInLanguageInfo()), LanguageSwitch::Outcome::BuiltIn);
    EXPECT_EQ(again.count(), 1);
    TLanguageText english;
    TLanguageMenu englishMenu;
    SetDefaultTexts(english, ed());
    SetDefaultMenuTexts(englishMenu, ed());
    EXPECT_EQ(texts, english);
    EXPECT_EQ(menu, englishMenu);
    for (int i = 78; i <= 93; ++i)
        EXPECT_TRUE(menu[i].isEmpty());
}

// A value that is blank-only, or only '#', or that unescapes to a single blank falls back to the
// built-in text, as does a missing key. An empty TREEINPUT gets the built-in "Input " plus the
// extra blank. TREESIGNAL is checked before unescaping, so "#" gives it an empty text. Quotes come
// off before '#' is handled. In [Menu], a blank-only description is empty, LIST_DESCR_PIN is
// absent and reads empty, and LIST_DESCR_INPUT, also absent, reads "Enable".
TEST_F(LanguageSwitchTest, FallBacksEscapesAndSpecialKeys)
{
    const QString path = writeFile("special.ini",
                                   "[Main]\nName=Special\n"
                                   "[Language]\n"
                                   "TREEINFO=   \n"                    // blanks only: built-in
                                   "TREETEST=#\n"                      // only '#': built-in
                                   "TREEINPUT=\n"                      // empty: built-in and a second blank
                                   "TREEOUTPUT=Ausgang\n"              // value and one blank
                                   "TREESIGNAL=#\n"                    // tested before unescaping: empty text
                                   "TREETIME=#  Zeit %s#\n"            // '#' keeps the blanks
                                   "TREEREPORT=Bericht/AZeile\n"       // two lines
                                   "TREEOTE=Tabelle /1//2\n"
                                   "TREEBLOCK=# #\n"                   // one blank after unescaping: built-in
                                   "TREEPIN=\"#  quoted#\"\n"
                                   "[Menu]\n"
                                   "LM_EDIT__ = Bearbeiten\n"
                                   "LIST_DESCR_SIGNAL=Eins/AZwei/A/ADrei\n"
                                   "LIST_DESCR_TIME=   \n"
                                   "SUB3_BLOCKING_ON=Sperre\n");
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(path)), LanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Settings"));
    EXPECT_EQ(texts.t("TREETEST"), QStringLiteral("Test field "));
    EXPECT_EQ(texts.t("TREEINPUT"), QStringLiteral("Input  "));
    EXPECT_EQ(texts.t("TREEOUTPUT"), QStringLiteral("Ausgang "));
    EXPECT_EQ(texts.t("TREESIGNAL"), QString());
    EXPECT_EQ(texts.t("TREETIME"), QStringLiteral("  Zeit %s"));
    EXPECT_EQ(texts.t("TREEREPORT"), QStringLiteral("Bericht\n\rZeile"));
    EXPECT_EQ(texts.t("TREEOTE"), QStringLiteral("Tabelle /1/2"));
    EXPECT_EQ(texts.t("TREEBLOCK"), QStringLiteral("Input Lockout "));
    EXPECT_EQ(texts.t("TREEPIN"), QStringLiteral("  quoted"));
    EXPECT_EQ(texts.t("TREEPHONE"), QStringLiteral("Phone numbers ")); // missing key: built-in

    EXPECT_EQ(menu.t("LM_EDIT__ "), QStringLiteral("Bearbeiten"));
    EXPECT_EQ(menu.t("LM_FILE__"), QStringLiteral("File")); // missing: built-in
    // Each "/A" becomes a line break, so the three escapes give one empty line between Zwei and
    // Drei.
    EXPECT_EQ(menu.t("LIST_DESCR_SIGNAL"), QStringLiteral("Eins\n\rZwei\n\r\n\rDrei"));
    EXPECT_EQ(menu.t("LIST_DESCR_TIME"), QString());
    EXPECT_EQ(menu.t("LIST_DESCR_PIN"), QString()); // missing description: empty
    EXPECT_EQ(menu.t("LIST_DESCR_INPUT"), QStringLiteral("Enable"));
    EXPECT_EQ(menu.t("SUB3_BLOCKING_ON"), QStringLiteral("Sperre"));

    // a blank-only TREESIGNAL value gives the built-in text
    const QString path2 = writeFile("signal.ini", "[Main]\nName=S\n[Language]\nTREESIGNAL=  \n");
    // The built-in text for a blank-only TREESIGNAL is "Input signal ", with its trailing blank.
    sw.LoadLanguage(fileLanguage(path2));
    EXPECT_EQ(texts.t("TREESIGNAL"), QStringLiteral("Input signal "));
}

// The name check looks at 1Main_LanguagName only at the top level of the settings, never at the
// copy the export writes under the Language group. An exact match, letter case included, makes
// LoadLanguage skip [Language] and return NameMatched. It still reads [Menu] and still emits
// languageLoaded.
TEST_F(LanguageSwitchTest, NameCheckSkipsOnlyTheLanguageSection)
{
    // the main group's value decides; the export's own group does not
    sw.LoadLanguage(BuiltInLanguageInfo()); // writes Language/1Main_LanguagName
    const QString englishName = BuiltInLanguageInfo().Name;
    const QString path = writeFile("named.ini",
                                   ("[Main]\nName=" + englishName.toLatin1() +
                                    "\n[Language]\nTREEINFO=Einstellungen\n[Menu]\nLM_FILE__=Datei\n"));
    // At this point the export has written the English name under Language, yet the file still
    // loads in full.
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(path)), LanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Einstellungen"));

    sw.LoadLanguage(BuiltInLanguageInfo());
    {
        QSettings s = settings();
        s.setValue(QStringLiteral("1Main_LanguagName"), englishName);
    }
    EXPECT_EQ(StoredLanguageName(ed()), englishName);
    QSignalSpy loaded(&sw, &LanguageSwitch::languageLoaded);
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(path)), LanguageSwitch::Outcome::NameMatched);
    EXPECT_EQ(loaded.count(), 1);
    // [Language] was skipped, so the texts keep the English of the previous built-in load, while
    // the menu reads Datei.
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Settings"));
    EXPECT_EQ(menu.t("LM_FILE__"), QStringLiteral("Datei"));

    // letter case counts
    {
        QSettings s = settings();
        s.setValue(QStringLiteral("1Main_LanguagName"), englishName.toUpper());
    }
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(path)), LanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Einstellungen"));

    // a value that is not a single string counts as empty
    {
        QSettings s = settings();
        s.setValue(QStringLiteral("1Main_LanguagName"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
    }
    // A string list stored as the name reads as an empty name.
    EXPECT_EQ(StoredLanguageName(ed()), QString());
}

// A missing file or a folder returns FileMissing and takes the record as the current language. It
// emits nothing, changes neither table and leaves the exported settings alone, as the planted
// marker shows.
TEST_F(LanguageSwitchTest, MissingFileStopsTheSwitch)
{
    const QString path = writeFile("de.ini", "[Main]\nName=De\n[Language]\nTREEINFO=Einstellungen\n[Menu]\nLM_FILE__=Datei\n");
    sw.LoadLanguage(fileLanguage(path));
    const TLanguageText textsBefore = texts;
    const TLanguageMenu menuBefore = menu;
    QSettings s = settings();
    s.beginGroup(QStringLiteral("Language"));
    s.setValue(QStringLiteral("PLTestSIM"), QStringLiteral("marker"));
    s.sync();

    QSignalSpy loaded(&sw, &LanguageSwitch::languageLoaded);
    for (const QString& missing : {dir.filePath("gone.ini"), dir.path()}) { // no file, or a folder
        EXPECT_EQ(sw.LoadLanguage(fileLanguage(missing, QStringLiteral("Gone"))),
                  LanguageSwitch::Outcome::FileMissing);
        EXPECT_EQ(sw.currentLanguage().FilePath, missing); // the record was taken
    }
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(texts, textsBefore);
    EXPECT_EQ(menu, menuBefore);
    // The switch writes through its own QSettings, so this one syncs to see those writes.
    s.sync();
    EXPECT_EQ(s.value(QStringLiteral("PLTestSIM")).toString(), QStringLiteral("marker"));

    // a file language without a path changes no text but completes the switch
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(QString())), LanguageSwitch::Outcome::NoPath);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(texts, textsBefore);
    EXPECT_EQ(menu, menuBefore);
    s.sync();
    EXPECT_EQ(s.value(QStringLiteral("PLTestSIM")).toString(), QStringLiteral("Test SIM Card"));
}

TEST_F(LanguageSwitchTest, UnreadableFileReadsAsEmpty)
{
    QByteArray big = "[Main]\nName=Big\n[Language]\nTREEINFO=Einstellungen\n[Menu]\nLM_FILE__=Datei\n";
    // The ';' padding takes the file past MaxFileSize, so it reads as empty, its [Main] Name
    // included.
    big += QByteArray(LanguageIniFile::MaxFileSize, ';');
    const QString path = writeFile("big.ini", big);

    const QString de = writeFile("de.ini", "[Main]\nName=De\n[Language]\nTREEINFO=Einstellungen\n[Menu]\nLM_FILE__=Datei\nLIST_DESCR_PIN=Pin\n");
    sw.LoadLanguage(fileLanguage(de));
    ASSERT_EQ(texts.t("TREEINFO"), QStringLiteral("Einstellungen"));

    // no stored name: empty equals empty, [Language] keeps its texts
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(path)), LanguageSwitch::Outcome::NameMatched);
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Einstellungen"));
    EXPECT_EQ(menu.t("LM_FILE__"), QStringLiteral("File"));
    EXPECT_EQ(menu.t("LIST_DESCR_PIN"), QString());

    // with a stored name every [Language] text falls back to English
    {
        QSettings s = settings();
        s.setValue(QStringLiteral("1Main_LanguagName"), QStringLiteral("De"));
    }
    // Names now differ, so [Language] is read as empty and every text falls back: TREEINPUT
    // becomes "Input " plus the extra blank.
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(path)), LanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(texts.t("TREEINFO"), QStringLiteral("Settings"));
    EXPECT_EQ(texts.t("TREEINPUT"), QStringLiteral("Input  "));
}

// The bytes E7, E8, 80, 93 and 94 decode through windows-1252 to ç, è, €, and the curly quotes.
// The '&' stays as written, and the menu key written without its trailing blank is found.
TEST_F(LanguageSwitchTest, Windows1252LanguageFile)
{
    const QString path = writeFile("fr.ini",
                                   "[Main]\r\nName=Fran\xE7" "ais\r\n[Language]\r\nTREEINFO=Param\xE8tres\r\n"
                                   "REP_TLOCKOUT=Verrouillage : %s seconde, \x80 \x93ok\x94\r\n"
                                   "[Menu]\r\nLM_EDIT_A_CUT=Cou&per\r\n");
    EXPECT_EQ(sw.LoadLanguage(fileLanguage(path, QString::fromUtf8("Français"))),
              LanguageSwitch::Outcome::FileLoaded);
    EXPECT_EQ(texts.t("TREEINFO"), QString::fromUtf8("Paramètres"));
    EXPECT_EQ(texts.t("REP_TLOCKOUT"), QString::fromUtf8("Verrouillage : %s seconde, € “ok”"));
    EXPECT_EQ(menu.t("LM_EDIT_A_CUT "), QStringLiteral("Cou&per"));
}

// The table export has 454 values, all below slot 460, with TREEOUTPUT and REP_CAPTGSMMEN left
// out. The modem-dialog export covers slots 460 to 505, which is 46 values. After a built-in load
// the Language group holds 454 + 46 + 1 name key = 501 entries. Table values carry the "2Lang_"
// prefix. Modem values do not: the text key F_PLTestSIM is exported as PLTestSIM.
TEST_F(LanguageSwitchTest, ExportValueNamesAndCounts)
{
    const QList<LanguageExportValue> table = LanguageTableExportValues(texts);
    const QList<LanguageExportValue> modem = ModemDialogExportValues(texts);
    EXPECT_EQ(table.size(), 454);
    EXPECT_EQ(modem.size(), 46);
    for (const LanguageExportValue& v : table) {
        EXPECT_LT(v.slot, 460);
        EXPECT_NE(v.name, QStringLiteral("2Lang_TREEOUTPUT"));
        EXPECT_NE(v.name, QStringLiteral("2Lang_REP_CAPTGSMMEN"));
    }
    EXPECT_EQ(modem.front().name, QStringLiteral("PLReadDataCaption"));
    EXPECT_EQ(modem.front().slot, 460);
    EXPECT_EQ(modem.back().name, QStringLiteral("PLPcessProgress"));
    EXPECT_EQ(modem.back().slot, 505);

    sw.LoadLanguage(BuiltInLanguageInfo());
    QSettings s = settings();
    s.beginGroup(QStringLiteral("Language"));
    EXPECT_EQ(s.childKeys().size(), 501);
    EXPECT_EQ(s.value(QStringLiteral("1Main_LanguagName")).toString(), QStringLiteral("English (Default)"));
    EXPECT_EQ(s.value(QStringLiteral("2Lang_TREEINFO")).toString(), QStringLiteral("Settings"));
    EXPECT_EQ(s.value(QStringLiteral("2Lang_TREEINPUT")).toString(), QStringLiteral("Input "));
    EXPECT_EQ(s.value(QStringLiteral("2Lang_MESSAGE_NOT_FIND_F")).toString(), QStringLiteral("File %s\r\nNot found."));
    EXPECT_FALSE(s.contains(QStringLiteral("2Lang_TREEOUTPUT")));
    EXPECT_FALSE(s.contains(QStringLiteral("2Lang_REP_CAPTGSMMEN")));
    EXPECT_FALSE(s.contains(QStringLiteral("2Lang_F_PLTestSIM")));
    EXPECT_EQ(s.value(QStringLiteral("PLQMessNOTIsertSIM2")).toString(), QStringLiteral("You inserted SIM Card Now?"));
    EXPECT_EQ(s.value(QStringLiteral("PLMessBlockSIM2")).toString(), QStringLiteral("Deblocked SIM Card and write again"));
    EXPECT_EQ(s.value(QStringLiteral("PLQMessSMSPhNumEmp")).toString(), texts[501]);
    s.endGroup();
    EXPECT_FALSE(s.contains(QStringLiteral("1Main_LanguagName"))); // the main group is never written

    // a file language: only the modem-dialog values change
    const QString path = writeFile("de.ini",
                                   "[Main]\nName=Deutsch\n[Language]\nTREEINFO=Einstellungen\n"
                                   "F_PLTestSIM=SIM pruefen\n");
    sw.LoadLanguage(fileLanguage(path, QStringLiteral("Deutsch")));
    // The group was ended above, so the settings are synced and the group is entered again to read
    // the switch's new writes.
    s.sync();
    s.beginGroup(QStringLiteral("Language"));
    EXPECT_EQ(s.childKeys().size(), 501);
    EXPECT_EQ(s.value(QStringLiteral("1Main_LanguagName")).toString(), QStringLiteral("English (Default)"));
    EXPECT_EQ(s.value(QStringLiteral("2Lang_TREEINFO")).toString(), QStringLiteral("Settings"));
    EXPECT_EQ(s.value(QStringLiteral("PLTestSIM")).toString(), QStringLiteral("SIM pruefen"));
    EXPECT_EQ(s.value(QStringLiteral("PLTestConnect")).toString(), QStringLiteral("Test Connecting"));
}
