// The main window's File, Edit and Help commands on their own, without the
// window: scripted answers, a small project-file store and a recording help
// service stand in for the user, the disk and the desktop.
#include "shell_fakes.h"

#include "components/edit_command_target.h"
#include "core/edition.h"
#include "core/project.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "shell/app_settings.h"
#include "shell/edit_commands.h"
#include "shell/file_commands.h"
#include "shell/help_commands.h"
#include "shell/help_service.h"
#include "support/stored_settings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

using Answer = ShellPrompter::Answer;

// Saves that fail the way a full disk does; loads as the store.
class FailingSaves : public FakeFileIO {
public:
    // Every call counts as an attempt, writes a disk-full reason into error when one is asked for,
    // and returns IoError, so each save command sees a failed write. Loading is left to the store.
    Result save(const QString&, Project&, QString* error) override
    {
        ++saves;
        if (error)
            *error = QStringLiteral("No space left on device");
        return Result::IoError;
    }
};

// The commands are built over the fixture's own project, texts, prompter, recent list and
// registry, so each test can check afterwards what a command changed in them.
class FileCommandsTest : public ::testing::Test {
protected:
    // The project starts unmodified, so a save question appears only where a test marks the
    // project modified.
    FileCommandsTest() : project(MultilingualEdition())
    {
        SetDefaultTexts(texts, MultilingualEdition());
        project.setModified(false);
    }

    // The commands over `io` (the store by default).
    FileCommands& commands(FakeFileIO* io = nullptr)
    {
        // Every call replaces cmds with new commands over io or the store, destroying the previous
        // ones. A reference from an earlier call must not be used afterwards, and signal spies
        // must be made on the new object.
        files = io ? io : &store;
        cmds = std::make_unique<FileCommands>(project, MultilingualEdition(), texts, prompter, *files, recent,
                                              registry, nullptr);
        cmds->SetFileDialogFilters();
        return *cmds;
    }
    // Writes "PROJECT " and the serial as one line. Loading this file gives the project that
    // serial, which is how later checks tell which file was opened.
    QString projectFile(const QString& name, const QByteArray& serial)
    {
        const QString path = dir.filePath(name);
        WriteFile(path, "PROJECT " + serial + "\n");
        return path;
    }
    // A modified project named after an existing file.
    void modifiedProject(const QString& path, const QByteArray& serial)
    {
        project.ProjectFileName = path;
        project.PrintInfo.SerialNo = serial;
        project.setModified(true);
    }
    // Looks a key up in the default text table filled in by the constructor, so expected messages
    // match what the commands show.
    QString t(const char* key) const { return texts.t(key); }

    Project project;
    TLanguageText texts;
    FakePrompter prompter;
    FakeFileIO store;
    FakeFileIO* files = nullptr;
    RecentFileList recent;
    RegistryState registry;
    QTemporaryDir dir;
    std::unique_ptr<FileCommands> cmds;
};

