/*
 * Tests DeviceCommands end to end against SimulatedCpuBoard, which serves a serial port at
 * portPath() and logs the requests and data blocks it receives. The fixture starts the board and
 * points the commands at its port. It injects the board clock, texts and a presenter that records
 * each message box as an icon number and text, and it answers every showing of the code dialog
 * from the code, newCode and cancelCode fields. The tests run the read, write and code-change
 * commands and check the exact bytes the board received, the record after reads, and that the port
 * is closed after each command. They also check failing links: errors, silence, a device pulled
 * out mid-exchange, and output that never drains.
 */
#include "core/device_credential.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/text_table.h"
#include "core/write_frame.h"
#include "shell/code_form.h"
#include "shell/device_commands.h"
#include "shell/form_wrcpu.h"
#include "support/exchange_fixture.h"
#include "support/simulated_cpu_board.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Fault = SimulatedCpuBoard::Fault;

// Answers the access-code dialog each time it shows.
void answerCodeDialog(TCodeForm& form, std::function<void(TCodeForm&)> act)
{
    // Unlike a one-shot helper, this timer keeps running, so it answers every showing of the
    // dialog. It acts only while the form is the active modal widget, and the button it clicks
    // closes the dialog.
    auto* poll = new QTimer(&form);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, act] {
        if (form.isVisible() && QApplication::activeModalWidget() == &form)
            act(form);
    });
    poll->start();
}

class DeviceCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(board.start());
        commands.setPortName(board.portPath());
        commands.FormWRCPU().engine().setClock(clock);
        SetDefaultTexts(texts, ed);
        commands.setTexts(&texts);
        commands.setMessagePresenter([this](QWidget*, ExchangeIcon icon, const QString&, const QString& text) {
            boxes.push_back({int(icon), text});
            // Pumping events for boxDelayMs keeps timers and port events running while a box is
            // open, which lets a test check that nothing starts a second exchange meanwhile.
            if (boxDelayMs > 0) { // a person reading the box: the event loop runs meanwhile
                QElapsedTimer t;
                t.start();
                while (t.elapsed() < boxDelayMs)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
        });
        answerCodeDialog(commands.CodeForm(), [this](TCodeForm& f) {
            // When code is empty, Edit1 keeps the default code the dialog filled in, and the write
            // test expects that code ("8062").
            if (!code.isEmpty())
                f.Edit1->setText(code);
            if (!newCode.isEmpty())
                f.Edit2->setText(newCode);
            if (cancelCode)
                f.Button2->click();
            else
                f.Button1->click();
        });
    }
    void TearDown() override
    {
        board.stop();
        // Clearing the Device group keeps credentials and default codes written by one test from
        // reaching the next.
        QSettings().remove(QStringLiteral("Device"));
    }

    const Edition& ed = MultilingualEdition();
    TLanguageText texts;
    Project project{ed};
    DeviceCommands commands{project, nullptr};
    ShortExchangeWaits shortWaits;
    SimulatedCpuBoard board;
    BoardClock clock{board}; // waits for the board on a busy machine
    ShownBoxes boxes;
    QString code;
    QString newCode;
    bool cancelCode = false;
    int boxDelayMs = 0;
};

} // namespace

