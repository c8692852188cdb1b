/*
 * Checks how each device series frames its image and exchanges it. Three editions are built here;
 * a 6.1x edition is a 5.03 edition with another exchange profile, and the 8.2x edition has its own
 * section layout. Frame tests cover WriteFrame, CutReadReply and ReadReplyWellFormed directly.
 * Fixture tests run the engine against a simulated board set to a series' tag and block lengths,
 * through a stamping wrapper so the wait before the echo request can be timed. Record tests encode
 * a project record, write it, read it back and decode it to see its fields survive.
 */
#include "core/device_credential.h"
#include "core/exchange_engine.h"
#include "core/image_codec.h"
#include "core/project_info.h"
#include "core/write_frame.h"
#include "serial/serial_transport.h"
#include "series/editions/fw503/exchange_503.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw61x/exchange_61x.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw82x/exchange_82x.h"
#include "series_link_fixture.h"
#include "support/exchange_fixture.h"
#include "support/simulated_cpu_board.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const Edition& Edition503()
{
    // The static is built once, on first call, and shared by every later caller, including
    // Edition61x, which copies it.
    static const Edition e = [] {
        Edition s = LinkTestEdition();
        s.id = QStringLiteral("5.03");
        s.imageSize = 900;
        s.projectImageSize = 900;
        // section 20 moves behind the audio parameters; there is no section 21
        std::erase_if(s.sections, [](const ImageSectionInfo& x) { return x.number == 21; });
        for (ImageSectionInfo& x : s.sections)
            if (x.number == 20)
                x = {20, 848, 2};
        s.defaultSectionOffset = 850;
        s.exchange = Exchange503Profile();
        return s;
    }();
    return e;
}

const Edition& Edition61x()
{
    static const Edition e = [] {
        // Only the id and exchange profile differ from 5.03, so both editions frame an image
        // identically; SixOneWrites… asserts this.
        Edition s = Edition503();
        s.id = QStringLiteral("6.1x");
        s.exchange = Exchange61xProfile();
        return s;
    }();
    return e;
}

const Edition& Edition82x()
{
    static const Edition e = [] {
        Edition s = LinkTestEdition();
        s.id = QStringLiteral("8.2x");
        s.imageSize = 512;
        // The device image is 512 bytes, while the project image stays at 900.
        s.projectImageSize = 900;
        s.sections = {{1, 2, 39},    {2, 41, 39},   {3, 80, 39},   {4, 119, 39},  {51, 158, 3},  {52, 161, 3},
                      {53, 164, 4},  {6, 168, 2},   {7, 170, 4},   {8, 174, 1},   {9, 175, 3},   {10, 178, 12},
                      {11, 190, 12}, {12, 202, 12}, {13, 214, 12}, {14, 226, 12}, {15, 238, 6},  {16, 244, 4},
                      {17, 248, 5},  {18, 253, 3},  {19, 256, 120}, {20, 376, 3}, {21, 379, 26}, {22, 405, 85},
                      {23, 490, 5}};
        // Section 23 at offset 490 with length 5 ends at 495, which is also the length of the
        // frame this edition writes.
        s.defaultSectionOffset = 495;
        s.digitSet = QByteArrayLiteral("0123456789ABCD*#EF");
        s.exchange = Exchange82xProfile();
        return s;
    }();
    return e;
}

} // namespace

