/*
 * Runs the series exchange against a simulated CPU board on a pseudo-terminal. The fixture starts
 * the board, opens a SerialTransport on its port, and builds an ExchangeEngine that sends through
 * StampingTransport, so each sent byte carries a time from BoardClock. Confirm-write questions and
 * message boxes are recorded. Tests drive the write, read and code-change modes and check the
 * order and count of requests the board received, the text it stores, the boxes shown and the
 * firmware text taken from the dump answer.
 */
#include "core/device_credential.h"
#include "core/exchange_engine.h"
#include "core/write_frame.h"
#include "serial/serial_transport.h"
#include "series/series_exchange.h"
#include "series_link_fixture.h"
#include "support/exchange_fixture.h"
#include "support/simulated_cpu_board.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Fault = SimulatedCpuBoard::Fault;

// The object number the board reports. The last test expects SeriesObjectNumber to give the same
// two bytes.
const QByteArray kObject = QByteArrayLiteral("\x12\xAB");
// Its first seven characters are the dump tag. After a read, VersionText must equal mid(7).
const QByteArray kDumpAnswer = QByteArrayLiteral("DUMP005 7.25.02-3470 CPU");

// The series device on a pseudo-terminal and the engine on the other end.
class SeriesExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The board is configured before start(); start() and open() are asserted, so a failure
        // aborts the test before any exchange.
        board.setSeriesMode(ed.exchange.dumpTag);
        board.setTagReply(kDumpAnswer);
        board.setObjectNumber(kObject);
        // credential, frame, sentence, "@@@@@"
        board.setDataBlockLength(16 + 888 + kWriteSentenceLength + 5);
        ASSERT_TRUE(board.start());
        transport.setPortName(board.portPath());
        QString reason;
        ASSERT_TRUE(transport.open(&reason)) << reason.toStdString();
        // The engine gets &sent, not the transport, so every byte it writes is stamped with the
        // board clock's time.
        engine = std::make_unique<ExchangeEngine>(ed, &sent, clock);
        engine->setTexts(RoleExchangeTexts());
        engine->setCredential(credential);
        // Shortened waits; the timing checks assume each poll still takes at least 100 ms.
        engine->setWaitPercent(10);
        // Every question is recorded. The answer is confirm, so a test can refuse by setting it
        // false before run().
        engine->setConfirmWrite([this](const QString& text) {
            questions.push_back(text);
            return confirm;
        });
        QObject::connect(engine.get(), &ExchangeEngine::messageRequested,
                         [this](ExchangeIcon icon, const QString& text) { boxes.push_back({int(icon), text}); });
    }
    void TearDown() override
    {
        transport.close();
        board.stop();
    }

    // boxes is cleared first. The closing message, when non-empty, is appended with icon 0, so a
    // successful or failed run always ends with it.
    int runMode(quint8 mode)
    {
        boxes.clear();
        engine->TransferMode = mode;
        const int status = engine->run();
        const QString final = FinalExchangeMessage(mode, quint8(status), engine->texts());
        if (!final.isEmpty())
            boxes.push_back({0, final});
        return status;
    }
    int write(const QByteArray& frame, const QByteArray& object = kObject)
    {
        engine->TransferText = frame;
        engine->WorkCode = "8062";
        engine->ObjectNumber = object;
        return runMode(ExchangeEngine::ModeWrite);
    }
    int read() { return runMode(ExchangeEngine::ModeRead); }
    // Rebuilds the data block the board should receive: "+++++", the code digest for work code
    // 8062, the frame, the credential sentence and "@@@@@".
    QByteArray block(const QByteArray& frame) const
    {
        return "+++++" + CodeDigestText("8062", credential) + frame + credential.sentence + "@@@@@";
    }
    // Milliseconds from the last byte of the data block to the first byte of
    // the echo request, on the engine's clock.
    double msBeforeEchoRequest() const
    {
        // blockEnd is the last "@@@@@" before the final "*****", and blockEnd + 4 is its last
        // byte. If either marker is missing, the result is -1. The stamps are microseconds, hence
        // the division by 1000.
        const QByteArray text = sent.text();
        const qsizetype echo = text.lastIndexOf("*****");
        const qsizetype blockEnd = echo < 0 ? -1 : text.lastIndexOf("@@@@@", echo);
        if (blockEnd < 0)
            return -1;
        return double(sent.usBetween(std::size_t(blockEnd + 4), std::size_t(echo))) / 1000.0;
    }

    const Edition& ed = LinkTestEdition();
    DeviceCredential credential = DeviceCredentialFromSettings();
    SimulatedCpuBoard board;
    SerialTransport transport;
    BoardClock clock{board}; // waits for the board on a busy machine
    // Stamps are the board clock's milliseconds times 1000, matching usBetween's microseconds.
    StampingTransport sent{transport, [this] { return clock.elapsedMs() * 1000; }};
    std::unique_ptr<ExchangeEngine> engine;
    ShownBoxes boxes;
    std::vector<QString> questions;
    bool confirm = true;
};

} // namespace