TEST_F(DeviceCommandsTest, WriteDefaultProjectAndReadItBack)
{
    commands.ActWriteExecute();
    EXPECT_FALSE(commands.CommPortCPU().isOpen());
    ASSERT_EQ(boxes.size(), 1u) << boxes[0].second.toStdString() << " / " << boxes[1].second.toStdString();
    const QByteArray written = EncodeDeviceImage(project.Info, ed);
    const DeviceCredential cred = DeviceCredentialFromSettings();
    // The board must have received its leading marker, the digest of the default code with the
    // settings' credential, the framed image, the credential sentence and its trailing marker, in
    // that order.
    EXPECT_EQ(board.lastDataBlock(), "+++++" + CodeDigestText("8062", cred) + WriteFrame(written, ed) + cred.sentence + "@@@@@");

    // read back: the bytes written come back at their places and the record
    // is what the written image decodes to
    TProjectInfo fromDevice = project.Info;
    // The expected record is what the framed reply decodes to, starting from the current Info, so
    // any field the image does not carry keeps its value.
    DecodeDeviceImage(CutReadReply(WriteFrame(written, ed), ed), fromDevice, ed);
    project.ProjectFileName = "kept.QX3470";
    project.setModified(true);
    boxes.clear();
    commands.ActReadExecute();
    EXPECT_FALSE(commands.CommPortCPU().isOpen());
    ASSERT_EQ(boxes.size(), 1u) << boxes[0].second.toStdString() << " / " << boxes[1].second.toStdString();
    EXPECT_EQ(project.Info, fromDevice);
    EXPECT_EQ(project.PrintInfo.FirmwareVersion, QByteArray("V4.05"));
    // The comparison covers bytes 0..311 and 336..667 (312 + 24 skipped bytes, then 332 more),
    // leaving 312..335 out. The 32 bytes from 668 on must be zero.
    EXPECT_EQ(project.ReadImage.left(312), written.left(312));
    EXPECT_EQ(project.ReadImage.mid(336, 332), written.mid(336, 332));
    EXPECT_EQ(project.ReadImage.mid(668), QByteArray(32, '\0'));
    // a read replaces the record without touching the file name or the modified flag
    EXPECT_EQ(project.ProjectFileName, QStringLiteral("kept.QX3470"));
    EXPECT_TRUE(project.ModifiedFlag);

    // a changed record gets the device's values back
    project.Info.SmsCentre = "+491234";
    TProjectInfo expected = project.Info;
    DecodeDeviceImage(project.ReadImage, expected, ed);
    commands.ActReadExecute();
    EXPECT_EQ(project.Info, expected);
    // One link test was sent for each of the three commands run (write, read, read).
    EXPECT_EQ(board.requestCount("AT\r"), 3);
}

TEST_F(DeviceCommandsTest, FailedReadsLeaveRecordAndPrintInfoAlone)
{
    project.Info.SmsCentre = "+4900";
    project.PrintInfo.FirmwareVersion = "old";
    const TProjectInfo before = project.Info;
    const QByteArray frame = WriteFrame(EncodeDeviceImage(TProjectInfo{}, ed), ed);
    QByteArray shifted = frame;
    shifted.remove(5, 1);
    // Three malformed dump replies: one cut to 500 bytes, one with the byte at index 5 removed,
    // and one holding only the end marker. Each must show two boxes, close the port and change
    // neither the record nor the firmware version.
    for (const QByteArray& reply : {frame.left(500) + "@@@@@", shifted + "@@@@@", QByteArray("@@@@@")}) {
        board.setDumpReply(reply);
        boxes.clear();
        commands.ActReadExecute();
        EXPECT_EQ(project.Info, before);
        EXPECT_EQ(project.PrintInfo.FirmwareVersion, QByteArray("old"));
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_FALSE(commands.CommPortCPU().isOpen());
    }
}

TEST_F(DeviceCommandsTest, OneLinkTestPerCommandEvenWhileABoxIsOpen)
{
    // The error box stays open for 300 ms with events running, yet the read sends "AT" only once.
    // The write to the silent board that follows likewise sends it once.
    boxDelayMs = 300;
    board.setFault(Fault::ErrorToAt);
    commands.ActReadExecute();
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(board.requestCount("AT\r"), 1);
    board.setFault(Fault::Silent);
    board.clearLog();
    commands.ActWriteExecute();
    EXPECT_EQ(board.requestCount("AT\r"), 1);
    EXPECT_FALSE(commands.CommPortCPU().isOpen());
}

