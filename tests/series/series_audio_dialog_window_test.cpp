// The audio dialog of the 6.1x and 5.03 configurators, opened from the status
// bar as the technician opens it: a value changed and taken with OK is part of
// the project, so the commands that drop the project ask to save it first, and
// Close stores it; OK without a change and Cancel leave the project unmarked.
#include "support/delivered_program_window.h"

#include "components/edit_let_num.h"
#include "core/project_file.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw61x/series61_edition.h"
#include "shell/audio_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using Answer = ShellPrompter::Answer;

// The programs with the audio dialog: 6.1x and 5.03.
const DeliveredProgram kAudioPrograms[] = {kDeliveredPrograms[2], kDeliveredPrograms[3]};

struct AudioShell : DeliveredProgramWindow {
    explicit AudioShell(const DeliveredProgram& p) : DeliveredProgramWindow(p) {}

    // Double-clicks the status bar; `inDialog` runs while the dialog is up.
    void openAudioDialog(const std::function<void(TAudioForm&)>& inDialog)
    {
        TAudioForm* form = window->audioForm();
        ASSERT_NE(form, nullptr);
        bool ran = false;
        QTimer::singleShot(0, form, [form, &inDialog, &ran] {
            ran = true;
            inDialog(*form);
        });
        QStatusBar* bar = window->statusBar();
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &click);
        EXPECT_TRUE(ran) << "the status bar's double click opens the audio dialog";
    }
};

// Types the dial attempts (the third value) as a user does.
void typeAttempts(TAudioForm& form, const char* digits)
{
    TEditLetNum* edit = form.edits[2];
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(digits));
}

class SeriesAudioDialogWindowTest : public ::testing::TestWithParam<int> {
protected:
    const DeliveredProgram& program() const { return kAudioPrograms[GetParam()]; }
    void SetUp() override { ClearProgramSettings(program().edition()); }
    void TearDown() override { ClearProgramSettings(program().edition()); }
    QTemporaryDir dir;
};

} // namespace

// OK with a changed value marks the project; OK without a change and Cancel
// do not.
TEST_P(SeriesAudioDialogWindowTest, OnlyOkWithAChangeMarksTheProject)
{
    const struct {
        const char* typed; // nullptr: nothing typed
        bool ok;
        quint8 attempts;
        bool modified;
    } cases[] = {
        {"9", true, 9, true},
        {nullptr, true, 5, false},
        {"9", false, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed ? c.typed : "-") + (c.ok ? " OK" : " Cancel"));
        AudioShell shell(program());
        shell.window->show();
        ASSERT_EQ(shell.record().AudioCycles, 5);
        shell.project().setModified(false);
        shell.openAudioDialog([&c](TAudioForm& form) {
            if (c.typed) {
                typeAttempts(form, c.typed);
                EXPECT_EQ(form.edits[2]->text(), QString::fromLatin1(c.typed));
            }
            (c.ok ? form.Button2 : form.Button1)->click();
        });
        EXPECT_EQ(shell.record().AudioCycles, c.attempts);
        EXPECT_EQ(shell.project().ModifiedFlag, c.modified);
        shell.window->hide();
    }
}

// After OK with dial attempts 9, Exit, New and Open ask to save the project
// (not just "close the program?"); Close stores the change in the file.
TEST_P(SeriesAudioDialogWindowTest, ACommandThatDropsTheProjectAsksToSaveTheChange)
{
    enum Command { Exit, New, Open, Close };
    for (Command command : {Exit, New, Open, Close}) {
        SCOPED_TRACE(int(command));
        AudioShell shell(program());
        shell.window->show();
        shell.project().setModified(false);
        shell.openAudioDialog([](TAudioForm& form) {
            typeAttempts(form, "9");
            form.Button2->click();
        });
        ASSERT_EQ(shell.record().AudioCycles, 9);

        const QString target = dir.filePath(QStringLiteral("audio%1.QX3470").arg(int(command)));
        switch (command) {
        case Exit:
            shell.prompter.answers.push_back(Answer::Cancel);
            shell.window->fileCommands().ActExitExecute();
            break;
        case New:
            shell.prompter.answers.push_back(Answer::Cancel);
            shell.window->fileCommands().ActNewExecute();
            break;
        case Open:
            shell.prompter.answers.push_back(Answer::Cancel);
            shell.window->fileCommands().ActOpenExecute();
            break;
        case Close:
            shell.prompter.files.push_back(target);
            shell.window->fileCommands().ActCloseExecute();
            break;
        }
        if (command == Close) {
            Project stored(program().edition());
            ASSERT_EQ(LoadProjectFile(stored, target), ProjectFileResult::Accepted);
            EXPECT_EQ(stored.Info.AudioCycles, 9);
        } else {
            ASSERT_EQ(shell.prompter.asked.size(), 1u);
            EXPECT_EQ(shell.prompter.asked[0].buttons, ShellPrompter::Buttons::YesNoCancel)
                << shell.prompter.asked[0].text.toStdString();
            // Cancel keeps the project and the change
            EXPECT_EQ(shell.record().AudioCycles, 9);
            EXPECT_TRUE(shell.project().ModifiedFlag);
            EXPECT_TRUE(shell.window->isVisible());
        }
        shell.window->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, SeriesAudioDialogWindowTest, ::testing::Range(0, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Series61") : std::string("Series503");
                         });
