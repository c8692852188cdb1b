// Recent files, the stored settings and the port settings of the shell.
#include "shell_fakes.h"

#include "core/edition.h"
#include "core/settings_file.h"
#include "shell/app_settings.h"
#include "shell/option_form.h"
#include "shell/port_settings.h"
#include "shell/radio_group.h"
#include "support/stored_settings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSerialPort>
#include <QSpinBox>

namespace {

// Opens a new handle on the edition's stored settings. Tests that seed values do so inside a
// block, so the handle is destroyed and QSettings writes its changes before the code under test
// reads them.
std::unique_ptr<QSettings> settings() { return StoredSettings(MultilingualEdition()); }

// Settings are cleared both before and after each test, so values one test stores never reach
// another. dir holds files that exist only while the test runs.
class ShellSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearShellSettings(); }
    void TearDown() override { ClearShellSettings(); }
    // Loading drops list entries whose file is gone, so the tests need real files. Each file holds
    // the line "PROJECT x", and the returned value is its full path inside dir.
    QString makeFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        WriteFile(path, "PROJECT x\n");
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

// A new list holds 4 items, newest first, so after /a to /e the oldest, /a, has fallen off. Adding
// /c again moves it to the top instead of listing it twice, and shortening the list to 2 keeps the
// two newest.
TEST(RecentFileList, MovesAListedPathToTheTopAndKeepsItsLength)
{
    RecentFileList list;
    EXPECT_EQ(list.maxItems(), 4);
    for (const char* p : {"/a", "/b", "/c", "/d", "/e"})
        list.add(QLatin1String(p));
    EXPECT_EQ(list.items(), (QStringList{"/e", "/d", "/c", "/b"}));
    list.add(QStringLiteral("/c"));
    EXPECT_EQ(list.items(), (QStringList{"/c", "/e", "/d", "/b"}));
    list.setMaxItems(2);
    EXPECT_EQ(list.items(), (QStringList{"/c", "/e"}));
    list.setMaxItems(40); // beyond what the settings can hold
    EXPECT_EQ(list.maxItems(), RecentFileList::kStoredMax);
}

// FileCount is 2 while three File entries are stored. Only File1 and File2 are read, and the
// single WorkPath value fills both the open folder and the save folder.
TEST_F(ShellSettingsTest, LoadReadsOnlyTheListLengthAndDropsMissingFiles)
{
    const QString f1 = makeFile("one.QX3470"), f2 = makeFile("two.QX3470"), f3 = makeFile("three.QX3470");
    {
        auto s = settings();
        s->setValue("FileCount", 2);
        s->setValue("File1", f1);
        s->setValue("File2", f2);
        s->setValue("File3", f3);
        s->setValue("WorkPath", dir.path());
        s->setValue("BaseHelpFile", "/help/base.html");
    }
    RecentFileList list;
    RegistryState state;
    LoadRegistrySettings(*OpenSettings(MultilingualEdition()), list, state);
    EXPECT_EQ(list.maxItems(), 2);
    EXPECT_EQ(list.items(), (QStringList{f1, f2}));
    EXPECT_EQ(state.openFolder, dir.path());
    EXPECT_EQ(state.saveFolder, dir.path());
    EXPECT_EQ(state.helpFile, "/help/base.html");

    // File1 deleted: only the second remains, on top.
    QFile::remove(f1);
    // Loading again into the same list replaces its items rather than adding to them, so the list
    // holds f2 alone.
    LoadRegistrySettings(*OpenSettings(MultilingualEdition()), list, state);
    EXPECT_EQ(list.items(), (QStringList{f2}));
}

// A text FileCount and a list-valued WorkPath are both ignored. The length stays at the default 4,
// and openFolder keeps the "/keep" it had before the load.
TEST_F(ShellSettingsTest, ValuesOfTheWrongKindCountAsMissing)
{
    {
        auto s = settings();
        s->setValue("FileCount", "many");
        s->setValue("WorkPath", QStringList{"a", "b"});
    }
    RecentFileList list;
    RegistryState state;
    state.openFolder = "/keep";
    LoadRegistrySettings(*OpenSettings(MultilingualEdition()), list, state);
    EXPECT_EQ(list.maxItems(), 4);
    EXPECT_EQ(state.openFolder, "/keep");
}

