// The settings file written as a whole: what QSettings reads back, what a
// failed write leaves behind.
#include "core/settings_file.h"

#include "core/edition.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <QDate>
#include <QLockFile>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QSaveFile>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const QString kOrg = QStringLiteral("KELMARONT");
const QString kApp = QStringLiteral("settings_file_test");

QString settingsPath() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrg, kApp).fileName(); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The settings file with `text` in it, as an editor or another program leaves it.
void writeSettingsText(const QByteArray& text)
{
    QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
    QFile f(settingsPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(text), text.size());
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(settingsPath()); }
    void TearDown() override { QFile::remove(settingsPath()); }

    // An existing file as QSettings writes it, with values of every kind the
    // programs keep and a group.
    void writeOldFile()
    {
        QSettings s(kOrg, kApp);
        s.setValue("FileCount", 4);
        s.setValue("File1", "/home/tech/a, b; c.q584");
        s.setValue("WorkPath", " /home/tech/projects ");
        s.setValue("Language/2Lang_TREEINFO", QStringLiteral("Настройки \"все\"\tx=1\nzweite"));
        s.setValue("List", QStringList{"a", "b,c"});
        s.setValue("Bytes", QByteArray("\x00\x01@x", 4));
        s.setValue("@odd key%", "at @start");
    }
};

TEST_F(SettingsFileTest, ChangesReachTheFileAndTheRestIsKept)
{
    writeOldFile();
    const QString longText = QString(3000, QChar(u'ж'));
    {
        SettingsFile file(kOrg, kApp);
        EXPECT_EQ(file.fileName(), settingsPath());
        EXPECT_EQ(file.value("File1").toString(), "/home/tech/a, b; c.q584") << "the copy reads as the file";
        file.setValue("File2", longText);
        file.setValue("FileCount", 6);
        file.remove("WorkPath");
        file.beginGroup("Language");
        file.setValue("F_PLQMess", QStringLiteral(" leading and trailing "));
        file.endGroup();
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    }
    QSettings s(kOrg, kApp);
    EXPECT_EQ(s.value("File2").toString(), longText);
    EXPECT_EQ(s.value("FileCount").toInt(), 6);
    EXPECT_FALSE(s.contains("WorkPath"));
    EXPECT_EQ(s.value("Language/F_PLQMess").toString(), " leading and trailing ");
    // untouched values come back as they were stored
    EXPECT_EQ(s.value("File1").toString(), "/home/tech/a, b; c.q584");
    EXPECT_EQ(s.value("Language/2Lang_TREEINFO").toString(), QStringLiteral("Настройки \"все\"\tx=1\nzweite"));
    EXPECT_EQ(s.value("List").toStringList(), (QStringList{"a", "b,c"}));
    EXPECT_EQ(s.value("Bytes").toByteArray(), QByteArray("\x00\x01@x", 4));
    EXPECT_EQ(s.value("@odd key%").toString(), "at @start");
}

