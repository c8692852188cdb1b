// The 7.2x configurator's main window as its program starts it: the shared
// window with the 7.2x edition and the series hooks, driven offscreen.
#include "shell/shell_fakes.h"

#include "core/code_page.h"
#include "core/device_credential.h"
#include "core/image_codec.h"
#include "core/project_file.h"
#include "core/write_frame.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw503/series503_program.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw61x/series61_program.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/editions/fw82x/series82_program.h"
#include "series/series72_program.h"
#include "series/series_edition.h"
#include "series/series_pages.h"
#include "series/series_record.h"
#include "series/series_window.h"
#include "shell/about_form.h"
#include "shell/code_form.h"
#include "shell/device_commands.h"
#include "shell/option_form.h"
#include "shell/form_wrcpu.h"
#include "support/exchange_fixture.h"
#include "support/page_snapshot.h"
#include "support/simulated_cpu_board.h"
#include "tree/navigation_tree.h"
#include "tree/page_dispatcher.h"
#include "tree/tree_layout.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

namespace {

using Answer = ShellPrompter::Answer;

// Runs the 7.2x edition's main window offscreen and checks it from outside, with a fake prompter,
// a fake help service and a fixed port list standing in for dialogs and the system. SeriesShell
// builds the window from the edition, the command-line arguments and these services, adding the
// series page registration to the series hooks. The fixture clears the edition's settings store
// before and after each test, so language choices and recent files written by one window never
// reach the next. Project files of any edition are written through SaveProjectFile into a
// temporary folder and then opened through the window's commands or its command line. The link
// fixture adds a simulated CPU board on a pseudo-terminal and replaces the message boxes, the
// write question and the Code dialog with recorders and a polling timer.
const Edition& ed()
{
    return Series72Edition();
}

// Opens the native, user-scope store named by the edition's organization and application, which is
// where the tests look for the language and recent-file values once a window is gone.
QSettings editionSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, ed().settingsOrganization,
                     ed().settingsApplication);
}

// The fake prompter and help are declared before the window, so the window is destroyed first and
// never outlives the services it was given pointers to.
struct SeriesShell {
    FakePrompter prompter;
    FakeHelp help;
    std::unique_ptr<TApplicationForm> window;

    explicit SeriesShell(const QStringList& args = {})
    {
        ShellServices services;
        services.prompter = &prompter;
        services.help = &help;
        // Lists the ports out of order, so any ordering the window shows comes from the window
        // itself.
        services.portLister = [] { return QStringList{QStringLiteral("ttyS1"), QStringLiteral("ttyS0")}; };
        services.hooks = SeriesWindowHooks();
        // Set after the hooks are copied, replacing whatever page registration SeriesWindowHooks
        // supplies.
        services.hooks.registerPages = &RegisterSeriesPages;
        window = std::make_unique<TApplicationForm>(ed(), args, services);
        // Called before any test reaches the About, Settings or Code dialogs through the window.
        window->CreateDialogs();
    }
    Project& project() { return window->project(); }
    // Keeps only top-level actions that carry a submenu, in menubar order, and returns the object
    // names of those submenus.
    QStringList menuNames() const
    {
        QStringList names;
        for (QAction* a : window->menuBar()->actions())
            if (a->menu())
                names << a->menu()->objectName();
        return names;
    }
};

// Arming reports by CLIP (phone 3) and DATA (phone 5).
void armClipAndData(TProjectInfo& record)
{
    InputRecord& arm = record.input(kArmingRecord);
    // The bits 4 and 8 together give 12, which the tests compare as 4 | 8.
    arm.ReportKinds = 4 | 8;
    arm.Clip.Ev1Phone = 3;
    arm.DataPhones[0] = 5;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // The open result is not checked: a missing file reads as an empty array, so a size check
    // fails instead of the test stopping.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Each test starts and ends with the edition's store and the shell-wide settings empty.
class SeriesWindowTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override { clearSettings(); }
    static void clearSettings()
    {
        QSettings s = editionSettings();
        s.clear();
        s.sync();
        ClearShellSettings();
    }
    // A project file of an edition, written by the project-file writer.
    QString projectFile(const QString& name, const Edition& edition, const std::function<void(Project&)>& fill = {})
    {
        Project p(edition);
        // Starts from the edition's defaults, so fill only has to set the fields a test cares
        // about.
        p.resetProject();
        if (fill)
            fill(p);
        const QString path = dir.filePath(name);
        // EXPECT rather than ASSERT: a refused save is reported, but the path is still returned
        // and the test goes on.
        EXPECT_EQ(SaveProjectFile(p, path), ProjectFileResult::Accepted);
        return path;
    }
    // Holds every file a test writes and is removed together with the fixture.
    QTemporaryDir dir;
};

} // namespace

