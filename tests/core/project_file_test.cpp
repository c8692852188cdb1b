/*
 * Tests saving and loading of the project file, and loading of the old raw image file, against
 * files in a temporary folder. A saved file is 727 bytes: a 16-bit little-endian signature length
 * of 7, the 7-byte signature, a 16-bit image length of 700, the 700-byte image from
 * EncodeDeviceImage, and four little-endian 32-bit digest words over that image. ParseProjectFile
 * checks bytes in memory. LoadProjectFile and LoadOldProjectFile read from disk, and when either
 * refuses a file it must leave the project unchanged and emit no changed signal. ProjectSnapshot
 * compares the whole project before and after a refusal.
 */
#include "core/digest.h"
#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "core/project_file.h"
#include "core/text_table.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "support/file_size_limit.h"
#include "support/project_snapshot.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <functional>
#include <vector>

namespace {

// Every test uses this one edition, and its image is 700 bytes long in these tests.
const Edition& ed() { return MultilingualEdition(); }

// Encodes v as four bytes, least significant first; for example 0x000002BC gives bc 02 00 00. It
// builds the expected digest tail.
QByteArray le32(quint32 v)
{
    QByteArray b;
    for (int k = 0; k < 4; ++k)
        b.append(char((v >> (8 * k)) & 0xFF));
    return b;
}

// True only if the file opened for writing and every byte was written; an existing file is
// truncated first.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An empty array stands for a file that could not be opened, so it cannot be told apart from an
// empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A project whose record differs from the defaults in many places.
void changeRecord(Project& p)
{
    // Touches inputs, a first and a later phone entry, an output text, the SIM PIN and the SMS
    // centre, so a round trip that drops any of these fields shows up in the decoded record.
    TProjectInfo& r = p.Info;
    r.input(1).Enabled = true;
    r.input(1).EventText = "Front door";
    r.input(1).ReportKinds = RkAlarm | RkSms;
    r.input(1).AlarmPhones = {1, 2, 0};
    r.input(1).SmsPhones = {3, 0, 0};
    r.Phones[0].Number = "+79161234567";
    r.Phones[0].Empty = 0;
    r.Phones[2].Number = "5551234";
    r.Phones[2].Empty = 0;
    r.output(3).ControlText = "OPEN";
    r.SimPin.assign("4321");
    r.SmsCentre = "+79168999100";
}

class ProjectFileTest : public ::testing::Test {
protected:
    // Each test gets its own folder, removed with the fixture, so file names can repeat across
    // tests.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    // A valid file made by the writer, from a changed record.
    QByteArray validFile()
    {
        // EXPECT is used here instead of ASSERT because gtest allows ASSERT only in functions
        // returning void; after a failed save this still returns whatever readFile gives.
        Project p(ed());
        changeRecord(p);
        const QString f = path("valid.QX3470");
        EXPECT_EQ(SaveProjectFile(p, f), ProjectFileResult::Accepted);
        return readFile(f);
    }
};

} // namespace

TEST_F(ProjectFileTest, SaveWritesTheDocumentedLayout)
{
    Project p(ed());
    changeRecord(p);
    p.ModifiedFlag = true;
    const QString f = path("plan.QX3470");
    // Offsets checked below: 0-1 signature length, 2-8 signature, 9-10 image length, 11-710 image,
    // 711-726 digest; 2 + 7 + 2 + 700 + 16 = 727.
    ASSERT_EQ(SaveProjectFile(p, f), ProjectFileResult::Accepted);
    const QByteArray bytes = readFile(f);
    ASSERT_EQ(bytes.size(), 727);
    EXPECT_EQ(bytes.left(2).toHex(), "0700");
    EXPECT_EQ(bytes.mid(2, 7), "QX3X5CR");
    EXPECT_EQ(bytes.mid(9, 2).toHex(), "bc02"); // 700
    // Saving also stores the encoded image in WriteImage, and the file body must equal it byte for
    // byte.
    EXPECT_EQ(p.WriteImage, EncodeDeviceImage(p.Info, ed()));
    EXPECT_EQ(bytes.mid(11, 700), p.WriteImage);
    // The digest starts from DigestInitFromSettings, so any check of the file must start from the
    // same initial words.
    const DigestWords d = DigestText(p.WriteImage, DigestInitFromSettings());
    EXPECT_EQ(bytes.mid(711), le32(d.A) + le32(d.B) + le32(d.C) + le32(d.D));
    // Flags and names are the commands' business.
    EXPECT_TRUE(p.ModifiedFlag);
    EXPECT_EQ(p.ProjectFileName, "Untitled");
    // Saving again replaces the file.
    p.Info.input(2).Enabled = true;
    ASSERT_EQ(SaveProjectFile(p, f), ProjectFileResult::Accepted);
    EXPECT_EQ(readFile(f).size(), 727);
    // Changing one input changes the image and so the bytes, while the size stays 727.
    EXPECT_NE(readFile(f), bytes);
}

