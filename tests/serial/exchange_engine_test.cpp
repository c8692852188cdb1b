/*
 * Drives the exchange engine over a real serial port against a simulated CPU board. It checks the
 * bytes each command puts on the line, the pacing between them, and the statuses and message boxes
 * that result. Each test gets a fresh board, port and engine from the fixture. The runMode helpers
 * stand in for the dialog: they set the engine's public fields, run one exchange and record the
 * boxes it requests. The board's log, stored text and fault settings are what the tests compare
 * against.
 */
#include "core/device_credential.h"
#include "core/edition.h"
#include "core/exchange_engine.h"
#include "core/write_frame.h"
#include "serial/serial_transport.h"
#include "support/exchange_fixture.h"
#include "support/simulated_cpu_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Fault = SimulatedCpuBoard::Fault;

// Byte i holds i & 0xFF, so 258 gives 2. Any image of at least 256 bytes therefore carries every
// byte value, which lets a round trip show that no value is altered or dropped.
QByteArray countingImage(int size)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char(i & 0xFF);
    return image;
}

// The order in SetUp matters. The board must be started before its port path exists, and the port
// must be open before the engine is built on it. The slot connected to messageRequested is what
// fills boxes.
class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(board.start());
        transport.setPortName(board.portPath());
        QString reason;
        ASSERT_TRUE(transport.open(&reason)) << reason.toStdString();
        engine = std::make_unique<ExchangeEngine>(ed, &transport, clock);
        engine->setTexts(RoleExchangeTexts());
        engine->setCredential(credential);
        // Scales the engine's waits to 10 percent so the suite runs quickly.
        // ReadPacingAtProtocolTimes sets 100 to measure the full times.
        engine->setWaitPercent(10);
        QObject::connect(engine.get(), &ExchangeEngine::messageRequested,
                         [this](ExchangeIcon icon, const QString& text) { boxes.push_back({int(icon), text}); });
    }
    void TearDown() override
    {
        transport.close();
        board.stop();
    }

    // Runs one exchange; returns its status and adds the final box, as the dialog does.
    int runMode(quint8 mode)
    {
        engine->TransferMode = mode;
        const int status = engine->run();
        // When the final text is empty no box is added. This is why the code-change cases expect
        // only the engine's own box.
        const QString final = FinalExchangeMessage(mode, quint8(status), engine->texts());
        if (!final.isEmpty())
            boxes.push_back({0, final});
        return status;
    }
    int write(const QByteArray& frame, const QByteArray& code = "8062")
    {
        engine->TransferText = frame;
        engine->WorkCode = code;
        return runMode(ExchangeEngine::ModeWrite);
    }
    int read()
    {
        engine->TransferText.clear();
        return runMode(ExchangeEngine::ModeRead);
    }
    int changeCode(const QByteArray& work, const QByteArray& fresh, bool master)
    {
        engine->WorkCode = work;
        engine->NewCode = fresh;
        engine->MasterCodeChange = master;
        return runMode(ExchangeEngine::ModeCode);
    }
    // Rebuilds the data block the board should receive: start marker, code digest, frame,
    // credential sentence, end marker. The write tests compare this with the board's log and with
    // the transport's capture.
    QByteArray expectedBlock(const QByteArray& frame, const QByteArray& code = "8062") const
    {
        return "+++++" + CodeDigestText(code, credential) + frame + credential.sentence + "@@@@@";
    }

    const Edition& ed = MultilingualEdition();
    DeviceCredential credential = DeviceCredentialFromSettings();
    SimulatedCpuBoard board;
    SerialTransport transport;
    // Waits and timestamps follow the board's clock, not the wall clock.
    BoardClock clock{board}; // waits for the board on a busy machine
    std::unique_ptr<ExchangeEngine> engine;
    ShownBoxes boxes;
};

} // namespace