TEST(EditionFrames, FiveOhThreeSendsTheImageUpToTheAudioParameters)
{
    const Edition& ed = Edition503();
    const QByteArray image = CountingImage(ed.imageSize, 11);
    const QByteArray frame = WriteFrame(image, ed);
    // The 848 bytes break down as 492 image bytes, 20 fixed bytes, 333 image bytes from offset
    // 512, and the 3-byte ">>>" marker: 492 + 20 + 333 + 3 = 848.
    ASSERT_EQ(frame.size(), 848);
    EXPECT_EQ(frame.left(492), image.left(492));
    EXPECT_EQ(frame.mid(492, 20), QByteArrayLiteral("8062\0" "5717\0\0\0\0\0\0?????"));
    EXPECT_EQ(frame.mid(512, 333), image.mid(512, 333));
    EXPECT_EQ(frame.right(3), ">>>");

    const QByteArray stored = frame + DefaultWriteSentence();
    const QByteArray back = CutReadReply(stored, ed);
    ASSERT_EQ(back.size(), 900);
    // From a reply of frame plus sentence, CutReadReply keeps the first 845 bytes and pads with
    // zeros to 900: 845 + 55 = 900.
    EXPECT_EQ(back, stored.left(845) + QByteArray(55, '\0'));
    // at most 900 characters of image
    EXPECT_EQ(CutReadReply(stored.left(845) + QByteArray(55, 'x') + ">>> T", ed).size(), 900);
    // Here 845 + 56 would be 901 characters, over the image size, so the reply is refused with an
    // empty result rather than cut short.
    EXPECT_TRUE(CutReadReply(stored.left(845) + QByteArray(56, 'x') + ">>> T", ed).isEmpty());
}

TEST(EditionFrames, EightTwoSendsNoMarkerAndReadsFromTheSixthCharacter)
{
    const Edition& ed = Edition82x();
    const QByteArray image = CountingImage(ed.imageSize, 2);
    const QByteArray frame = WriteFrame(image, ed);
    ASSERT_EQ(frame.size(), 495);
    EXPECT_EQ(frame.left(405), image.left(405));
    // 405 image bytes, then 86 zero bytes, then a 4-byte trailer: 405 + 86 + 4 = 495.
    EXPECT_EQ(frame.mid(405, 86), QByteArray(86, '\0'));
    EXPECT_EQ(frame.right(4), "QXG2");

    // The 8.2x read reply carries 5 leading characters before the frame, and CutReadReply skips
    // them.
    const QByteArray reply = "xxxxx" + frame;
    const QByteArray back = CutReadReply(reply, ed);
    ASSERT_EQ(back.size(), 512);
    EXPECT_EQ(back, image.left(405) + QByteArray(107, '\0'));
    // A reply of 410 bytes, the 5 leading characters plus 405, is the shortest accepted; 409 is
    // refused.
    EXPECT_TRUE(ReadReplyWellFormed(reply.left(410), ed));
    EXPECT_FALSE(ReadReplyWellFormed(reply.left(409), ed));
    EXPECT_TRUE(CutReadReply(QByteArray(), ed).isEmpty());
}

namespace {

class EditionExchangeTest : public ::testing::Test {
protected:
    // Tests call start first, as there is no SetUp. The board's series mode, tag reply and lengths
    // must be set before board.start. The engine is built on the stamping wrapper sent, and every
    // write confirmation is answered yes.
    void start(const Edition& edition, const QByteArray& tagReply, int dataBlockLength, int credentialLength)
    {
        ed = &edition;
        board.setSeriesMode(edition.exchange.dumpTag);
        board.setTagReply(tagReply);
        board.setDataBlockLength(dataBlockLength);
        board.setCredentialLength(credentialLength);
        ASSERT_TRUE(board.start());
        transport.setPortName(board.portPath());
        ASSERT_TRUE(transport.open());
        engine = std::make_unique<ExchangeEngine>(edition, &sent, clock);
        engine->setWaitPercent(10);
        engine->setCredential(credential);
        engine->setConfirmWrite([](const QString&) { return true; });
    }
    void TearDown() override
    {
        transport.close();
        board.stop();
    }
    int write(const QByteArray& frame)
    {
        engine->TransferMode = ExchangeEngine::ModeWrite;
        engine->TransferText = frame;
        engine->WorkCode = "8062";
        engine->ObjectNumber = "\xEF\x12";
        return engine->run();
    }
    int read()
    {
        engine->TransferMode = ExchangeEngine::ModeRead;
        return engine->run();
    }
    // From the data block's last byte to the echo request's first, on the
    // engine's clock.
    qint64 usBeforeEchoRequest() const
    {
        const QByteArray text = sent.text();
        const qsizetype echo = text.lastIndexOf("*****");
        // Looks back from the last echo request to the last "@@@@@" before it; blockEnd + 4 is
        // that marker's last byte. Returns -1 when either marker is missing.
        const qsizetype blockEnd = echo < 0 ? -1 : text.lastIndexOf("@@@@@", echo);
        return blockEnd < 0 ? -1 : sent.usBetween(std::size_t(blockEnd + 4), std::size_t(echo));
    }

