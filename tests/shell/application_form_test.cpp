// The main window: creation and caption, file commands, activation, edit
// commands, help and the texts on its controls.
#include "shell_fakes.h"

#include "components/edit_command_target.h"
#include "core/report_values.h"
#include "core/edition.h"
#include "shell/about_form.h"
#include "shell/application_form.h"
#include "shell/audio_form.h"
#include "shell/help_service.h"
#include "shell/option_form.h"
#include "shell/radio_group.h"
#include "shell/shell_texts.h"
#include "support/page_snapshot.h"
#include "tree/navigation_tree.h"
#include "support/stored_settings.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

#include <unistd.h>

namespace {

using Answer = ShellPrompter::Answer;

// Bundles the three fakes with a window wired to them. Members are destroyed in reverse order, so
// the window goes before the fakes whose addresses it holds. The port lister always reports one
// port.
struct Shell {
    FakePrompter prompter;
    FakeHelp help;
    FakeFileIO files;
    std::unique_ptr<TApplicationForm> window;

    // The arguments stand for the command line the window is started with. An empty list means no
    // file was named.
    explicit Shell(const QStringList& args = {})
    {
        ShellServices services;
        services.prompter = &prompter;
        services.help = &help;
        services.files = &files;
        services.portLister = [] { return QStringList{QStringLiteral("ttyFAKE0")}; };
        window = std::make_unique<TApplicationForm>(MultilingualEdition(), args, services);
        // Every window these tests build calls CreateDialogs right after construction, before any
        // command or dialog is used.
        window->CreateDialogs();
    }
    Project& project() { return window->project(); }
};

// The settings store is cleared around each test, so recent files, languages or help paths set by
// one test never reach the next. The temporary folder is removed together with the fixture.
class ShellWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ClearShellSettings(); }
    void TearDown() override { ClearShellSettings(); }
    // Writes a minimal project text with a serial. After a load the tests read the serial back
    // through PrintInfo.SerialNo, so it tells which file was actually loaded (for example "LOWER"
    // or "OTHER").
    QString project(const QString& name, const QByteArray& serial = "S1")
    {
        const QString path = dir.filePath(name);
        WriteFile(path, "PROJECT " + serial + "\n");
        return path;
    }
    // A folder no file can be written into, also when the tests run as root.
    QString unwritableFolder()
    {
        // Root ignores permission bits, so a folder without write permission would still accept
        // files. For root, /proc is used instead, where no file can be created.
        if (geteuid() == 0)
            return QStringLiteral("/proc");
        const QString path = dir.filePath("readonly");
        QDir().mkpath(path);
        // Read and execute for the owner only: the folder can be entered and listed, but nothing
        // can be created in it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return path;
    }
    QTemporaryDir dir;
};

// An edit the edit commands act on (the digit and character edits behave the
// same way through this interface).
class TargetEdit : public QLineEdit, public EditCommandTarget {
public:
    using QLineEdit::QLineEdit;
    // The text left behind when a cut or delete empties the edit. The test uses "1" for the digit
    // edit and "0" for the character edit, so neither ever ends up blank.
    QString emptyText;
    QWidget* editWidget() override { return this; }
    bool editHasSelection() const override { return hasSelectedText(); }
    bool editCanCut() const override { return hasSelectedText(); }
    bool editCanCopy() const override { return hasSelectedText(); }
    // Paste is offered only when the clipboard holds text; the test clears the clipboard first so
    // paste starts disabled.
    bool editCanPaste() const override { return !QGuiApplication::clipboard()->text().isEmpty(); }
    bool editCanDelete() const override { return hasSelectedText(); }
    void editCut() override
    {
        cut();
        // A cut that removes everything falls back to emptyText. Cutting all of "ABC" leaves "0".
        if (text().isEmpty())
            setText(emptyText);
    }
    void editCopy() override { copy(); }
    void editPaste() override
    {
        // The cursor is put back where it stood before the paste. Pasting "ABC" at position 0 of
        // "0" gives "ABC0" with the cursor still at 0, as the edit test expects.
        const int pos = cursorPosition();
        paste();
        setCursorPosition(pos);
    }
    // Delete replaces the whole text with emptyText, not just the selection.
    void editDelete() override { setText(emptyText); }
};

// A language file that marks every text with its key ("T:KEY" for the
// text table, "M:KEY" for the menu table), selected in the settings. The
// description LIST_DESCR_PIN has a second line.
const QString kTwoLineDescription = QStringLiteral("LIST_DESCR_PIN");

// Builds a language file from the default key tables. Every non-empty text key maps to "T:" plus
// the key, and every menu key maps to "M:" plus its trimmed key. The file is then registered as
// language 1 and selected, so any caption on screen shows which key and table it came from.
void SelectMarkedLanguage(const QString& path)
{
    TLanguageText keysText;
    TLanguageMenu keysMenu;
    SetDefaultTexts(keysText, MultilingualEdition());
    SetDefaultMenuTexts(keysMenu, MultilingualEdition());
    QByteArray ini = "[Main]\nName=Fixture\n[Language]\n";
    // Keys that are empty are skipped, because a line starting with "=" would name no key.
    for (int i = 0; i < keysText.size(); ++i)
        if (!keysText.key(i).isEmpty())
            ini += (keysText.key(i) + "=T:" + keysText.key(i) + "\n").toLatin1();
    ini += "[Menu]\n";
    // "/A" is the file's line break
    for (int i = 0; i < keysMenu.size(); ++i)
        ini += (keysMenu.key(i).trimmed() + "=M:" + keysMenu.key(i).trimmed()
                + (keysMenu.key(i).trimmed() == kTwoLineDescription ? QStringLiteral("/Asecond line") : QString())
                + "\n")
                   .toLatin1();
    // The description key gets an extra "/A" line. Description lists split it into two list lines,
    // which the text test joins as "|second line".
    WriteFile(path, ini);
    // The file is registered under the name that the [Main] section gives it, "Fixture". The
    // selected language is looked up by that name.
    auto s = StoredSettings(MultilingualEdition());
    s->setValue("LANGUAGE_NAME_1", "Fixture");
    s->setValue("LANGUAGE_PATH_1", path);
    s->setValue("SettingLanguage", "Fixture");
}

} // namespace

// Table-driven. Each row starts a fresh window with one command line and checks the caption, the
// project name, and whether exactly one error message was shown.
TEST_F(ShellWindowTest, CaptionFollowsTheCommandLine)
{
    const QString valid = project("plan.QX3470");
    const QString lower = project("lower.qx3470");
    const QString wrong = project("plan.txt");
    const QString bare = project("bare.QX3470");
    const QString oldCwd = QDir::currentPath();
    // The working folder is switched to the temporary folder, so the bare relative name
    // "bare.QX3470" resolves there. Its expected project name is then the absolute path of the
    // file in that folder.
    QDir::setCurrent(dir.path());
    struct Case {
        QStringList args;
        QString caption;
        bool error;
        QString fileName;
    };
    // A project loaded from the command line gets a caption without the version suffix. Untitled
    // starts, refused files, missing files and an empty argument all keep the untitled caption
    // with the version. An empty string counts as no argument and shows no message.
    const Case cases[] = {
        {{}, "TARVelon PRO [Untitled]  V.4.0.4", false, "Untitled"},
        {{valid}, "TARVelon PRO [plan.QX3470]", false, valid},
        {{lower}, "TARVelon PRO [lower.qx3470]", false, lower},
        {{wrong}, "TARVelon PRO [Untitled]  V.4.0.4", true, "Untitled"},
        {{"bare.QX3470"}, "TARVelon PRO [bare.QX3470]", false, bare},
        {{""}, "TARVelon PRO [Untitled]  V.4.0.4", false, "Untitled"},
        {{dir.filePath("missing.QX3470")}, "TARVelon PRO [Untitled]  V.4.0.4", true, "Untitled"},
    };
    for (const Case& c : cases) {
        Shell shell(c.args);
        EXPECT_EQ(shell.window->windowTitle(), c.caption) << c.args.value(0).toStdString();
        EXPECT_EQ(shell.project().ProjectFileName, c.fileName);
        // A wrong extension and a missing file each give exactly one message, and it is an error
        // message.
        EXPECT_EQ(shell.prompter.messages.size(), c.error ? 1u : 0u);
        if (!shell.prompter.messages.empty()) {
            EXPECT_EQ(shell.prompter.messages[0].icon, ShellPrompter::Icon::Error);
        }
        // No start-up path marks the project modified, not even after a refused or missing file.
        EXPECT_FALSE(shell.project().ModifiedFlag);
    }
    // A separate window checks the exact refusal text, which the table does not carry.
    Shell refused({wrong});
    EXPECT_EQ(refused.prompter.messages[0].text, "Selected file can not file of Project");
    QDir::setCurrent(oldCwd);
}