TEST_F(ProjectFileTest, RoundTrip)
{
    Project a(ed());
    changeRecord(a);
    const QString f = path("round.QX3470");
    ASSERT_EQ(SaveProjectFile(a, f), ProjectFileResult::Accepted);

    Project b(ed());
    // These fields are set beforehand to show that loading touches only the record and the read
    // image.
    b.ProjectFileName = "keep";
    b.PrintInfo.Comment = "keep";
    b.Info.Phones[0].Name = "Boss"; // names are not in the file
    b.ReadImage.fill('\x5A');       // the read image is replaced as a whole
    int changes = 0;
    QObject::connect(&b, &Project::changed, [&] { ++changes; });
    // The changed signal must fire exactly once for a whole load, not once per field.
    ASSERT_EQ(LoadProjectFile(b, f), ProjectFileResult::Accepted);
    EXPECT_EQ(b.ReadImage, a.WriteImage);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(b.ProjectFileName, "keep");
    EXPECT_EQ(b.PrintInfo.Comment, "keep");
    EXPECT_FALSE(b.ModifiedFlag);

    // The expected record is built from a fresh project's defaults plus b's phone name, with the
    // image then decoded over it, which is what loading must produce.
    TProjectInfo expected = Project(ed()).Info;
    expected.Phones[0].Name = "Boss";
    DecodeDeviceImage(a.WriteImage, expected, ed());
    EXPECT_EQ(b.Info, expected);
    EXPECT_EQ(b.Info.input(1).EventText, "Front door");
    EXPECT_EQ(b.Info.Phones[0].Number, "+79161234567");
    EXPECT_EQ(b.Info.SimPin.bytes(), "4321");
    // Once loaded, a project saves, loads and saves to the same file.
    const QString g = path("again.QX3470"), h = path("third.QX3470");
    ASSERT_EQ(SaveProjectFile(b, g), ProjectFileResult::Accepted);
    Project c(ed());
    ASSERT_EQ(LoadProjectFile(c, g), ProjectFileResult::Accepted);
    ASSERT_EQ(SaveProjectFile(c, h), ProjectFileResult::Accepted);
    // Identical bytes from the second and third saves show that the decode and encode pair is
    // stable after one load.
    EXPECT_EQ(readFile(h), readFile(g));
}

