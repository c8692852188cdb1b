/*
 * Tests the series project file, whose layout the byte helpers spell out: a 2-byte signature
 * length, the 7-byte signature and a 2-byte image length (11 bytes), then the device image, a
 * 16-byte digest of four 32-bit words, and up to five strings, each with a 16-bit length prefix.
 * The fixture gives each test a temporary directory and the series test edition. validFile() gets
 * a file from a real Save, and head() builds header, image and matching digest by hand. The tests
 * cover saving, round trips, files cut short or damaged, lower-case signatures, sister-edition
 * images, overlong strings, message texts and a save cut short by a file-size limit.
 */
#include "core/code_page.h"
#include "core/digest.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/project_file.h"
#include "core/text_table.h"
#include "series/series_project_file.h"
#include "series_test_edition.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/file_size_limit.h"
#include "support/project_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Low byte first, as in the file: le16(7) gives 07 00 and le16(0x1234) gives 34 12.
QByteArray le16(quint16 v)
{
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8));
}

// Four bytes, lowest first: 0x11223344 becomes 44 33 22 11, the order of each digest word.
QByteArray le32(quint32 v)
{
    QByteArray b;
    for (int k = 0; k < 4; ++k)
        b.append(char((v >> (8 * k)) & 0xFF));
    return b;
}

// A length-prefixed file string: "S1" becomes 02 00 'S' '1', and an empty string becomes two zero
// bytes. Five empty strings are therefore the ten zero bytes the tests expect.
QByteArray str(const QByteArray& s)
{
    return le16(quint16(s.size())) + s;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when the whole buffer was written, so a short write fails the ASSERT that calls
    // this.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable or missing file reads as empty, so a comparison against it fails rather than
    // crashes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray cp1251(const QString& s)
{
    // The comment string is stored as windows-1251 bytes, so the round trip also carries non-ASCII
    // bytes and a CR LF pair.
    return EncodeCodePage(s, QByteArrayLiteral("windows-1251"));
}

// Sets input 1, three phone entries, the SIM PIN and the SMS centre, so the encoded image holds
// values set by the test.
void changeRecord(Project& p)
{
    TProjectInfo& r = p.Info;
    r.input(1).Enabled = true;
    r.input(1).ReportKinds = RkAlarm | RkSms;
    r.input(1).AlarmPhones = {1, 2, 0};
    r.input(1).SmsPhones = {3, 0, 0};
    r.Phones[0].Number = "+79161234567";
    r.Phones[0].Empty = 0;
    r.Phones[1].Number = "2";
    r.Phones[1].Empty = 0;
    r.Phones[2].Number = "5551234";
    r.Phones[2].Empty = 0;
    r.SimPin.assign("4321");
    r.SmsCentre = "+79168999100";
}

// Fills all five strings that the file stores, each with a different value, so a string read into
// the wrong slot shows.
void setStrings(TDopPrintInfo& pi)
{
    pi.SerialNo = "SN-0042";
    pi.SimPhone = "+79160000001";
    pi.SimRegNo = "8970101";
    pi.FirmwareVersion = "7.25";
    pi.Comment = cp1251(QStringLiteral("Склад №2\r\nвторой этаж"));
}

class SeriesProjectFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    const Edition& ed() const { return SeriesTestEdition(); }
    int n() const { return ed().imageSize; }

    // A file written by Save from a changed record with all five strings.
    QByteArray validFile()
    {
        Project p(ed());
        changeRecord(p);
        setStrings(p.PrintInfo);
        const QString f = path("valid.QX3470");
        EXPECT_EQ(SaveProjectFile(p, f), ProjectFileResult::Accepted);
        return readFile(f);
    }
    // Header, image and digest of a file holding `image` (no strings).
    QByteArray head(const QByteArray& image) const
    {
        // The digest is taken over the image with the initial words from settings. Hand-built
        // files then carry a digest that matches their image, so a test changes only the field it
        // means to break.
        const DigestWords d = DigestText(image, DigestInitFromSettings());
        // 2 + 7 + 2 = 11 header bytes, the offset at which every test finds the image.
        return le16(7) + "QX3X5CR" + le16(quint16(image.size())) + image + le32(d.A) + le32(d.B) + le32(d.C)
               + le32(d.D);
    }
};

} // namespace