// File1 to File8 are seeded so the save has stale keys to remove. Saving the list a, b, c with b
// as the project gives b, a, c: b moves to the top once, the length stays the default 4, and no
// File key past the third survives.
TEST_F(ShellSettingsTest, SaveRoundTripPutsTheProjectOnTopOnceAndRemovesStaleValues)
{
    const QString a = makeFile("a.QX3470"), b = makeFile("b.QX3470"), c = makeFile("c.QX3470");
    {
        auto s = settings();
        for (int i = 1; i <= 8; ++i)
            s->setValue(QStringLiteral("File%1").arg(i), makeFile(QStringLiteral("old%1.QX3470").arg(i)));
    }
    RecentFileList list;
    list.setItems({a, b, c});
    RegistryState state;
    state.saveFolder = dir.path();
    {
        SettingsFile file(MultilingualEdition());
        // The values go into the SettingsFile first. commit() writes them, and on failure
        // errorString() gives the reason that the assertion prints.
        SaveRegistrySettings(file, list, state, b);
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    }
    {
        auto s = settings();
        EXPECT_EQ(s->value("FileCount").toInt(), 4);
        EXPECT_EQ(s->value("File1").toString(), b);
        EXPECT_EQ(s->value("File2").toString(), a);
        EXPECT_EQ(s->value("File3").toString(), c);
        for (int i = 4; i <= 16; ++i)
            EXPECT_FALSE(s->contains(QStringLiteral("File%1").arg(i))) << i;
        EXPECT_EQ(s->value("WorkPath").toString(), dir.path());
    }
    // An unnamed project leaves the list as it was.
    {
        SettingsFile file(MultilingualEdition());
        SaveRegistrySettings(file, list, state, QStringLiteral("Untitled"));
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    }
    // Reading back from disk after the second commit still gives b, a, c. That save therefore
    // wrote the list unchanged and added no entry for "Untitled".
    RecentFileList again;
    RegistryState st;
    LoadRegistrySettings(*OpenSettings(MultilingualEdition()), again, st);
    EXPECT_EQ(again.items(), (QStringList{b, a, c}));
}

TEST(PortSettings, ConversionsFromThePortToTheDialogItems)
{
    // Each pair is a rate and the dialog text expected for it. Listed rates give their own text;
    // others, such as 14400 or 128000, give another listed text; and 12345 gives "110".
    const std::pair<int, const char*> rates[] = {{110, "110"},     {300, "300"},     {600, "300"},
                                                 {1200, "1200"},   {9600, "9600"},   {14400, "9600"},
                                                 {56000, "38400"}, {57600, "57600"}, {115200, "115200"},
                                                 {128000, "57600"}, {12345, "110"}};
    for (const auto& [rate, text] : rates)
        EXPECT_EQ(BaudRateFromIndex(rate), QLatin1String(text)) << rate;
    QSerialPort port;
    port.setPortName("ttyUSB12");
    port.setBaudRate(115200);
    port.setStopBits(QSerialPort::TwoStop);
    port.setParity(QSerialPort::MarkParity);
    port.setFlowControl(QSerialPort::SoftwareControl);
    // With DTR off at open, the dialog's DTR item is expected to be 1. The apply test below shows
    // item 0 turning DTR on.
    SetDtrOnOpen(port, false);
    // Two stop bits, mark parity and software flow come back as stop item 2, parity item 3,
    // software item 1 and hardware item 0.
    const TOptSetComm s = PortToOptSetComm(port);
    EXPECT_EQ(s.portName, "ttyUSB12");
    EXPECT_EQ(s.baudText, "115200");
    EXPECT_EQ(s.stopBitsItem, 2);
    EXPECT_EQ(s.parityItem, 3);
    EXPECT_EQ(s.swFlowItem, 1);
    EXPECT_EQ(s.hwFlowItem, 0);
    EXPECT_EQ(s.dtrItem, 1);
    // The status line shows the whole short name of the port.
    EXPECT_EQ(PortStatusLine("CPU Port: ", port), "CPU Port: ttyUSB12, 115200, 8, M, 2   Hw: NONE  Sw: XON/XOFF");
    // Hardware flow, no parity and one stop bit read "RTS/CTS", "N" and "1". An empty prefix
    // leaves the port name at the start of the line.
    port.setFlowControl(QSerialPort::HardwareControl);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    EXPECT_EQ(PortStatusLine("", port), "ttyUSB12, 115200, 8, N, 1   Hw: RTS/CTS  Sw: NONE");
}