TEST_F(ExchangeTest, WriteThenReadBringsBackTheFrameWithEveryByteValue)
{
    const QByteArray image = countingImage(ed.imageSize);
    const QByteArray frame = WriteFrame(image, ed);
    ASSERT_EQ(write(frame), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(boxes, (ShownBoxes{{0, "writeDone"}}));
    // every byte value crossed the line and came back unchanged in the echo
    EXPECT_EQ(board.lastDataBlock(), expectedBlock(frame));
    EXPECT_EQ(board.storedText(), frame + credential.sentence);
    EXPECT_EQ(engine->VersionText, QByteArray("V4.05"));

    boxes.clear();
    // The read runs against what the write just stored, so this half depends on the write above
    // having succeeded.
    ASSERT_EQ(read(), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(boxes, (ShownBoxes{{0, "readDone"}}));
    EXPECT_EQ(engine->TransferText, frame + credential.sentence);
    EXPECT_EQ(engine->VersionText, QByteArray("V4.05"));
    EXPECT_EQ(engine->FirmwareText, QByteArray("V4.05"));
    const QByteArray back = CutReadReply(engine->TransferText, ed);
    ASSERT_EQ(back.size(), ed.imageSize);
    // Only the image ranges that come back are compared. Bytes 312 to 335 are skipped, and
    // everything from 668 to the end of the image is expected as zero.
    EXPECT_EQ(back.left(312), image.left(312));
    EXPECT_EQ(back.mid(336, 332), image.mid(336, 332));
    EXPECT_EQ(back.mid(668), QByteArray(32, '\0'));
    // each command sent its link test once
    EXPECT_EQ(board.requestCount("AT\r"), 2);
}

TEST_F(ExchangeTest, ReadPacingAtProtocolTimes)
{
    // StampingTransport wraps the fixture's port and records each byte sent with a microsecond
    // stamp. That lets the gaps between bytes be measured.
    StampingTransport stamping(transport);
    ExchangeEngine paced(ed, &stamping, clock);
    paced.setTexts(RoleExchangeTexts());
    paced.setCredential(credential);
    paced.setWaitPercent(100);
    board.setStoredText(WriteFrame(QByteArray(ed.imageSize, 'a'), ed));
    paced.TransferText.clear();
    paced.TransferMode = ExchangeEngine::ModeRead;
    ASSERT_EQ(paced.run(), ExchangeEngine::StatusSuccess);

    std::vector<qint64> hashes, percents;
    // atEnd ends up as the last carriage return sent before the first '#', which is the end of the
    // link test request.
    qint64 atEnd = 0;
    for (const auto& b : stamping.sent) {
        if (b.byte == '#')
            hashes.push_back(b.us);
        else if (b.byte == '%')
            percents.push_back(b.us);
        else if (b.byte == '\r' && hashes.empty())
            atEnd = b.us;
    }
    ASSERT_EQ(hashes.size(), 5u);
    ASSERT_EQ(percents.size(), 5u);
    // Every byte of both requests reached the board, in order.
    const QByteArray onWire = board.receivedText();
    EXPECT_TRUE(onWire.contains("#####")) << onWire.constData();
    EXPECT_TRUE(onWire.contains("%%%%%")) << onWire.constData();
    // 10 ms after each byte of "#####" and "%%%%%".
    for (size_t i = 1; i < 5; ++i) {
        // 9000 µs rather than 10000 leaves 1 ms of tolerance on each 10 ms gap.
        EXPECT_GE(hashes[i] - hashes[i - 1], 9000) << i;
        EXPECT_GE(percents[i] - percents[i - 1], 9000) << i;
    }
    // link test: 50 + 500 ms before the dump request
    EXPECT_GE(hashes[0] - atEnd, 545000);
    // the dump request's last byte, then 10 ms, then the 2000 ms wait
    EXPECT_GE(percents[0] - hashes[4], 2005000);
}

// The data block goes over in one piece: the engine hands every byte of it
// to the port before the one flush that sends it (a pause between bytes
// comes with a flush of each), at once where a paced send takes 7.4 s.
TEST_F(ExchangeTest, WriteSendsTheDataBlockWithoutPauses)
{
    StampingTransport stamping(transport);
    // Swaps the engine onto the stamping wrapper for this one test. It is restored at the end so
    // TearDown closes the port the fixture opened.
    engine->setTransport(&stamping);
    const QByteArray frame = WriteFrame(countingImage(ed.imageSize), ed);
    ASSERT_EQ(write(frame), ExchangeEngine::StatusSuccess);
    const QByteArray text = stamping.text();
    const qsizetype start = text.indexOf("+++++");
    ASSERT_GE(start, 0);
    // 745 is the length of the whole expected block, both markers included, so start + 744 is the
    // block's last byte.
    ASSERT_EQ(text.mid(start, 745), expectedBlock(frame));
    // flushes holds the byte offsets at which a flush happened. Any offset strictly inside the
    // block would mean it was split.
    for (const std::size_t at : stamping.flushes)
        EXPECT_FALSE(at > std::size_t(start) && at < std::size_t(start + 745))
            << "a flush after " << at - std::size_t(start) << " bytes of the block";
    EXPECT_LT(stamping.usBetween(std::size_t(start), std::size_t(start + 744)), 1000000);
    // The echo request must follow the block directly, and the exchange must end with the
    // confirmation.
    EXPECT_EQ(text.mid(start + 745, 5), QByteArray("*****"));
    EXPECT_TRUE(text.endsWith("$$$$$"));
    EXPECT_EQ(board.lastDataBlock(), expectedBlock(frame));
    engine->setTransport(&transport);
}

TEST_F(ExchangeTest, LinkAnswerTable)
{
    struct Case {
        QByteArray reply;
        int result;
    };
    // Empty and "K" count as no answer. Upper, lower and mixed-case OK, with or without text
    // around it, count as OK. The lone exception is "\r\nok", which LinkAnswerResult classes as
    // another answer.
    const Case cases[] = {
        {"", LinkNoAnswer},        {"K", LinkNoAnswer},    {"OK", LinkOk},
        {"ok", LinkOk},            {"\r\nOK\r\n", LinkOk}, {"xxOK", LinkOk},
        {"ERROR", LinkOtherAnswer}, {"AO", LinkOtherAnswer}, {"oK", LinkOk},
        {"\r\nok", LinkOtherAnswer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkAnswerResult(c.reply), c.result) << c.reply.toStdString();
}

TEST_F(ExchangeTest, ReadAcceptsLowerCaseOkAndRefusesError)
{
    board.setStoredText(WriteFrame(QByteArray(ed.imageSize, 'a'), ed));
    // The link reply also reaches the read command, so a lower-case "ok" lets the read proceed.
    // "ERROR" then fails it with both the warning and the final box.
    board.setLinkReply("ok");
    EXPECT_EQ(read(), ExchangeEngine::StatusSuccess);
    board.setLinkReply("ERROR");
    boxes.clear();
    EXPECT_EQ(read(), ExchangeEngine::StatusFailure);
    EXPECT_EQ(boxes, (ShownBoxes{{2, "wrongAnswer"}, {0, "readError"}}));
}

TEST_F(ExchangeTest, WriteGoesOnAfterAnyLinkAnswer)
{
    // A write does not stop on the link answer: even "ERROR" lets the block through unchanged.
    board.setLinkReply("ERROR");
    const QByteArray frame = WriteFrame(QByteArray(ed.imageSize, 'b'), ed);
    EXPECT_EQ(write(frame), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(board.lastDataBlock(), expectedBlock(frame));
}

// Each case sets one board fault and runs one command. It then checks the failure status, the
// exact boxes (icon, text) in order, and that exactly one link test went out.
TEST_F(ExchangeTest, FailureMatrix)
{
    struct Case {
        const char* name;
        quint8 mode;
        Fault fault;
        ShownBoxes expected;
        // deadAfter is handed to setDeadAfterBytes for the DeadLine cases. The other cases pass 0.
        int deadAfter = 0;
    };
    const Case cases[] = {
        {"read silent", ExchangeEngine::ModeRead, Fault::Silent, {{1, "notLinked"}, {0, "readError"}}},
        {"read ERROR", ExchangeEngine::ModeRead, Fault::ErrorToAt, {{2, "wrongAnswer"}, {0, "readError"}}},
        {"read no @@@@@", ExchangeEngine::ModeRead, Fault::MissingBlockEnd, {{1, "readError"}, {0, "readError"}}},
        {"read wrong tag", ExchangeEngine::ModeRead, Fault::WrongDumpTag, {{1, "wrongDevice"}, {0, "readError"}}},
        {"read dead line", ExchangeEngine::ModeRead, Fault::DeadLine, {{1, "readError"}, {0, "readError"}}, 3},
        {"write silent", ExchangeEngine::ModeWrite, Fault::Silent, {{1, "notLinked"}, {0, "writeError"}}},
        {"write wrong tag", ExchangeEngine::ModeWrite, Fault::WrongDumpTag, {{2, "wrongDevice"}, {0, "writeError"}}},
        {"write late echo", ExchangeEngine::ModeWrite, Fault::LateEcho, {{2, "writeError"}, {0, "writeError"}}},
        {"write short echo", ExchangeEngine::ModeWrite, Fault::ShortEcho, {{2, "writeError"}, {0, "writeError"}}},
        {"write long echo", ExchangeEngine::ModeWrite, Fault::LongEcho, {{2, "writeError"}, {0, "writeError"}}},
        {"write altered echo", ExchangeEngine::ModeWrite, Fault::AlteredEcho, {{2, "writeError"}, {0, "writeError"}}},
        {"write dead line", ExchangeEngine::ModeWrite, Fault::DeadLine, {{2, "writeError"}, {0, "writeError"}}, 300},
        {"code silent", ExchangeEngine::ModeCode, Fault::Silent, {{1, "notLinked"}}},
        {"code altered echo", ExchangeEngine::ModeCode, Fault::AlteredEcho, {{2, CodeErrorText()}}},
        {"code no OK", ExchangeEngine::ModeCode, Fault::NoOkOnCode, {{2, CodeErrorText()}}},
        {"code dead line", ExchangeEngine::ModeCode, Fault::DeadLine, {{2, CodeErrorText()}}, 20},
    };
    // The stored text gives the read cases something to dump, so a read fails only because of its
    // fault.
    board.setStoredText(WriteFrame(QByteArray(ed.imageSize, 'a'), ed));
    board.setEchoDelayMs(400); // after the scaled 140 ms echo window
    for (const Case& c : cases) {
        board.setFault(c.fault);
        board.setDeadAfterBytes(c.deadAfter);
        // Clearing the log and the boxes for each case keeps the request counts and expectations
        // to that case alone.
        board.clearLog();
        boxes.clear();
        int status = 0;
        if (c.mode == ExchangeEngine::ModeRead)
            status = read();
        else if (c.mode == ExchangeEngine::ModeWrite)
            status = write(WriteFrame(QByteArray(ed.imageSize, 'c'), ed));
        else
            status = changeCode("8062", "1111", false);
        EXPECT_EQ(status, ExchangeEngine::StatusFailure) << c.name;
        EXPECT_EQ(boxes, c.expected) << c.name;
        EXPECT_EQ(board.requestCount("AT\r"), 1) << c.name;
        if (c.mode == ExchangeEngine::ModeWrite) {
            // A failed write must never send the confirmation.
            EXPECT_EQ(board.requestCount("$$$$$"), 0) << c.name << ": a failed write confirms nothing";
        }
        if (c.mode == ExchangeEngine::ModeCode && c.fault == Fault::AlteredEcho) {
            // Even with a wrong echo, the code change sends its "-----" request once. On success
            // it sends none (see CodeChangeSendsCodePairWithMasterFlag).
            EXPECT_EQ(board.requestCount("-----"), 1) << c.name;
        }
    }
}

TEST_F(ExchangeTest, MalformedDumpRepliesAreReadErrors)
{
    const QByteArray frame = WriteFrame(QByteArray(ed.imageSize, 'a'), ed);
    // Removing 3 bytes at offset 10 shifts every later field of the frame, so its markers land in
    // the wrong places.
    QByteArray moved = frame;
    moved.remove(10, 3);
    // Each reply ends with "@@@@@" but is otherwise malformed: empty, cut short at 600 bytes,
    // shifted, or filled with markers in the wrong places. The read must reject each one and leave
    // TransferText empty.
    const QByteArray replies[] = {
        "@@@@@",
        frame.left(600) + "@@@@@",
        moved + "@@@@@",
        QByteArray(100, 'a') + "?????" + QByteArray(50, 'b') + ">>>>" + QByteArray(600, 'c') + "@@@@@",
    };
    for (const QByteArray& r : replies) {
        board.setDumpReply(r);
        boxes.clear();
        EXPECT_EQ(read(), ExchangeEngine::StatusFailure) << r.size();
        EXPECT_EQ(boxes, (ShownBoxes{{1, "readError"}, {0, "readError"}})) << r.size();
        EXPECT_TRUE(engine->TransferText.isEmpty());
    }
}

TEST_F(ExchangeTest, EmptyVersionAfterTagIsAccepted)
{
    board.setStoredText(WriteFrame(QByteArray(ed.imageSize, 'a'), ed));
    // A tag with nothing after it is still accepted, and VersionText stays empty. A lower-case tag
    // is refused as another device.
    board.setTagReply("DUMP003");
    EXPECT_EQ(read(), ExchangeEngine::StatusSuccess);
    EXPECT_TRUE(engine->VersionText.isEmpty());
    board.setTagReply("dump003V1");
    boxes.clear();
    EXPECT_EQ(read(), ExchangeEngine::StatusFailure);
    EXPECT_EQ(boxes.front(), (ShownBox{1, "wrongDevice"}));
}

TEST_F(ExchangeTest, CodeChangeSendsCodePairWithMasterFlag)
{
    // Both master flags are run on one board, so the count of accepted changes at the end is 2.
    for (bool master : {false, true}) {
        boxes.clear();
        board.clearLog();
        EXPECT_EQ(changeCode("8062", "4321", master), ExchangeEngine::StatusSuccess);
        EXPECT_EQ(boxes, (ShownBoxes{{1, CodeOkText()}}));
        EXPECT_EQ(board.lastCodeBlock(), "+++++=====" + CodePairFrame("8062", "4321", master, credential) + "@@@@@");
        EXPECT_EQ(board.requestCount("-----"), 0);
        // A successful code change clears both codes from the engine.
        EXPECT_TRUE(engine->WorkCode.isEmpty());
        EXPECT_TRUE(engine->NewCode.isEmpty());
    }
    EXPECT_EQ(board.codeChangesAccepted(), 2);
}

TEST_F(ExchangeTest, CodeChangeGoesOnAfterErrorLinkAnswer)
{
    board.setLinkReply("ERROR");
    // As with writes, a code change goes on after an "ERROR" link answer.
    EXPECT_EQ(changeCode("1", "2", false), ExchangeEngine::StatusSuccess);
}

TEST_F(ExchangeTest, ClosedPortReportsNoPort)
{
    // With the port closed before run, the engine reports StatusNotRun and a single noPort box,
    // and sends nothing.
    transport.close();
    EXPECT_EQ(read(), ExchangeEngine::StatusNotRun);
    EXPECT_EQ(boxes, (ShownBoxes{{2, "noPort"}}));
    EXPECT_EQ(board.requestCount("AT\r"), 0);
}