// After construction alone, print preview is on but print and print setup are off. All six edit
// commands stay off until an edit target has the focus.
TEST_F(ShellWindowTest, CreationStateAndControls)
{
    Shell shell;
    TApplicationForm& w = *shell.window;
    EXPECT_TRUE(w.action("ActPrntPrev")->isEnabled());
    EXPECT_FALSE(w.action("ActPrint")->isEnabled());
    EXPECT_FALSE(w.action("ActPrintSet")->isEnabled());
    for (const char* n : {"ActUndo", "ActRedo", "ActCut", "ActCopy", "ActPaste", "ActDelete"})
        EXPECT_FALSE(w.action(n)->isEnabled()) << n;
    // The shortcuts pin down the action table: Save As is Ctrl+A, Delete is Ctrl+Delete, and Exit
    // has none.
    EXPECT_EQ(w.action("ActCut")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_TRUE(w.action("ActExit")->shortcut().isEmpty());
    EXPECT_EQ(w.action("ActSaveAs")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(w.action("ActContents")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(w.action("ActDelete")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (const char* n : {"TBToolbar2", "TBToolbar3", "TBToolbar4", "TBToolbar5", "TBToolbar6"})
        ASSERT_NE(w.toolbar(n), nullptr) << n;
    EXPECT_EQ(w.minimumWidth(), 660);
}

// The edit panel command is checked at start and toggles the visibility of toolbar 3 each time it
// fires.
TEST_F(ShellWindowTest, PanelCommandsShowAndHideTheirToolbars)
{
    Shell shell;
    TApplicationForm& w = *shell.window;
    w.show();
    QAction* panel = w.action("ActPanelEdit");
    EXPECT_TRUE(panel->isChecked());
    panel->trigger();
    EXPECT_FALSE(panel->isChecked());
    EXPECT_FALSE(w.toolbar("TBToolbar3")->isVisible());
    panel->trigger();
    EXPECT_TRUE(w.toolbar("TBToolbar3")->isVisible());
    // The dock's context menu offers the same five commands.
    std::unique_ptr<QMenu> menu(w.createPopupMenu());
    ASSERT_EQ(menu->actions().size(), 5);
    EXPECT_EQ(menu->actions()[1], panel);
}

TEST_F(ShellWindowTest, FileFiltersAndOpenAcceptsLowerCaseExtension)
{
    Shell shell;
    // FormActivate runs the activation steps that the file commands rely on. Most file tests call
    // it before their first command.
    shell.window->FormActivate();
    EXPECT_EQ(shell.window->fileDialogFilters(),
              (QStringList{"Tarvelon Files(3470) (*.QX3470)", "All Files (*)"}));
    // The lower-case extension is accepted. The serial "LOWER" proves the file's content was read,
    // and the caption now carries the version suffix.
    const QString lower = project("site.qx3470", "LOWER");
    shell.prompter.files.push_back(lower);
    shell.window->fileCommands().ActOpenExecute();
    EXPECT_EQ(shell.project().ProjectFileName, lower);
    EXPECT_EQ(shell.project().PrintInfo.SerialNo, "LOWER");
    EXPECT_EQ(shell.window->windowTitle(), "TARVelon PRO [site.qx3470]  V.4.0.4");

    // A wrong extension is refused before anything is read, so the previous project name stays.
    const QString txt = project("notes.txt");
    shell.prompter.files.push_back(txt);
    shell.window->fileCommands().ActOpenExecute();
    ASSERT_EQ(shell.prompter.messages.size(), 1u);
    EXPECT_EQ(shell.prompter.messages[0].text, "Selected file can not file of Project");
    EXPECT_EQ(shell.project().ProjectFileName, lower);

    // A file the reader refuses leaves everything as it was.
    const QString bad = dir.filePath("bad.QX3470");
    // "garbage" has the right extension but not the content the reader accepts. It gives the same
    // refusal message and leaves both name and caption unchanged.
    WriteFile(bad, "garbage");
    shell.prompter.files.push_back(bad);
    shell.window->fileCommands().ActOpenExecute();
    EXPECT_EQ(shell.prompter.messages.back().text, "Selected file can not file of Project");
    EXPECT_EQ(shell.project().ProjectFileName, lower);
    EXPECT_EQ(shell.window->windowTitle(), "TARVelon PRO [site.qx3470]  V.4.0.4");
}

// Both "plan" and "plan.txt" end up as plan.QX3470: the project extension is appended or replaces
// the chosen one. The loop writes into the same folder, so the second round finds the file from
// the first and asks the overwrite question.
TEST_F(ShellWindowTest, SaveOfAnUntitledProjectForcesTheExtension)
{
    for (const char* chosen : {"plan", "plan.txt"}) {
        Shell shell;
        shell.window->FormActivate();
        shell.project().setModified(true);
        // The second round finds the file there: the override question, OK.
        shell.prompter.answers.push_back(Answer::Ok);
        shell.prompter.files.push_back(dir.filePath(QLatin1String(chosen)));
        EXPECT_TRUE(shell.window->fileCommands().ActSaveExecute());
        EXPECT_EQ(shell.project().ProjectFileName, dir.filePath("plan.QX3470"));
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("plan.QX3470")));
        EXPECT_FALSE(shell.project().ModifiedFlag);
        EXPECT_EQ(shell.window->windowTitle(), "TARVelon PRO [plan.QX3470]  V.4.0.4");
        if (QLatin1String(chosen) == QLatin1String("plan.txt")) {
            ASSERT_EQ(shell.prompter.asked.size(), 1u);
            // The question names the corrected path, not the one typed into the save dialog.
            EXPECT_EQ(shell.prompter.asked[0].text,
                      "This File : " + dir.filePath("plan.QX3470") + " exist.\n\r Override this File?");
        }
    }
}

// Save As onto another project file asks first. Cancel returns false and keeps the current name,
// the modified flag and the other file's bytes, with no write through the file service.
TEST_F(ShellWindowTest, SaveAsOntoAnExistingFileAsksAndADeclineKeepsTheName)
{
    Shell shell;
    shell.window->FormActivate();
    const QString mine = project("mine.QX3470", "MINE");
    const QString theirs = project("theirs.QX3470", "THEIRS");
    shell.prompter.files.push_back(mine);
    shell.window->fileCommands().ActOpenExecute();
    shell.project().setModified(true);

    shell.prompter.files.push_back(theirs);
    shell.prompter.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(shell.window->fileCommands().ActSaveAsExecute());
    EXPECT_EQ(shell.project().ProjectFileName, mine);
    EXPECT_TRUE(shell.project().ModifiedFlag);
    EXPECT_EQ(shell.files.saves, 0);
    QFile f(theirs);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), "PROJECT THEIRS\n");
    // Save now writes the project's own file without asking.
    EXPECT_TRUE(shell.window->fileCommands().ActSaveExecute());
    EXPECT_EQ(shell.prompter.asked.size(), 1u);
    EXPECT_EQ(shell.files.saves, 1);

    // Answering OK this time overwrites the other file and adopts its name.
    shell.prompter.files.push_back(theirs);
    shell.prompter.answers.push_back(Answer::Ok);
    EXPECT_TRUE(shell.window->fileCommands().ActSaveAsExecute());
    EXPECT_EQ(shell.project().ProjectFileName, theirs);
}