TEST_F(FileCommandsTest, SaveQuestionAnswersDecideWhetherTheCommandGoesOn)
{
    // Each row queues the prompter's answers and gives the expected result of querySaveChanges,
    // the number of saves that reach the store, and the modified flag afterwards.
    struct Case {
        const char* name;
        bool untitled;
        std::deque<Answer> answers;
        bool goesOn;
        int saves;
        bool modifiedAfter;
    };
    const Case cases[] = {
        {"yes saves", false, {Answer::Yes}, true, 1, false},
        {"no drops the changes", false, {Answer::No}, true, 0, true},
        {"cancel stops", false, {Answer::Cancel}, false, 0, true},
        // Yes on an untitled project asks for a name; no name, no going on.
        {"yes, chooser cancelled", true, {Answer::Yes}, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets new commands over the store, and the project file is rewritten and the
        // counters cleared, so rows do not add up.
        FileCommands& f = commands();
        const QString path = projectFile("kept.qx3470", "K1");
        modifiedProject(c.untitled ? QStringLiteral("Untitled") : path, "K1");
        store.saves = 0;
        prompter.asked.clear();
        prompter.answers = c.answers;
        EXPECT_EQ(f.querySaveChanges(FileCommands::SaveQuestion::WithoutBlank), c.goesOn);
        // Each row asks exactly one Yes/No/Cancel question. On the untitled row, the file chooser
        // that follows Yes returns no name and is not counted in asked.
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].buttons, ShellPrompter::Buttons::YesNoCancel);
        EXPECT_EQ(store.saves, c.saves);
        EXPECT_EQ(project.ModifiedFlag, c.modifiedAfter);
    }

    // The two wordings: New's has a blank between the name and the tail.
    prompter.asked.clear();
    prompter.answers = {Answer::Cancel, Answer::Cancel};
    project.ProjectFileName = QStringLiteral("/tmp/a.qx3470");
    cmds->querySaveChanges(FileCommands::SaveQuestion::WithBlank);
    cmds->querySaveChanges(FileCommands::SaveQuestion::WithoutBlank);
    ASSERT_EQ(prompter.asked.size(), 2u);
    // WithBlank puts a space between the path and the second text, while WithoutBlank joins them
    // directly.
    EXPECT_EQ(prompter.asked[0].text, t("MESSAGE_SAVE_FILE1") + "/tmp/a.qx3470 " + t("MESSAGE_SAVE_FILE2"));
    EXPECT_EQ(prompter.asked[1].text, t("MESSAGE_SAVE_FILE1") + "/tmp/a.qx3470" + t("MESSAGE_SAVE_FILE2"));

    // An unchanged project is dropped without a question.
    prompter.asked.clear();
    project.setModified(false);
    // An unchanged project makes querySaveChanges return true at once.
    EXPECT_TRUE(cmds->querySaveChanges(FileCommands::SaveQuestion::WithBlank));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheProjectItsNameAndItsChanges)
{
    FailingSaves failing;
    FileCommands& f = commands(&failing);
    const QString path = projectFile("mine.qx3470", "M1");
    modifiedProject(path, "M1");
    QSignalSpy caption(&f, &FileCommands::captionChanged);
    QSignalSpy reset(&f, &FileCommands::projectReset);
    QSignalSpy exit(&f, &FileCommands::exitConfirmed);

    // Save As under a new name: the name stays the old one, the reason is told.
    const QString other = dir.filePath("other.qx3470");
    prompter.files = {other};
    // Save As to other fails. The command returns false, the project keeps its old path and
    // modified flag, and the single message names other along with the store's reason.
    EXPECT_FALSE(f.ActSaveAsExecute());
    EXPECT_EQ(project.ProjectFileName, path);
    EXPECT_TRUE(project.ModifiedFlag);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains(other)) << prompter.messages[0].text.toStdString();
    EXPECT_TRUE(prompter.messages[0].text.contains("No space left on device"));

    // New and Close, whose save failed, leave the project in place; Exit
    // does not close.
    prompter.answers = {Answer::Yes};
    f.ActNewExecute();
    EXPECT_FALSE(f.ActCloseExecute());
    prompter.answers = {Answer::Yes};
    f.ActExitExecute();
    // None of the save attempts succeeded, so no reset, exit or caption signal fired, and the
    // project keeps its serial, name and changes.
    EXPECT_EQ(failing.saves, 4);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(exit.count(), 0);
    EXPECT_EQ(caption.count(), 0);
    EXPECT_EQ(project.PrintInfo.SerialNo, "M1");
    EXPECT_EQ(project.ProjectFileName, path);
    EXPECT_TRUE(project.ModifiedFlag);

    // The same commands with a working store go through.
    FileCommands& ok = commands();
    QSignalSpy okReset(&ok, &FileCommands::projectReset);
    prompter.answers = {Answer::Yes};
    ok.ActNewExecute();
    // Yes leads to one save, after which New resets the project to "Untitled", unmodified, with
    // one projectReset.
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(okReset.count(), 1);
    EXPECT_EQ(project.ProjectFileName, "Untitled");
    EXPECT_FALSE(project.ModifiedFlag);
}