TEST_F(SeriesWindowTest, StartsAsTheSeriesProgramAndWritesNoTextTable)
{
    SeriesShell shell;
    TApplicationForm& w = *shell.window;
    // A new window is untitled and carries the edition's version suffix.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TARVelon PRO [Untitled]  v7.2x"));
    EXPECT_EQ(shell.menuNames(), (QStringList{"TBSubmenuItem1", "TBSubmenuItem3", "TBSubmenuItem6", "TBSubmenuItem4"}));
    EXPECT_EQ(w.audioForm(), nullptr);
    EXPECT_EQ(shell.project().Info.input(kArmingRecord).ReportKinds, 0);
    EXPECT_FALSE(shell.project().ModifiedFlag);
    // never the multilingual tree
    ASSERT_NE(w.navigationTree(), nullptr);
    EXPECT_NE(w.navigationTree()->treeModel()->nodeCount(), 78);

    // The texts checked below are put on the window only when it is activated.
    w.FormActivate();
    EXPECT_EQ(w.action("ActNew")->text(), QStringLiteral("&Новый"));
    EXPECT_EQ(w.action("ActRead")->text(), w.menuTexts().t("LM_OPTION_A_READ"));
    EXPECT_FALSE(w.action("ActRead")->text().isEmpty());
    EXPECT_EQ(w.findChild<QMenu*>("TBSubmenuItem3")->title(), QStringLiteral("Команды"));
    EXPECT_EQ(w.texts().t("MESSAGE_ERR_FILE_STRC"), QStringLiteral("Error File Structure !"));
    EXPECT_TRUE(w.statusLine().startsWith(w.texts().t("STATUSHEADER_1")));

    // the port list: the series order (no port open: present ports ascending)
    EXPECT_EQ(w.optionForm()->portListState(), 2);

    // About: the edition's labels
    TAboutForm* about = w.aboutForm();
    ASSERT_NE(about, nullptr);
    // Queued so that it runs inside the About dialog's modal loop, accepting it; without it,
    // ActAboutExecute would not return.
    QTimer::singleShot(0, about, [about] { about->accept(); });
    w.helpCommands().ActAboutExecute();
    EXPECT_EQ(about->Label2->text(), QStringLiteral("Version 7.2x.02"));
    EXPECT_EQ(about->Label3->text(), QStringLiteral("Для версий 3470 5.20-5.29, 6.20-6.29, 7.20-7.29"));

    // Destroys the window so that whatever it stores on closing is in the store before the checks.
    shell.window.reset();
    QSettings s = editionSettings();
    EXPECT_FALSE(s.childGroups().contains(QStringLiteral("Language")));
    for (const QString& key : s.allKeys())
        EXPECT_FALSE(key.startsWith(QStringLiteral("Language"))) << key.toStdString();
    // Also checks the multilingual program's store, so the series window writes no language table
    // there either.
    QSettings multilingual(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("KELMARONT"),
                           QStringLiteral("TARVELON640_347"));
    EXPECT_FALSE(multilingual.childGroups().contains(QStringLiteral("Language")));
}

TEST_F(SeriesWindowTest, LanguageFileTextsReachTheWindowAndTheSettingsDialog)
{
    // The file sets one caption and two menu texts; every other key is missing from it.
    const QString ini = QStringLiteral("[Main]\nName=Тест\n[Language]\nF4_OPT_CAPTION=Настройки программы\n"
                                       "[Menu]\nLM_FILE_A_NEW=&Создать\nLM_EDIT__=Правка\n");
    const QString path = dir.filePath("test.ini");
    // Written in the windows-1251 code page rather than UTF-8.
    WriteFile(path, EncodeCodePage(ini, "windows-1251"));
    {
        QSettings s = editionSettings();
        s.setValue("LANGUAGE_NAME_1", QStringLiteral("Тест"));
        s.setValue("LANGUAGE_PATH_1", path);
        s.setValue("SettingLanguage", QStringLiteral("Тест"));
    }
    SeriesShell shell;
    TApplicationForm& w = *shell.window;
    w.FormActivate();
    EXPECT_EQ(w.action("ActNew")->text(), QStringLiteral("&Создать"));
    // The file's Edit menu text creates no Edit menu; the series menubar has none.
    EXPECT_EQ(w.findChild<QMenu*>("TBSubmenuItem2"), nullptr);
    // texts the file does not hold keep the built-in Russian ones
    EXPECT_EQ(w.action("ActOpen")->text(), QStringLiteral("&Открыть"));

    // the Language command captions the dialog as Settings does
    TOptionForm* form = w.optionForm();
    // Queued to close the dialog from inside its modal loop, so ActLanguageExecute returns and the
    // caption can be read.
    QTimer::singleShot(0, form, [form] { form->reject(); });
    w.ActLanguageExecute();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Настройки программы"));

    // After the window is gone, the chosen language name stays but none of the file's texts are
    // copied into a Language group.
    shell.window.reset();
    QSettings s = editionSettings();
    EXPECT_FALSE(s.childGroups().contains(QStringLiteral("Language")));
    EXPECT_EQ(s.value("SettingLanguage").toString(), QStringLiteral("Тест"));
}