// Each row runs a fresh window with an untitled, modified project whose serial is set to "EDITED".
TEST_F(ShellWindowTest, SaveQuestionOutcomesOfNewOpenRecentAndClose)
{
    // Each row: command, answer to the save question, whether a save is
    // attempted into an unwritable folder, and whether the project is kept.
    enum Command { New, Open, Recent, Close };
    struct Case {
        Command command;
        Answer answer;
        bool failingSave;
        bool kept;
    };
    const Case cases[] = {
        {New, Answer::Cancel, false, true},  {New, Answer::No, false, false},
        {New, Answer::Yes, true, true},      {New, Answer::Yes, false, false},
        {Open, Answer::Cancel, false, true}, {Open, Answer::Yes, true, true},
        {Open, Answer::No, false, false},    {Recent, Answer::Cancel, false, true},
        {Recent, Answer::Yes, true, true},   {Recent, Answer::No, false, false},
        {Close, Answer::Ok, true, true},     {Close, Answer::Ok, false, false},
    };
    // The file that Open and the recent-file command would load. Its serial "OTHER" differs from
    // "EDITED".
    const QString other = project("other.QX3470", "OTHER");
    int row = 0;
    for (const Case& c : cases) {
        // The trace shows the row before the increment. The target name uses the value after it,
        // so row 0 saves to saved1.QX3470, and no row finds an earlier row's file and triggers an
        // overwrite question.
        SCOPED_TRACE(row++);
        Shell shell;
        shell.window->FormActivate();
        // A failing row points the save dialog into an unwritable folder, so the save attempt
        // fails.
        const QString target = c.failingSave ? QDir(unwritableFolder()).filePath("x.QX3470")
                                             : dir.filePath(QStringLiteral("saved%1.QX3470").arg(row));
        shell.project().PrintInfo.SerialNo = "EDITED";
        shell.project().setModified(true);
        // Close asks no question, so no answer is queued for it. The Ok in its rows is only a
        // placeholder.
        if (c.command != Close)
            shell.prompter.answers.push_back(c.answer);
        // A save dialog appears only after Yes, or always for Close, so a path is queued only
        // then. For Open the target comes first, for the save dialog, and "other" after it, for
        // the open dialog.
        if (c.answer == Answer::Yes || c.command == Close)
            shell.prompter.files.push_back(target);
        switch (c.command) {
        case New: shell.window->fileCommands().ActNewExecute(); break;
        case Open:
            shell.prompter.files.push_back(other);
            shell.window->fileCommands().ActOpenExecute();
            break;
        case Recent: shell.window->fileCommands().TBMRUList1Click(other); break;
        case Close: shell.window->fileCommands().ActCloseExecute(); break;
        }
        // A kept project still carries "EDITED", its modified flag and the untitled name. A
        // replaced one has a different serial and is unmodified, whether it was reset by New or
        // Close or loaded from "other".
        if (c.kept) {
            EXPECT_EQ(shell.project().PrintInfo.SerialNo, "EDITED");
            EXPECT_TRUE(shell.project().ModifiedFlag);
            EXPECT_EQ(shell.project().ProjectFileName, "Untitled");
        } else {
            EXPECT_NE(shell.project().PrintInfo.SerialNo, "EDITED");
            EXPECT_FALSE(shell.project().ModifiedFlag);
        }
        if (c.command != Close) {
            ASSERT_GE(shell.prompter.asked.size(), 1u);
            EXPECT_EQ(shell.prompter.asked[0].buttons, ShellPrompter::Buttons::YesNoCancel);
            EXPECT_EQ(shell.prompter.asked[0].title, "Confirmation");
            // The New question has two spaces before the question mark, the others one.
            EXPECT_EQ(shell.prompter.asked[0].text,
                      c.command == New ? "Save file : Untitled  ?" : "Save file : Untitled ?");
        } else {
            EXPECT_TRUE(shell.prompter.asked.empty());
        }
        // A failed save must tell the user, and the project is then kept.
        if (c.failingSave) {
            EXPECT_FALSE(shell.prompter.messages.empty());
        }
    }
}

// New after an open returns to the untitled name with the caption without the version suffix,
// unlike the caption of a freshly started window.
TEST_F(ShellWindowTest, NewGivesTheCaptionWithoutVersion)
{
    Shell shell;
    shell.window->FormActivate();
    shell.prompter.files.push_back(project("a.QX3470"));
    shell.window->fileCommands().ActOpenExecute();
    shell.window->fileCommands().ActNewExecute();
    EXPECT_EQ(shell.window->windowTitle(), "TARVelon PRO [Untitled]");
    EXPECT_EQ(shell.project().ProjectFileName, "Untitled");
}

// A recent entry whose file no longer exists is dropped silently: no message and no read through
// the file service.
TEST_F(ShellWindowTest, RecentFileCommandChecksTheFile)
{
    Shell shell;
    shell.window->FormActivate();
    shell.window->fileCommands().TBMRUList1Click(dir.filePath("deleted.QX3470"));
    EXPECT_TRUE(shell.prompter.messages.empty());
    EXPECT_EQ(shell.files.loads, 0);
    // A wrong extension gets a message. A lower-case project extension opens and shows the
    // versioned caption.
    shell.window->fileCommands().TBMRUList1Click(project("x.txt"));
    ASSERT_EQ(shell.prompter.messages.size(), 1u);
    const QString ok = project("ok.qx3470", "OK");
    shell.window->fileCommands().TBMRUList1Click(ok);
    EXPECT_EQ(shell.project().ProjectFileName, ok);
    EXPECT_EQ(shell.window->windowTitle(), "TARVelon PRO [ok.qx3470]  V.4.0.4");
}

TEST_F(ShellWindowTest, ExitAndCloseQuery)
{
    {
        Shell shell;
        shell.window->show();
        shell.prompter.answers.push_back(Answer::No);
        shell.window->fileCommands().ActExitExecute();
        EXPECT_TRUE(shell.window->isVisible());
        EXPECT_EQ(shell.prompter.asked[0].text, "Application close?");
        EXPECT_EQ(shell.prompter.asked[0].buttons, ShellPrompter::Buttons::YesNo);
        shell.prompter.answers.push_back(Answer::Yes);
        shell.window->fileCommands().ActExitExecute();
        EXPECT_FALSE(shell.window->isVisible());
        EXPECT_EQ(shell.prompter.asked.size(), 2u); // closing does not ask again
    }
    {
        Shell shell;
        shell.window->show();
        // With a modified project, exit involves saving.
        shell.project().setModified(true);
        // Yes with a save that fails keeps the program running.
        shell.prompter.answers.push_back(Answer::Yes);
        shell.prompter.files.push_back(QDir(unwritableFolder()).filePath("x.QX3470"));
        shell.window->fileCommands().ActExitExecute();
        EXPECT_TRUE(shell.window->isVisible());
        // The window's close box: Cancel keeps it open, No closes.
        shell.prompter.answers.push_back(Answer::Cancel);
        // QWidget::close returns whether the window actually closed, so false here means the close
        // box's Cancel kept it.
        EXPECT_FALSE(shell.window->close());
        shell.prompter.answers.push_back(Answer::No);
        EXPECT_TRUE(shell.window->close());
    }
}