TEST_F(SeriesExchangeTest, WriteRunsEveryTestThenReadBringsTheImageAndFirmwareBack)
{
    const QByteArray image = CountingImage(ed.imageSize);
    const QByteArray frame = WriteFrame(image, ed);
    ASSERT_EQ(write(frame), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(questions, std::vector<QString>{"confirmWrite"});
    EXPECT_EQ(boxes, (ShownBoxes{{0, "writeDone"}}));
    EXPECT_EQ(board.lastDataBlock(), block(frame));
    EXPECT_EQ(board.lastObjectRequest(), kObject);
    // the tests in their order, each once, and nothing sent twice
    const QByteArray sent = board.receivedText();
    // Each marker's position in everything the board received. "*****" and "$$$$$" use lastIndexOf
    // so that a repeat would show up as a later position.
    const qsizetype dump = sent.indexOf("DUMP005\r"), obj = sent.indexOf("OBJ"), at = sent.indexOf("AT\r"),
                    tag = sent.indexOf("%%%%%"), data = sent.indexOf("+++++"), echo = sent.lastIndexOf("*****"),
                    confirmBytes = sent.lastIndexOf("$$$$$");
    EXPECT_TRUE(dump == 0 && dump < obj && obj < at && at < tag && tag < data && data < echo && echo < confirmBytes)
        << dump << " " << obj << " " << at << " " << tag << " " << data << " " << echo << " " << confirmBytes;
    EXPECT_EQ(board.requestCount("AT\r"), 1);
    EXPECT_EQ(board.requestCount("*****"), 1);
    // the device's "OK" after the block ends the polling early
    EXPECT_LT(msBeforeEchoRequest(), 1500);

    ASSERT_EQ(read(), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(boxes, (ShownBoxes{{0, "readDone"}}));
    EXPECT_EQ(engine->TransferText, frame + credential.sentence);
    EXPECT_EQ(engine->VersionText, kDumpAnswer.mid(7));
    EXPECT_EQ(engine->FirmwareText, QByteArray(" 7.25.02-3470 CPU"));
    const QByteArray back = CutReadReply(engine->TransferText, ed);
    ASSERT_EQ(back.size(), ed.imageSize);
    // Bytes 492..511 and 885 onward are not compared with the written image; the tail comes back
    // as 65 zero bytes.
    EXPECT_EQ(back.left(492), image.left(492));
    EXPECT_EQ(back.mid(512, 373), image.mid(512, 373));
    EXPECT_EQ(back.mid(885), QByteArray(65, '\0'));
}

TEST_F(SeriesExchangeTest, WriteGoesOnWithoutTheOkBeforeTheEchoAndWithAnotherObjectNumber)
{
    // -1 means the board never sends the "OK" after the block, so the engine runs every poll
    // before asking for the echo.
    board.setOkAfterBlockDelayMs(-1);
    const QByteArray frame = WriteFrame(CountingImage(ed.imageSize, 9), ed);
    // the object-number test's answer is not used: the device decides
    ASSERT_EQ(write(frame, "\x56\x78"), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(board.lastObjectRequest(), QByteArray("\x56\x78"));
    EXPECT_EQ(board.storedText(), frame + credential.sentence);
    // all twenty polls (at least 100 ms each with shortened waits) ran
    EXPECT_GE(msBeforeEchoRequest(), 20 * 100);
}

TEST_F(SeriesExchangeTest, WriteSucceedsOnlyWhenTheDeviceSaysOkWithinTheTwentyPolls)
{
    const QByteArray frame = WriteFrame(CountingImage(ed.imageSize, 5), ed);
    struct Case {
        int okDelayMs; // after the "$$$$$"; -1 never
        int status;
    };
    // twenty polls of at least 100 ms each with shortened waits
    for (const Case c : {Case{1300, ExchangeEngine::StatusSuccess}, Case{3500, ExchangeEngine::StatusFailure},
                         Case{-1, ExchangeEngine::StatusFailure}}) {
        SCOPED_TRACE(c.okDelayMs);
        board.clearLog(); // a late "OK" of the case before is not heard
        board.setOkAfterStoreDelayMs(c.okDelayMs);
        EXPECT_EQ(write(frame), c.status);
        EXPECT_EQ(board.storedText(), frame + credential.sentence); // the data went over in every case
        // no box during the wait; the closing message only
        EXPECT_EQ(boxes, (ShownBoxes{{0, c.status == 0 ? "writeDone" : "writeError"}}));
    }
}

TEST_F(SeriesExchangeTest, FailedWritesSayWhyAndStoreNothing)
{
    const QByteArray frame = WriteFrame(CountingImage(ed.imageSize, 1), ed);
    struct Case {
        Fault fault;
        ShownBoxes boxes;
        int dataBlocks;
    };
    // Silent and WrongDumpTag stop before the data block; AlteredEcho and ShortEcho send it once.
    // No case sends "$$$$$", and the stored "kept" survives every case.
    const Case cases[] = {
        {Fault::Silent, {{1, "notLinked"}, {0, "writeError"}}, 0},
        {Fault::WrongDumpTag, {{2, "wrongDevice"}, {0, "writeError"}}, 0},
        {Fault::AlteredEcho, {{2, "writeError"}, {0, "writeError"}}, 1},
        {Fault::ShortEcho, {{2, "writeError"}, {0, "writeError"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fault));
        board.clearLog();
        board.setStoredText("kept");
        board.setFault(c.fault);
        EXPECT_EQ(write(frame), ExchangeEngine::StatusFailure);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(board.requestCount("+++++"), c.dataBlocks);
        EXPECT_EQ(board.requestCount("$$$$$"), 0);
        EXPECT_EQ(board.storedText(), "kept");
    }
}

TEST_F(SeriesExchangeTest, RefusedQuestionSendsNothing)
{
    // The refusal yields StatusNotRun. The final message is empty, so no box is recorded and the
    // board hears nothing.
    confirm = false;
    EXPECT_EQ(write(WriteFrame(CountingImage(ed.imageSize), ed)), ExchangeEngine::StatusNotRun);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(board.receivedText().isEmpty());
}

TEST_F(SeriesExchangeTest, FailedReadsGiveNoImageAndNoFirmware)
{
    const QByteArray stored = WriteFrame(CountingImage(ed.imageSize), ed) + credential.sentence;
    QByteArray shifted = stored;
    // Dropping byte 100 shifts everything after it by one; the "short" case instead cuts the
    // stored text at 700 bytes.
    shifted.remove(100, 1);
    struct Case {
        const char* name;
        Fault fault;
        QByteArray stored;
        QByteArray tagReply;
        ShownBoxes boxes;
        QByteArray firmware; // characters 9..20 of an answer with another tag
    };
    const Case cases[] = {
        {"silent", Fault::Silent, stored, kDumpAnswer, {{1, "notLinked"}, {0, "readError"}}, {}},
        {"error to AT", Fault::ErrorToAt, stored, kDumpAnswer, {{2, "wrongAnswer"}, {0, "readError"}}, {}},
        {"no block end", Fault::MissingBlockEnd, stored, kDumpAnswer, {{1, "readError"}, {0, "readError"}}, {}},
        {"byte lost", Fault::None, shifted, kDumpAnswer, {{1, "readError"}, {0, "readError"}}, {}},
        {"short", Fault::None, stored.left(700), kDumpAnswer, {{1, "readError"}, {0, "readError"}}, {}},
        {"other edition's tag", Fault::None, stored, "DUMP003 5.03.04-3470 CPU",
         {{1, "wrongDevice"}, {0, "readError"}}, "5.03.04-3470"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.setFault(c.fault);
        board.setStoredText(c.stored);
        board.setTagReply(c.tagReply);
        EXPECT_EQ(read(), ExchangeEngine::StatusFailure);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(engine->FirmwareTaken, !c.firmware.isEmpty());
        EXPECT_EQ(engine->FirmwareText, c.firmware);
    }
}

// The dump answer behind a good tag is the firmware version, whole; an
// answer with another tag leaves its characters 9 to 20.
TEST_F(SeriesExchangeTest, FirmwareVersionIsTheWholeAnswerBehindTheTag)
{
    board.setStoredText(WriteFrame(CountingImage(ed.imageSize), ed) + credential.sentence);
    struct Case {
        QByteArray answer;
        int status;
        QByteArray firmware;
    };
    // With the good tag, FirmwareText is everything after the seven tag characters, and is empty
    // for bare "DUMP005". With another tag it is characters 9..20, counting from 1: "DUMP006 7.25
    // build 17" gives "7.25 build 1". FirmwareTaken is true even when the read fails.
    const Case cases[] = {
        {"DUMP005 7.25 build 17", ExchangeEngine::StatusSuccess, " 7.25 build 17"},
        {"DUMP0053470 v7.2.6", ExchangeEngine::StatusSuccess, "3470 v7.2.6"},
        {"DUMP005 7.21", ExchangeEngine::StatusSuccess, " 7.21"},
        {"DUMP005x123456789012345", ExchangeEngine::StatusSuccess, "x123456789012345"},
        {"DUMP005", ExchangeEngine::StatusSuccess, ""},
        {"DUMP006 7.25 build 17", ExchangeEngine::StatusFailure, "7.25 build 1"},
        {"DUMP0063470 v7.2.6", ExchangeEngine::StatusFailure, "470 v7.2.6"},
        {"DUMP006 ", ExchangeEngine::StatusFailure, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.constData());
        board.setTagReply(c.answer);
        EXPECT_EQ(read(), c.status);
        EXPECT_TRUE(engine->FirmwareTaken);
        EXPECT_EQ(engine->FirmwareText, c.firmware);
    }
}

TEST_F(SeriesExchangeTest, CodeChangeIsTheSharedSequence)
{
    engine->WorkCode = "8062";
    engine->NewCode = "4711";
    engine->MasterCodeChange = true;
    // A master code change sends "=====" after "+++++" and never asks for the object number.
    ASSERT_EQ(runMode(ExchangeEngine::ModeCode), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(boxes, (ShownBoxes{{1, CodeOkText()}}));
    EXPECT_EQ(board.lastCodeBlock(), "+++++=====" + CodePairFrame("8062", "4711", true, credential) + "@@@@@");
    EXPECT_EQ(board.codeChangesAccepted(), 1);
    EXPECT_EQ(board.requestCount("OBJ\r"), 0);

    // MasterCodeChange stays true from the first run. With no "OK" to the code block, the run
    // fails and shows icon 2.
    board.setFault(Fault::NoOkOnCode);
    engine->WorkCode = "8062";
    engine->NewCode = "4711";
    ASSERT_EQ(runMode(ExchangeEngine::ModeCode), ExchangeEngine::StatusFailure);
    EXPECT_EQ(boxes, (ShownBoxes{{2, CodeErrorText()}}));
}

TEST(SeriesObjectNumber, PacksTheObjectCharactersWithTheEditionsDigits)
{
    FixedChars<4> object;
    const QByteArray plain = QByteArrayLiteral("0123456789ABCD*#");
    const QByteArray withEf = plain + "EF";
    struct Case {
        const char* chars;
        QByteArray digitSet;
        QByteArray packed;
    };
    // Each character becomes one nibble, high nibble first, and lower-case letters count as their
    // capitals: "A*#d" packs to 0xAE 0xFD. A character outside the digit set zeroes both bytes, as
    // "EF0e" does with plain.
    const Case cases[] = {
        {"0000", plain, QByteArray("\x00\x00", 2)},
        {"1234", plain, "\x12\x34"},
        {"A*#d", plain, "\xAE\xFD"},
        {"Bc9*", plain, "\xBC\x9E"},
        {"EF0e", plain, QByteArray("\x00\x00", 2)},
        {"EF0e", withEf, "\xEF\x0E"},
        {"ef#f", withEf, "\xEF\xFF"},
    };
    for (const Case& c : cases) {
        object.assign(c.chars);
        EXPECT_EQ(PackObjectNumber(object, c.digitSet), c.packed) << c.chars;
    }
    TProjectInfo record;
    record.PerContactId.ObjectNo.assign("12AB");
    record.TestObject.assign("9999");
    // The result matches PerContactId.ObjectNo "12AB" packed, not TestObject.
    EXPECT_EQ(SeriesObjectNumber(record, LinkTestEdition()), kObject);
}
