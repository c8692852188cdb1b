/*
 * Drives the series Read, Write and Code commands of DeviceCommands against a SimulatedCpuBoard
 * through the port the board offers. The fixture sets the board's dump tag and data-block length
 * and installs an image codec that carries the record's PerDays and SMS-centre bytes. It also
 * replaces the message boxes, the write question and the code dialog with recorders and a polling
 * timer. The tests check the block a write sends, how a code change alters later writes, that a
 * failed read leaves the record untouched, and that a lost link ends either command with the link
 * message and a closed port.
 */
#include "core/device_credential.h"
#include "core/project.h"
#include "core/write_frame.h"
#include "series/series_exchange.h"
#include "series_link_fixture.h"
#include "shell/code_form.h"
#include "shell/device_commands.h"
#include "shell/form_wrcpu.h"
#include "support/exchange_fixture.h"
#include "support/simulated_cpu_board.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Fault = SimulatedCpuBoard::Fault;

// The series Read, Write and Code commands against the series device, with a
// stand-in codec: the image is counted from the record's days, and decoding
// takes them back together with the SMS-centre bytes.
class SeriesCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tag reply set here is the text the Read test cuts the firmware version from.
        board.setSeriesMode(ed.exchange.dumpTag);
        board.setTagReply("DUMP005 7.25.02-3470");
        board.setDataBlockLength(16 + 888 + kWriteSentenceLength + 5);
        ASSERT_TRUE(board.start());
        commands.setPortName(board.portPath());
        // The series texts make the box texts match the strings the tests expect, and the clock is
        // the board-aware one declared below.
        commands.FormWRCPU().engine().setTexts(SeriesTransferTexts());
        commands.FormWRCPU().engine().setClock(clock);
        // Encoding builds the edition-sized counting image from PerDays. Decoding reads PerDays
        // back from byte 0 and SmsCentre from bytes 832 to 839, the two fields the Read test
        // checks.
        commands.setImageCodec([](const TProjectInfo& r, const Edition& e) { return CountingImage(e.imageSize, r.PerDays); },
                               [](const QByteArray& image, TProjectInfo& r, const Edition&) {
                                   r.PerDays = quint8(image.at(0));
                                   r.SmsCentre = image.mid(832, 8);
                               });
        // Each box is recorded as icon and text instead of being shown.
        commands.setMessagePresenter(
            [this](QWidget*, ExchangeIcon icon, const QString&, const QString& text) { boxes.push_back({int(icon), text}); });
        // Counts each question and answers with confirm, so a test can refuse a write.
        commands.setWriteConfirmation([this](QWidget*, const QString&, const QString&) {
            ++questions;
            return confirm;
        });
        // The code dialog is modal, so a 5 ms timer owned by the form fills it from the event
        // loop. Whenever the form is the active modal widget, it gets code and 4711, is accepted,
        // and codeDialogs counts the visit.
        auto* poll = new QTimer(&commands.CodeForm());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, &commands.CodeForm(), [this] {
            TCodeForm& f = commands.CodeForm();
            if (!f.isVisible() || QApplication::activeModalWidget() != &f)
                return;
            ++codeDialogs;
            f.Edit1->setText(code);
            f.Edit2->setText("4711");
            f.Button1->click();
        });
        poll->start();
    }
    void TearDown() override
    {
        // Removing the Device group keeps what one test stored there out of the next.
        board.stop();
        QSettings().remove(QStringLiteral("Device"));
    }

    // The data block a write is expected to send: five '+', the digest of workCode with the stored
    // credential, the framed counting image, the credential sentence and five '@'.
    QByteArray block(const QByteArray& workCode) const
    {
        const DeviceCredential c = DeviceCredentialFromSettings();
        return "+++++" + CodeDigestText(workCode, c) + WriteFrame(CountingImage(ed.imageSize, project.Info.PerDays), ed)
            + c.sentence + "@@@@@";
    }

    const Edition& ed = LinkTestEdition();
    Project project{ed};
    DeviceCommands commands{project, nullptr};
    ShortExchangeWaits shortWaits;
    SimulatedCpuBoard board;
    BoardClock clock{board}; // waits for the board on a busy machine
    ShownBoxes boxes;
    int questions = 0;
    bool confirm = true;
    int codeDialogs = 0;
    // The work code the first writes are expected to digest; the timer types it into the code
    // dialog.
    QString code = "8062";
};

} // namespace

TEST_F(SeriesCommandsTest, WriteAsksOnlyTheQuestionAndSendsTheCodeLastTypedForCode)
{
    project.Info.PerDays = 3;
    project.Info.PerContactId.ObjectNo.assign("4*0B");
    // A write shows the question but no code dialog, and it sends the block digesting 8062.
    commands.ActWriteExecute();
    EXPECT_EQ(codeDialogs, 0);
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second, QStringLiteral("Запись - завершено"));
    EXPECT_EQ(board.lastDataBlock(), block("8062"));
    // The object request is made from the ObjectNo set above.
    EXPECT_EQ(board.lastObjectRequest(), QByteArray("\x4E\x0B"));
    EXPECT_FALSE(commands.CommPortCPU().isOpen());

    // A code change through the dialog makes later writes use 1234 with no further dialog.
    code = "1234";
    commands.ActCodeExecute();
    EXPECT_EQ(codeDialogs, 1);
    EXPECT_EQ(board.codeChangesAccepted(), 1);
    commands.ActWriteExecute();
    EXPECT_EQ(codeDialogs, 1);
    EXPECT_EQ(board.lastDataBlock(), block("1234"));

    // a refused question: nothing goes to the device
    confirm = false;
    board.clearLog();
    boxes.clear();
    commands.ActWriteExecute();
    // questions reaches 3, one for each write, the refused one included.
    EXPECT_EQ(questions, 3);
    EXPECT_TRUE(board.receivedText().isEmpty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(commands.CommPortCPU().isOpen());
}