TEST_F(DeviceCommandsTest, CodeChangeWithTypedCodesAndPortClosedAfterCancel)
{
    code = "1357";
    newCode = "2468";
    commands.ActCodeExecute();
    EXPECT_FALSE(commands.CommPortCPU().isOpen());
    const DeviceCredential cred = DeviceCredentialFromSettings();
    // The code block carries both typed codes in CodePairFrame between fixed markers, and the
    // result box is icon 1 with CodeOkText.
    EXPECT_EQ(board.lastCodeBlock(), "+++++=====" + CodePairFrame("1357", "2468", false, cred) + "@@@@@");
    EXPECT_EQ(boxes, (ShownBoxes{{1, CodeOkText()}}));
    // the codes are not left in the dialog
    EXPECT_TRUE(commands.CodeForm().Edit1->text().isEmpty());
    EXPECT_TRUE(commands.CodeForm().Edit2->text().isEmpty());

    // Cancelling the code dialog ends the command before any link test is sent.
    cancelCode = true;
    board.clearLog();
    commands.ActCodeExecute();
    EXPECT_EQ(board.requestCount("AT\r"), 0);
    EXPECT_FALSE(commands.CommPortCPU().isOpen());
}

TEST_F(DeviceCommandsTest, PortThatCannotBeOpenedIsNamedAndNothingIsSent)
{
    const QString missing = MissingPortName();
    commands.setPortName(missing);
    const TProjectInfo before = project.Info;
    // The same failed open is checked for all three commands through member-function pointers.
    // Each must show a single error box naming the port and send nothing.
    for (auto act : {&DeviceCommands::ActReadExecute, &DeviceCommands::ActWriteExecute, &DeviceCommands::ActCodeExecute}) {
        boxes.clear();
        (commands.*act)();
        ASSERT_EQ(boxes.size(), 1u) << boxes[0].second.toStdString() << " / " << boxes[1].second.toStdString();
        EXPECT_EQ(boxes[0].first, int(ExchangeIcon::Error));
        EXPECT_TRUE(boxes[0].second.contains(missing));
        EXPECT_TRUE(boxes[0].second.contains("does not exist"));
    }
    EXPECT_EQ(project.Info, before);
}

TEST_F(DeviceCommandsTest, ExchangeDialogIgnoresEscAndCloseWhileRunning)
{
    TFormWRCPU& dlg = commands.FormWRCPU();
    int tries = 0;
    // Every 20 ms while the exchange runs, the timer tries Escape, close(), reject() and BitBtn1.
    // The read must still finish, seen as exactly one "%%%%%" request.
    auto* poke = new QTimer(&dlg);
    poke->setInterval(20);
    QObject::connect(poke, &QTimer::timeout, &dlg, [&] {
        if (!dlg.running())
            return;
        ++tries;
        QTest::keyClick(&dlg, Qt::Key_Escape);
        dlg.close();
        dlg.reject();
        dlg.BitBtn1->click();
    });
    poke->start();
    board.setStoredText(WriteFrame(EncodeDeviceImage(project.Info, ed), ed));
    commands.ActReadExecute();
    poke->stop();
    EXPECT_GT(tries, 0);
    EXPECT_EQ(board.requestCount("%%%%%"), 1); // the read ran to its end
    ASSERT_EQ(boxes.size(), 1u) << boxes[0].second.toStdString() << " / " << boxes[1].second.toStdString();
}

namespace {

using Command = void (DeviceCommands::*)();

struct LinkCase {
    const char* name;
    Command command;
    // The simulated board disappears when it receives this byte.
    char hangUpOn; // the byte on which the device is pulled out
};

const LinkCase kLinkCases[] = {
    {"read, before the tag request", &DeviceCommands::ActReadExecute, '%'},
    {"write, after the echo, before the confirmation", &DeviceCommands::ActWriteExecute, '$'},
    {"code change, before the confirmation", &DeviceCommands::ActCodeExecute, '$'},
};

} // namespace