// The list holds two project files, a path that does not exist and a file with another extension,
// so each kind of entry is triggered below.
TEST_F(FileCommandsTest, RecentFileEntriesOpenTheirFilesAndCheckThemFirst)
{
    FileCommands& f = commands();
    const QString first = projectFile("first.qx3470", "R1");
    const QString second = projectFile("second.qx3470", "R2");
    const QString wrongKind = projectFile("notes.txt", "R3");
    const QString gone = dir.filePath("gone.qx3470");
    recent.setMaxItems(5);
    recent.setItems({first, second, gone, wrongKind});

    QObject menu;
    // There is one action per entry, parented to menu and named TBMRUList1_ with its 1-based
    // position. Its label is "&", that position and the native path, and the "&" makes the number
    // the entry's keyboard mnemonic.
    const QList<QAction*> entries = f.recentFileActions(&menu);
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->objectName(), "TBMRUList1_1");
    EXPECT_EQ(entries[0]->text(), "&1 " + QDir::toNativeSeparators(first));
    EXPECT_EQ(entries[3]->objectName(), "TBMRUList1_4");
    EXPECT_EQ(entries[3]->text(), "&4 " + QDir::toNativeSeparators(wrongKind));

    QSignalSpy loaded(&f, &FileCommands::projectLoaded);
    QSignalSpy caption(&f, &FileCommands::captionChanged);
    // The second entry loads through the store. The project takes that file's serial and name and
    // becomes unmodified, both folders become the file's folder, and one projectLoaded with Opened
    // and one caption change follow.
    entries[1]->trigger();
    EXPECT_EQ(store.loads, 1);
    EXPECT_EQ(project.PrintInfo.SerialNo, "R2");
    EXPECT_EQ(project.ProjectFileName, second);
    EXPECT_FALSE(project.ModifiedFlag);
    EXPECT_EQ(registry.openFolder, QFileInfo(second).absolutePath());
    EXPECT_EQ(registry.saveFolder, QFileInfo(second).absolutePath());
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loaded[0][0].value<ProjectOrigin>(), ProjectOrigin::Opened);
    ASSERT_EQ(caption.count(), 1);
    EXPECT_EQ(caption[0][0].toString(), f.captionFor(second, true));

    // A file that is gone: nothing at all; one of another kind: the format message.
    entries[2]->trigger();
    EXPECT_TRUE(prompter.messages.empty());
    entries[3]->trigger();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, t("MESSAGE_FALSE_FORMAT_F"));
    // Neither entry reached the store, so the load count stays at the one from the second entry.
    EXPECT_EQ(store.loads, 1);

    // A modified project asks first; Cancel keeps it.
    project.setModified(true);
    // Cancel to the save question asked for entry 0 keeps the modified R2 project, with no load
    // and no further projectLoaded.
    prompter.answers = {Answer::Cancel};
    entries[0]->trigger();
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(store.loads, 1);
    EXPECT_EQ(project.PrintInfo.SerialNo, "R2");
    EXPECT_EQ(loaded.count(), 1);
}

TEST_F(FileCommandsTest, OpenOfAFileThatCannotBeReadNamesTheFaultAndKeepsTheProject)
{
    const QString bad = dir.filePath("bad.qx3470");
    WriteFile(bad, "something else\n");
    const QString missing = dir.filePath("missing.qx3470");
    // Each case is a path the chooser returns and the one message expected. Unreadable content and
    // another extension give the format text; a missing file gives the not-found text with its
    // native path filled in by SafeFormat.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {bad, texts.t("MESSAGE_FALSE_FORMAT_F")},
        {missing, SafeFormat(texts.t("MESSAGE_NOT_FIND_F"), {QDir::toNativeSeparators(missing)})},
        {dir.filePath("other.bin"), texts.t("MESSAGE_FALSE_FORMAT_F")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FileCommands& f = commands();
        QSignalSpy loaded(&f, &FileCommands::projectLoaded);
        // The project is named and then marked unchanged, so Open asks no save question and the
        // only prompt is the fault message. The name and serial show that the project survived.
        modifiedProject(QStringLiteral("/work/keep.qx3470"), "KEEP");
        project.setModified(false);
        prompter.messages.clear();
        prompter.files = {c.path};
        f.ActOpenExecute();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].text, c.message);
        EXPECT_EQ(loaded.count(), 0);
        EXPECT_EQ(project.ProjectFileName, "/work/keep.qx3470");
        EXPECT_EQ(project.PrintInfo.SerialNo, "KEEP");
    }
}