TEST_F(SeriesWindowTest, NewSaveOpenRoundTripAndForeignFiles)
{
    SeriesShell shell;
    TApplicationForm& w = *shell.window;
    // saved at once: the name gets the project extension, the file 987 bytes
    shell.prompter.files.push_back(dir.filePath("fresh.txt"));
    ASSERT_TRUE(w.fileCommands().ActSaveExecute());
    const QString fresh = dir.filePath("fresh.QX3470");
    EXPECT_EQ(fileBytes(fresh).size(), 987);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TARVelon PRO [fresh.QX3470]  v7.2x"));

    shell.project().Info.PerDays = 6;
    armClipAndData(shell.project().Info);
    shell.project().PrintInfo.SerialNo = "SN-72";
    shell.project().setModified(true);
    // Encoded before the save, so the reopened project can be compared byte for byte with what was
    // edited.
    const QByteArray edited = EncodeDeviceImage(shell.project().Info, ed());
    ASSERT_TRUE(w.fileCommands().ActSaveExecute());
    // Saving the edited fields makes the file five bytes longer.
    EXPECT_EQ(fileBytes(fresh).size(), 987 + 5);

    // New asks first; Cancel stops and keeps the work
    shell.project().setModified(true);
    // The prompter answers in queue order, one answer per question asked.
    shell.prompter.answers = {Answer::Cancel};
    w.fileCommands().ActNewExecute();
    EXPECT_EQ(shell.project().ProjectFileName, fresh);
    // No discards the work without saving and resets the project.
    shell.prompter.answers = {Answer::No};
    w.fileCommands().ActNewExecute();
    EXPECT_EQ(shell.project().ProjectFileName, QStringLiteral("Untitled"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TARVelon PRO [Untitled]  v7.2x"));
    EXPECT_EQ(shell.project().Info.input(kArmingRecord).ReportKinds, 0);

    // Reopening the saved file restores the device image, the arming report bits and the serial
    // number, with no message.
    shell.prompter.files.push_back(fresh);
    w.fileCommands().ActOpenExecute();
    EXPECT_EQ(EncodeDeviceImage(shell.project().Info, ed()), edited);
    EXPECT_EQ(shell.project().Info.input(kArmingRecord).ReportKinds, 4 | 8);
    EXPECT_EQ(shell.project().PrintInfo.SerialNo, QByteArray("SN-72"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TARVelon PRO [fresh.QX3470]  v7.2x"));
    EXPECT_TRUE(shell.prompter.messages.empty());

    // a multilingual project file is refused and changes nothing
    const QString multilingual = projectFile("multi.QX3470", MultilingualEdition());
    shell.prompter.files.push_back(multilingual);
    w.fileCommands().ActOpenExecute();
    ASSERT_EQ(shell.prompter.messages.size(), 1u);
    EXPECT_EQ(shell.prompter.messages[0].text, QStringLiteral("Error File Structure !"));
    EXPECT_EQ(EncodeDeviceImage(shell.project().Info, ed()), edited);
    EXPECT_EQ(shell.project().ProjectFileName, fresh);

    // a 900-byte file of a sister edition opens
    const QString sister = projectFile("sister.QX3470", Series61Edition(),
                                       [](Project& p) { p.PrintInfo.Comment = "six one"; });
    // The project is unmodified after the refused open, so New goes ahead without asking.
    w.fileCommands().ActNewExecute();
    shell.prompter.files.push_back(sister);
    w.fileCommands().ActOpenExecute();
    // Still one message, the earlier one, so opening the sister file raised none.
    EXPECT_EQ(shell.prompter.messages.size(), 1u);
    EXPECT_EQ(shell.project().ProjectFileName, sister);
    EXPECT_EQ(shell.project().PrintInfo.Comment, QByteArray("six one"));
}

TEST_F(SeriesWindowTest, CommandLineProjectKeepsItsArmingReportsThroughSave)
{
    // The project file is written before any window exists and is passed as the window's only
    // argument.
    const QString path = projectFile("armed.QX3470", ed(), [](Project& p) { armClipAndData(p.Info); });
    {
        // Scoped, so the window is destroyed, and records its recent file, before the store is
        // read.
        SeriesShell shell({path});
        // A project opened from the command line gives a title without the version suffix.
        EXPECT_EQ(shell.window->windowTitle(), QStringLiteral("TARVelon PRO [armed.QX3470]"));
        EXPECT_EQ(shell.project().Info.input(kArmingRecord).ReportKinds, 4 | 8);
        shell.project().setModified(true);
        ASSERT_TRUE(shell.window->fileCommands().ActSaveExecute());
    }
    // the project went into the recent files before the window reset it
    EXPECT_EQ(editionSettings().value("File1").toString(), path);
    Project reread(ed());
    ASSERT_EQ(LoadProjectFile(reread, path), ProjectFileResult::Accepted);
    EXPECT_EQ(reread.Info.input(kArmingRecord).ReportKinds, 4 | 8);

    // another extension: the message, and the new project stays
    const QString text = dir.filePath("notes.txt");
    WriteFile(text, "hello");
    // A second window with a .txt argument: its one message is the wrong-format text, and it keeps
    // the untitled project.
    SeriesShell refused({text});
    ASSERT_EQ(refused.prompter.messages.size(), 1u);
    EXPECT_EQ(refused.prompter.messages[0].text, refused.window->texts().t("MESSAGE_FALSE_FORMAT_F"));
    EXPECT_EQ(refused.window->windowTitle(), QStringLiteral("TARVelon PRO [Untitled]  v7.2x"));
}

TEST_F(SeriesWindowTest, ArmingThroughInputOneGreysItsNodesUntilNew)
{
    // a tree with input 1's nodes: the window of an edition that registered one
    static const Edition treeEdition = [] {
        Edition e = Series72Edition();
        e.id = QStringLiteral("7.2x with a test tree");
        return e;
    }();
    // Static, because the registration keeps only its address.
    static const TreeLayout treeLayout = MultilingualTreeLayout();
    RegisterTreeLayout(treeEdition.id, &treeLayout);
    const QString path = projectFile("panel.QX3470", treeEdition, [](Project& p) {
        p.Info.WorkMode = 1;                          // with a control panel
        p.Info.input(kArmingRecord).SignalType = 0;   // armed through input 1
    });
    FakePrompter prompter;
    ShellServices services;
    services.prompter = &prompter;
    services.hooks = SeriesWindowHooks();
    // Built without CreateDialogs or a help service; the test only needs the tree and the file
    // commands.
    TApplicationForm w(treeEdition, {}, services);
    NavigationTreeModel& model = *w.navigationTree()->treeModel();
    // findNode returns a negative index when no such node exists, which the asserts below catch.
    const int inputNode = model.findNode(NodeKind::Input, 1);
    const int timeNode = model.findNode(NodeKind::InputTime, 1);
    ASSERT_GE(inputNode, 0);
    ASSERT_GE(timeNode, 0);
    EXPECT_FALSE(model.isDisabled(inputNode));

    prompter.files.push_back(path);
    // The project opened here has WorkMode 1 and SignalType 0 on the arming record, and with it
    // both input-1 nodes become disabled.
    w.fileCommands().ActOpenExecute();
    ASSERT_EQ(w.project().Info.WorkMode, 1);
    EXPECT_TRUE(model.isDisabled(inputNode));
    EXPECT_TRUE(model.isDisabled(timeNode));

    // New resets the project, and both nodes are enabled again.
    w.fileCommands().ActNewExecute();
    EXPECT_FALSE(model.isDisabled(inputNode));
    EXPECT_FALSE(model.isDisabled(timeNode));
}

TEST_F(SeriesWindowTest, CloseQueryAndHelpFiles)
{
    SeriesShell shell;
    TApplicationForm& w = *shell.window;
    shell.project().setModified(true);
    shell.prompter.answers = {Answer::Cancel};
    // Cancel on the save question keeps the window open, so close() returns false.
    EXPECT_FALSE(w.close());
    ASSERT_EQ(shell.prompter.asked.size(), 1u);
    EXPECT_EQ(shell.prompter.asked[0].title, QStringLiteral("Подтверждение"));
    EXPECT_EQ(shell.prompter.asked[0].text, QStringLiteral("Сохранить файл : Untitled ?"));
    EXPECT_EQ(shell.prompter.asked[0].buttons, ShellPrompter::Buttons::YesNoCancel);

    // help: the edition's files in the program folder, through the desktop
    const QString folder = QCoreApplication::applicationDirPath();
    const QString contents = QDir(folder).filePath("pom720_01.chm");
    // The help file is absent, so the message must show its path in native separators and the help
    // service is never called.
    ASSERT_FALSE(QFileInfo::exists(contents));
    w.helpCommands().ActContentsExecute();
    EXPECT_TRUE(shell.help.calls.empty());
    ASSERT_EQ(shell.prompter.messages.size(), 1u);
    EXPECT_TRUE(shell.prompter.messages[0].text.contains(QDir::toNativeSeparators(contents)));

    const QString news = QDir(folder).filePath("his720_01.chm");
    // Written only for the length of the call and removed at once, so the program folder is left
    // as it was.
    WriteFile(news, "news");
    w.helpCommands().TBItem3Click();
    QFile::remove(news);
    ASSERT_EQ(shell.help.calls.size(), 1u);
    EXPECT_EQ(shell.help.calls[0].file, news);
    EXPECT_NE(w.findChild<QAction*>("TBItem3"), nullptr);
    // Clears the flag so that destroying the window at the end finds no unsaved work to ask about.
    shell.project().setModified(false);
}

namespace {

// The window's Read, Write and Code against the series device on a
// pseudo-terminal.
class SeriesWindowLinkTest : public SeriesWindowTest {
protected:
    void SetUp() override
    {
        SeriesWindowTest::SetUp();
        // Puts the board into the series exchange, keyed by the edition's dump tag.
        board.setSeriesMode(ed().exchange.dumpTag);
        board.setTagReply("DUMP005 7.25.02-3470");
        // The block built by block() is 5 + 16 + 888 + sentence length + 5 bytes; this length is
        // that block without its five leading plus signs.
        board.setDataBlockLength(16 + 888 + kWriteSentenceLength + 5);
        ASSERT_TRUE(board.start());
        // Built after the board has started, so the port path given to the window below already
        // exists.
        shell = std::make_unique<SeriesShell>();
        w().cpuPort().setPortName(board.portPath());
        DeviceCommands& commands = *w().deviceCommands();
        commands.FormWRCPU().engine().setClock(clock);
        TCodeForm* codeForm = &commands.CodeForm();
        // Records the icon and text of each message box instead of showing it.
        commands.setMessagePresenter(
            [this](QWidget*, ExchangeIcon icon, const QString&, const QString& text) { boxes.push_back({int(icon), text}); });
        // Records each write question and answers with confirm, which a test may change between
        // writes.
        commands.setWriteConfirmation([this](QWidget*, const QString&, const QString& text) {
            questions << text;
            return confirm;
        });
        // Parented to the Code form, so it stops when the form is destroyed with the window.
        auto* poll = new QTimer(codeForm);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, codeForm, [this, codeForm] {
            TCodeForm& f = *codeForm;
            // Acts only while the Code form is the active modal dialog; at other times the timer
            // fires and does nothing.
            if (!f.isVisible() || QApplication::activeModalWidget() != &f)
                return;
            // Types the current code and a fixed second value, then presses the first button to
            // close the dialog.
            f.Edit1->setText(code);
            f.Edit2->setText("4711");
            f.Button1->click();
        });
        poll->start();
    }
    void TearDown() override
    {
        // The window goes first, releasing its port before the board and its pseudo-terminal stop.
        shell.reset();
        board.stop();
        // The default QSettings store holds the Device group, which one test writes; it is removed
        // here so later tests send the built-in sentence.
        QSettings().remove(QStringLiteral("Device"));
        SeriesWindowTest::TearDown();
    }
    TApplicationForm& w() { return *shell->window; }
    // Builds the expected block for a work code: five plus signs, the code digest, the framed
    // device image, the stored or built-in sentence, and five at signs.
    QByteArray block(const QByteArray& workCode, const TProjectInfo& record) const
    {
        const DeviceCredential c = DeviceCredentialFromSettings();
        return "+++++" + CodeDigestText(workCode, c) + WriteFrame(EncodeDeviceImage(record, ed()), ed()) + c.sentence
               + "@@@@@";
    }

    SimulatedCpuBoard board;
    BoardClock clock{board}; // waits for the board on a busy machine
    std::unique_ptr<SeriesShell> shell;
    ShownBoxes boxes;
    QStringList questions;
    // The answer given to the write question.
    bool confirm = true;
    // What the poll types into the Code dialog.
    QString code = "8062";
};

} // namespace

TEST_F(SeriesWindowLinkTest, WriteSendsTheFrameAfterTheQuestionAndTheCodeLastTyped)
{
    w().project().Info.PerDays = 4;
    w().project().Info.input(kArmingRecord).ReportKinds = 4;
    w().action("ActWrite")->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Записать данные в устройство?"));
    const QByteArray sent = board.lastDataBlock();
    // The first write carries the code "8062" set in the fixture.
    EXPECT_EQ(sent, block("8062", w().project().Info));
    ASSERT_EQ(sent.size(), 5 + 16 + 888 + kWriteSentenceLength + 5);
    // Compares twenty bytes at offset 513 (5 + 16 + 492) of the sent block with fixed bytes that
    // begin with the typed code.
    EXPECT_EQ(sent.mid(5 + 16 + 492, 20), QByteArray("8062\0" "5717\0\0\0\0\0\0?????", 20));
    // The frame's last three bytes, at offset 5 + 16 + 885 = 906, are the closing marks.
    EXPECT_EQ(sent.mid(5 + 16 + 885, 3), QByteArray(">>>"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().second, QStringLiteral("Запись - завершено"));
    EXPECT_FALSE(w().project().ModifiedFlag);

    // the code typed in the Code dialog goes with the next write
    code = "1234";
    // The poll types "1234" into the Code dialog; the board counts one accepted code change.
    w().action("ActCode")->trigger();
    EXPECT_EQ(board.codeChangesAccepted(), 1);
    w().action("ActWrite")->trigger();
    EXPECT_EQ(board.lastDataBlock(), block("1234", w().project().Info));

    // a refused question sends nothing
    confirm = false;
    board.clearLog();
    w().action("ActWrite")->trigger();
    // Three questions in all: the two earlier writes and this one, which was refused and put
    // nothing on the line.
    EXPECT_EQ(questions.size(), 3);
    EXPECT_TRUE(board.receivedText().isEmpty());

    // a stored sentence the reads could not find again is not sent; one message
    confirm = true;
    // The right length but different content; stored, it must be replaced by the built-in
    // sentence.
    QByteArray odd(kWriteSentenceLength, 'x');
    odd[0] = ' ';
    QSettings().setValue(QStringLiteral("Device/WriteSentence"), odd);
    boxes.clear();
    w().action("ActWrite")->trigger();
    // Two writes but only one message about the setting: each write sends the built-in sentence,
    // while the warning is shown once.
    w().action("ActWrite")->trigger();
    EXPECT_TRUE(board.lastDataBlock().contains(DefaultWriteSentence()));
    EXPECT_FALSE(board.lastDataBlock().contains(odd));
    int refusals = 0;
    for (const ShownBox& b : boxes)
        if (b.second.contains(QStringLiteral("WriteSentence"))) {
            ++refusals;
            EXPECT_EQ(b.second, QStringLiteral("Значение настройки Device/WriteSentence не подходит для этого "
                                               "устройства; передается встроенная фраза."));
        }
    EXPECT_EQ(refusals, 1);
}

// A read takes the record and the whole firmware version the device gives
// behind its tag; an answer with another tag leaves the record and shows its
// characters 9 to 20, on the firmware page the user has open.
TEST_F(SeriesWindowLinkTest, ReadTakesTheDeviceRecordAndAWrongTagOnlyItsVersion)
{
    Project device(ed());
    device.resetProject();
    device.Info.PerDays = 9;
    armClipAndData(device.Info);
    // The board holds the framed image of a project with PerDays 9 and both arming reports,
    // followed by the built-in sentence.
    const QByteArray stored = WriteFrame(EncodeDeviceImage(device.Info, ed()), ed()) + DefaultWriteSentence();
    board.setStoredText(stored);

    NavigationTree* tree = w().navigationTree();
    NavigationTreeModel* model = tree->treeModel();
    int firmwareNode = -1;
    // Keeps the last firmware node found, so the page that shows the version is the one open
    // during the reads.
    for (int i = 0; i < model->nodeCount(); ++i)
        if (model->node(i).kind == NodeKind::PrintFirmware)
            firmwareNode = i;
    ASSERT_GE(firmwareNode, 0);
    tree->selectNode(firmwareNode);
    // Lets the selection show the page before the reads update it.
    QApplication::processEvents();
    const auto shownVersion = [&] {
        PageDispatcher* pages = tree->dispatcher();
        QWidget* page = pages->page(pages->currentPageName());
        auto* edit = page ? page->findChild<QLineEdit*>("EditLetCh2") : nullptr;
        return edit ? edit->text() : QStringLiteral("<no firmware page>");
    };

    w().project().PrintInfo.FirmwareVersion = "old";
    const TProjectInfo before = w().project().Info;
    // A tag other than the series one: from "DUMP006 8.21.00-3470 CPU" only characters 9 to 20,
    // "8.21.00-3470", are taken, the record stays as it was, and the read ends with an error box.
    board.setTagReply("DUMP006 8.21.00-3470 CPU");
    w().action("ActRead")->trigger();
    EXPECT_EQ(w().project().Info, before);
    EXPECT_EQ(w().project().PrintInfo.FirmwareVersion, QByteArray("8.21.00-3470"));
    EXPECT_EQ(shownVersion(), QStringLiteral("8.21.003470")); // the edit shows digits and dots
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().second, QStringLiteral("Чтение - ошибка "));

    // The series tag: the record is read, and the version is the rest of the reply behind
    // "DUMP005", leading space included, " 7.25 build 17".
    board.setTagReply("DUMP005 7.25 build 17");
    w().action("ActRead")->trigger();
    EXPECT_EQ(w().project().Info.PerDays, 9);
    EXPECT_EQ(w().project().Info.input(kArmingRecord).ReportKinds, 4 | 8);
    EXPECT_EQ(w().project().PrintInfo.FirmwareVersion, QByteArray(" 7.25 build 17"));
    EXPECT_EQ(shownVersion(), QStringLiteral("7.2517"));
    // A read leaves the project unmodified and the CPU port closed.
    EXPECT_FALSE(w().project().ModifiedFlag);
    EXPECT_FALSE(w().deviceCommands()->CommPortCPU().isOpen());
}

// The 7.2x window carries the series tree and the series pages: selecting an
// input node shows the series page with Russian captions, never a
// multilingual page, and a page not built yet is the neutral one.
TEST_F(SeriesWindowTest, WindowShowsTheSeriesTreeAndItsPages)
{
    SeriesShell shell;
    NavigationTree* tree = shell.window->navigationTree();
    ASSERT_NE(tree, nullptr);
    NavigationTreeModel* model = tree->treeModel();
    // The series tree has 93 nodes, which also tells it apart from the multilingual one.
    ASSERT_EQ(model->nodeCount(), 93);
    const auto find = [&](NodeKind kind, int index1) {
        for (int i = 0; i < model->nodeCount(); ++i)
            if (model->node(i).kind == kind && model->node(i).index1 == index1)
                return i;
        return -1;
    };
    const int report = find(NodeKind::InputReport, 1);
    ASSERT_GE(report, 0);
    tree->selectNode(report);
    QApplication::processEvents();
    PageDispatcher* pages = tree->dispatcher();
    ASSERT_NE(pages, nullptr);
    // Page names are compared without regard to case.
    EXPECT_EQ(pages->currentPageName().compare(QStringLiteral("InReport"), Qt::CaseInsensitive), 0);
    QWidget* page = pages->page(pages->currentPageName());
    ASSERT_NE(page, nullptr);
    // A page not built yet carries the placeholder property; this one must be the real series
    // page.
    EXPECT_FALSE(page->property("placeholder").toBool());
    // Counts a control only if it is visible on the page and its text has a Cyrillic letter.
    bool cyrillic = false;
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(page) && b->text().contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))))
            cyrillic = true;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->isVisibleTo(page) && l->text().contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))))
            cyrillic = true;
    EXPECT_TRUE(cyrillic);
}