TEST_F(ProjectFileTest, Refusals)
{
    // Every case below is derived from this one 727-byte file.
    const QByteArray valid = validFile();
    ASSERT_EQ(valid.size(), 727);
    // Copy of the valid file with bytes overwritten from offset on; the size stays the same.
    auto with = [&](int offset, const QByteArray& bytes) {
        QByteArray b = valid;
        b.replace(offset, bytes.size(), bytes);
        return b;
    };
    // Copy with the lowest bit of one byte inverted, which breaks the digest without touching the
    // layout.
    auto flip = [&](int offset) {
        QByteArray b = valid;
        b[offset] = char(b[offset] ^ 0x01);
        return b;
    };
    auto withLength = [&](int n) {
        // A file that is consistent in itself (digest over its own image), but
        // whose image length is not the edition's.
        QByteArray img = valid.mid(11, 700).left(n);
        // Pads with zeros when n is larger than the 700 image bytes; for example, n = 701 gives
        // 700 bytes plus one zero.
        img.append(QByteArray(qMax(0, n - img.size()), '\0'));
        // The digest is always taken over exactly 700 bytes: for 699 one zero is appended, and for
        // 701 the last byte is dropped.
        QByteArray padded = img.left(700);
        padded.append(QByteArray(700 - padded.size(), '\0'));
        const DigestWords d = DigestText(padded, DigestInitFromSettings());
        // Keeps the 9 header bytes of length and signature, then writes n as a little-endian
        // 16-bit length.
        QByteArray b = valid.left(9);
        b.append(char(n & 0xFF));
        b.append(char(n >> 8));
        b.append(img);
        b.append(le32(d.A) + le32(d.B) + le32(d.C) + le32(d.D));
        return b;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        ProjectFileResult expected;
    };
    // Header, size or length problems give FalseFormat, while a well-formed file whose digest does
    // not match its image gives StructureError. The first two bytes must read exactly 7
    // little-endian, the signature matches in any letter case, and extra bytes after the digest
    // are ignored.
    const std::vector<Case> cases = {
        {"valid", valid, ProjectFileResult::Accepted},
        {"trailing bytes ignored", valid + "more", ProjectFileResult::Accepted},
        {"lower-case signature", with(2, "qx3x5cr"), ProjectFileResult::Accepted},
        {"mixed-case signature", with(2, "Qx3X5cR"), ProjectFileResult::Accepted},
        {"first 16 bits not 7", with(0, QByteArray("\x08\x00", 2)), ProjectFileResult::FalseFormat},
        {"signature length 7 in the high byte", with(0, QByteArray("\x00\x07", 2)), ProjectFileResult::FalseFormat},
        {"other signature", with(2, "QX3X5CS"), ProjectFileResult::FalseFormat},
        {"empty file", QByteArray(), ProjectFileResult::FalseFormat},
        {"399 bytes", valid.left(399), ProjectFileResult::FalseFormat},
        {"400 bytes", valid.left(400), ProjectFileResult::FalseFormat},
        {"400 bytes, bad header", QByteArray(400, 'x'), ProjectFileResult::FalseFormat},
        {"truncated inside the digest", valid.left(726), ProjectFileResult::FalseFormat},
        {"truncated inside the image", valid.left(600), ProjectFileResult::FalseFormat},
        {"image length 699", withLength(699), ProjectFileResult::FalseFormat},
        {"image length 701", withLength(701), ProjectFileResult::FalseFormat},
        {"image length 65535", with(9, QByteArray("\xFF\xFF", 2)), ProjectFileResult::FalseFormat},
        {"image length 0", with(9, QByteArray("\x00\x00", 2)), ProjectFileResult::FalseFormat},
        {"image byte changed", flip(11 + 350), ProjectFileResult::StructureError},
        {"first image byte changed", flip(11), ProjectFileResult::StructureError},
        {"last image byte changed", flip(710), ProjectFileResult::StructureError},
        {"digest A changed", flip(711), ProjectFileResult::StructureError},
        {"digest B changed", flip(715 + 3), ProjectFileResult::StructureError},
        {"digest C changed", flip(719), ProjectFileResult::StructureError},
        {"digest D changed", flip(726), ProjectFileResult::StructureError},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString f = path("case.QX3470");
        ASSERT_TRUE(writeFile(f, c.bytes));
        // The parser is also called with no output image, which it must accept.
        EXPECT_EQ(ParseProjectFile(c.bytes, ed(), DigestInitFromSettings(), nullptr), c.expected);

        Project p(ed());
        // Non-default values in every part of the project, so a refusal that resets or partly
        // loads anything differs from the snapshot.
        p.Info.input(3).EventText = "unchanged";
        p.ReadImage.fill('\x11');
        p.WriteImage.fill('\x22');
        p.ProjectFileName = "/old/name.QX3470";
        p.ModifiedFlag = true;
        const ProjectSnapshot before(p);
        int changes = 0;
        QObject::connect(&p, &Project::changed, [&] { ++changes; });
        // Loading reads the file just written, so loading from disk and parsing in memory must
        // agree on every case.
        EXPECT_EQ(LoadProjectFile(p, f), c.expected);
        if (c.expected == ProjectFileResult::Accepted) {
            EXPECT_EQ(p.ReadImage, valid.mid(11, 700));
            EXPECT_EQ(p.Info.input(1).EventText, "Front door");
            EXPECT_EQ(changes, 1);
        } else {
            EXPECT_TRUE(ProjectSnapshot(p) == before);
            EXPECT_EQ(changes, 0);
        }
        // Loading changes neither the file name nor the modified flag, whether the file is
        // accepted or not.
        EXPECT_EQ(p.ProjectFileName, "/old/name.QX3470");
        EXPECT_TRUE(p.ModifiedFlag);
    }
}