// An edit the edit commands act on.
class TargetEdit : public QLineEdit, public EditCommandTarget {
public:
    using QLineEdit::QLineEdit;
    // The target answers for itself: cut, copy and delete need a selection, and paste is always
    // possible. editPaste inserts "P", so results do not depend on the clipboard.
    QWidget* editWidget() override { return this; }
    bool editHasSelection() const override { return hasSelectedText(); }
    bool editCanCut() const override { return hasSelectedText(); }
    bool editCanCopy() const override { return hasSelectedText(); }
    bool editCanPaste() const override { return true; }
    bool editCanDelete() const override { return hasSelectedText(); }
    void editCut() override { cut(); }
    void editCopy() override { copy(); }
    void editPaste() override { insert(QStringLiteral("P")); }
    void editDelete() override { del(); }
};

// A window holds one TargetEdit and one plain QLineEdit, plus four actions it owns that start
// disabled. EditCommands enables them from the tracked control.
class EditCommandsTest : public ::testing::Test {
protected:
    EditCommandsTest() : project(MultilingualEdition())
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit = new TargetEdit);
        layout->addWidget(plain = new QLineEdit);
        for (QAction** a : {&actions.cut, &actions.copy, &actions.paste, &actions.del}) {
            *a = new QAction(&window);
            (*a)->setEnabled(false);
        }
        cmds = std::make_unique<EditCommands>(project, &window, actions);
        project.setModified(false);
    }
    // Returns the enabled state in the order cut, copy, paste, delete.
    std::vector<bool> enabled() const
    {
        return {actions.cut->isEnabled(), actions.copy->isEnabled(), actions.paste->isEnabled(),
                actions.del->isEnabled()};
    }
    Project project;
    QWidget window;
    TargetEdit* edit = nullptr;
    QLineEdit* plain = nullptr;
    EditCommands::Actions actions;
    std::unique_ptr<EditCommands> cmds;
};

TEST_F(EditCommandsTest, OnlyTheWindowsOwnControlsAreTrackedAndTheTimerFollowsTheFocus)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setText("123");
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }));

    // Tracking edit starts the timer and sets the actions at once; with no selection, only paste
    // is enabled.
    cmds->focusChanged(edit);
    EXPECT_EQ(cmds->focusedControl(), edit);
    EXPECT_TRUE(cmds->editTimer().isActive());
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, false}));
    // A selection made while the control has the focus reaches the actions
    // at the next step of the timer.
    edit->selectAll();
    cmds->Timer1Timer();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));

    // A target in another window is not the window's.
    QWidget other;
    TargetEdit foreign(&other);
    // foreign belongs to other, not to window, so the tracked control stays edit.
    cmds->focusChanged(&foreign);
    EXPECT_EQ(cmds->focusedControl(), edit);

    // Another control of the window: nothing tracked, commands off.
    cmds->focusChanged(plain);
    EXPECT_EQ(cmds->focusedControl(), nullptr);
    EXPECT_FALSE(cmds->editTimer().isActive());
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false}));

    // The focus left the control without a focus change reaching the
    // commands: the timer's step notices it.
    cmds->focusChanged(edit);
    plain->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == plain; }));
    // The step finds the focus elsewhere, so it drops the tracked control, stops the timer and
    // disables all four actions.
    cmds->Timer1Timer();
    EXPECT_EQ(cmds->focusedControl(), nullptr);
    EXPECT_FALSE(cmds->editTimer().isActive());
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false}));

    // Stopped at the window's end: focus changes no longer count.
    cmds->stop();
    // After stop(), a focus change tracks nothing.
    cmds->focusChanged(edit);
    EXPECT_EQ(cmds->focusedControl(), nullptr);
}