    const Edition* ed = nullptr;
    DeviceCredential credential = DeviceCredentialFromSettings();
    SimulatedCpuBoard board;
    SerialTransport transport;
    BoardClock clock{board}; // waits for the board on a busy machine
    // Stamps are taken from the board clock's milliseconds, times 1000 to make microseconds.
    StampingTransport sent{transport, [this] { return clock.elapsedMs() * 1000; }};
    std::unique_ptr<ExchangeEngine> engine;
};

} // namespace

TEST_F(EditionExchangeTest, FiveOhThreeWritesWithoutObjectTestOrPollsAndReadsTheWholeVersion)
{
    start(Edition503(), "DUMP003V5.03.04", 16 + 848 + kWriteSentenceLength + 5, 16);
    // A value of -1 keeps the board from sending OK after the block. The 5.03 write still
    // succeeds, showing it does not wait for that OK.
    board.setOkAfterBlockDelayMs(-1);
    const QByteArray frame = WriteFrame(CountingImage(900, 4), Edition503());
    ASSERT_EQ(write(frame), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(board.requestCount("DUMP003\r"), 1);
    EXPECT_EQ(board.requestCount("OBJ\r"), 0);
    EXPECT_EQ(board.lastDataBlock(), "+++++" + CodeDigestText("8062", credential) + frame + credential.sentence + "@@@@@");
    // no "OK" polls between the block and the echo request: the settle wait only
    EXPECT_LT(usBeforeEchoRequest(), 1000 * 1000);

    ASSERT_EQ(read(), ExchangeEngine::StatusSuccess);
    // FirmwareText is what follows the tag in the tag reply, here "V5.03.04".
    EXPECT_EQ(engine->FirmwareText, "V5.03.04");
    EXPECT_EQ(CutReadReply(engine->TransferText, *ed).left(845), frame.left(845));
}

TEST_F(EditionExchangeTest, SixOneWritesTheFiveOhThreeFrameAfterTheObjectTestWithoutPolls)
{
    start(Edition61x(), "DUMP004 6.15.01-3470", 16 + 848 + kWriteSentenceLength + 5, 16);
    board.setOkAfterBlockDelayMs(-1);
    const QByteArray image = CountingImage(900, 8);
    const QByteArray frame = WriteFrame(image, Edition61x());
    EXPECT_EQ(frame, WriteFrame(image, Edition503()));
    ASSERT_EQ(write(frame), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(board.requestCount("DUMP004\r"), 1);
    EXPECT_EQ(board.lastObjectRequest(), QByteArray("\xEF\x12"));
    EXPECT_LT(usBeforeEchoRequest(), 1000 * 1000);

    ASSERT_EQ(read(), ExchangeEngine::StatusSuccess);
    // The leading space after the tag is kept in FirmwareText.
    EXPECT_EQ(engine->FirmwareText, " 6.15.01-3470");
}

TEST_F(EditionExchangeTest, EightTwoWritesTheFrameAloneAndNeedsTheOkBeforeTheEcho)
{
    // A credential length of 0 means the 8.2x block carries only the frame between its markers: no
    // digest and no sentence.
    start(Edition82x(), "DUMP006 8.21.00-3470", 495 + 5, 0);
    const QByteArray frame = WriteFrame(CountingImage(512, 6), Edition82x());
    ASSERT_EQ(write(frame), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(board.lastDataBlock(), "+++++" + frame + "@@@@@");
    EXPECT_EQ(board.lastObjectRequest(), QByteArray("\xEF\x12"));
    EXPECT_EQ(board.storedText(), frame);

    // without the device's "OK" after the block the echo is never asked for
    board.clearLog();
    board.setStoredText("kept");
    // Without the board's OK after the block, the second write fails. No echo is requested and the
    // stored text stays "kept".
    board.setOkAfterBlockDelayMs(-1);
    ASSERT_EQ(write(frame), ExchangeEngine::StatusFailure);
    EXPECT_EQ(board.requestCount("+++++"), 1);
    EXPECT_EQ(board.requestCount("*****"), 0);
    EXPECT_EQ(board.storedText(), "kept");

    // The dump reply's 5 leading characters are skipped by CutReadReply.
    board.setDumpReply("12345" + frame + "@@@@@");
    ASSERT_EQ(read(), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(engine->FirmwareText, " 8.21.00-3470");
    EXPECT_EQ(CutReadReply(engine->TransferText, *ed), frame.left(405) + QByteArray(107, '\0'));
}

namespace {

// A record of the edition written as the Write command sends it: the frame
// of its image and the object number the edition's test asks for.
int writeRecord(ExchangeEngine& engine, const TProjectInfo& record, const Edition& edition)
{
    engine.TransferMode = ExchangeEngine::ModeWrite;
    engine.TransferText = WriteFrame(EncodeDeviceImage(record, edition), edition);
    engine.WorkCode = "8062";
    // When the edition's exchange profile has no objectNumber function, ObjectNumber is left
    // empty.
    engine.ObjectNumber = edition.exchange.objectNumber ? edition.exchange.objectNumber(record, edition) : QByteArray();
    return engine.run();
}

TProjectInfo recordWithObject(const Edition& edition, const char* object)
{
    TProjectInfo r;
    // The record is reset to the edition's defaults first, so only the fields set below differ
    // from a blank project.
    ResetProject(r, edition);
    r.PerContactId.ObjectNo.assign(object);
    r.TestObject.assign(object);
    r.input(2).Enabled = true;
    r.Phones[0].Empty = 0;
    r.Phones[0].Number = "+79160001122";
    return r;
}

} // namespace

TEST_F(EditionExchangeTest, SixOneProgramWritesItsRecordAfterTheObjectTestAndReadsItBack)
{
    const Edition& e = Series61Edition();
    start(e, "DUMP004 6.12.03-3470 CPU", 16 + 848 + kWriteSentenceLength + 5, 16);
    const TProjectInfo record = recordWithObject(e, "12AB");
    // The board is set to the object number that the record's "12AB" should produce. The request
    // check below compares against those same bytes.
    board.setObjectNumber(QByteArray::fromHex("12ab"));
    board.setOkAfterBlockDelayMs(-1);

    ASSERT_EQ(writeRecord(*engine, record, e), ExchangeEngine::StatusSuccess);
    const QByteArray frame = WriteFrame(EncodeDeviceImage(record, e), e);
    ASSERT_EQ(frame.size(), 848);
    EXPECT_EQ(board.lastDataBlock(), "+++++" + CodeDigestText("8062", credential) + frame + credential.sentence + "@@@@@");
    // The sizes of the digest and the sentence are checked separately here, 16 and 47 bytes.
    EXPECT_EQ(CodeDigestText("8062", credential).size(), 16);
    EXPECT_EQ(credential.sentence.size(), 47);
    EXPECT_EQ(board.requestCount("DUMP004\r"), 1);
    EXPECT_EQ(board.lastObjectRequest(), QByteArray::fromHex("12ab"));
    EXPECT_LT(usBeforeEchoRequest(), 1000 * 1000);

    ASSERT_EQ(read(), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(engine->FirmwareText, " 6.12.03-3470 CPU");
    const QByteArray image = CutReadReply(engine->TransferText, e);
    ASSERT_EQ(image.size(), 900);
    TProjectInfo back;
    ResetProject(back, e);
    // The decode starts from a reset record, so the checks below show that the fields came back
    // from the device image.
    DecodeDeviceImage(image, back, e);
    EXPECT_TRUE(back.input(2).Enabled);
    EXPECT_EQ(back.TestObject.bytes(), "12AB");
    EXPECT_EQ(back.Phones[0].Number, "+79160001122");

    // the object test asks with the record's own object number; its answer
    // is the device's business
    board.clearLog();
    // A record with a different object number still writes successfully; the request carries the
    // new number.
    const TProjectInfo other = recordWithObject(e, "5678");
    ASSERT_EQ(writeRecord(*engine, other, e), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(board.lastObjectRequest(), QByteArray::fromHex("5678"));
    EXPECT_EQ(board.storedText(), WriteFrame(EncodeDeviceImage(other, e), e) + credential.sentence);

    // another device's tag: nothing written
    board.clearLog();
    board.setStoredText("kept");
    board.setFault(SimulatedCpuBoard::Fault::WrongDumpTag);
    ASSERT_EQ(writeRecord(*engine, record, e), ExchangeEngine::StatusFailure);
    // With the wrong tag, the tag request goes out once but no data block follows, and the stored
    // text is untouched.
    EXPECT_EQ(board.requestCount("%%%%%"), 1);
    EXPECT_EQ(board.requestCount("+++++"), 0);
    EXPECT_EQ(board.storedText(), "kept");
}

TEST_F(EditionExchangeTest, FiveOhThreeProgramWritesItsRecordWithoutObjectTestAndReadsItBack)
{
    const Edition& e = Series503Edition();
    start(e, "DUMP003V5.03.04", 16 + 848 + kWriteSentenceLength + 5, 16);
    board.setOkAfterBlockDelayMs(-1);
    TProjectInfo record = recordWithObject(e, "4321");
    // Sets an event code so the read-back can show that field survives the round trip too.
    record.PerContactId.EventCode.assign("130");

    ASSERT_EQ(writeRecord(*engine, record, e), ExchangeEngine::StatusSuccess);
    const QByteArray frame = WriteFrame(EncodeDeviceImage(record, e), e);
    ASSERT_EQ(frame.size(), 848);
    EXPECT_EQ(board.lastDataBlock(), "+++++" + CodeDigestText("8062", credential) + frame + credential.sentence + "@@@@@");
    EXPECT_EQ(board.requestCount("DUMP003\r"), 1);
    // The 5.03 edition sends no object request at all.
    EXPECT_EQ(board.requestCount("OBJ\r"), 0);
    EXPECT_LT(usBeforeEchoRequest(), 1000 * 1000);

    ASSERT_EQ(read(), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(engine->FirmwareText, "V5.03.04");
    TProjectInfo back;
    ResetProject(back, e);
    DecodeDeviceImage(CutReadReply(engine->TransferText, e), back, e);
    EXPECT_TRUE(back.input(2).Enabled);
    EXPECT_EQ(back.PerContactId.EventCode.bytes(), "130");
    EXPECT_EQ(back.TestObject.bytes(), "4321");

    board.clearLog();
    board.setStoredText("kept");
    // As for 6.1x, the wrong dump tag stops the 5.03 write before any block is sent.
    board.setFault(SimulatedCpuBoard::Fault::WrongDumpTag);
    ASSERT_EQ(writeRecord(*engine, record, e), ExchangeEngine::StatusFailure);
    EXPECT_EQ(board.requestCount("%%%%%"), 1);
    EXPECT_EQ(board.requestCount("+++++"), 0);
    EXPECT_EQ(board.storedText(), "kept");
}