TEST_F(SeriesWindowTest, HeightFollowsTheWidthAgainstTheScreen)
{
    SeriesShell shell;
    TApplicationForm& w = *shell.window;
    w.show();
    QApplication::processEvents();
    ASSERT_NE(w.screen(), nullptr);
    const QSize screen = w.screen()->geometry().size();
    // Leaves room for the width of 700, which lies more than ten pixels below the screen width.
    ASSERT_GT(screen.width(), 700); // room for a width below the screen's that is not near it
    EXPECT_EQ(w.minimumSize(), QSize(660, 480));

    const auto resizeTo = [&](int width) {
        w.resize(width, 300);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    // Within nine pixels of the screen width either way, the height becomes the screen height; ten
    // or more away, it is 480. With a 1920-pixel screen, widths 1911 and 1929 give the screen
    // height, while 1910 and 1930 give 480.
    const struct {
        int width;
        int expectedWidth;
        int height;
    } cases[] = {
        {screen.width(), screen.width(), screen.height()},
        {screen.width() - 9, screen.width() - 9, screen.height()},
        {screen.width() + 9, screen.width() + 9, screen.height()},
        {screen.width() - 10, screen.width() - 10, 480},
        {screen.width() + 10, screen.width() + 10, 480},
        {700, 700, 480},
        {500, 660, 480}, // never narrower than the minimum
    };
    for (const auto& c : cases) {
        resizeTo(c.width);
        EXPECT_EQ(w.width(), c.expectedWidth) << c.width;
        EXPECT_EQ(w.height(), c.height) << c.width;
        // FormCanResize gives the same height for a width that the resize gave.
        EXPECT_EQ(w.FormCanResize(c.expectedWidth), c.height) << c.width;
    }

    // Back from screen height to the normal one, and a toolbar hidden or
    // shown keeps the window's height.
    resizeTo(screen.width());
    ASSERT_EQ(w.height(), screen.height());
    resizeTo(720);
    EXPECT_EQ(w.height(), 480);
    QAction* panel = w.action("ActPanelEdit");
    ASSERT_NE(panel, nullptr);
    // Hides the toolbar and then shows it again; neither step changes the window's size.
    for (int i = 0; i < 2; ++i) {
        panel->trigger();
        QApplication::processEvents();
        EXPECT_EQ(w.height(), 480) << panel->isChecked();
        EXPECT_EQ(w.width(), 720);
    }
}

TEST_F(SeriesWindowTest, CommentTypedInTheTreeIsPrintedThroughThePreview)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The printed PDF is read back through the pdftotext program, so the test stops without it.
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is needed to read the printed sheet";
    SeriesShell shell;
    TApplicationForm& w = *shell.window;
    w.FormActivate();
    NavigationTree* tree = w.navigationTree();
    const int commentNode = tree->treeModel()->findNode(NodeKind::PrintComment);
    ASSERT_GE(commentNode, 0);
    tree->selectNode(commentNode);
    ASSERT_EQ(tree->dispatcher()->currentPageName(), "PrintInfoComment");
    auto* memo = tree->dispatcher()->page("PrintInfoComment")->findChild<QPlainTextEdit*>("Memo4");
    ASSERT_NE(memo, nullptr);
    ASSERT_FALSE(shell.project().ModifiedFlag);

    // 250 characters and 100 more on a second line: 300 are kept in all
    const QString first = QStringLiteral("Склад ") + QString(244, QLatin1Char('a'));
    memo->setPlainText(first + QStringLiteral("\n") + QString(100, QLatin1Char('b')));
    // Of the 100 characters on the second line only 50 are kept, making 300 without the line
    // break.
    EXPECT_EQ(memo->toPlainText(), first + QStringLiteral("\n") + QString(50, QLatin1Char('b')));
    // Each line is stored in the edition's code page and ends with a carriage return, the last one
    // included.
    EXPECT_EQ(DecodeCodePage(shell.project().PrintInfo.Comment, ed().codePage),
              first + QChar(13) + QString(50, QLatin1Char('b')) + QChar(13));
    EXPECT_TRUE(shell.project().ModifiedFlag) << "the comment is saved with the project";
    memo->setPlainText(QStringLiteral("Склад у ворот\nвторой этаж"));
    EXPECT_EQ(DecodeCodePage(shell.project().PrintInfo.Comment, ed().codePage),
              QStringLiteral("Склад у ворот\rвторой этаж\r"));

    // Print Preview, printed from the preview to a PDF file
    const QString pdf = dir.filePath("sheet.pdf");
    bool printed = false;
    // Queued to run inside the preview's modal loop: it sends the printer's output to a PDF file,
    // prints from the preview widget and closes the dialog.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(top);
            if (!preview || !preview->isVisible())
                continue;
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(pdf);
            if (auto* view = preview->findChild<QPrintPreviewWidget*>()) {
                view->print();
                printed = true;
            }
            preview->accept();
        }
    });
    w.action("ActPrntPrev")->trigger();
    ASSERT_TRUE(printed) << "no preview window came up";
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    // Waits up to 30 seconds for pdftotext to finish.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& expected : {QStringLiteral("Склад у ворот"), QStringLiteral("второй этаж"),
                                   QStringLiteral("TARVelon 3470"), QStringLiteral("Версия устройства :"),
                                   QStringLiteral("2/2")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Power supply"))) << text.toStdString();
}