// What the window sets is in the dialog's controls, and the languages are
// listed from the start.
TEST_F(ShellSettingsTest, TheDialogShowsWhatTheWindowSet)
{
    FakePrompter prompter;
    // The form reads the stored settings as it is built. With them cleared, only the built-in
    // language is listed.
    TOptionForm form(MultilingualEdition(), prompter);
    // setFileListLength shows its value in the EditLetNum1 spin box, and fileListLength reads it
    // back.
    form.setFileListLength(7);
    auto* length = form.findChild<QSpinBox*>("EditLetNum1");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->value(), 7);
    EXPECT_EQ(form.fileListLength(), 7);
    EXPECT_EQ(form.languageList().size(), 1); // the built-in language
    auto* languages = form.findChild<QComboBox*>("LangComboBox");
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->count(), 1);
}

TEST_F(ShellSettingsTest, ApplyingTheDialogControlsSetsThePort)
{
    FakePrompter prompter;
    TOptionForm form(MultilingualEdition(), prompter);
    form.AddComPortName("ttyS0");
    form.AddComPortName("ttyUSB0");
    form.ShowComPortList();

    // Each row sets the controls by index and names the port values expected after
    // ApplyPortSettings. Read across the rows: data items 0 to 3 give 5 to 8 bits, hardware item 2
    // gives RTS/CTS even with software item 1, and hardware item 1 leaves the port's flow to the
    // software item.
    struct Case {
        QString baud;
        int dataBits, parity, stop, hw, sw, dtr;
        qint32 wantBaud;
        QSerialPort::DataBits wantBits;
        QSerialPort::Parity wantParity;
        QSerialPort::StopBits wantStop;
        QSerialPort::FlowControl wantFlow;
        bool wantDtr;
    };
    const Case cases[] = {
        {"115200", 3, 0, 0, 0, 0, 0, 115200, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop,
         QSerialPort::NoFlowControl, true},
        {"1200", 0, 1, 2, 2, 0, 1, 1200, QSerialPort::Data5, QSerialPort::EvenParity, QSerialPort::TwoStop,
         QSerialPort::HardwareControl, false},
        {"38400", 2, 4, 0, 1, 1, 0, 38400, QSerialPort::Data7, QSerialPort::SpaceParity, QSerialPort::OneStop,
         QSerialPort::SoftwareControl, true},
        // 1.5 stop bits cannot be set here: the port keeps its one stop bit.
        {"19200", 1, 2, 1, 2, 1, 0, 19200, QSerialPort::Data6, QSerialPort::OddParity, QSerialPort::OneStop,
         QSerialPort::HardwareControl, true},
    };
    QSerialPort port;
    // The port starts with two stop bits, so the first row shows stop item 0 setting one stop bit.
    // The 1.5 row follows a row that set one stop bit, and so it expects one.
    port.setStopBits(QSerialPort::TwoStop);
    for (const Case& c : cases) {
        form.findChild<QComboBox*>("ComboBox2")->setCurrentText(c.baud);
        form.findChild<RadioGroup*>("RadioGroup1")->setItemIndex(c.dataBits);
        form.findChild<QComboBox*>("ComboBox3")->setCurrentIndex(c.parity);
        form.findChild<RadioGroup*>("RadioGroup2")->setItemIndex(c.stop);
        form.findChild<RadioGroup*>("RadioGroup3")->setItemIndex(c.hw);
        form.findChild<RadioGroup*>("RadioGroup4")->setItemIndex(c.sw);
        form.findChild<RadioGroup*>("RadioGroup5")->setItemIndex(c.dtr);
        // With CheckBox1 cleared, CheckLineStatus is expected to be false for every row.
        form.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
        form.ApplyPortSettings(port, 0);
        EXPECT_EQ(port.baudRate(), c.wantBaud) << c.baud.toStdString();
        EXPECT_EQ(port.dataBits(), c.wantBits);
        EXPECT_EQ(port.parity(), c.wantParity);
        EXPECT_EQ(port.stopBits(), c.wantStop);
        EXPECT_EQ(port.flowControl(), c.wantFlow);
        EXPECT_EQ(DtrOnOpen(port), c.wantDtr);
        EXPECT_FALSE(CheckLineStatus(port));
        // HwFlowFromIndex reports hardware items 1 and 2 as themselves and item 0 as 0. The
        // hardware item 1 therefore stays readable from the port even though flowControl does not
        // show it.
        EXPECT_EQ(HwFlowFromIndex(port), c.hw == 1 ? 1 : (c.hw == 2 ? 2 : 0));
    }
    // Port number 1 changes nothing.
    QSerialPort other;
    form.ApplyPortSettings(other, 1);
    // A new QSerialPort reports 9600 baud, so this rate shows that the 19200 the controls still
    // hold never reached the port.
    EXPECT_EQ(other.baudRate(), 9600);
}