TEST_F(SeriesProjectFileTest, EditionSettings)
{
    EXPECT_EQ(ed().projectImageSize, ed().imageSize);
    EXPECT_EQ(ed().fileSignature, "QX3X5CR");
    EXPECT_EQ(ed().fileExtension, ".QX3470");
    EXPECT_TRUE(ed().projectFileShorterImages);
    EXPECT_TRUE(ed().projectFilePrintInfo);
}

TEST_F(SeriesProjectFileTest, SaveWritesImageDigestAndFiveStrings)
{
    Project p(ed());
    changeRecord(p);
    p.ModifiedFlag = true;
    const QString f = path("plan.QX3470");

    // Empty strings: header 11 + image + digest 16 + five empty lengths.
    ASSERT_EQ(SaveProjectFile(p, f), ProjectFileResult::Accepted);
    QByteArray bytes = readFile(f);
    ASSERT_EQ(bytes.size(), 11 + n() + 16 + 10);
    // 11 + 950 + 16 + 10 = 987 for a record with no strings.
    EXPECT_EQ(bytes.size(), 987);
    EXPECT_EQ(bytes.left(11), le16(7) + "QX3X5CR" + le16(quint16(n())));
    EXPECT_EQ(p.WriteImage, EncodeDeviceImage(p.Info, ed()));
    EXPECT_EQ(bytes.mid(11, n()), p.WriteImage);
    EXPECT_EQ(bytes.left(11 + n() + 16), head(p.WriteImage));
    EXPECT_EQ(bytes.mid(11 + n() + 16), QByteArray(10, '\0'));

    // The strings in their file order: serial, SIM phone, SIM registration,
    // firmware version, comment; the power supply is not stored.
    setStrings(p.PrintInfo);
    // A power supply is set here only to show that it adds no bytes to the file.
    p.PrintInfo.PowerSupply.Kind = 2;
    p.PrintInfo.PowerSupply.OtherText = "12V";
    ASSERT_EQ(SaveProjectFile(p, f), ProjectFileResult::Accepted);
    bytes = readFile(f);
    const TDopPrintInfo& pi = p.PrintInfo;
    EXPECT_EQ(bytes.mid(11 + n() + 16),
              str(pi.SerialNo) + str(pi.SimPhone) + str(pi.SimRegNo) + str(pi.FirmwareVersion) + str(pi.Comment));
    // Saving leaves the modified flag and the file name alone; the test expects both unchanged.
    EXPECT_TRUE(p.ModifiedFlag);
    EXPECT_EQ(p.ProjectFileName, "Untitled");
}

TEST_F(SeriesProjectFileTest, RoundTripKeepsRecordStringsAndPowerSupply)
{
    Project a(ed());
    changeRecord(a);
    setStrings(a.PrintInfo);
    const QString f = path("round.QX3470");
    ASSERT_EQ(SaveProjectFile(a, f), ProjectFileResult::Accepted);

    Project b(ed());
    // b's power supply and modified flag are set before the load to show that the load keeps them.
    b.PrintInfo.PowerSupply.Kind = 1;
    b.PrintInfo.PowerSupply.OtherText = "keep";
    b.ModifiedFlag = true;
    int changes = 0;
    QObject::connect(&b, &Project::changed, [&] { ++changes; });
    ASSERT_EQ(LoadProjectFile(b, f), ProjectFileResult::Accepted);
    EXPECT_EQ(b.ReadImage, a.WriteImage);
    // The expected record starts from b.Info, so fields the image does not carry keep b's values
    // on both sides.
    TProjectInfo expected = b.Info;
    DecodeDeviceImage(a.WriteImage, expected, ed());
    EXPECT_EQ(b.Info, expected);
    EXPECT_EQ(b.PrintInfo.SerialNo, a.PrintInfo.SerialNo);
    EXPECT_EQ(b.PrintInfo.SimPhone, a.PrintInfo.SimPhone);
    EXPECT_EQ(b.PrintInfo.SimRegNo, a.PrintInfo.SimRegNo);
    EXPECT_EQ(b.PrintInfo.FirmwareVersion, a.PrintInfo.FirmwareVersion);
    EXPECT_EQ(b.PrintInfo.Comment, a.PrintInfo.Comment);
    EXPECT_EQ(b.PrintInfo.PowerSupply.Kind, 1);
    EXPECT_EQ(b.PrintInfo.PowerSupply.OtherText, "keep");
    EXPECT_TRUE(b.ModifiedFlag);
    // A load emits changed exactly once.
    EXPECT_EQ(changes, 1);
}