TEST_F(SettingsFileTest, NothingIsWrittenWithoutCommit)
{
    writeOldFile();
    const QByteArray old = readFile(settingsPath());
    {
        SettingsFile file(kOrg, kApp);
        file.setValue("FileCount", 9);
        file.remove("File1");
    }
    EXPECT_EQ(readFile(settingsPath()), old);
    // A commit without changes leaves the file as it is; without a file and
    // without values no file is made.
    {
        SettingsFile file(kOrg, kApp);
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(readFile(settingsPath()), old);
    QFile::remove(settingsPath());
    {
        SettingsFile file(kOrg, kApp);
        EXPECT_TRUE(file.commit());
    }
    EXPECT_FALSE(QFileInfo::exists(settingsPath()));
}

TEST_F(SettingsFileTest, EverySettingsObjectOpenedLaterReadsTheNewValue)
{
    // Values of one length, one after the other: QSettings reads a file again
    // only when its size or time changed.
    for (const char* value : {"Aa", "Bb", "Cc", "Dd", "Ee", "Ff"}) {
        {
            SettingsFile file(kOrg, kApp);
            file.setValue("SettingLanguage", value);
            ASSERT_TRUE(file.commit());
        }
        EXPECT_EQ(QSettings(kOrg, kApp).value("SettingLanguage").toString(), value);
    }
}

TEST_F(SettingsFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    writeOldFile();
    const QString path = settingsPath();
    const QByteArray old = readFile(path);
    const auto filesInFolder = [&] {
        return QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    };
    const QStringList before = filesInFolder();
    const QString longText(4000, QChar(u'x'));
    // Below the old file (the private copy cannot be made), just below it,
    // and between the old and the new size (the new file is cut).
    for (const rlim_t limit : {rlim_t(0), rlim_t(old.size() / 2), rlim_t(old.size() - 1), rlim_t(old.size() + 100),
                               rlim_t(old.size() + 2000)}) {
        const QString report = SaveUnderFileSizeLimit(limit, [&] {
            SettingsFile file(kOrg, kApp);
            file.setValue("File2", longText);
            file.remove("File1");
            return file.commit() ? QString() : QStringLiteral("failed: ") + file.errorString();
        });
        EXPECT_TRUE(report.startsWith("failed: ")) << "limit " << limit << ": " << report.toStdString();
        EXPECT_GT(report.size(), 10) << "the reason is named";
        EXPECT_EQ(readFile(path), old) << "limit " << limit;
        EXPECT_EQ(filesInFolder(), before) << "no temporary or lock file is left";
    }
    // The reason a full disk or a size limit gives is the system's, whichever
    // write it stopped.
    for (const rlim_t limit : {rlim_t(old.size() - 1), rlim_t(old.size() + 100)}) {
        EXPECT_EQ(SaveUnderFileSizeLimit(limit,
                                         [&] {
                                             SettingsFile file(kOrg, kApp);
                                             file.setValue("File2", longText);
                                             file.commit();
                                             return file.errorString();
                                         }),
                  QString::fromLocal8Bit(std::strerror(EFBIG)))
            << "limit " << limit;
    }
    // Without a limit the same write goes through.
    EXPECT_EQ(SaveUnderFileSizeLimit(RLIM_INFINITY, [&] {
                  SettingsFile file(kOrg, kApp);
                  file.setValue("File2", longText);
                  return file.commit() ? QString() : file.errorString();
              }),
              QString());
    EXPECT_EQ(QSettings(kOrg, kApp).value("File2").toString(), longText);
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNotReplaced)
{
    // A folder or a device where the file should be: neither read nor
    // replaced, and a save says why.
    const QString path = settingsPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    const std::pair<const char*, bool (*)(const QString&)> kinds[] = {
        {"folder", [](const QString& p) { return QDir().mkdir(p); }},
        {"device", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(make(path));
        const QFileInfo before(path);
        {
            SettingsFile file(kOrg, kApp);
            EXPECT_TRUE(file.allKeys().isEmpty());
            file.setValue("FileCount", 3);
            EXPECT_FALSE(file.commit());
            EXPECT_EQ(file.errorString(), "it is not a file");
            EXPECT_TRUE(SettingsNotSavedText(file).contains(path));
        }
        const QFileInfo after(path);
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.symLinkTarget(), before.symLinkTarget());
        if (after.isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

} // namespace

namespace {

QByteArray qtWrittenText(const std::vector<std::pair<QString, QVariant>>& values)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("qt.ini");
    {
        QSettings s(path, QSettings::IniFormat);
        for (const auto& [key, value] : values)
            s.setValue(key, value);
    }
    return readFile(path);
}

// Values of every kind a settings file can hold, in the order they are set.
std::vector<std::pair<QString, QVariant>> valuesOfEveryKind()
{
    return {
        {"FileCount", 4},
        {"File1", "/home/tech/a, b; c.q584"},
        {"WorkPath", " /home/tech/projects "},
        {"Language/2Lang_TREEINFO", QStringLiteral("Настройки \"все\"\tx=1\nzweite")},
        {"Language/F_PLQMess", "tab\there\\back"},
        {"List", QStringList{"a", "b,c", " d "}},
        {"One", QStringList{"only"}},
        {"None", QStringList{}},
        {"Bytes", QByteArray("\x00\x01@x\xff" "9=;", 8)},
        {"@odd key%", "at @start"},
        {"At", "@Variant(not one)"},
        {"Nul", QString::fromLatin1("a\0" "1b", 4)},
        {"Ctl", QString::fromLatin1("\x01" "a\x7f" "b")},
        {QStringLiteral("Ключ"), QStringLiteral("значение 😀")},
        {"Device/DigestA", "3A9C51E7"},
        {"a/b/c", "deep"},
        {"Flag", true},
        {"Real", 2.5},
        {"Big", Q_INT64_C(1) << 40},
        {"Rect", QRect(1, 2, 3, 4)},
        {"Size", QSize(5, 6)},
        {"Point", QPoint(-7, 8)},
        {"Date", QDate(2024, 5, 1)},
        {"When", QDateTime(QDate(2024, 5, 1), QTime(12, 30), Qt::UTC)},
        {"Mixed", QVariantList{1, "two", QByteArray("3")}},
        {"MixedOne", QVariantList{"one"}},
        {"Empty", ""},
        {"Blanks", "  "},
        {"Quote", "say \"hi\""},
        {"Nothing", QVariant()},
    };
}

} // namespace

// Values of every kind, in the file as QSettings wrote them (and read from
// it, as another program reads them) or as this process committed them: set
// again, they change nothing and the file is not written.
TEST_F(SettingsFileTest, ValuesOfEveryKindSetAgainWriteNothing)
{
    const auto values = valuesOfEveryKind();
    writeSettingsText(qtWrittenText(values));
    for (const char* round : {"written by QSettings", "committed here"}) {
        SCOPED_TRACE(round);
        const QByteArray old = readFile(settingsPath());
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &before), 0);
        {
            SettingsFile file(kOrg, kApp);
            for (const auto& [key, value] : values)
                file.setValue(key, value);
            EXPECT_TRUE(file.commit()) << file.errorString().toStdString();
        }
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        EXPECT_EQ(readFile(settingsPath()), old);
        // the next round: every value committed from this process
        SettingsFile file(kOrg, kApp);
        file.remove("");
        ASSERT_TRUE(file.commit());
        for (const auto& [key, value] : values)
            file.setValue(key, value);
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    }
}