TEST_F(SeriesWindowTest, PinAndCrowTypedInTheTreeAreSavedAndOpenedAgain)
{
    SeriesShell shell;
    TApplicationForm& w = *shell.window;
    w.FormActivate();
    Project& p = shell.project();
    // Phones 3 and 6 are filled first, so the CROW page has numbers in its phone lists.
    p.Info.Phones[3].Empty = 0;
    p.Info.Phones[3].Number = "89001112233";
    p.Info.Phones[6].Empty = 0;
    p.Info.Phones[6].Number = "89004445566";
    NavigationTree* tree = w.navigationTree();
    // Selects the node of a kind and returns the named page that the selection shows.
    auto page = [&](NodeKind kind, const char* name) {
        const int node = tree->treeModel()->findNode(kind);
        EXPECT_GE(node, 0) << name;
        tree->selectNode(node);
        EXPECT_EQ(tree->dispatcher()->currentPageName(), QString::fromLatin1(name));
        return tree->dispatcher()->page(QString::fromLatin1(name));
    };

    // the PIN: the page selects it, what is typed replaces it
    auto* pin = page(NodeKind::Pin, "Pin")->findChild<QLineEdit*>("EditPin");
    ASSERT_NE(pin, nullptr);
    // The whole PIN is selected when the page is shown, so the keys typed below replace it rather
    // than add to it.
    EXPECT_EQ(pin->selectedText(), pin->text());
    QTest::keyClicks(pin, "4711");
    EXPECT_EQ(pin->text(), "4711");
    EXPECT_TRUE(p.ModifiedFlag);

    // CROW: phone 1 the second entry, phone 2 the first, object "12AB"
    QWidget* crow = page(NodeKind::Crow, "CROW Adapter");
    crow->findChild<QComboBox*>("CrowPhonCB")->setCurrentIndex(1);
    crow->findChild<QComboBox*>("CrowPhonCB2")->setCurrentIndex(1);
    crow->findChild<QRadioButton*>("CRRadioButtonOR")->click();
    for (auto [name, typed] : {std::pair{"CRObj1", "1"}, {"CRObj2", "2"}, {"CRObj3", "a"}, {"CRObj4", "b"}})
        QTest::keyClicks(crow->findChild<QLineEdit*>(name), typed);
    EXPECT_EQ(p.Info.CrowObject.bytes(), "12AB");

    shell.prompter.files.push_back(dir.filePath("crow.QX3470"));
    ASSERT_TRUE(w.fileCommands().ActSaveExecute());
    EXPECT_FALSE(p.ModifiedFlag);
    w.fileCommands().ActNewExecute();
    // New has reset the PIN, so the values checked after the open come from the file.
    ASSERT_NE(p.Info.SimPin.bytes(), "4711");
    shell.prompter.files.push_back(dir.filePath("crow.QX3470"));
    w.fileCommands().ActOpenExecute();
    EXPECT_EQ(p.Info.SimPin.bytes(), "4711");
    EXPECT_EQ(p.Info.CrowPhones[0], 7);
    EXPECT_EQ(p.Info.CrowPhones[1], 4);
    EXPECT_TRUE(p.Info.CrowPhone2On);
    EXPECT_EQ(p.Info.CrowMode, 1);
    EXPECT_EQ(p.Info.CrowObject.bytes(), "12AB");
    // the pages show what was opened
    EXPECT_EQ(page(NodeKind::Pin, "Pin")->findChild<QLineEdit*>("EditPin")->text(), "4711");
    crow = page(NodeKind::Crow, "CROW Adapter");
    // The second phone list shows the number of the phone stored for it.
    EXPECT_EQ(crow->findChild<QComboBox*>("CrowPhonCB2")->currentText(), "89001112233");
    EXPECT_TRUE(crow->findChild<QRadioButton*>("CRRadioButtonOR")->isChecked());
}