// Each inner scope is one program run. Destroying the window ends the run, and the recent list
// survives only through the stored settings.
TEST_F(ShellWindowTest, ExitingLeavesTheOpenedProjectFirstInTheRecentList)
{
    const QString a = project("a.QX3470");
    const QString b = project("b.QX3470");
    {
        Shell shell;
        shell.window->FormActivate();
        shell.prompter.files.push_back(a);
        shell.window->fileCommands().ActOpenExecute();
    }
    {
        Shell shell;
        shell.window->FormActivate();
        // The second run starts with only a.QX3470 listed. Opening b through the list puts b
        // first, so the store ends with File1 = b, File2 = a and no third entry.
        EXPECT_EQ(shell.window->recentFiles().items(), QStringList{a});
        shell.window->fileCommands().TBMRUList1Click(b);
    }
    auto s = StoredSettings(MultilingualEdition());
    EXPECT_EQ(s->value("File1").toString(), b);
    EXPECT_EQ(s->value("File2").toString(), a);
    EXPECT_FALSE(s->contains("File3"));
}

// The activation steps run on the window's first activation only. Reactivation after a modal
// dialog or message box returns does not count; activation after another non-modal window of the
// program does.
TEST_F(ShellWindowTest, ActivationStepsRunOnceAcrossDialogsAndMessageBoxes)
{
    Shell shell;
    TApplicationForm& w = *shell.window;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.activationCount() == 1; }));

    // exec and the message box block, so a single-shot timer closes whatever modal dialog is
    // active 100 ms later. The test can then continue.
    auto closeLater = [](int result) {
        QTimer::singleShot(100, [result] {
            if (QWidget* modal = QApplication::activeModalWidget())
                if (auto* d = qobject_cast<QDialog*>(modal))
                    d->done(result);
        });
    };
    QDialog dialog(&w);
    closeLater(QDialog::Rejected);
    dialog.exec();
    closeLater(QMessageBox::Ok);
    QMessageBox::information(&w, "t", "message");
    // Lets any activation events queued by the closing dialogs arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(w.activationCount(), 1);

    // A window of the program that was not shown modally does count.
    QWidget tool;
    tool.show();
    tool.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&tool));
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.activationCount() == 2; }));
}

// Built by hand so the port lister returns a list the test changes between activations. Each
// FormActivate asks the lister again.
TEST_F(ShellWindowTest, ActivationEnablesReadAndWriteOnlyWithAPort)
{
    FakePrompter prompter;
    FakeHelp help;
    FakeFileIO files;
    QStringList ports;
    ShellServices services;
    services.prompter = &prompter;
    services.help = &help;
    services.files = &files;
    services.portLister = [&ports] { return ports; };
    TApplicationForm w(MultilingualEdition(), {}, services);
    w.CreateDialogs();
    w.FormActivate();
    // With no port listed the mode is 0 and read and write stay off.
    EXPECT_EQ(w.connectionMode(), 0);
    EXPECT_FALSE(w.action("ActRead")->isEnabled());
    EXPECT_FALSE(w.action("ActWrite")->isEnabled());
    // With two ports the mode becomes 2. The status line names the first listed port with its line
    // settings.
    ports = {"ttyA", "ttyB"};
    w.FormActivate();
    EXPECT_EQ(w.connectionMode(), 2);
    EXPECT_TRUE(w.action("ActRead")->isEnabled());
    EXPECT_TRUE(w.statusLine().startsWith("CPU Port: ttyA, 9600, 8, N, 1   Hw: RTS/CTS  Sw: NONE"))
        << w.statusLine().toStdString();
}

// Edit commands act only on focused controls that implement EditCommandTarget. The edits sit on
// the page panel, where the window looks for them.
TEST_F(ShellWindowTest, EditCommandsActOnTheFocusedEdit)
{
    Shell shell;
    TApplicationForm& w = *shell.window;
    auto* digits = new TargetEdit(w.pagePanel());
    digits->emptyText = "1";
    auto* chars = new TargetEdit(w.pagePanel());
    chars->emptyText = "0";
    auto* plain = new QLineEdit(w.pagePanel());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // An empty clipboard keeps paste disabled until the copy below.
    QGuiApplication::clipboard()->clear();
    digits->setText("45");
    digits->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.editCommands().focusedControl() == digits; }));
    // The edit timer runs while a target has the focus. The command states are waited for, rather
    // than checked right after selectAll.
    EXPECT_TRUE(w.editCommands().editTimer().isActive());
    EXPECT_FALSE(w.action("ActCut")->isEnabled());
    EXPECT_FALSE(w.action("ActPaste")->isEnabled());
    digits->selectAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.action("ActCut")->isEnabled(); }, 30000));
    EXPECT_TRUE(w.action("ActCopy")->isEnabled());
    EXPECT_TRUE(w.action("ActDelete")->isEnabled());

    EXPECT_FALSE(w.project().ModifiedFlag);
    // Copy fills the clipboard without marking the project.
    w.action("ActCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "45");
    EXPECT_FALSE(w.project().ModifiedFlag);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.action("ActPaste")->isEnabled(); }, 30000));
    // Delete through the action leaves "1", the digit edit's empty text, and the project stays
    // unmodified here. The cut through ActCutExecute right after does mark it.
    w.action("ActDelete")->trigger();
    EXPECT_EQ(digits->text(), "1");
    EXPECT_FALSE(w.project().ModifiedFlag);
    digits->selectAll();
    w.editCommands().ActCutExecute();
    EXPECT_EQ(digits->text(), "1");
    EXPECT_TRUE(w.project().ModifiedFlag);

    chars->setText("ABC");
    chars->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.editCommands().focusedControl() == chars; }));
    chars->selectAll();
    w.editCommands().ActCutExecute();
    EXPECT_EQ(chars->text(), "0");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ABC");
    w.project().setModified(false);
    chars->setCursorPosition(0);
    w.editCommands().ActPasteExecute();
    // Pasting at position 0 inserts before the "0" left by the cut. Paste marks the project.
    EXPECT_EQ(chars->text(), "ABC0");
    EXPECT_EQ(chars->cursorPosition(), 0);
    EXPECT_TRUE(w.project().ModifiedFlag);

    // Focus on a control that is no target: idle, commands off, timer off.
    plain->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.editCommands().focusedControl() == nullptr; }));
    EXPECT_FALSE(w.editCommands().editTimer().isActive());
    for (const char* n : {"ActCut", "ActCopy", "ActPaste", "ActDelete"})
        EXPECT_FALSE(w.action(n)->isEnabled()) << n;
    w.project().setModified(false);
    w.editCommands().ActPasteExecute();
    EXPECT_FALSE(w.project().ModifiedFlag);
}