// A file whose groups are not in QSettings' own order, changed and rewritten:
// the text is the one QSettings would write for the same changes.
TEST_F(SettingsFileTest, ARewriteIsTheOneQSettingsWouldMake)
{
    const QByteArray text = "[Language]\nTREEINFO=Einstellungen\n\n[General]\nFileCount=4\nFile1=/a\n\n"
                            "[Device]\nDigestA=3A9C51E7\n";
    QTemporaryDir dir;
    const QString copy = dir.filePath("copy.ini");
    for (const QString& path : {settingsPath(), copy}) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    {
        QSettings qt(copy, QSettings::IniFormat);
        qt.setValue("Zebra/x", 1);
        qt.setValue("Apple/y", "2");
        qt.setValue("Language/AB", "ab");
        qt.remove("File1");
    }
    SettingsFile file(kOrg, kApp);
    file.setValue("Zebra/x", 1);
    file.setValue("Apple/y", "2");
    file.beginGroup("Language");
    file.setValue("AB", "ab");
    file.endGroup();
    file.remove("File1");
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    EXPECT_EQ(readFile(settingsPath()), readFile(copy));
}

// Values set to what the file holds (a number as its text, a list of one as
// that text) change nothing: the file is not written again.
TEST_F(SettingsFileTest, SettingWhatTheFileHoldsWritesNothing)
{
    writeOldFile();
    const QByteArray old = readFile(settingsPath());
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &before), 0);
    {
        SettingsFile file(kOrg, kApp);
        file.setValue("FileCount", 4);
        file.setValue("FileCount", "4");
        file.setValue("File1", "/home/tech/a, b; c.q584");
        file.setValue("List", QStringList{"a", "b,c"});
        file.setValue("Bytes", QByteArray("\x00\x01@x", 4));
        file.remove("NoSuchValue");
        file.setValue("Temporary", "x");
        file.remove("Temporary");
        EXPECT_TRUE(file.commit());
    }
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(readFile(settingsPath()), old);
}

// Lines QSettings cannot read do not stop a save: the values are written,
// the lines are left out. A file that only gets read keeps them.
TEST_F(SettingsFileTest, LinesQSettingsCannotReadAreLeftOutOfTheNextWrite)
{
    const QByteArray good = "[General]\nFile1=/a\nFileCount=4\n\n[Device]\nDigestA=3A9C51E7\n";
    const std::pair<const char*, QByteArray> cases[] = {
        {"no =", good + "a line without a value\n"},
        {"# remark", "# the workshop PC\n" + good},
        {"remark in a group", QByteArray(good).replace("[Device]\n", "[Device]\n# words of 2019\n")},
        {"byte-order mark", "\xEF\xBB\xBF" + good},
        {"Windows line ends", QByteArray(good).replace("\n", "\r\n") + "stray\r\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        writeSettingsText(text);
        {
            SettingsFile file(kOrg, kApp);
            EXPECT_EQ(file.value("File1").toString(), "/a");
            EXPECT_TRUE(file.commit());
        }
        EXPECT_EQ(readFile(settingsPath()), text) << "read, not written";
        {
            SettingsFile file(kOrg, kApp);
            file.setValue("FileCount", 6);
            ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
        }
        EXPECT_EQ(readFile(settingsPath()), QByteArray(good).replace("FileCount=4", "FileCount=6"));
    }
}

// Two windows with the settings open at once: each commit keeps what the
// other wrote in between.
TEST_F(SettingsFileTest, ACommitKeepsWhatAnotherWroteMeanwhile)
{
    writeOldFile();
    SettingsFile first(kOrg, kApp);
    SettingsFile second(kOrg, kApp);
    first.setValue("CPUPort", "ttyUSB0");
    second.setValue("SettingLanguage", "Deutsch");
    second.remove("File1");
    ASSERT_TRUE(first.commit());
    ASSERT_TRUE(second.commit());
    QSettings s(kOrg, kApp);
    EXPECT_EQ(s.value("CPUPort").toString(), "ttyUSB0");
    EXPECT_EQ(s.value("SettingLanguage").toString(), "Deutsch");
    EXPECT_FALSE(s.contains("File1"));
    EXPECT_EQ(s.value("FileCount").toInt(), 4);
}

// A value set to what the file held when it was read is still this writer's
// word: a change another made meanwhile gives way to it, as to any other.
TEST_F(SettingsFileTest, AValueSetAsItWasReadStillWinsOverAChangeMeanwhile)
{
    writeOldFile();
    SettingsFile first(kOrg, kApp);
    first.setValue("FileCount", 4);
    first.beginGroup("Language");
    first.setValue("2Lang_TREEINFO", QStringLiteral("Настройки \"все\"\tx=1\nzweite"));
    first.endGroup();
    {
        QThread::msleep(50); // a tick after the last write, as another program
        QSettings other(kOrg, kApp);
        other.setValue("FileCount", 7);
        other.setValue("Language/2Lang_TREEINFO", "changed");
    }
    ASSERT_TRUE(first.commit());
    QSettings s(kOrg, kApp);
    EXPECT_EQ(s.value("FileCount").toInt(), 4);
    EXPECT_EQ(s.value("Language/2Lang_TREEINFO").toString(), QStringLiteral("Настройки \"все\"\tx=1\nzweite"));
}

// Keys are read as QSettings reads them: surplus slashes name the same value.
TEST_F(SettingsFileTest, SurplusSlashesInAKeyNameTheSameValue)
{
    const char* const keys[] = {"Group/Key", "/Group/Key", "Group//Key", "Group/Key/", "//Group///Key//"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        QFile::remove(settingsPath());
        {
            SettingsFile file(kOrg, kApp);
            file.setValue(key, "v");
            EXPECT_EQ(file.value("Group/Key").toString(), "v");
            file.beginGroup("/Group/");
            EXPECT_EQ(file.value("Key").toString(), "v");
            file.setValue("Key//", "w");
            file.endGroup();
            file.setValue("", "ignored");
            ASSERT_TRUE(file.commit());
        }
        QSettings s(kOrg, kApp);
        EXPECT_EQ(s.allKeys(), QStringList{"Group/Key"});
        EXPECT_EQ(s.value("Group/Key").toString(), "w");
    }
}

// A file read once and changed afterwards, by QSettings or by a writer that
// keeps its size and its place on disk, is read again: the next reader sees
// the new values, never the ones read before. File times move in clock ticks
// of a few milliseconds; a same-size change within the tick of the last write
// is one no reader of the file (QSettings included) can tell, so the writer
// here comes a tick later, as any editor or second program does.
TEST_F(SettingsFileTest, AFileChangedSinceItWasReadIsReadAgain)
{
    writeOldFile();
    EXPECT_EQ(SettingsFile(kOrg, kApp).value("WorkPath").toString(), " /home/tech/projects ");
    QSettings(kOrg, kApp).setValue("WorkPath", " /home/tech/projectz ");
    EXPECT_EQ(SettingsFile(kOrg, kApp).value("WorkPath").toString(), " /home/tech/projectz ");

    // the same size, written in place
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &before), 0);
    QThread::msleep(50);
    QByteArray text = readFile(settingsPath());
    const qsizetype at = text.indexOf("projectz");
    ASSERT_GE(at, 0);
    text.replace(at, 8, "projecty");
    QFile inPlace(settingsPath());
    ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite));
    ASSERT_EQ(inPlace.write(text), text.size());
    inPlace.close();
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_NE(std::pair(after.st_mtim.tv_sec, after.st_mtim.tv_nsec),
              std::pair(before.st_mtim.tv_sec, before.st_mtim.tv_nsec));
    EXPECT_EQ(SettingsFile(kOrg, kApp).value("WorkPath").toString(), " /home/tech/projecty ");

    // and what a commit wrote is what the next reader finds
    SettingsFile file(kOrg, kApp);
    file.setValue("FileCount", 5);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(SettingsFile(kOrg, kApp).value("FileCount").toInt(), 5);
    EXPECT_EQ(SettingsFile(kOrg, kApp).value("WorkPath").toString(), " /home/tech/projecty ");
}