TEST_F(SeriesCommandsTest, ReadTakesRecordAndFirmwareOnlyFromAGoodAnswer)
{
    const DeviceCredential c = DeviceCredentialFromSettings();
    const QByteArray image = CountingImage(ed.imageSize, 40);
    // The stored text is the framed image followed by the credential sentence.
    const QByteArray stored = WriteFrame(image, ed) + c.sentence;
    project.Info.PerDays = 1;
    project.PrintInfo.FirmwareVersion = "old";
    const TProjectInfo before = project.Info;

    // shifted drops byte 600, so every later byte is one place off.
    QByteArray shifted = stored;
    shifted.remove(600, 1);
    struct Case {
        const char* name;
        Fault fault;
        QByteArray stored;
        QByteArray tag;
        QByteArray firmware; // another tag: its characters 9..20 are shown
    };
    const Case failures[] = {
        {"silent", Fault::Silent, stored, "DUMP005 7.25 build 17", "old"},
        {"other tag", Fault::None, stored, "DUMP006 8.21.00-3470 CPU", "8.21.00-3470"},
        {"byte lost", Fault::None, shifted, "DUMP005 7.25 build 17", "old"},
        {"no end marker", Fault::None, stored.left(885) + ">>>", "DUMP005 7.25 build 17", "old"},
    };
    for (const Case& f : failures) {
        SCOPED_TRACE(f.name);
        board.setFault(f.fault);
        board.setStoredText(f.stored);
        board.setTagReply(f.tag);
        boxes.clear();
        project.PrintInfo.FirmwareVersion = "old";
        commands.ActReadExecute();
        // A failed read leaves the record untouched; only the foreign tag still changes the
        // firmware text.
        EXPECT_EQ(project.Info, before);
        EXPECT_EQ(project.PrintInfo.FirmwareVersion, f.firmware);
        // Each failed read shows two boxes, the second with the error text.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].second, QStringLiteral("Чтение - ошибка "));
        EXPECT_FALSE(commands.CommPortCPU().isOpen());
    }

    board.setFault(Fault::None);
    board.setStoredText(stored);
    board.setTagReply("DUMP005 7.25 build 17");
    commands.ActReadExecute();
    // The firmware text is the tag after its first seven characters.
    EXPECT_EQ(project.PrintInfo.FirmwareVersion, QByteArray(" 7.25 build 17"));
    EXPECT_EQ(project.Info.PerDays, 40);
    EXPECT_EQ(project.Info.SmsCentre, image.mid(832, 8));
    // ReadImage keeps the first 885 bytes of the stored text and pads them with 65 zero bytes: 885
    // + 65 = 950.
    EXPECT_EQ(project.ReadImage, stored.left(885) + QByteArray(65, '\0'));
}

// The series exchange shares the link handling: a device pulled out after
// the echo of a write, or bytes that never leave the port, end the exchange
// at once with the link message; nothing is stored and the port is closed.
TEST_F(SeriesCommandsTest, LostLinkEndsTheSeriesExchangeWithTheLinkMessage)
{
    const QString notLinked = SeriesTransferTexts().notLinked;
    project.Info.PerDays = 3;
    board.stop();
    // The board hangs up when it receives '$' and is restarted so the setting takes effect. Its
    // port path is read again after each start.
    board.setHangUpOn('$');
    ASSERT_TRUE(board.start());
    commands.setPortName(board.portPath());
    commands.ActWriteExecute();
    EXPECT_TRUE(board.hungUp());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), ShownBox(int(ExchangeIcon::Information), notLinked));
    EXPECT_TRUE(board.storedText().isEmpty());
    EXPECT_FALSE(commands.CommPortCPU().isOpen());

    board.stop();
    // 0 turns hanging up off.
    board.setHangUpOn(0);
    ASSERT_TRUE(board.start());
    commands.setPortName(board.portPath());
    // The probe always reports one byte still queued, so nothing seems to leave the port.
    commands.CommPortCPU().setOutputQueueProbe([](qintptr) { return 1; });
    const TProjectInfo before = project.Info;
    // Neither command may reach the '#####' or '+++++' request, and the record stays unchanged.
    for (auto command : {&DeviceCommands::ActReadExecute, &DeviceCommands::ActWriteExecute}) {
        boxes.clear();
        board.clearLog();
        (commands.*command)();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.front(), ShownBox(int(ExchangeIcon::Information), notLinked));
        EXPECT_EQ(board.requestCount("#####"), 0);
        EXPECT_EQ(board.requestCount("+++++"), 0);
        EXPECT_EQ(project.Info, before);
        EXPECT_FALSE(commands.CommPortCPU().isOpen());
    }
}