TEST_F(ProjectFileTest, MissingFilesAndFolders)
{
    Project p(ed());
    const ProjectSnapshot before(p);
    EXPECT_EQ(LoadProjectFile(p, path("none.QX3470")), ProjectFileResult::NotFound);
    // A folder and an empty path are both reported as NotFound, like a missing file.
    EXPECT_EQ(LoadProjectFile(p, dir.path()), ProjectFileResult::NotFound);
    EXPECT_EQ(LoadProjectFile(p, QString()), ProjectFileResult::NotFound);
    EXPECT_EQ(LoadOldProjectFile(p, path("none.q584")), ProjectFileResult::NotFound);
    EXPECT_EQ(LoadOldProjectFile(p, dir.path()), ProjectFileResult::NotFound);
    EXPECT_TRUE(ProjectSnapshot(p) == before);
    // A read-only file is read like any other.
    const QString f = path("readonly.QX3470");
    ASSERT_TRUE(writeFile(f, validFile()));
    // With read permission only, loading must not need to open the file for writing.
    QFile::setPermissions(f, QFileDevice::ReadOwner);
    EXPECT_EQ(LoadProjectFile(p, f), ProjectFileResult::Accepted);
}

TEST_F(ProjectFileTest, FailedSaveReportsAndKeepsTheOldFile)
{
    Project p(ed());
    changeRecord(p);
    p.ModifiedFlag = true;
    QString why;
    // A missing parent folder gives WriteError and fills why with a reason.
    EXPECT_EQ(SaveProjectFile(p, path("no/such/folder/x.QX3470"), &why), ProjectFileResult::WriteError);
    EXPECT_FALSE(why.isEmpty());
    // A failed save leaves the modified flag set.
    EXPECT_TRUE(p.ModifiedFlag);
    // A folder in place of the file cannot be replaced; nothing is lost.
    const QString folder = path("folder.QX3470");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeFile(folder + "/inside", "keep"));
    EXPECT_EQ(SaveProjectFile(p, folder), ProjectFileResult::WriteError);
    EXPECT_EQ(readFile(folder + "/inside"), "keep");
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

// A disk that fills up while the file is written: the save says why, the
// old project stays as it was and no temporary file is left.
TEST_F(ProjectFileTest, SaveCutShortByAFullDiskKeepsTheOldFile)
{
    const QString f = path("kept.QX3470");
    const QByteArray old = validFile();
    ASSERT_TRUE(writeFile(f, old));
    // This listing is taken before the saves, so any temporary file left behind shows up as an
    // extra name.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // Limits of 0, 100 and 726 bytes are each below the 727 bytes the save needs, so every attempt
    // is cut short.
    for (const rlim_t limit : {rlim_t(0), rlim_t(100), rlim_t(old.size() - 1)}) {
        // The lambda's text is what SaveUnderFileSizeLimit returns: empty on success, otherwise
        // the reason from why.
        const QString report = SaveUnderFileSizeLimit(limit, [&] {
            Project p(ed());
            p.Info.SmsCentre = "+4912345";
            QString why;
            const ProjectFileResult r = SaveProjectFile(p, f, &why);
            return r == ProjectFileResult::Accepted ? QString() : QStringLiteral("failed: ") + why;
        });
        // A write past the file size limit fails with EFBIG, so that system text must reach why
        // unchanged.
        EXPECT_EQ(report, QStringLiteral("failed: ") + QString::fromLocal8Bit(std::strerror(EFBIG)))
            << "limit " << limit << ": the system's reason is named";
        EXPECT_EQ(readFile(f), old) << "limit " << limit;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files) << "no temporary file is left";
    }
    // Without a limit the same save goes through.
    EXPECT_EQ(SaveUnderFileSizeLimit(RLIM_INFINITY, [&] {
                  Project p(ed());
                  return SaveProjectFile(p, f) == ProjectFileResult::Accepted ? QString() : QStringLiteral("failed");
              }),
              QString());
}