TEST_F(SeriesProjectFileTest, StringsMayStopEarly)
{
    const QByteArray full = validFile();
    // 11 + 950 + 16 = 977, the offset of the first length prefix.
    const qsizetype stringsAt = 11 + n() + 16;
    TDopPrintInfo all;
    setStrings(all);
    const std::vector<QByteArray TDopPrintInfo::*> order = {&TDopPrintInfo::SerialNo, &TDopPrintInfo::SimPhone,
                                                            &TDopPrintInfo::SimRegNo, &TDopPrintInfo::FirmwareVersion,
                                                            &TDopPrintInfo::Comment};
    // Keeps 0 to 5 whole strings. For kept = 1, end = 977 + 2 + 7 ("SN-0042") = 986.
    for (int kept = 0; kept <= 5; ++kept) {
        qsizetype end = stringsAt;
        for (int k = 0; k < kept; ++k)
            end += 2 + (all.*order[std::size_t(k)]).size();
        // Without and with one stray byte after the last whole string.
        for (int stray = 0; stray <= 1; ++stray) {
            SCOPED_TRACE(testing::Message() << "strings kept " << kept << ", stray byte " << stray);
            const QString f = path(QStringLiteral("cut%1%2.QX3470").arg(kept).arg(stray));
            // One stray byte cannot form a length prefix; the load must still accept the file.
            ASSERT_TRUE(writeFile(f, full.left(end) + QByteArray(stray, 'x')));
            Project p(ed());
            // "old" values show that strings missing from the file are loaded as empty, not kept.
            p.PrintInfo.SerialNo = p.PrintInfo.Comment = "old";
            ASSERT_EQ(LoadProjectFile(p, f), ProjectFileResult::Accepted);
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(p.PrintInfo.*order[std::size_t(k)],
                          k < kept ? all.*order[std::size_t(k)] : QByteArray())
                    << "string " << k;
        }
    }
}