TEST_F(ShellWindowTest, ContextHelpByNodeKind)
{
    {
        // The help paths are stored before the window is built, in their own scope, so the window
        // reads them.
        auto s = StoredSettings(MultilingualEdition());
        s->setValue("BaseHelpFile", "/opt/help/base.html");
        s->setValue("TARVelonHelp", "/opt/help/tarvelon.html");
    }
    Shell shell;
    TApplicationForm& w = *shell.window;
    NavigationTree* tree = w.navigationTree();
    ASSERT_NE(tree, nullptr);
    auto* edit = new QLineEdit(w.pagePanel());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    tree->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->hasFocus(); }));

    // Pairs of node kind and help context. A context of -1 sends context help to the topic finder
    // instead. For example, kind 2 opens context 100 and kind 3 opens the finder.
    const std::pair<int, int> table[] = {{0, 10},   {2, 100},  {5, 120},  {7, 130},  {8, 90},   {9, 180},
                                         {10, 220}, {15, 110}, {43, 210}, {44, 20},  {45, 30},  {46, 60},
                                         {47, 80},  {48, 50},  {49, 40},  {50, 70},  {3, -1},   {20, -1}};
    int asked = 0;
    for (const auto& [kind, context] : table) {
        // The mapping function is checked for every pair, even for kinds the tree does not show.
        EXPECT_EQ(HelpContextForNodeKind(kind), context) << kind;
        const int node = tree->treeModel()->findNode(NodeKind(kind));
        // Kinds with no node in the tree, or whose node cannot be selected, are skipped. At least
        // ten must still reach the help service.
        if (node < 0)
            continue;
        tree->selectNode(node);
        if (tree->selectedNode() != node)
            continue; // a disabled node cannot be selected
        // The focus goes back to the tree before each request, so the help depends on the selected
        // node and not on a page control.
        tree->setFocus();
        shell.help.calls.clear();
        w.action("ActContents")->trigger();
        ASSERT_EQ(shell.help.calls.size(), 1u) << kind;
        // Context help and the finder use the base help file. The contents command uses the
        // separate help file.
        EXPECT_EQ(shell.help.calls[0].file, "/opt/help/base.html");
        EXPECT_EQ(shell.help.calls[0].kind, context < 0 ? "finder" : "context") << kind;
        EXPECT_EQ(shell.help.calls[0].context, context) << kind;
        ++asked;
    }
    EXPECT_GE(asked, 10);
    // A page control with the focus: the topic finder.
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    shell.help.calls.clear();
    w.helpCommands().ActContentsExecute();
    ASSERT_EQ(shell.help.calls.size(), 1u);
    EXPECT_EQ(shell.help.calls[0].kind, "finder");

    shell.help.calls.clear();
    w.helpCommands().ActHelpExecute();
    ASSERT_EQ(shell.help.calls.size(), 1u);
    EXPECT_EQ(shell.help.calls[0].kind, "contents");
    EXPECT_EQ(shell.help.calls[0].file, "/opt/help/tarvelon.html");

    // A help file that cannot be opened gets a message.
    shell.help.result = false;
    w.helpCommands().ActHelpExecute();
    ASSERT_EQ(shell.prompter.messages.size(), 1u);
    EXPECT_TRUE(shell.prompter.messages[0].text.contains("/opt/help/tarvelon.html"));
}

TEST_F(ShellWindowTest, StatusBarDoubleClickOpensTheAudioDialog)
{
    Shell shell;
    int shown = 0;
    // The injected dialog replaces the real one. Its change to the project stays, but the double
    // click itself does not mark the project modified.
    shell.window->setAudioDialog([&shown](Project& p) {
        ++shown;
        p.Info.AudioCycles = 7;
    });
    shell.window->show();
    QTest::mouseDClick(shell.window->findChild<QWidget*>("StatusPanel0"), Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shell.project().Info.AudioCycles, 7);
    EXPECT_FALSE(shell.project().ModifiedFlag);

    // The audio dialog itself: OK copies its values back, Cancel does not;
    // only OK with a changed value marks the project.
    Shell real;
    TAudioForm* audio = real.window->audioForm();
    ASSERT_NE(audio, nullptr);
    real.project().Info.AudioTxPga = 2;
    // Rejected with 3 keeps 2. Accepted with 2 changes nothing and does not mark the project.
    // Accepted with 3 stores 3 and marks it.
    const struct {
        int result;
        quint8 value;
        bool modified;
    } cases[] = {{QDialog::Rejected, 3, false}, {QDialog::Accepted, 2, false}, {QDialog::Accepted, 3, true}};
    for (const auto& c : cases) {
        real.project().setModified(false);
        // Fires while the dialog runs modally. It first checks that the dialog opened with the
        // project's value 2, then edits the value and closes the dialog with the row's result.
        QTimer::singleShot(100, [audio, c] {
            EXPECT_EQ(audio->value(0), 2);
            audio->setValue(0, c.value);
            audio->done(c.result);
        });
        real.window->StatusBar1DblClick();
        EXPECT_EQ(real.project().Info.AudioTxPga, c.result == QDialog::Accepted ? c.value : 2);
        EXPECT_EQ(real.project().ModifiedFlag, c.modified);
        // Resetting to 2 keeps the check at the next opening valid.
        real.project().Info.AudioTxPga = 2;
    }
    real.project().setModified(false);
}

TEST_F(ShellWindowTest, TheWindowHasOneStatusBarWhoseDoubleClickOpensTheAudioDialog)
{
    Shell shell;
    TApplicationForm& w = *shell.window;
    int audio = 0;
    w.setAudioDialog([&audio](Project&) { ++audio; });
    const QList<QStatusBar*> bars = w.findChildren<QStatusBar*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars[0]->objectName(), "StatusBar1");
    EXPECT_EQ(w.statusBar(), bars[0]);
    EXPECT_NE(bars[0]->findChild<QLabel*>("StatusPanel0"), nullptr);
    // The double click goes straight to the status bar at (5, 5), not to a panel label, and still
    // opens the dialog once.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), bars[0]->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bars[0], &click);
    EXPECT_EQ(audio, 1) << "the double click on the bar opens the audio dialog";
}

TEST_F(ShellWindowTest, LanguageTextsReachEveryActionAndSettingsCaption)
{
    // With the marked language, each caption shows which key and table it was set from.
    SelectMarkedLanguage(dir.filePath("fixture.ini"));
    const QString twoLines = kTwoLineDescription;

    Shell shell;
    TApplicationForm& w = *shell.window;
    // Before the first switch the window keeps its designed captions.
    EXPECT_EQ(w.action("ActCut")->text(), "Cu&t");
    w.FormActivate();
    // FormActivate performs the first language switch. The text table now answers with marked
    // texts.
    EXPECT_EQ(w.texts().t("F4_OPT_CAPTION"), "T:F4_OPT_CAPTION");
    // every page shown once: those not shown before are built after the switch
    ShowEveryNode(*w.navigationTree());
    int reached = 0;
    // Every action mapping must name an existing control. Its text is read according to its kind:
    // action text, menu title, button text, or the joined lines of a description list.
    for (const TextMapping& m : ActionTextMappings()) {
        QObject* control = w.findChild<QObject*>(QLatin1String(m.control));
        EXPECT_NE(control, nullptr) << m.control << " does not exist";
        if (!control)
            continue;
        ++reached;
        QString want = QLatin1String(m.table == TextTableKind::Menu ? "M:" : "T:") + QLatin1String(m.key);
        // The two-line description is expected as two list lines, joined here with "|".
        if (QLatin1String(m.key) == twoLines)
            want += QStringLiteral("|second line");
        QString got;
        if (auto* a = qobject_cast<QAction*>(control))
            got = a->text();
        else if (auto* mm = qobject_cast<QMenu*>(control))
            got = mm->title();
        else if (auto* b = qobject_cast<QAbstractButton*>(control))
            got = b->text();
        else if (auto* list = qobject_cast<QListWidget*>(control)) {
            // a description list: one line per "/A" line of the text
            QStringList lines;
            for (int i = 0; i < list->count(); ++i)
                lines << list->item(i)->text();
            got = lines.join(QLatin1Char('|'));
        } else {
            ADD_FAILURE() << m.control << " takes no text";
            continue;
        }
        EXPECT_EQ(got, want) << m.control;
        // Actions with a hint key must carry the marked menu text as their tooltip.
        if (m.hintKey) {
            if (auto* a = qobject_cast<QAction*>(control)) {
                EXPECT_EQ(a->toolTip(), QLatin1String("M:") + QLatin1String(m.hintKey)) << m.control;
            }
        }
    }
    // the window's actions, submenus, edit popup items, the tree's popup, the
    // two check boxes and the thirteen description lists
    EXPECT_EQ(reached, ActionTextMappings().size());
    // a description list with lines is shown on its page
    auto* pinList = w.findChild<QListWidget*>("ListBox8");
    ASSERT_NE(pinList, nullptr);
    EXPECT_FALSE(pinList->isHidden());

    TOptionForm& form = *w.optionForm();
    QString titleShown;
    // The title is read while the dialog is showing, then the dialog is rejected. This shows the
    // caption was set before display, not only after.
    QTimer::singleShot(100, [&form, &titleShown] {
        titleShown = form.windowTitle();
        form.reject();
    });
    w.ActSettingExecute();
    EXPECT_EQ(titleShown, "T:F4_OPT_CAPTION");
    EXPECT_EQ(form.windowTitle(), "T:F4_OPT_CAPTION");
    EXPECT_EQ(form.pageControl()->tabText(0), "T:F4_OPT_L1_CAPTION");
    EXPECT_EQ(form.pageControl()->tabText(3), "T:F4_OPT_L5_CAPTION");
    // An item index selects a radio group item. A control that is a tab of the page control is
    // checked by its tab text. Any other control is checked through its text property, or its
    // title property when it has no text. The form itself was checked above.
    for (const OptionTextMapping& m : OptionFormTextMappings()) {
        QObject* control = QLatin1String(m.control) == QLatin1String("OptionForm")
                               ? static_cast<QObject*>(&form)
                               : form.findChild<QObject*>(QLatin1String(m.control));
        ASSERT_NE(control, nullptr) << m.control;
        const QString want = QLatin1String("T:") + QLatin1String(m.key);
        if (m.item >= 0) {
            EXPECT_EQ(static_cast<RadioGroup*>(control)->itemText(m.item), want) << m.control << m.item;
        } else if (auto* page = qobject_cast<QWidget*>(control); page && form.pageControl()->indexOf(page) >= 0) {
            EXPECT_EQ(form.pageControl()->tabText(form.pageControl()->indexOf(page)), want);
        } else if (control != &form) {
            EXPECT_EQ(control->property("text").isValid() ? control->property("text").toString()
                                                          : control->property("title").toString(),
                      want)
                << m.control;
        }
    }
}