// Names QSettings cannot look a value up by (an empty "[]" section, "%2F" in
// a name): a save of another value keeps their values in the file.
TEST_F(SettingsFileTest, ValuesUnderNamesQSettingsCannotLookUpSurviveASave)
{
    const QByteArray text = "[General]\nFileCount=4\n\n[]\nCPUPort=ttyUSB0\n\n[Device]\nDigest%2FA=3A9C51E7\n\n"
                            "[Work%2FShop]\nWorkPath=/home/tech/projects\n";
    writeSettingsText(text);
    {
        SettingsFile file(kOrg, kApp);
        file.setValue("FileCount", 6);
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    }
    const QByteArray after = readFile(settingsPath());
    EXPECT_FALSE(after.contains("@Invalid()")) << after.toStdString();
    // what another program reads from the file now
    QTemporaryDir dir;
    const QString copy = dir.filePath("copy.conf");
    ASSERT_TRUE(QFile::copy(settingsPath(), copy));
    QStringList read;
    const QSettings s(copy, QSettings::IniFormat);
    for (const QString& key : s.allKeys())
        read << s.value(key).toString();
    for (const char* kept : {"ttyUSB0", "3A9C51E7", "/home/tech/projects"}) {
        EXPECT_TRUE(after.contains(kept)) << kept << "\n" << after.toStdString();
        EXPECT_TRUE(read.contains(kept)) << kept << ": " << read.join(", ").toStdString();
    }
    EXPECT_EQ(s.value("FileCount").toInt(), 6);
}

// Writers (tests/helpers/settings_writer) of one application's settings each:
// started, then set off at once.
struct Writer {
    QString application;
    QString prefix;
};

// `temporary`: the writers' temporary folder, when not the usual one.
std::vector<std::unique_ptr<QProcess>> startWriters(const std::vector<Writer>& writers, int count,
                                                    const QString& temporary = QString())
{
    std::vector<std::unique_ptr<QProcess>> out;
    for (const Writer& w : writers) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        if (!temporary.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TMPDIR"), temporary);
            p->setProcessEnvironment(env);
        }
        p->start(QStringLiteral(TARVELON_SETTINGS_WRITER), {kOrg, w.application, w.prefix, QString::number(count)});
        EXPECT_TRUE(p->waitForStarted(30000));
        while (!p->canReadLine())
            if (!p->waitForReadyRead(30000)) {
                ADD_FAILURE() << p->readAllStandardError().toStdString();
                return {};
            }
        EXPECT_EQ(QString::fromLocal8Bit(p->readLine()).trimmed(),
                  QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrg, w.application).fileName());
        out.push_back(std::move(p));
    }
    for (const auto& p : out) {
        p->write("go\n");
        EXPECT_TRUE(p->waitForBytesWritten(30000));
    }
    return out;
}