// The device pulled out mid-exchange: the exchange ends at once with the link
// message, the port is closed and nothing is taken for read or written.
TEST_F(DeviceCommandsTest, DeviceRemovedMidExchangeEndsItWithTheLinkMessage)
{
    const ExchangeTexts shown = TransferTextsFromTable(texts);
    code = "1357";
    newCode = "2468";
    board.setStoredText(WriteFrame(EncodeDeviceImage(project.Info, ed), ed));
    project.Info.SmsCentre = "+4900";
    const TProjectInfo before = project.Info;
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.name);
        // The board is restarted for each case so that the hang-up byte and a cleared log apply
        // from the first request.
        board.stop();
        board.clearLog();
        board.setHangUpOn(c.hangUpOn);
        ASSERT_TRUE(board.start());
        commands.setPortName(board.portPath());
        const QByteArray stored = board.storedText();
        boxes.clear();
        (commands.*c.command)();
        EXPECT_TRUE(board.hungUp());
        ASSERT_FALSE(boxes.empty());
        // The first box must be the notLinked information message, and no box may report a
        // finished write. The stored text, the record and the count of accepted code changes must
        // all be unchanged.
        EXPECT_EQ(boxes.front(), ShownBox(int(ExchangeIcon::Information), shown.notLinked));
        for (const ShownBox& box : boxes)
            EXPECT_NE(box.second, shown.writeDone);
        EXPECT_EQ(commands.FormWRCPU().engine().ExchangeStatus, ExchangeEngine::StatusFailure);
        EXPECT_FALSE(commands.CommPortCPU().isOpen());
        EXPECT_EQ(project.Info, before);
        EXPECT_EQ(board.storedText(), stored);
        EXPECT_EQ(board.codeChangesAccepted(), 0);
    }
}

// A line whose bytes never leave (a cable without CTS under RTS/CTS flow):
// the first flush gives up after its deadline and the step fails with the
// link message; nothing after the link test is sent.
TEST_F(DeviceCommandsTest, BytesThatNeverLeaveFailTheStepWithTheLinkMessage)
{
    const ExchangeTexts shown = TransferTextsFromTable(texts);
    code = "1357";
    newCode = "2468";
    // For any handle the probe returns 1, which keeps the flush after the link test from ever
    // completing.
    commands.CommPortCPU().setOutputQueueProbe([](qintptr) { return 1; });
    board.setStoredText(WriteFrame(EncodeDeviceImage(project.Info, ed), ed));
    project.Info.SmsCentre = "+4900";
    const TProjectInfo before = project.Info;
    for (Command command : {&DeviceCommands::ActReadExecute, &DeviceCommands::ActWriteExecute,
                            &DeviceCommands::ActCodeExecute}) {
        boxes.clear();
        board.clearLog();
        (commands.*command)();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.front(), ShownBox(int(ExchangeIcon::Information), shown.notLinked));
        EXPECT_FALSE(commands.CommPortCPU().isOpen());
        EXPECT_EQ(project.Info, before);
        // Neither marker appears in the log, so nothing after the link test went out, and the port
        // reports a link error.
        EXPECT_EQ(board.requestCount("#####"), 0);
        EXPECT_EQ(board.requestCount("+++++"), 0);
        EXPECT_FALSE(commands.CommPortCPU().linkError().isEmpty());
    }
    // The port opened again is sound.
    commands.CommPortCPU().setOutputQueueProbe([](qintptr) { return 0; });
    boxes.clear();
    commands.ActReadExecute();
    EXPECT_NE(project.Info.SmsCentre, QByteArray("+4900"));
    ASSERT_EQ(boxes.size(), 1u) << boxes[0].second.toStdString();
}

// A stray TestWaitPercent in the user's settings leaves the exchange at the
// device's own waits.
TEST_F(DeviceCommandsTest, SettingsCannotShortenTheExchangeWaits)
{
    // With the environment variable unset, the settings value is ignored and the wait stays at 100
    // percent. The variable itself can lower it, here to 10.
    qunsetenv(kTestWaitPercentVariable);
    QSettings().setValue(QStringLiteral("Device/TestWaitPercent"), 10);
    board.setFault(Fault::Silent);
    commands.ActReadExecute();
    EXPECT_EQ(commands.FormWRCPU().engine().waitPercent(), 100);
    qputenv(kTestWaitPercentVariable, "10");
    commands.ActReadExecute();
    EXPECT_EQ(commands.FormWRCPU().engine().waitPercent(), 10);
}
