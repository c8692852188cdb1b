/*
 * Drives the 8.2x Read and Write menu commands end to end against a simulated CPU board on a
 * serial port. The fixture sets the board's tag reply and block lengths, starts it, and then
 * points the commands at its port. It gives the write form's engine its texts and a clock tied to
 * the board, and records every message box instead of showing it. Each test checks what the board
 * received and stored, and which boxes appeared.
 */
#include "core/image_codec.h"
#include "core/project.h"
#include "core/write_frame.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/series_exchange.h"
#include "shell/device_commands.h"
#include "shell/form_wrcpu.h"
#include "support/exchange_fixture.h"
#include "support/simulated_cpu_board.h"


#include <gtest/gtest.h>

namespace {

// The Read and Write commands of the 8.2x program with its own codec against
// the simulated 8.2x device.
class Series82CommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.setSeriesMode(ed.exchange.dumpTag);
        board.setTagReply("DUMP006 8.22.03-3470");
        board.setDataBlockLength(495 + 5);
        board.setCredentialLength(0);
        // An ASSERT in SetUp stops the test body from running when the board cannot start.
        ASSERT_TRUE(board.start());
        commands.setPortName(board.portPath());
        commands.FormWRCPU().engine().setTexts(SeriesTransferTexts());
        commands.FormWRCPU().engine().setClock(clock);
        // Each box is kept as its icon and text, so tests can count the boxes and compare their
        // wording.
        commands.setMessagePresenter(
            [this](QWidget*, ExchangeIcon icon, const QString&, const QString& text) { boxes.push_back({int(icon), text}); });
        // Every confirmation is answered yes, so a write goes ahead without a dialog.
        commands.setWriteConfirmation([](QWidget*, const QString&, const QString&) { return true; });
    }
    void TearDown() override
    {
        board.stop();
    }

    // Members are built in declaration order, so ed must come before project and commands, which
    // are built from it.
    const Edition& ed = Series82Edition();
    Project project{ed};
    DeviceCommands commands{project, nullptr};
    SimulatedCpuBoard board;
    BoardClock clock{board}; // waits for the board on a busy machine
    ShownBoxes boxes;
};

} // namespace

TEST_F(Series82CommandsTest, WriteThenReadBringTheRecordBack)
{
    project.Info.input(3).Enabled = true;
    project.Info.input(3).EventText = "WINDOW";
    project.Info.PerContactId.ObjectNo.assign("9EF0");
    // The expected frame is computed from the same record and edition before the command runs.
    const QByteArray frame = WriteFrame(EncodeDeviceImage(project.Info, ed), ed);
    commands.ActWriteExecute();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second, QStringLiteral("Запись - завершено"));
    // The data block is the frame between five '+' and five '@', with nothing else.
    EXPECT_EQ(board.lastDataBlock(), "+++++" + frame + "@@@@@");
    // The object number text "9EF0" reaches the board as the two bytes 0x9E 0xF0.
    EXPECT_EQ(board.lastObjectRequest(), QByteArray("\x9E\xF0"));
    ASSERT_EQ(project.WriteImage.size(), 900);
    // 900 = 512 encoded bytes + 388 zero bytes.
    EXPECT_EQ(project.WriteImage.mid(512), QByteArray(388, '\0'));

    // the device answers with five characters before the image
    board.setDumpReply("DATA:" + frame + "@@@@@");
    TProjectInfo changed = project.Info;
    // The record is altered here so that only the read can bring these values back.
    project.Info.input(3).Enabled = false;
    project.Info.input(3).EventText = "OTHER";
    commands.ActReadExecute();
    EXPECT_TRUE(project.Info.input(3).Enabled);
    EXPECT_EQ(project.Info.input(3).EventText, "WINDOW");
    EXPECT_EQ(project.Info.PerContactId.ObjectNo.bytes(), "9EF0");
    // The firmware text is the tag reply after "DUMP006", with its leading space kept.
    EXPECT_EQ(project.PrintInfo.FirmwareVersion, QByteArray(" 8.22.03-3470"));
    // the read buffer holds 900 bytes: the sent image part, the rest 0
    ASSERT_EQ(project.ReadImage.size(), 900);
    // 405 frame bytes + 495 zeros = 900.
    EXPECT_EQ(project.ReadImage, frame.left(405) + QByteArray(495, '\0'));
}

TEST_F(Series82CommandsTest, WriteWithoutTheDevicesOkConfirmsNothing)
{
    // A negative delay makes the board never send its OK after the data block.
    board.setOkAfterBlockDelayMs(-1);
    board.setStoredText("kept");
    commands.ActWriteExecute();
    // the step's message and the closing one, as for any failed write
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].second, QStringLiteral("Запись - ошибка"));
    EXPECT_EQ(boxes[1].second, QStringLiteral("Запись - ошибка"));
    EXPECT_EQ(board.requestCount("+++++"), 1);
    // No request after the data block is made, and the stored text is left unchanged.
    EXPECT_EQ(board.requestCount("*****"), 0);
    EXPECT_EQ(board.storedText(), "kept");
    // A failed write leaves the port closed.
    EXPECT_FALSE(commands.CommPortCPU().isOpen());
}