void expectAllFinished(const std::vector<std::unique_ptr<QProcess>>& writers)
{
    for (const auto& p : writers) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
}

// Every value the writers of `prefixes` wrote, 0 .. count - 1, in the file.
void expectEveryValue(const QString& file, const QStringList& prefixes, int count)
{
    QSettings s(file, QSettings::IniFormat);
    for (const QString& prefix : prefixes) {
        QStringList lost;
        for (int i = 0; i < count; ++i)
            if (s.value(prefix + QString::number(i)).toString() != QString::number(i))
                lost << QString::number(i);
        EXPECT_TRUE(lost.isEmpty()) << prefix.toStdString() << ": " << lost.size() << " of " << count << " lost";
    }
    EXPECT_EQ(s.value("FileCount").toInt(), 4);
    EXPECT_EQ(s.value("WorkPath").toString(), " /home/tech/projects ");
}

// Whatever the settings folder holds besides `names`.
QStringList besides(const QStringList& names)
{
    QStringList out = QDir(QFileInfo(settingsPath()).absolutePath())
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        out.removeAll(name);
    return out;
}

// Programs sharing one settings file (the 7.2x, 6.1x and 8.2x programs do)
// that save at the same moment, a commit per new value: every value reaches
// the file, and so do the ones it held before. QSettings' own reading, which
// notes the file's size and time after reading it, let one save in a few
// thousand drop a value another had just written.
TEST_F(SettingsFileTest, ProgramsSavingAtOnceKeepEveryValue)
{
    writeOldFile();
    const int count = 150;
    const QStringList prefixes{"First", "Language/Second", "Third", "Device/Fourth"};
    std::vector<Writer> writers;
    for (const QString& prefix : prefixes)
        writers.push_back({kApp, prefix});
    expectAllFinished(startWriters(writers, count));
    expectEveryValue(settingsPath(), prefixes, count);
    EXPECT_EQ(besides({QFileInfo(settingsPath()).fileName()}), QStringList()) << "no lock or temporary file is left";
}

// An administrator links one program's settings file to another's, so that
// both share one file. Saves through the two names wait for each other: the
// lock is the one of the file the names lead to, and every value is kept.
// (With a lock per name, half the values of such a run were lost, and every
// save said it had succeeded.)
TEST_F(SettingsFileTest, SavesThroughTwoLinkedNamesKeepEveryValue)
{
    const QString linkedApp = kApp + QStringLiteral("_linked");
    const QString linked = QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrg, linkedApp).fileName();
    QFile::remove(linked);
    writeOldFile();
    ASSERT_TRUE(QFile::link(QFileInfo(settingsPath()).fileName(), linked)); // a link as ln -s makes it
    const int count = 150;
    const QStringList prefixes{"First", "Language/Second", "Third", "Device/Fourth"};
    expectAllFinished(startWriters({{kApp, prefixes[0]}, {linkedApp, prefixes[1]}, {kApp, prefixes[2]},
                                    {linkedApp, prefixes[3]}},
                                   count));
    expectEveryValue(settingsPath(), prefixes, count);
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(QFileInfo(linked).symLinkTarget(), settingsPath());
    EXPECT_EQ(besides({QFileInfo(settingsPath()).fileName(), QFileInfo(linked).fileName()}), QStringList())
        << "no lock or temporary file is left";
    QFile::remove(linked);
}

// Saves killed mid-way (SIGKILL, whenever a save is under way) leave their
// drafts and locks behind; the next save, under the lock, removes them. What
// the file holds is whole: of each writer's values, those it saved before it
// was killed, without a gap.
TEST_F(SettingsFileTest, SavesKilledMidWayLeaveNothingAfterTheNextSave)
{
    writeOldFile();
    const QString name = QFileInfo(settingsPath()).fileName();
    QStringList prefixes;
    const QTemporaryDir temporary; // the copies the killed writers were reading
    for (int round = 0; round < 3; ++round) {
        std::vector<Writer> writers;
        for (int i = 0; i < 5; ++i) {
            prefixes << QStringLiteral("Killed%1_%2_").arg(round).arg(i);
            writers.push_back({kApp, prefixes.last()});
        }
        const QStringList before = besides({name});
        auto running = startWriters(writers, 100000, temporary.path());
        ASSERT_EQ(running.size(), writers.size());
        // once a value of the round is saved, however busy the machine: a
        // moment at random, then the first one at which a save is under way
        // (a draft the folder did not hold before lies beside the file)
        const QByteArray ofTheRound = "Killed" + QByteArray::number(round) + '_';
        QElapsedTimer started;
        started.start();
        while (!readFile(settingsPath()).contains(ofTheRound) && started.elapsed() < 120000)
            QThread::msleep(1);
        ASSERT_TRUE(readFile(settingsPath()).contains(ofTheRound)) << "no writer saved a value in 120 s";
        QThread::msleep(QRandomGenerator::global()->bounded(50, 300));
        const auto saving = [&before, &name] {
            for (const QString& entry : besides({name}))
                if (!before.contains(entry) && !entry.endsWith(QLatin1String(".lock")))
                    return true;
            return false;
        };
        QElapsedTimer waited;
        waited.start();
        while (!saving() && waited.elapsed() < 30000)
            QThread::usleep(200);
        for (const auto& p : running)
            ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        for (const auto& p : running)
            ASSERT_TRUE(p->waitForFinished(30000));
    }
    SettingsFile file(kOrg, kApp);
    file.setValue("AfterTheKills", 1);
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    EXPECT_EQ(besides({name}).join(QStringLiteral("  ")).toStdString(), "") << "left by the killed saves";
    QSettings s(settingsPath(), QSettings::IniFormat);
    EXPECT_EQ(s.value("AfterTheKills").toInt(), 1);
    EXPECT_EQ(s.value("FileCount").toInt(), 4);
    int saved = 0;
    for (const QString& prefix : prefixes) {
        int n = 0;
        while (s.contains(prefix + QString::number(n)))
            ++n;
        saved += n;
        for (int i = n; i < n + 50; ++i)
            EXPECT_FALSE(s.contains(prefix + QString::number(i))) << prefix.toStdString() << i << " after a gap";
    }
    EXPECT_GT(saved, 0) << "the writers saved nothing before they were killed";
}