// Every switch after the start-up one reads the language file again: a text
// changed in the file while the program runs shows after the settings
// dialog's OK, with the same language kept or after English and back.
TEST_F(ShellWindowTest, EverySwitchAfterTheStartUpOneReadsTheLanguageFileAgain)
{
    const QString path = dir.filePath("own.ini");
    // Rewrites the language file with the same two keys. Only the given text changes between
    // calls.
    auto writeLanguage = [&path](const char* newText) {
        WriteFile(path, QByteArray("[Main]\nName=Own\n[Language]\nF4_OPT_CAPTION=Options ") + newText
                            + "\n[Menu]\nLM_FILE_A_NEW=" + newText + "\n");
    };
    // The file is registered and selected before the window starts, so the start-up switch shows
    // "&Neu".
    writeLanguage("&Neu");
    {
        auto s = StoredSettings(MultilingualEdition());
        s->setValue("LANGUAGE_NAME_1", "Own");
        s->setValue("LANGUAGE_PATH_1", path);
        s->setValue("SettingLanguage", "Own");
    }
    Shell shell;
    TApplicationForm& w = *shell.window;
    w.FormActivate();
    EXPECT_EQ(w.action("ActNew")->text(), "&Neu");

    // OK in the settings dialog with the language chosen there
    TOptionForm& form = *w.optionForm();
    // The zero timer with the form as context runs once the dialog's own event loop is running. It
    // picks a language by combo index and accepts. Index 1 is the file's language; index 0 brings
    // back the built-in texts, as the expected "&New" shows.
    auto settingsOk = [&w, &form](int language) {
        QTimer::singleShot(0, &form, [&form, language] {
            auto* list = form.findChild<QComboBox*>("LangComboBox");
            ASSERT_NE(list, nullptr);
            list->setCurrentIndex(language);
            form.accept();
        });
        w.ActSettingExecute();
    };
    // The file changes while the language stays selected. OK must read it again to show
    // "&Nouveau".
    writeLanguage("&Nouveau");
    settingsOk(1);
    EXPECT_EQ(w.action("ActNew")->text(), "&Nouveau");
    EXPECT_EQ(w.texts().t("F4_OPT_CAPTION"), "Options &Nouveau");
    settingsOk(0);
    EXPECT_EQ(w.action("ActNew")->text(), "&New");
    // After going to English and back, the newest file content shows again.
    writeLanguage("&Nuovo");
    settingsOk(1);
    EXPECT_EQ(w.action("ActNew")->text(), "&Nuovo");
    EXPECT_EQ(w.texts().t("F4_OPT_CAPTION"), "Options &Nuovo");
    // the next activation switches too, with the file as it is then
    writeLanguage("&Nowy");
    w.FormActivate();
    EXPECT_EQ(w.action("ActNew")->text(), "&Nowy");
}

TEST_F(ShellWindowTest, ProjectFilesThroughTheCommands)
{
    // The real project-file reader and writer behind the file commands.
    FakePrompter prompter;
    FakeHelp help;
    ShellServices services;
    services.prompter = &prompter;
    services.help = &help;
    // No file service is set here, unlike the other windows.
    services.portLister = [] { return QStringList(); };
    // Every window shares the one prompter, so queued paths and recorded messages run across
    // windows. That is why the damaged-file check reads the last message.
    auto makeWindow = [&] {
        auto w = std::make_unique<TApplicationForm>(MultilingualEdition(), QStringList(), services);
        w->CreateDialogs();
        w->FormActivate();
        return w;
    };
    auto w = makeWindow();
    w->project().Info.AudioCycles = 5;
    w->project().setModified(true);
    // "site" gets the project extension when it is saved.
    prompter.files.push_back(dir.filePath("site"));
    ASSERT_TRUE(w->fileCommands().ActSaveExecute());
    const QString path = dir.filePath("site.QX3470");
    // The written file's exact size is fixed at 727 bytes.
    EXPECT_EQ(QFileInfo(path).size(), 727);

    // A second window reads back the value written by the first, unmodified after loading.
    auto other = makeWindow();
    prompter.files.push_back(path);
    other->fileCommands().ActOpenExecute();
    EXPECT_EQ(other->project().ProjectFileName, path);
    EXPECT_EQ(other->project().Info.AudioCycles, 5);
    EXPECT_FALSE(other->project().ModifiedFlag);

    // A damaged file is refused with its message and changes nothing.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // peek reads without moving the position, so the write replaces the byte at offset 100. XOR
    // with 0x55 always changes a byte, since 0x55 is not zero.
    f.seek(100);
    const char c = f.peek(1).at(0);
    f.write(QByteArray(1, char(c ^ 0x55)));
    f.close();
    auto third = makeWindow();
    // The 9 shows that the refused load left the third window's project untouched.
    third->project().Info.AudioCycles = 9;
    prompter.files.push_back(path);
    third->fileCommands().ActOpenExecute();
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().text, "Error File Structure !");
    EXPECT_EQ(third->project().Info.AudioCycles, 9);
    EXPECT_EQ(third->project().ProjectFileName, "Untitled");
}

TEST_F(ShellWindowTest, PrintPreviewNamesTheDeviceOfTheOpenedEntry)
{
    // The device entry names a module file, and the test creates that file on disk. The entry also
    // gives a device type and the extension ".Q584".
    const QString module = dir.filePath("module.bin");
    WriteFile(module, "x");
    {
        auto s = StoredSettings(MultilingualEdition());
        s->setValue("DEVICE_NAME_1", "Dev");
        s->setValue("DEVICE_PATH_1", module);
        s->setValue("DEVICE_TYPE_1", "TARVelon 584");
        s->setValue("DEVICE_EXTN_1", ".Q584");
    }
    Shell shell;
    shell.window->FormActivate();
    QStringList captions;
    // The injected preview records the caption report value instead of showing a preview.
    shell.window->setReportPreview(
        [&captions](QWidget*, const ReportContext& ctx) { captions << BaseReportValue("BCAPTION", ctx); });

    // A plain project: the default name.
    shell.window->action("ActPrntPrev")->trigger();
    // A project of the device entry: its device name.
    shell.prompter.files.push_back(project("site.q584"));
    shell.window->fileCommands().ActOpenExecute();
    ASSERT_EQ(shell.project().ProjectFileName, dir.filePath("site.q584"));
    shell.window->action("ActPrntPrev")->trigger();
    ASSERT_EQ(captions.size(), 2);
    EXPECT_TRUE(captions[0].endsWith("TARVelon 373")) << captions[0].toStdString();
    EXPECT_TRUE(captions[1].endsWith("TARVelon 584")) << captions[1].toStdString();
}

