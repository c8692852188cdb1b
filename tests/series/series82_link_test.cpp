/*
 * Checks the 8.2x edition at three levels: the project file format, the write frame with
 * read-reply cutting, and the exchange engine talking over a serial transport to a simulated
 * board. The file tests save and load through a temporary directory and inspect the raw bytes. The
 * frame test traces which image bytes go into the 495-character frame. The exchange fixture opens
 * the transport, builds an engine on it, and precomputes a frame and an object number, so each
 * test can call write() and then switch the same engine to read.
 */
#include "core/device_credential.h"
#include "core/digest.h"
#include "core/exchange_engine.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/project_file.h"
#include "core/write_frame.h"
#include "serial/serial_transport.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series_link_fixture.h"
#include "support/exchange_fixture.h"
#include "support/project_snapshot.h"
#include "support/simulated_cpu_board.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const Edition& Ed() { return Series82Edition(); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Succeeds only when every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Low byte first: le16(900) gives the bytes 0x84 0x03.
QByteArray le16(quint16 v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8)); }

} // namespace

TEST(Series82ProjectFile, NewProjectSavedAtOnceKeepsNineHundredImageBytes)
{
    QTemporaryDir dir;
    Project p(Ed());
    EXPECT_EQ(p.WriteImage.size(), 900);
    EXPECT_EQ(p.ReadImage.size(), 900);
    const QString path = dir.filePath("new.QX3470");
    ASSERT_EQ(SaveProjectFile(p, path), ProjectFileResult::Accepted);

    const QByteArray bytes = readFile(path);
    // 937 = 11 header bytes + 900 image bytes + 16 digest bytes + 10 zero bytes.
    ASSERT_EQ(bytes.size(), 937);
    // The header is le16(7), the seven-character tag, and then the image length le16(900), which
    // makes 2 + 7 + 2 = 11 bytes.
    EXPECT_EQ(bytes.left(11), le16(7) + "QX3X5CR" + le16(900));
    const QByteArray stored = bytes.mid(11, 900);
    EXPECT_EQ(stored.left(512), EncodeDeviceImage(p.Info, Ed()));
    EXPECT_EQ(stored.mid(512), QByteArray(388, '\0'));
    // the digest is taken over the 900 bytes
    const DigestWords d = DigestText(stored, DigestInitFromSettings());
    // The digest starts at offset 911 = 11 + 900, and its first byte is the low byte of word A.
    EXPECT_EQ(quint8(bytes[911]), d.A & 0xFF);
    EXPECT_EQ(bytes.mid(927), QByteArray(10, '\0'));

    // and opens again into the same record
    Project q(Ed());
    // Set before the load so the check below shows that loading replaces the record rather than
    // merging into it.
    q.Info.input(2).Enabled = true;
    ASSERT_EQ(LoadProjectFile(q, path), ProjectFileResult::Accepted);
    EXPECT_EQ(q.ReadImage, stored);
    EXPECT_EQ(EncodeDeviceImage(q.Info, Ed()), stored.left(512));
    EXPECT_FALSE(q.Info.input(2).Enabled);
}