TEST_F(ProjectFileTest, OldRawImageFiles)
{
    Project source(ed());
    // The old file holds only the raw image, so source's changes are in it.
    source.Info.input(1).EventText = "Old alarm";
    source.Info.input(2).Enabled = true;
    const QByteArray image = EncodeDeviceImage(source.Info, ed());

    struct Case {
        int size;
        ProjectFileResult expected;
    };
    // Lengths from 224 to 700 bytes in this table are accepted; lengths of 223 and 0 are refused.
    for (const Case& c : std::vector<Case>{{0, ProjectFileResult::FalseFormat},
                                           {223, ProjectFileResult::FalseFormat},
                                           {224, ProjectFileResult::Accepted},
                                           {228, ProjectFileResult::Accepted},
                                           {233, ProjectFileResult::Accepted},
                                           {234, ProjectFileResult::Accepted},
                                           {700, ProjectFileResult::Accepted}}) {
        SCOPED_TRACE(c.size);
        const QString f = path("old.q584");
        ASSERT_TRUE(writeFile(f, image.left(c.size)));
        Project p(ed());
        // Current values that the checks below expect to survive loading the old file.
        p.Info.Phones[4].Number = "123";
        p.Info.Phones[4].Empty = 0;
        p.Info.SimPin.assign("9999");
        p.Info.output(3).EnabledAnswer = "IS ON";
        p.ReadImage.fill('\x33');
        const ProjectSnapshot before(p);
        EXPECT_EQ(LoadOldProjectFile(p, f), c.expected);
        if (c.expected != ProjectFileResult::Accepted) {
            EXPECT_TRUE(ProjectSnapshot(p) == before);
            continue;
        }
        // Only the first 224 bytes are compared, since every accepted case holds at least that
        // many.
        EXPECT_EQ(p.ReadImage.left(224), image.left(224));
        EXPECT_EQ(p.Info.input(1).EventText, "Old alarm");
        EXPECT_TRUE(p.Info.input(2).Enabled);
        // What the old file does not hold keeps the current project's values,
        // never what an earlier read left in the read image.
        EXPECT_EQ(p.Info.Phones[4].Number, "123");
        EXPECT_EQ(p.Info.Phones[4].Empty, 0);
        // Phones[5] was never changed, so it keeps the default empty mark of 1.
        EXPECT_EQ(p.Info.Phones[5].Empty, 1);
        EXPECT_EQ(p.Info.SimPin.bytes(), "9999");
        EXPECT_EQ(p.Info.output(3).EnabledAnswer, "IS ON");
    }
}