TEST_F(SeriesProjectFileTest, DamagedFilesAreRefusedWithNothingChanged)
{
    const QByteArray good = validFile();
    const qsizetype digestAt = 11 + n();
    const qsizetype stringsAt = digestAt + 16;
    // The header claims n + 1 image bytes, one more than the edition holds, so the file is refused
    // as a false format.
    QByteArray wideImage = head(QByteArray(n() + 1, '\0')) + QByteArray(10, '\0');
    QByteArray multilingual = head(QByteArray(700, '\x11')) + QByteArray(10, '\0');

    struct Case {
        const char* name;
        // A null generator writes no file, and the remove below leaves the path absent for the
        // "missing" case.
        std::function<QByteArray()> bytes; // null: no file at all
        ProjectFileResult expected;
    };
    // Cut points fall inside each region; for example, the 399-byte file ends inside the 961 bytes
    // of header and image. Flipping one image bit or one digest bit keeps the layout readable, so
    // the digest check alone reports StructureError.
    const std::vector<Case> cases = {
        {"missing", nullptr, ProjectFileResult::NotFound},
        {"empty", [] { return QByteArray(); }, ProjectFileResult::FalseFormat},
        {"399 bytes", [&] { return good.left(399); }, ProjectFileResult::FalseFormat},
        {"signature length 8", [&] { return QByteArray(good).replace(0, 2, le16(8)); },
         ProjectFileResult::FalseFormat},
        {"foreign signature", [&] { return QByteArray(good).replace(2, 7, "QX3X5CQ"); },
         ProjectFileResult::FalseFormat},
        {"image longer than the edition's", [&] { return wideImage; }, ProjectFileResult::FalseFormat},
        {"ends inside the image", [&] { return good.left(digestAt - 5); }, ProjectFileResult::FalseFormat},
        {"ends inside the digest", [&] { return good.left(digestAt + 7); }, ProjectFileResult::FalseFormat},
        {"ends inside the first string", [&] { return good.left(stringsAt + 4); }, ProjectFileResult::FalseFormat},
        {"ends inside the comment", [&] { return good.left(good.size() - 1); }, ProjectFileResult::FalseFormat},
        {"string length beyond the end", [&] { return good.left(stringsAt) + le16(500) + "abc"; },
         ProjectFileResult::FalseFormat},
        {"image byte changed", [&] { QByteArray b = good; b[11 + 5] = char(b[11 + 5] ^ 0x01); return b; },
         ProjectFileResult::StructureError},
        {"digest word changed", [&] { QByteArray b = good; b[digestAt + 15] = char(b[digestAt + 15] ^ 0x80); return b; },
         ProjectFileResult::StructureError},
        {"multilingual 700-byte file", [&] { return multilingual; }, ProjectFileResult::StructureError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString f = path(QStringLiteral("bad.QX3470"));
        // Clears the file of the previous case so that each case starts from only its own bytes.
        QFile::remove(f);
        if (c.bytes) {
            ASSERT_TRUE(writeFile(f, c.bytes()));
        }
        Project p(ed());
        changeRecord(p);
        setStrings(p.PrintInfo);
        // Every field a load could touch gets a distinct value, and the snapshot compares them all
        // after the refused load, the read image, flag and file name included.
        p.ReadImage = QByteArray(n(), '\x5A');
        p.ModifiedFlag = true;
        p.ProjectFileName = QStringLiteral("/somewhere/else.QX3470");
        const ProjectSnapshot before(p);
        EXPECT_EQ(LoadProjectFile(p, f), c.expected);
        EXPECT_TRUE(ProjectSnapshot(p) == before);
    }
}

TEST_F(SeriesProjectFileTest, LowerCaseSignatureIsAccepted)
{
    QByteArray bytes = validFile();
    // The signature is compared without regard to case; the load succeeds and reads the strings
    // after it.
    bytes.replace(2, 7, "qx3x5cr");
    const QString f = path("lower.QX3470");
    ASSERT_TRUE(writeFile(f, bytes));
    Project p(ed());
    EXPECT_EQ(LoadProjectFile(p, f), ProjectFileResult::Accepted);
    EXPECT_EQ(p.PrintInfo.FirmwareVersion, "7.25");
}

// A sister edition's file holds a shorter image whose digest was taken over
// its own length. It reads the same whatever the read image held before.
TEST_F(SeriesProjectFileTest, ShorterImageOfASisterEditionReadsWithZeroTail)
{
    const int shortLength = 900;
    ASSERT_LT(shortLength, n());
    QByteArray image(shortLength, '\0');
    // Values i*7 wrap modulo 256, so the 900 bytes are not all zero and the zero tail stays
    // distinguishable.
    for (int i = 0; i < shortLength; ++i)
        image[i] = char(i * 7);
    const QString f = path("sister.QX3470");
    // Only the serial and firmware strings are non-empty; the other three are bare zero-length
    // prefixes.
    ASSERT_TRUE(writeFile(f, head(image) + str("S1") + str("") + str("") + str("6.15") + str("")));

    for (char leftover : {'\0', '\x33'}) {
        SCOPED_TRACE(int(leftover));
        Project p(ed());
        // With 0 or 0x33 left in the read image, the 50 bytes past the short image must come out
        // zero either way.
        p.ReadImage = QByteArray(n(), leftover);
        ASSERT_EQ(LoadProjectFile(p, f), ProjectFileResult::Accepted);
        EXPECT_EQ(p.ReadImage, image + QByteArray(n() - shortLength, '\0'));
        EXPECT_EQ(p.PrintInfo.SerialNo, "S1");
        EXPECT_EQ(p.PrintInfo.FirmwareVersion, "6.15");
    }
}

TEST_F(SeriesProjectFileTest, OverlongStringIsStoredCutAndTheFileStaysReadable)
{
    Project a(ed());
    // Ten bytes over the limit: Save writes only the first kMaxProjectFileStringBytes bytes, and
    // the firmware string saved beside it must still read back.
    a.PrintInfo.Comment = QByteArray(kMaxProjectFileStringBytes + 10, 'c');
    a.PrintInfo.FirmwareVersion = "7.21";
    const QString f = path("long.QX3470");
    ASSERT_EQ(SaveProjectFile(a, f), ProjectFileResult::Accepted);
    Project b(ed());
    ASSERT_EQ(LoadProjectFile(b, f), ProjectFileResult::Accepted);
    EXPECT_EQ(b.PrintInfo.Comment, QByteArray(kMaxProjectFileStringBytes, 'c'));
    EXPECT_EQ(b.PrintInfo.FirmwareVersion, "7.21");
}

TEST_F(SeriesProjectFileTest, MessagesComeFromTheTextTable)
{
    TLanguageText texts;
    // Keys are indexed in this order: 0 for not found, 1 for false format, 2 for structure error.
    texts.setKeys({"MESSAGE_NOT_FIND_F", "MESSAGE_FALSE_FORMAT_F", "MESSAGE_ERR_FILE_STRC"});
    texts.set(0, QStringLiteral("File %s\r\nNot found."));
    texts.set(1, QStringLiteral("Selected file can not file of Project"));
    texts.set(2, QStringLiteral("Error File Structure !"));
    // The %d in the path shows the name is put in for %s as it stands, without being formatted
    // again.
    const QString f = QStringLiteral("/tmp/a%d.QX3470");
    EXPECT_EQ(SeriesProjectFileMessage(ProjectFileResult::NotFound, texts, f),
              QStringLiteral("File /tmp/a%d.QX3470\r\nNot found."));
    EXPECT_EQ(SeriesProjectFileMessage(ProjectFileResult::FalseFormat, texts, f), texts[1]);
    EXPECT_EQ(SeriesProjectFileMessage(ProjectFileResult::StructureError, texts, f), texts[2]);
    // A write error gives the path, a newline, then the reason passed in.
    EXPECT_EQ(SeriesProjectFileMessage(ProjectFileResult::WriteError, texts, f, QStringLiteral("Disk full")),
              QStringLiteral("/tmp/a%d.QX3470\nDisk full"));
    EXPECT_TRUE(SeriesProjectFileMessage(ProjectFileResult::Accepted, texts, f).isEmpty());
}

// A series project saved onto a full disk: the save says why and the old
// file, print strings included, stays as it was.
TEST_F(SeriesProjectFileTest, SaveCutShortByAFullDiskKeepsTheOldFile)
{
    const QString f = path("valid.QX3470");
    const QByteArray old = validFile();
    ASSERT_FALSE(old.isEmpty());
    // limits below the size of the new file (the image alone is larger)
    for (const rlim_t limit : {rlim_t(0), rlim_t(100), rlim_t(ed().imageSize - 1)}) {
        const QString report = SaveUnderFileSizeLimit(limit, [&] {
            Project p(ed());
            QString why;
            // why receives Save's reason, and the report carries it for the failure message.
            return SaveProjectFile(p, f, &why) == ProjectFileResult::Accepted ? QString() : QStringLiteral("failed: ") + why;
        });
        EXPECT_TRUE(report.startsWith("failed: ")) << "limit " << limit << ": " << report.toStdString();
        EXPECT_EQ(readFile(f), old) << "limit " << limit;
        // After the failed save the directory holds only the original file, with no leftover
        // partial file beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"valid.QX3470"});
    }
}