TEST(Series82ProjectFile, ChangedProjectComesBackAndLongerImagesAreRefused)
{
    QTemporaryDir dir;
    Project p(Ed());
    p.Info.input(1).Enabled = true;
    p.Info.input(1).EventText = "KITCHEN";
    p.Info.Phones[14] = {"+71234", "NAME15", 0};
    p.Info.CrowObject.assign("EF12");
    p.PrintInfo.SerialNo = "SN-8";
    const QString path = dir.filePath("plan.QX3470");
    ASSERT_EQ(SaveProjectFile(p, path), ProjectFileResult::Accepted);

    Project q(Ed());
    ASSERT_EQ(LoadProjectFile(q, path), ProjectFileResult::Accepted);
    EXPECT_TRUE(q.Info.input(1).Enabled);
    EXPECT_EQ(q.Info.input(1).EventText, "KITCHEN");
    EXPECT_EQ(q.Info.Phones[14].Number, "+71234");
    EXPECT_EQ(q.Info.CrowObject.bytes(), "EF12");
    EXPECT_EQ(q.PrintInfo.SerialNo, "SN-8");

    // a 950-byte image (another series) does not fit the 900-byte buffer
    QByteArray image(950, '\0');
    const DigestWords d = DigestText(image, DigestInitFromSettings());
    // The layout of a saved file, but with length 950 and the four digest words appended low byte
    // first, so only the length can make the load fail.
    QByteArray bytes = le16(7) + "QX3X5CR" + le16(950) + image;
    for (quint32 w : {d.A, d.B, d.C, d.D})
        for (int k = 0; k < 4; ++k)
            bytes.append(char((w >> (8 * k)) & 0xFF));
    const QString other = dir.filePath("other.QX3470");
    ASSERT_TRUE(writeFile(other, bytes));
    // The snapshot shows that a refused load leaves the project untouched.
    const ProjectSnapshot before(q);
    EXPECT_EQ(LoadProjectFile(q, other), ProjectFileResult::FalseFormat);
    EXPECT_TRUE(ProjectSnapshot(q) == before);
}

TEST(Series82Frame, FrameOfTheEditionIs495Characters)
{
    Project p(Ed());
    p.Info.input(1).Enabled = true;
    EncodeDeviceImage(p);
    ASSERT_EQ(p.WriteImage.size(), 900);
    const QByteArray frame = WriteFrame(p.WriteImage, Ed());
    // 495 = 405 image bytes + 86 zero bytes + the four characters "QXG2".
    ASSERT_EQ(frame.size(), 495);
    // The edition's section offset 99 agrees with the frame length.
    EXPECT_EQ(Ed().sectionOffset(99), 495);
    EXPECT_EQ(frame.left(405), p.WriteImage.left(405));
    EXPECT_EQ(frame.mid(405, 86), QByteArray(86, '\0'));
    EXPECT_EQ(frame.right(4), "QXG2");
    EXPECT_FALSE(frame.contains("?????"));

    // the read reply: the image from its sixth character, 405 of them
    const QByteArray back = CutReadReply("DUMP6" + frame, Ed());
    ASSERT_EQ(back.size(), 512);
    EXPECT_EQ(back, p.WriteImage.left(405) + QByteArray(107, '\0'));
}

namespace {

class Series82ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.setSeriesMode(Ed().exchange.dumpTag);
        board.setTagReply("DUMP006 8.24.01-3470");
        // The data block length is the frame length plus five, and no credential is expected.
        board.setDataBlockLength(495 + 5);
        board.setCredentialLength(0);
        ASSERT_TRUE(board.start());
        transport.setPortName(board.portPath());
        ASSERT_TRUE(transport.open());
        engine = std::make_unique<ExchangeEngine>(Ed(), &transport, clock);
        // Every wait runs at a tenth of its length, which the timing test below relies on.
        engine->setWaitPercent(10);
        engine->setCredential(DeviceCredentialFromSettings());
        // Writes are always confirmed, so the engine never stops to ask.
        engine->setConfirmWrite([](const QString&) { return true; });
        Project p(Ed());
        p.Info.PerContactId.ObjectNo.assign("12EF");
        EncodeDeviceImage(p);
        frame = WriteFrame(p.WriteImage, Ed());
        // The object number is derived from the record's contact-id object, "12EF".
        objectNumber = Ed().exchange.objectNumber(p.Info, Ed());
    }
    void TearDown() override
    {
        transport.close();
        board.stop();
    }
    // The engine is reused across runs, so every field is set again before each write.
    int write()
    {
        engine->TransferMode = ExchangeEngine::ModeWrite;
        engine->TransferText = frame;
        engine->WorkCode = "8062";
        engine->ObjectNumber = objectNumber;
        return engine->run();
    }

    SimulatedCpuBoard board;
    SerialTransport transport;
    BoardClock clock{board}; // waits for the board on a busy machine
    std::unique_ptr<ExchangeEngine> engine;
    QByteArray frame;
    QByteArray objectNumber;
};

} // namespace