TEST_F(ShellWindowTest, CloseShowsUntitled)
{
    Shell shell;
    shell.window->FormActivate();
    shell.prompter.files.push_back(project("a.QX3470"));
    shell.window->fileCommands().ActOpenExecute();
    ASSERT_TRUE(shell.window->windowTitle().contains("a.QX3470"));
    // Close returns true and goes back to the untitled name, with the caption without the version
    // suffix.
    ASSERT_TRUE(shell.window->fileCommands().ActCloseExecute());
    EXPECT_EQ(shell.project().ProjectFileName, "Untitled");
    EXPECT_EQ(shell.window->windowTitle(), "TARVelon PRO [Untitled]");
}

TEST_F(ShellWindowTest, HelpMessagesNameTheFileAndWhereItWasLookedFor)
{
    {
        auto s = StoredSettings(MultilingualEdition());
        // A relative help path. The message must show it both as written and resolved against the
        // working folder.
        s->setValue("TARVelonHelp", "help/missing.chm");
    }
    Shell shell;
    const QString settingsFile = StoredSettings(MultilingualEdition())->fileName();
    shell.help.result = false;
    shell.window->helpCommands().ActHelpExecute();
    ASSERT_EQ(shell.prompter.messages.size(), 1u);
    const QString named = shell.prompter.messages[0].text;
    EXPECT_TRUE(named.contains("help/missing.chm")) << named.toStdString();
    EXPECT_TRUE(named.contains(QFileInfo("help/missing.chm").absoluteFilePath())) << named.toStdString();

    // No help file named at all: the message names the setting and its place.
    {
        auto s = StoredSettings(MultilingualEdition());
        s->remove("TARVelonHelp");
    }
    shell.window->helpCommands().ActHelpExecute();
    ASSERT_EQ(shell.prompter.messages.size(), 2u);
    const QString unnamed = shell.prompter.messages[1].text;
    EXPECT_TRUE(unnamed.contains("\"TARVelonHelp\"")) << unnamed.toStdString();
    EXPECT_TRUE(unnamed.contains(settingsFile)) << unnamed.toStdString();
    EXPECT_FALSE(unnamed.trimmed().endsWith(':')) << unnamed.toStdString();
}

// The About command and the status bar's double click open the real about
// box and audio dialog, also when nothing asked for them before; a second use
// finds the same dialog again.
TEST_F(ShellWindowTest, CommandsOpenTheirDialogsAndFindTheSameOneAgain)
{
    Shell shell;
    TApplicationForm& w = *shell.window;
    w.FormActivate();
    w.show();
    // A zero timer catches the modal dialog once it has started, rejects it, and hands it back.
    // QPointer turns null if the dialog is deleted, so a dialog deleted after closing would fail
    // the null check.
    const auto openedBy = [](const std::function<void()>& use) {
        QPointer<QDialog> opened;
        QTimer::singleShot(0, [&opened] {
            opened = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (opened)
                opened->reject();
        });
        use();
        return opened.data();
    };
    const auto about = [&w] { w.action("ActAbout")->trigger(); };
    const auto audio = [&w] { QTest::mouseDClick(w.findChild<QWidget*>("StatusPanel0"), Qt::LeftButton); };
    // Each command must open a dialog parented to the window, and using it a second time must show
    // that same object again.
    for (const auto& use : {std::function<void()>(about), std::function<void()>(audio)}) {
        QDialog* first = openedBy(use);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->parentWidget(), &w);
        EXPECT_EQ(openedBy(use), first) << first->metaObject()->className();
    }
    // The about box's version label follows the edition passed to the window.
    auto* box = qobject_cast<TAboutForm*>(openedBy(about));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Label2->text(), MultilingualEdition().versionLabel);
    EXPECT_NE(qobject_cast<TAudioForm*>(openedBy(audio)), nullptr);
}

TEST_F(ShellWindowTest, PhoneDialogOpenedByTheReportPageAsksForANumber)
{
    Shell shell;
    TApplicationForm& w = *shell.window;
    w.FormActivate();
    w.show();
    // Input 1 with SMS reports makes its report node selectable and enables its data button.
    shell.project().Info.input(1).Enabled = true;
    shell.project().Info.input(1).ReportKinds = RkSms;
    NavigationTree* tree = w.navigationTree();
    ASSERT_NE(tree, nullptr);
    const int node = tree->treeModel()->findNode(NodeKind::InputReport, 1);
    ASSERT_GE(node, 0);
    tree->selectNode(node);
    ASSERT_EQ(tree->selectedNode(), node);
    auto* data = w.findChild<QAbstractButton*>("ReportCButton1");
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->isEnabled());

    QString title, prompt;
    bool seen = false;
    // Fires while the phone dialog runs modally. It records the title and prompt, types a number
    // into EditLetCh1 and accepts. The "seen" flag proves a modal dialog was actually found.
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog) {
            seen = true;
            title = dialog->windowTitle();
            if (auto* label = dialog->findChild<QLabel*>("Label1"))
                prompt = label->text();
            dialog->findChild<QLineEdit*>("EditLetCh1")->setText("0123456");
            dialog->accept();
        }
    });
    data->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, "Phone");
    EXPECT_EQ(prompt, "Enter Phone Number");
    // The accepted number is stored in the project's phone data for input 1.
    EXPECT_FALSE(shell.project().Info.isPhoneEmpty(1, 40));
}

TEST_F(ShellWindowTest, ClipPagesShowTheGridUnderTheCaptionAndClip2UnderTheGrid)
{
    Shell shell;
    TApplicationForm& w = *shell.window;
    w.FormActivate();
    // A large window gives the pages room, so the distances measured below come from the page
    // layout.
    w.resize(1280, 1024);
    w.show();
    Project& p = shell.project();
    // Clip reporting is turned on for input 1, the GSM test and the periodic test, so all three
    // clip nodes become selectable after the state update.
    p.Info.input(1).Enabled = true;
    p.Info.input(1).ReportKinds = RkClip;
    p.Info.GsmTestOn = true;
    p.Info.GsmReportKinds = RkClip;
    p.Info.PerTestOn = true;
    p.Info.PerReportKinds = RkClip;
    NavigationTree* tree = w.navigationTree();
    tree->UpdateAllNodeStates();
    const struct {
        NodeKind kind;
        int index;
        int index2;
        const char* page;
        const char* box;
    } pages[] = {{NodeKind::InputClip, 1, 0, "CLIP_Set", "CheckBox1"},
                 {NodeKind::GsmClip, 1, 1, "GSM_CLIP", "SetCLIP_CB"},
                 {NodeKind::PeriodicClip, 2, 2, "PerCLIPSet", "PerCLIP_CB"}};
    for (const auto& pg : pages) {
        const int node = tree->treeModel()->findNode(pg.kind, pg.index, pg.index2);
        ASSERT_GE(node, 0) << pg.page;
        tree->selectNode(node);
        ASSERT_EQ(tree->selectedNode(), node) << pg.page;
        QCoreApplication::processEvents();
        QWidget* page = w.navigationPane()->dispatcher()->page(pg.page);
        ASSERT_TRUE(page && page->isVisible()) << pg.page;
        auto* grid = page->findChild<QAbstractItemView*>();
        auto* box = page->findChild<QCheckBox*>(pg.box);
        ASSERT_TRUE(grid && box) << pg.page;
        // Positions are taken in page coordinates. The grid must start within 120 pixels of the
        // page's top, and the check box must sit below the grid with less than 40 pixels between
        // them.
        const QRect g(grid->mapTo(page, QPoint(0, 0)), grid->size());
        const QRect b(box->mapTo(page, QPoint(0, 0)), box->size());
        EXPECT_LT(g.top(), 120) << pg.page;                     // under the caption, not mid-page
        EXPECT_GE(b.top(), g.bottom()) << pg.page;              // the box under the grid...
        EXPECT_LT(b.top() - g.bottom(), 40) << pg.page;         // ...right under it
        // The grid header is not a QLabel, so any visible label with this text would be a
        // duplicate.
        for (auto* label : page->findChildren<QLabel*>()) {
            if (label->isVisible()) {
                EXPECT_NE(label->text(), "Phone Number") << pg.page; // only the grid's header says it
            }
        }
    }
}