// With no entry selected in ComboBox7, a port that already has a name keeps it, and an unnamed
// port takes the first listed port. Selecting index 1 then renames even the named port.
TEST_F(ShellSettingsTest, NoPortSelectedKeepsThePortOrTakesTheFirstListed)
{
    FakePrompter prompter;
    TOptionForm form(MultilingualEdition(), prompter);
    form.AddComPortName("ttyX1");
    form.AddComPortName("ttyX2");
    form.ShowComPortList();
    form.findChild<QComboBox*>("ComboBox7")->setCurrentIndex(-1);
    QSerialPort named;
    named.setPortName("ttyKEEP");
    form.ApplyPortSettings(named, 0);
    EXPECT_EQ(named.portName(), "ttyKEEP");
    QSerialPort unnamed;
    form.ApplyPortSettings(unnamed, 0);
    EXPECT_EQ(unnamed.portName(), "ttyX1");
    form.findChild<QComboBox*>("ComboBox7")->setCurrentIndex(1);
    form.ApplyPortSettings(named, 0);
    EXPECT_EQ(named.portName(), "ttyX2");
}

// With nothing stored, the first LoadPortSettings writes the program folder as WorkPath, checks
// CheckBox4 and stores an empty CPUPort rather than picking a port.
TEST_F(ShellSettingsTest, FirstRunWritesTheProgramFolderAndAnEmptyPort)
{
    FakePrompter prompter;
    TOptionForm form(MultilingualEdition(), prompter);
    form.AddComPortName("ttyA");
    form.ShowComPortList();
    form.LoadPortSettings();
    auto s = settings();
    EXPECT_EQ(s->value("WorkPath").toString(), form.programFolder());
    EXPECT_TRUE(form.findChild<QCheckBox*>("CheckBox4")->isChecked());
    EXPECT_EQ(s->value("CPUPort").toString(), "");
    // The next loading takes the first port (the file is written as a whole:
    // a settings object held open reads it again at sync()).
    form.LoadPortSettings();
    // s was opened before the second load wrote the file, so it must sync() to see the new
    // CPUPort.
    s->sync();
    EXPECT_EQ(s->value("CPUPort").toString(), "ttyA");
}

// accept() first stores a 9600 rate, which gives the later values something to return to. reject()
// then undoes everything changed after the second show(), including the chosen folder, both in the
// controls and in the stored WorkPath and FileCount.
TEST_F(ShellSettingsTest, CancelPutsTheControlsAndTheFolderBack)
{
    FakePrompter prompter;
    QTemporaryDir other;
    TOptionForm form(MultilingualEdition(), prompter);
    form.show();
    auto* baud = form.findChild<QComboBox*>("ComboBox2");
    ASSERT_NE(baud, nullptr);
    baud->setCurrentText("9600");
    form.accept();
    form.show();
    const int baudBefore = baud->currentIndex();
    const QString folderBefore = form.workingFolder();
    const int lengthBefore = form.fileListLength();
    EXPECT_FALSE(folderBefore.isEmpty());
    baud->setCurrentText("115200");
    form.findChild<QSpinBox*>("EditLetNum1")->setValue(9);
    // The prompter answers the next folder question with this path. Button3Click therefore sets
    // the working folder to it and clears CheckBox4.
    prompter.folders.push_back(other.path());
    form.Button3Click();
    EXPECT_EQ(form.workingFolder(), other.path());
    EXPECT_FALSE(form.findChild<QCheckBox*>("CheckBox4")->isChecked());
    form.reject();
    EXPECT_EQ(baud->currentIndex(), baudBefore);
    EXPECT_EQ(form.workingFolder(), folderBefore);
    EXPECT_EQ(settings()->value("WorkPath").toString(), folderBefore);
    EXPECT_EQ(form.fileListLength(), lengthBefore);
    EXPECT_EQ(settings()->value("FileCount").toInt(), lengthBefore);
}