// A settings_writer run with tests/helpers/kill_at_step loaded into it: the
// steps it made (each call that names, renames or removes a file) and
// whether the step it was to stop at killed it.
struct StoppedWriter {
    QStringList steps;
    bool killed = false;
    QString errors;
};

// One commit of the value <prefix>0 by a writer killed right after its
// `step`-th such call (0: never).
StoppedWriter runWriterStoppedAt(const QString& application, const QString& prefix, int step,
                                 const QString& temporary)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TARVELON_KILL_AT_STEP));
    env.insert(QStringLiteral("TARVELON_KILL_AT_STEP"), QString::number(step));
    // the shim is loaded before the sanitizers' runtime the writer brings
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("verify_asan_link_order=0"));
    env.insert(QStringLiteral("TMPDIR"), temporary);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral(TARVELON_SETTINGS_WRITER), {kOrg, application, prefix, QStringLiteral("1")});
    StoppedWriter out;
    if (!p.waitForStarted(30000)) {
        out.errors = p.errorString();
        return out;
    }
    p.write("go\n");
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(30000);
        out.errors = QStringLiteral("still running after 120 s");
        return out;
    }
    out.errors = QString::fromLocal8Bit(p.readAllStandardError());
    for (const QString& line : out.errors.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("step ")))
            out.steps << line;
    out.killed = p.exitStatus() == QProcess::CrashExit;
    return out;
}

// What `folder` holds, by name.
std::string entriesOf(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names.join(QStringLiteral("  ")).toStdString();
}

// A save stopped for good right after each step that names, renames or
// removes a file, one run per step, each followed by one normal save: the
// folder holds only the settings file and what the technician keeps beside
// it (his backups byte for byte), and no value is lost. A save made its new
// file under a name of QSaveFile's ("<file>.XXXXXX", the shape of a
// technician's own copy) and left it for good when killed before the last
// rename. Through a name linked to a file in another folder, the file and
// its folder are those the name leads to.
TEST_F(SettingsFileTest, ASaveKilledAtAnyStepLeavesOnlyTheFileAfterTheNextSave)
{
    struct Case {
        const char* name;
        bool linked;
    };
    for (const Case& c : {Case{"a file", false}, Case{"a name linked to a file in another folder", true}}) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir temporary; // the writers' copies for reading
        const QTemporaryDir elsewhere;
        QFile::remove(settingsPath());
        writeOldFile();
        QString file = settingsPath();
        if (c.linked) {
            file = elsewhere.filePath(QStringLiteral("shared.conf"));
            ASSERT_TRUE(QFile::rename(settingsPath(), file));
            ASSERT_TRUE(QFile::link(file, settingsPath()));
        }
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        const QString folder = QFileInfo(file).absolutePath();
        const QString name = QFileInfo(file).fileName();
        // a technician's copies, and a draft of an earlier build
        const std::pair<QString, QByteArray> own[] = {
            {name + QStringLiteral(".backup"), "[General]\nFileCount=1\n"},
            {name + QStringLiteral(".old123"), "a copy of an older file"},
            {QLatin1Char('.') + name + QStringLiteral(".swp"), QByteArray("\x00\x01swap", 6)},
            {QStringLiteral(".tarvelon-settings-Ab12Cd"), "[General]\nOld=1\n"},
        };
        for (const auto& [ownName, bytes] : own) {
            QFile f(QDir(folder).filePath(ownName));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
        const std::string expected = entriesOf(folder);
        const std::string linkFolder = entriesOf(QFileInfo(settingsPath()).absolutePath());

        // every step of one save, and the one that puts the new file in place
        const StoppedWriter counted = runWriterStoppedAt(kApp, QStringLiteral("Counted"), 0, temporary.path());
        ASSERT_FALSE(counted.killed) << counted.errors.toStdString();
        qsizetype inPlace = -1;
        for (qsizetype i = 0; i < counted.steps.size(); ++i)
            if (counted.steps[i].contains(QLatin1String("rename")) && counted.steps[i].endsWith(QLatin1Char(' ') + file))
                inPlace = i + 1;
        ASSERT_GT(inPlace, 0) << "no step renames onto " << file.toStdString() << ":\n"
                              << counted.steps.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("Counted0").toInt(), 0);
        ASSERT_EQ(entriesOf(folder), expected);

        for (qsizetype step = 1; step <= counted.steps.size(); ++step) {
            const QString prefix = QStringLiteral("Step%1_").arg(step);
            const StoppedWriter run = runWriterStoppedAt(kApp, prefix, int(step), temporary.path());
            SCOPED_TRACE(run.steps.value(run.steps.size() - 1).toStdString());
            ASSERT_TRUE(run.killed) << run.errors.toStdString();
            ASSERT_EQ(run.steps.size(), step) << run.errors.toStdString();

            SettingsFile next(kOrg, kApp);
            next.setValue(QStringLiteral("After%1").arg(step), int(step));
            ASSERT_TRUE(next.commit()) << next.errorString().toStdString();
            EXPECT_EQ(entriesOf(folder), expected) << "left by a save killed at step " << step;
            if (c.linked) {
                EXPECT_EQ(entriesOf(QFileInfo(settingsPath()).absolutePath()), linkFolder);
                EXPECT_TRUE(QFileInfo(settingsPath()).isSymLink());
            }
            QSettings s(file, QSettings::IniFormat);
            EXPECT_EQ(s.value(QStringLiteral("After%1").arg(step)).toInt(), int(step));
            EXPECT_EQ(s.contains(prefix + QLatin1Char('0')), step >= inPlace)
                << "the killed save's value, stopped " << (step >= inPlace ? "after" : "before")
                << " its file was put in place";
            EXPECT_EQ(s.value("FileCount").toInt(), 4);
            EXPECT_EQ(s.value("Language/2Lang_TREEINFO").toString(), QStringLiteral("Настройки \"все\"\tx=1\nzweite"));
            for (qsizetype earlier = 1; earlier < step; ++earlier)
                EXPECT_EQ(s.value(QStringLiteral("After%1").arg(earlier)).toInt(), int(earlier));
        }
        for (const auto& [ownName, bytes] : own) {
            EXPECT_EQ(readFile(QDir(folder).filePath(ownName)), bytes) << ownName.toStdString();
            QFile::remove(QDir(folder).filePath(ownName));
        }
        EXPECT_EQ(QFileInfo(file).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
                      | QFileDevice::ReadGroup);
        QFile::remove(settingsPath());
    }
}