// The modem-dialog texts reach the settings file by the first idle turn after
// the window is made (while the splash waits); a switch before then exports
// the switched texts, and nothing puts other texts there afterwards.
TEST_F(ShellWindowTest, TheModemDialogTextsReachTheSettingsByTheFirstIdleTurn)
{
    // Reads the stored text directly from the settings store, under the key without the "F_"
    // prefix that the text table uses.
    const auto stored = [] {
        QSettings s(MultilingualEdition().settingsOrganization, MultilingualEdition().settingsApplication);
        return s.value("Language/PLBaudRate600_1200").toString();
    };
    {
        // One idle turn after creation is enough for the default text to be written.
        Shell shell;
        QCoreApplication::processEvents();
        EXPECT_EQ(stored(), "set 600 - 1200");
    }
    // The store is emptied so the default text from the first window cannot satisfy the next
    // check.
    ClearShellSettings();
    SelectMarkedLanguage(dir.filePath("fixture.ini"));
    Shell shell;
    shell.window->FormActivate();
    // The switch in FormActivate, before any idle turn, already wrote the marked text. The idle
    // turn afterwards does not overwrite it.
    EXPECT_EQ(stored(), "T:F_PLBaudRate600_1200");
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(), "T:F_PLBaudRate600_1200");
}

TEST_F(ShellWindowTest, APageFirstShownAfterALanguageSwitchIsAsIfBuiltBeforeIt)
{
    SelectMarkedLanguage(dir.filePath("fixture.ini"));
    // every page built before the language is put on the window...
    Shell early;
    ShowEveryNode(*early.window->navigationTree());
    early.window->FormActivate();
    // ...or after it: a window builds a page when it is first needed
    Shell late;
    PageDispatcher& latePages = *late.window->navigationPane()->dispatcher();
    EXPECT_FALSE(latePages.isBuilt("Signal"));
    EXPECT_FALSE(latePages.isBuilt("Phone"));
    late.window->FormActivate();
    EXPECT_FALSE(latePages.isBuilt("Signal"));

    // as often in both (a page's repairs show on the pages filled later)
    ShowEveryNode(*early.window->navigationTree());
    ShowEveryNode(*late.window->navigationTree());
    ShowEveryNode(*late.window->navigationTree());
    ExpectSamePages(PagesSnapshot(*early.window->navigationPane()->dispatcher()), PagesSnapshot(latePages));
    // the language did reach them: a caption bound when its page was built
    // and one the window binds by name
    auto* andMode = latePages.page("PerDATASet")->findChild<QAbstractButton*>("PT_AND_RButton");
    ASSERT_NE(andMode, nullptr);
    EXPECT_EQ(andMode->text(), "T:Print_ANDOR_AND");
    auto* inputCheck = latePages.page("Input")->findChild<QAbstractButton*>("InputCheck");
    ASSERT_NE(inputCheck, nullptr);
    EXPECT_EQ(inputCheck->text(), "M:LIST_DESCR_INPUT");
}

TEST_F(ShellWindowTest, EnteringAnEmptyPhoneBoxOfAShownPageShowsThePhoneBookOnce)
{
    // With an empty phone book, the page of "ALARM Input 1" or of "DATA
    // Voltage test" hands the focus to a phone box with nothing to choose:
    // the phone book is shown instead, each page filled once, and the phone
    // book is the node announced, selected and current.
    struct Case {
        NodeKind kind;
        int index1;
        const char* page;
    };
    const Case cases[] = {{NodeKind::InputAlarm, 1, "ALARM_Set"}, {NodeKind::VoltageData, 3, "VoltDATA"}};
    for (const Case& c : cases) {
        Shell shell;
        TApplicationForm& w = *shell.window;
        Project& p = shell.project();
        // Alarm and SMS reports for input 1, and data and SMS for voltage, make both target nodes
        // selectable.
        p.Info.input(1).Enabled = true;
        p.Info.input(1).ReportKinds = RkAlarm | RkSms;
        p.Info.VoltReportKinds = RkData | RkSms;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        NavigationTree* tree = w.navigationTree();
        NavigationTreeModel* model = tree->treeModel();
        PageDispatcher* pages = tree->dispatcher();
        tree->UpdateAllNodeStates();
        tree->expandAll();
        const int target = model->findNode(c.kind, c.index1);
        const int phones = model->findNode(NodeKind::Phones);
        ASSERT_GE(target, 0) << c.page;
        ASSERT_FALSE(model->isDisabled(target)) << c.page;
        // the technician was typing input 1's SMS text: the focus is on a page
        tree->selectNode(model->findNode(NodeKind::InputSms, 1));
        ASSERT_EQ(pages->currentPageName(), "SMS_Text");
        ASSERT_TRUE(pages->page("SMS_Text")->isAncestorOf(QApplication::focusWidget())) << c.page;

        // The spies record every page filled and every node announced while the target is
        // selected.
        QSignalSpy fills(pages, &PageDispatcher::pageFilled);
        QSignalSpy announced(pages, &PageDispatcher::nodeShown);
        tree->selectNode(target);
        QStringList filled;
        for (const QList<QVariant>& fill : fills)
            filled << fill.at(1).toString();
        // The target page is filled first and the phone book after it, each once. The phone book
        // is then the node announced, the current page, the selected node, the tree's current
        // index and the project's current node kind.
        EXPECT_EQ(filled.join(", ").toStdString(), std::string(c.page) + ", Phone");
        ASSERT_EQ(announced.size(), 1) << c.page;
        EXPECT_EQ(announced.at(0).at(0).value<TreeNodeData>().kind, NodeKind::Phones) << c.page;
        EXPECT_EQ(pages->currentPageName(), "Phone") << c.page;
        EXPECT_EQ(tree->selectedNode(), phones) << c.page;
        EXPECT_EQ(model->nodeOf(tree->currentIndex()), phones) << c.page;
        EXPECT_EQ(p.CurrentNodeKind, quint8(NodeKind::Phones)) << c.page;
        // Clears the flag set by the round, since each round builds a fresh window.
        p.setModified(false);
    }
}

TEST_F(ShellWindowTest, TreeAndPagesKeepTheirWidthsWhenAPageIsFirstShown)
{
    // The pages not built at the start are built while the program waits
    // with its splash up, so that the window is laid out once for all of
    // them: showing a page for the first time moves no border.
    Shell shell;
    TApplicationForm& w = *shell.window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    PageDispatcher* pages = w.navigationPane()->dispatcher();
    // The count waited for is one more than the number of page names in the layout. The wait
    // allows up to 20 seconds.
    const int total = int(pages->layout().pageNames.size()) + 1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages->builtCount() == total; }, 20000));
    QApplication::processEvents();
    // The splitter sizes are taken once every page is built. Selecting each enabled node must
    // leave them exactly as they were.
    const QList<int> widths = w.navigationPane()->splitter()->sizes();
    NavigationTree* tree = w.navigationTree();
    tree->expandAll();
    for (int node = 0; node < tree->treeModel()->nodeCount(); ++node) {
        if (tree->treeModel()->isDisabled(node))
            continue;
        tree->selectNode(node);
        QApplication::processEvents();
        EXPECT_EQ(w.navigationPane()->splitter()->sizes(), widths) << node;
    }
}