TEST_F(Series82ExchangeTest, WriteSendsTheFrameAloneAndReadTakesTheImage)
{
    ASSERT_EQ(write(), ExchangeEngine::StatusSuccess);
    // Exactly one tag query was made.
    EXPECT_EQ(board.requestCount("DUMP006\r"), 1);
    EXPECT_EQ(board.lastObjectRequest(), QByteArray("\x12\xEF"));
    // no credential before the frame, no sentence after it
    EXPECT_EQ(board.lastDataBlock(), "+++++" + frame + "@@@@@");
    // The board stores the frame alone.
    EXPECT_EQ(board.storedText(), frame);

    // Any five characters ahead of the frame are skipped on read.
    board.setDumpReply("12345" + frame + "@@@@@");
    engine->TransferMode = ExchangeEngine::ModeRead;
    ASSERT_EQ(engine->run(), ExchangeEngine::StatusSuccess);
    EXPECT_EQ(engine->FirmwareText, " 8.24.01-3470");
    TProjectInfo back;
    ResetProject(back, Ed());
    // The reply is decoded into a freshly reset record, so the object number can only come from
    // the device.
    DecodeDeviceImage(CutReadReply(engine->TransferText, Ed()), back, Ed());
    EXPECT_EQ(back.PerContactId.ObjectNo.bytes(), "12EF");
}

TEST_F(Series82ExchangeTest, WithoutTheDevicesOkTheEchoIsNeverAskedFor)
{
    board.setStoredText("kept");
    board.setOkAfterBlockDelayMs(-1);
    EXPECT_EQ(write(), ExchangeEngine::StatusFailure);
    // The data block went out once; neither the echo request nor the store request followed it.
    EXPECT_EQ(board.requestCount("+++++"), 1);
    EXPECT_EQ(board.requestCount("*****"), 0);
    EXPECT_EQ(board.requestCount("$$$$$"), 0);
    EXPECT_EQ(board.storedText(), "kept");
}

TEST_F(Series82ExchangeTest, ClosingOkIsAwaitedFortyTimesHalfASecond)
{
    // At a tenth of the waits each of the 40 polls takes 100 ms: an "OK"
    // three seconds after the store still counts (20 one-second polls would
    // have given up after two).
    board.setOkAfterStoreDelayMs(3000);
    // At 10%, 40 polls of 100 ms cover 4000 ms, so an OK arriving at 3000 ms is still caught.
    ASSERT_EQ(write(), ExchangeEngine::StatusSuccess);

    // No "OK" at all: the write fails after the 40 polls, about 4 s.
    board.clearLog();
    board.setOkAfterStoreDelayMs(-1);
    // on the engine's clock, which a busy machine does not run ahead of the board
    qint64 storedAt = -1;
    // the data check begins right after "$$$$$"
    const QString dataCheck = engine->texts().dataCheck;
    // The time of the first data-check status marks the moment the store request has been sent.
    QObject::connect(engine.get(), &ExchangeEngine::statusChanged, [&](const QString& text) {
        if (storedAt < 0 && text == dataCheck)
            storedAt = clock.elapsedMs();
    });
    EXPECT_EQ(write(), ExchangeEngine::StatusFailure);
    const qint64 total = clock.elapsedMs();
    EXPECT_EQ(board.requestCount("$$$$$"), 1);
    ASSERT_GE(storedAt, 0);
    // At least 3900 ms of the expected 4000 ms must pass after the store; the upper bound of 6000
    // ms leaves room for slow machines.
    EXPECT_GE(total - storedAt, 3900);
    EXPECT_LT(total - storedAt, 6000);
}