// Entry 2 names a missing file, and entry 3 a file whose Name is "Other", not "Wrong". Building
// the form keeps only entry 1 besides the built-in language, removes keys of both bad entries from
// the settings, and selects Deutsch through SettingLanguage.
TEST_F(ShellSettingsTest, LanguageEntriesAreCheckedAgainstTheirFiles)
{
    const QString good = dir.filePath("deutsch.ini");
    WriteFile(good, "[Main]\nName=Deutsch\n[Language]\n");
    const QString renamed = dir.filePath("other.ini");
    WriteFile(renamed, "[Main]\nName=Other\n");
    {
        auto s = settings();
        s->setValue("LANGUAGE_NAME_1", "Deutsch");
        s->setValue("LANGUAGE_PATH_1", good);
        s->setValue("LANGUAGE_NAME_2", "Gone");
        s->setValue("LANGUAGE_PATH_2", dir.filePath("gone.ini"));
        s->setValue("LANGUAGE_NAME_3", "Wrong");
        s->setValue("LANGUAGE_PATH_3", renamed);
        s->setValue("SettingLanguage", "Deutsch");
    }
    FakePrompter prompter;
    TOptionForm form(MultilingualEdition(), prompter);
    ASSERT_EQ(form.languageList().size(), 2);
    EXPECT_TRUE(form.languageList()[0].BuiltIn);
    EXPECT_EQ(form.languageList()[1].Name, "Deutsch");
    EXPECT_EQ(form.GetSelectedLanguage().FilePath, good);
    auto s = settings();
    EXPECT_FALSE(s->contains("LANGUAGE_NAME_2"));
    EXPECT_FALSE(s->contains("LANGUAGE_PATH_3"));

    // Adding a language takes the first free suffix.
    const QString extra = dir.filePath("extra.ini");
    WriteFile(extra, "[Main]\nName=Extra\n");
    prompter.files.push_back(extra);
    // Button4Click takes the queued file and shows the Name from its [Main] group in Edit4.
    // Button5Click then stores it under suffix 2, which the removal of entry 2 had freed.
    form.Button4Click();
    EXPECT_EQ(form.findChild<QLineEdit*>("Edit4")->text(), "Extra");
    form.Button5Click();
    EXPECT_EQ(settings()->value("LANGUAGE_NAME_2").toString(), "Extra");
    EXPECT_EQ(form.languageList().size(), 3);

    // Choosing an entry stores it at once; the built-in entry stores nothing.
    form.LangComboBoxChange(0);
    // Item 0 is the built-in language, so SettingLanguage becomes empty.
    EXPECT_EQ(settings()->value("SettingLanguage").toString(), "");
}

// Entry 3 points at a missing module and is removed from the settings. The form lists two entries,
// with the one stored as ".Q584" at index 1 and its extension held lower-cased.
TEST_F(ShellSettingsTest, DeviceEntriesOnlyMakeUpperCaseExtensionsAcceptable)
{
    const QString module = dir.filePath("module.bin");
    WriteFile(module, "x");
    {
        auto s = settings();
        s->setValue("DEVICE_NAME_1", "Dev");
        s->setValue("DEVICE_PATH_1", module);
        s->setValue("DEVICE_TYPE_1", "T1");
        s->setValue("DEVICE_EXTN_1", ".Q584");
        s->setValue("DEVICE_NAME_2", "Default ext");
        s->setValue("DEVICE_PATH_2", module);
        s->setValue("DEVICE_TYPE_2", "T2");
        s->setValue("DEVICE_NAME_3", "Missing module");
        s->setValue("DEVICE_PATH_3", dir.filePath("nothing"));
        s->setValue("DEVICE_TYPE_3", "T3");
    }
    FakePrompter prompter;
    TOptionForm form(MultilingualEdition(), prompter);
    ASSERT_EQ(form.pluginList().size(), 2);
    EXPECT_EQ(form.pluginList()[1].Extension, ".q584");
    EXPECT_FALSE(settings()->contains("DEVICE_NAME_3"));
    // Matching uses the lower-cased extension. ".q584" selects the T1 entry and stores its type as
    // SettingPlugin, while ".txt" matches nothing and returns false.
    EXPECT_TRUE(form.SelectPluginByExtension(".q584")); // upper-cased: the first entry
    EXPECT_EQ(settings()->value("SettingPlugin").toString(), "T1");
    EXPECT_EQ(form.PluginIndexOfExtension(".q584"), 1);
    EXPECT_FALSE(form.SelectPluginByExtension(".txt"));
}