TEST_F(EditCommandsTest, CutAndPasteMarkTheProjectModifiedAndAGoneTargetTakesNoCommand)
{
    // Each case runs one command on a fully selected "45". Cut and paste change the text and mark
    // the project modified, copy changes neither, and delete empties the text without marking the
    // project.
    const struct {
        const char* name;
        void (EditCommands::*command)();
        QString textAfter;
        bool modified;
    } cases[] = {
        {"cut", &EditCommands::ActCutExecute, "", true},
        {"copy", &EditCommands::ActCopyExecute, "45", false},
        {"paste", &EditCommands::ActPasteExecute, "P", true},
        {"delete", &EditCommands::ActDeleteExecute, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project.setModified(false);
        edit->setText("45");
        edit->selectAll();
        cmds->focusChanged(edit);
        (cmds.get()->*c.command)();
        EXPECT_EQ(edit->text(), c.textAfter);
        EXPECT_EQ(project.ModifiedFlag, c.modified);
    }

    // The tracked control went away: no command reaches it, none marks the project.
    auto* doomed = new TargetEdit(&window);
    // doomed is tracked and then deleted. No command run afterwards marks the project, and the
    // next timer step clears the tracked control and disables the actions.
    cmds->focusChanged(doomed);
    ASSERT_EQ(cmds->focusedControl(), doomed);
    delete doomed;
    project.setModified(false);
    for (const auto& c : cases)
        (cmds.get()->*c.command)();
    EXPECT_FALSE(project.ModifiedFlag);
    cmds->Timer1Timer();
    EXPECT_EQ(cmds->focusedControl(), nullptr);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false}));
}

class HelpCommandsTest : public ::testing::Test {
protected:
    // Settings are cleared in the constructor and the destructor because ActContentsExecute reads
    // BaseHelpFile from the stored settings.
    HelpCommandsTest() : project(MultilingualEdition())
    {
        ClearShellSettings();
        SetDefaultTexts(texts, MultilingualEdition());
        cmds = std::make_unique<HelpCommands>(project, MultilingualEdition(), texts, prompter, help, registry,
                                              &window);
    }
    ~HelpCommandsTest() override { ClearShellSettings(); }
    Project project;
    TLanguageText texts;
    FakePrompter prompter;
    FakeHelp help;
    RegistryState registry;
    QWidget window;
    std::unique_ptr<HelpCommands> cmds;
};

TEST_F(HelpCommandsTest, NodeHelpWithoutATreeFollowsTheProjectsNodeKind)
{
    registry.helpFile = QStringLiteral("base.hlp");
    // Each case is a node kind and the expected help call. Kinds 0, 9 and 48 ask for context help
    // with 10, 180 and 50, and kind 3 opens the finder with context -1, all on registry.helpFile.
    const struct {
        int kind;
        QString call;
        int context;
    } cases[] = {{0, "context", 10}, {9, "context", 180}, {48, "context", 50}, {3, "finder", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        help.calls.clear();
        project.CurrentNodeKind = c.kind;
        cmds->ShowNodeHelp();
        ASSERT_EQ(help.calls.size(), 1u);
        EXPECT_EQ(help.calls[0].kind, c.call);
        EXPECT_EQ(help.calls[0].file, "base.hlp");
        EXPECT_EQ(help.calls[0].context, c.context);
    }
    EXPECT_TRUE(prompter.messages.empty());

    // A help file that cannot be shown is named with its setting.
    help.result = false;
    // With help.result false, the help service reports failure. The single message comes from
    // helpNotOpenedText and names the setting key BaseHelpFile.
    cmds->ShowNodeHelp();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, cmds->helpNotOpenedText("base.hlp", "BaseHelpFile"));
    EXPECT_TRUE(prompter.messages[0].text.contains("BaseHelpFile"));
}

// The stored BaseHelpFile is copied into registry.helpFile even when nothing is shown. Help is
// shown only once the focus is in a widget of the commands' window, and then through the finder.
TEST_F(HelpCommandsTest, ContentsTakesTheStoredHelpFileAndShowsItOnlyForItsWindow)
{
    {
        auto s = StoredSettings(MultilingualEdition());
        s->setValue("BaseHelpFile", "stored.hlp");
    }
    // The focus is in no window of the commands: the setting is taken, nothing shown.
    cmds->ActContentsExecute();
    EXPECT_EQ(registry.helpFile, "stored.hlp");
    EXPECT_TRUE(help.calls.empty());

    auto* field = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
    cmds->ActContentsExecute();
    ASSERT_EQ(help.calls.size(), 1u);
    EXPECT_EQ(help.calls[0].kind, "finder");
    EXPECT_EQ(help.calls[0].file, "stored.hlp");
}

} // namespace