TEST_F(ProjectFileTest, FuzzedFilesNeverCrashOrChangeARefusingProject)
{
    const QByteArray valid = validFile();
    const DigestWords init = DigestInitFromSettings();
    // The fixed seed 727 gives every run the same inputs, so a failure can be reproduced.
    QRandomGenerator g(727);
    // Each call applies 1 to 4 edits of one kind: overwrite a byte, truncate, append up to 63
    // equal bytes, overwrite one of the first 11 header bytes, or remove 1 to 8 bytes. The edits
    // stop once the array is empty.
    auto mutate = [&](QByteArray b) {
        const int kind = g.bounded(5);
        const int edits = 1 + g.bounded(4);
        for (int k = 0; k < edits && !b.isEmpty(); ++k) {
            switch (kind) {
            case 0: b[g.bounded(int(b.size()))] = char(g.bounded(256)); break;
            case 1: b.truncate(g.bounded(int(b.size()) + 1)); break;
            case 2: b.append(QByteArray(g.bounded(64), char(g.bounded(256)))); break;
            case 3: b[g.bounded(11)] = char(g.bounded(256)); break; // header
            default: b.remove(g.bounded(int(b.size())), 1 + g.bounded(8)); break;
            }
        }
        return b;
    };
    auto randomFile = [&] {
        // A random length from 0 to 1199 bytes, filled with random content.
        QByteArray b(g.bounded(1200), '\0');
        for (auto& c : b)
            c = char(g.bounded(256));
        if (g.bounded(2))
            b.replace(0, qMin<qsizetype>(9, b.size()), valid.left(qMin<qsizetype>(9, b.size())));
        return b;
    };

    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        const QByteArray bytes = round % 3 == 0 ? randomFile() : mutate(valid);
        QByteArray image;
        const ProjectFileResult r = ParseProjectFile(bytes, ed(), init, &image);
        // Parsing bytes may return only these three results; NotFound and WriteError concern the
        // disk.
        ASSERT_TRUE(r == ProjectFileResult::Accepted || r == ProjectFileResult::FalseFormat
                    || r == ProjectFileResult::StructureError);
        if (r == ProjectFileResult::Accepted) {
            ++accepted;
            // Every accepted image must be exactly 700 bytes, and it is decoded to show the
            // decoder copes with it.
            ASSERT_EQ(image.size(), 700);
            TProjectInfo rec = Project(ed()).Info;
            DecodeDeviceImage(image, rec, ed());
        }
    }
    EXPECT_GT(accepted, 0); // trailing-byte and no-op mutations stay valid

    // Through the disk, with the project state checked on every refusal.
    const QString f = path("fuzz.QX3470");
    for (int round = 0; round < 300; ++round) {
        const QByteArray bytes = round % 3 == 0 ? randomFile() : mutate(valid);
        ASSERT_TRUE(writeFile(f, bytes));
        Project p(ed());
        const ProjectSnapshot before(p);
        const ProjectFileResult r = LoadProjectFile(p, f);
        if (r != ProjectFileResult::Accepted) {
            // ASSERT stops at the first round that changes the project and reports the round
            // number.
            ASSERT_TRUE(ProjectSnapshot(p) == before) << "round " << round;
        }
        Project q(ed());
        // The same bytes also go to the old-format loader, and only that it does not crash is
        // checked.
        LoadOldProjectFile(q, f);
    }
}

TEST(ProjectFileMessages, KeysOfTheRefusals)
{
    // Each refusal maps to a text key; Accepted and WriteError give an empty key.
    EXPECT_EQ(ProjectFileMessageKey(ProjectFileResult::NotFound), "MESSAGE_NOT_FIND_F");
    EXPECT_EQ(ProjectFileMessageKey(ProjectFileResult::FalseFormat), "MESSAGE_FALSE_FORMAT_F");
    EXPECT_EQ(ProjectFileMessageKey(ProjectFileResult::StructureError), "MESSAGE_ERR_FILE_STRC");
    EXPECT_TRUE(ProjectFileMessageKey(ProjectFileResult::Accepted).isEmpty());
    EXPECT_TRUE(ProjectFileMessageKey(ProjectFileResult::WriteError).isEmpty());
    // The built-in texts the shell shows for them.
    TLanguageText texts;
    SetDefaultTexts(texts, ed());
    // The built-in texts are compared word for word.
    EXPECT_EQ(texts.text(ProjectFileMessageKey(ProjectFileResult::FalseFormat)), "Selected file can not file of Project");
    EXPECT_EQ(texts.text(ProjectFileMessageKey(ProjectFileResult::StructureError)), "Error File Structure !");
    // Only the start is checked; this text holds a %s placeholder.
    EXPECT_TRUE(texts.text(ProjectFileMessageKey(ProjectFileResult::NotFound)).startsWith("File %s"));
}