TEST_F(SeriesWindowTest, APageFirstShownAfterTheLanguageIsLoadedIsAsIfBuiltBeforeIt)
{
    // Every series program with a language file that marks every text with
    // its key, loaded when the window is first activated.
    struct Program {
        const char* name;
        const Edition& (*edition)();
        WindowHooks (*hooks)();
    };
    const Program programs[] = {{"7.2x", &Series72Edition, &Series72WindowHooks},
                                {"6.1x", &Series61Edition, &Series61WindowHooks},
                                {"5.03", &Series503Edition, &Series503WindowHooks},
                                {"8.2x", &Series82Edition, &Series82WindowHooks}};
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        const Edition& edition = program.edition();
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, edition.settingsOrganization,
                           edition.settingsApplication);
        settings.clear();
        TLanguageText keysText(edition.textTableSize);
        TLanguageMenu keysMenu(edition.menuTableSize);
        SetDefaultTexts(keysText, edition);
        SetDefaultMenuTexts(keysMenu, edition);
        QString ini = QStringLiteral("[Main]\nName=Ключи\n[Language]\n");
        // Maps each non-empty key to itself behind "T:" for texts and "M:" for menu texts, so
        // every caption on a page shows which key it came from.
        for (int i = 0; i < keysText.size(); ++i)
            if (!keysText.key(i).trimmed().isEmpty())
                ini += keysText.key(i).trimmed() + QStringLiteral("=T:") + keysText.key(i).trimmed() + "\n";
        ini += QStringLiteral("[Menu]\n");
        for (int i = 0; i < keysMenu.size(); ++i)
            if (!keysMenu.key(i).trimmed().isEmpty())
                ini += keysMenu.key(i).trimmed() + QStringLiteral("=M:") + keysMenu.key(i).trimmed() + "\n";
        const QString path = dir.filePath(QStringLiteral("keys-%1.ini").arg(QLatin1String(program.name)));
        WriteFile(path, EncodeCodePage(ini, "windows-1251"));
        settings.setValue("LANGUAGE_NAME_1", QStringLiteral("Ключи"));
        settings.setValue("LANGUAGE_PATH_1", path);
        settings.setValue("SettingLanguage", QStringLiteral("Ключи"));
        settings.sync();

        FakePrompter prompter;
        FakeHelp help;
        auto window = [&] {
            ShellServices services;
            services.prompter = &prompter;
            services.help = &help;
            services.portLister = [] { return QStringList{QStringLiteral("ttyS0")}; };
            services.hooks = program.hooks();
            auto w = std::make_unique<TApplicationForm>(edition, QStringList(), services);
            w->CreateDialogs();
            return w;
        };
        // every page built before the texts are put on the window, or after
        auto early = window();
        ShowEveryNode(*early->navigationTree());
        early->FormActivate();
        auto late = window();
        PageDispatcher& latePages = *late->navigationTree()->dispatcher();
        late->FormActivate();
        // Activation alone does not build a page; "Phone" is built only when its node is first
        // shown.
        EXPECT_FALSE(latePages.isBuilt("Phone"));
        // as often in both (a page's repairs show on the pages filled later)
        ShowEveryNode(*early->navigationTree());
        ShowEveryNode(*late->navigationTree());
        ShowEveryNode(*late->navigationTree());
        // The snapshots of every page must match, whether a page was built before or after the
        // language arrived.
        ExpectSamePages(PagesSnapshot(*early->navigationTree()->dispatcher()), PagesSnapshot(latePages));
        // the file's texts did reach the pages built late, also where the
        // window binds a control by its name
        auto* inputCheck = latePages.page("Input")->findChild<QAbstractButton*>("InputCheck");
        ASSERT_NE(inputCheck, nullptr);
        // Carries the menu key's marker, so the language text reached the control the window finds
        // by name.
        EXPECT_EQ(inputCheck->text(), "M:LIST_DESCR_INPUT");
        // Both flags are cleared before the windows are destroyed, so neither asks to save.
        early->project().setModified(false);
        late->project().setModified(false);
        early.reset();
        late.reset();
        // Empties this program's store before the next program writes its own language file.
        settings.clear();
    }
}