// The new file takes the place of the old one with its permissions; a file
// made anew gets those a plain save (QSaveFile) gives a new file.
TEST_F(SettingsFileTest, ASaveKeepsTheFilesPermissions)
{
    writeOldFile();
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
        ASSERT_EQ(::chmod(QFile::encodeName(settingsPath()).constData(), mode), 0);
        SettingsFile file(kOrg, kApp);
        file.setValue("FileCount", int(mode));
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(QSettings(kOrg, kApp).value("FileCount").toInt(), int(mode));
    }
    const QString plain = QFileInfo(settingsPath()).absolutePath() + QStringLiteral("/plain.conf");
    {
        QSaveFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\n");
        ASSERT_TRUE(f.commit());
    }
    QFile::remove(settingsPath());
    SettingsFile file(kOrg, kApp);
    file.setValue("FileCount", 1);
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    EXPECT_EQ(QFileInfo(settingsPath()).permissions(), QFileInfo(plain).permissions());
    QFile::remove(plain);
}

// With TMPDIR naming a folder that is not there, QDir::tempPath() is empty:
// the private copy of the settings must not go to the root folder. The file
// is then read directly, and a save that changes nothing still finds so
// without taking the lock (here held by another save).
TEST_F(SettingsFileTest, WithoutATemporaryFolderTheFileItselfIsRead)
{
    writeOldFile();
    const QByteArray text = readFile(settingsPath());
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/nonexistent-tarvelon-temporary-folder");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, "/", IN_CREATE), 0);
    {
        QLockFile held(settingsPath() + QStringLiteral(".lock"));
        ASSERT_TRUE(held.tryLock(0));
        SettingsFile file(kOrg, kApp);
        EXPECT_EQ(file.value("FileCount").toInt(), 4);
        EXPECT_EQ(file.value("Language/2Lang_TREEINFO").toString(), QStringLiteral("Настройки \"все\"\tx=1\nzweite"));
        file.setValue("FileCount", 4);
        file.setValue("WorkPath", " /home/tech/projects ");
        EXPECT_TRUE(file.commit(SettingsFile::LockWait::Brief)) << file.errorString().toStdString();
        EXPECT_EQ(readFile(settingsPath()), text);
    }
    SettingsFile file(kOrg, kApp);
    file.setValue("FileCount", 6);
    EXPECT_TRUE(file.commit()) << file.errorString().toStdString();
    EXPECT_EQ(SettingsFile(kOrg, kApp).value("FileCount").toInt(), 6);
    char events[4096];
    QStringList made;
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if (e->len > 0 && QByteArray(e->name).contains("tarvelon"))
                made << QString::fromLocal8Bit(e->name);
            at += ssize_t(sizeof(inotify_event)) + e->len;
        }
    ::close(watch);
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    EXPECT_EQ(made, QStringList()) << "made in the root folder";
}

// Another program keeps the settings file's lock (here a lock of this
// process, as Qt takes it). The first commit that meets it waits for it and
// fails naming it; later commits of the run try it once, whatever their wait,
// through any name of the file; the file keeps what it held; the technician
// is told once. A commit that gets the lock again goes through.
TEST_F(SettingsFileTest, ALockAnotherProgramHoldsIsWaitedForOnceInARun)
{
    const QString app = kApp + QStringLiteral("_held");
    const QString path = QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrg, app).fileName();
    const QString linkedApp = app + QStringLiteral("_linked");
    const QString linked = QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrg, linkedApp).fileName();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(linked);
    ASSERT_TRUE(QFile::link(path, linked));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[General]\nForeign1=keep\n");
    }
    const QByteArray text = readFile(path);
    auto held = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    ASSERT_TRUE(held->tryLock(0));

    QElapsedTimer clock;
    clock.start();
    SettingsFile first(kOrg, app);
    first.setValue("FileCount", 5);
    EXPECT_FALSE(first.commit(SettingsFile::LockWait::Brief));
    EXPECT_GE(clock.elapsed(), 400) << "a brief wait for the lock";
    EXPECT_TRUE(first.lockHeld());
    EXPECT_EQ(first.lockFileName(), path + QStringLiteral(".lock"));
    EXPECT_TRUE(SettingsNotSavedText(first).contains(first.lockFileName())) << SettingsNotSavedText(first).toStdString();
    EXPECT_TRUE(SettingsFailureToTell(first));
    EXPECT_FALSE(SettingsFailureToTell(first)) << "told once in a run";
    EXPECT_EQ(TakeUntoldSettingsLockText(MultilingualEdition()), QString()) << "told already";

    for (const QString& application : {app, linkedApp}) {
        SCOPED_TRACE(application.toStdString());
        clock.restart();
        SettingsFile later(kOrg, application);
        later.setValue("FileCount", 6);
        EXPECT_FALSE(later.commit(SettingsFile::LockWait::Full));
        EXPECT_LT(clock.elapsed(), 5000) << "a later commit waited for the lock again";
        EXPECT_TRUE(later.lockHeld());
        EXPECT_EQ(later.lockFileName(), path + QStringLiteral(".lock"));
    }
    EXPECT_EQ(readFile(path), text);

    held.reset();
    SettingsFile again(kOrg, linkedApp);
    again.setValue("FileCount", 7);
    EXPECT_TRUE(again.commit(SettingsFile::LockWait::Brief)) << again.errorString().toStdString();
    EXPECT_FALSE(again.lockHeld());
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("FileCount").toInt(), 7);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("Foreign1").toString(), "keep");
    EXPECT_TRUE(QFileInfo(linked).isSymLink());

    // held again by another program: waited for again, and not told again
    held = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    ASSERT_TRUE(held->tryLock(0));
    clock.restart();
    SettingsFile last(kOrg, app);
    last.setValue("FileCount", 8);
    EXPECT_FALSE(last.commit(SettingsFile::LockWait::Brief));
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_FALSE(SettingsFailureToTell(last));
    EXPECT_EQ(TakeUntoldSettingsLockText(MultilingualEdition()), QString());
    held.reset();
    QFile::remove(linked);
    QFile::remove(path);
}

// Another program replaces the file with one of the same size within the same
// clock tick (same size, same time: QSettings takes such a file for the one
// it read). A save afterwards still puts its value onto what the file holds
// now: the other program's value is kept.
TEST_F(SettingsFileTest, ASaveKeepsAValueWrittenMeanwhileUnderTheSameSizeAndTime)
{
    const QString path = settingsPath();
    writeSettingsText("[General]\nA=1\n");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    SettingsFile file(kOrg, kApp);
    EXPECT_EQ(file.value("A").toString(), "1");
    writeSettingsText("[General]\nB=2\n");
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    file.setValue("C", 3);
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    EXPECT_EQ(readFile(path), QByteArray("[General]\nB=2\nC=3\n"));
}

// Settings files whose rewrite is much larger than the file plus the change:
// bytes that are not UTF-8 come back as U+FFFD (three bytes each), a key in
// Cyrillic is escaped as "%U041A" (six bytes a letter). Under a file-size
// limit between the old and the new size the save fails with the system's
// reason and the file stays byte for byte; without it the save goes through.
TEST_F(SettingsFileTest, ARewriteLargerThanTheFileIsWrittenWholeOrNotAtAll)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"bytes that are not UTF-8",
         "[General]\nLatin=" + QByteArray(20000, '\xE9') + "\nForeign1=keep\n[Device]\nDigestA=3A9C51E7\n"},
        {"keys QSettings escapes",
         "[General]\n" + QString(QStringLiteral("Ключ")).repeated(1500).toUtf8() + "=x\nForeign1=keep\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        writeSettingsText(text);
        const QString folder = QFileInfo(settingsPath()).absolutePath();
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (const rlim_t limit : {rlim_t(text.size() + 1), rlim_t(text.size() + 4000), rlim_t(2 * text.size())}) {
            EXPECT_EQ(SaveUnderFileSizeLimit(limit,
                                             [] {
                                                 SettingsFile file(kOrg, kApp);
                                                 file.setValue("FileCount", 5);
                                                 return file.commit() ? QString() : file.errorString();
                                             }),
                      QString::fromLocal8Bit(std::strerror(EFBIG)))
                << "limit " << limit;
            EXPECT_EQ(readFile(settingsPath()), text) << "limit " << limit;
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before) << "a draft or lock file was left";
        }
        SettingsFile file(kOrg, kApp);
        file.setValue("FileCount", 5);
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
        QSettings s(settingsPath(), QSettings::IniFormat);
        EXPECT_EQ(s.value("Foreign1").toString(), "keep");
        EXPECT_EQ(s.value("FileCount").toInt(), 5);
    }
}
