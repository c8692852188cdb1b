// The settings file written as a whole: what QSettings reads back, what a
// failed write leaves behind.
#include "core/settings_file.h"

#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstring>

namespace {

const QString kOrg = QStringLiteral("KELMARONT");
const QString kApp = QStringLiteral("settings_file_test");

QString settingsPath() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrg, kApp).fileName(); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
        EXPECT_EQ(file->value("File1").toString(), "/home/tech/a, b; c.q584") << "the copy reads as the file";
        file->setValue("File2", longText);
        file->setValue("FileCount", 6);
        file->remove("WorkPath");
        file->beginGroup("Language");
        file->setValue("F_PLQMess", QStringLiteral(" leading and trailing "));
        file->endGroup();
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
        file->setValue("FileCount", 9);
        file->remove("File1");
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
            file->setValue("SettingLanguage", value);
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
    const QStringList before = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
    const QString longText(4000, QChar(u'x'));
    // Below the old file (the private copy cannot be made), just below it,
    // and between the old and the new size (the new file is cut).
    for (const rlim_t limit : {rlim_t(0), rlim_t(old.size() / 2), rlim_t(old.size() - 1), rlim_t(old.size() + 100),
                               rlim_t(old.size() + 2000)}) {
        const QString report = SaveUnderFileSizeLimit(limit, [&] {
            SettingsFile file(kOrg, kApp);
            file->setValue("File2", longText);
            file->remove("File1");
            return file.commit() ? QString() : QStringLiteral("failed: ") + file.errorString();
        });
        EXPECT_TRUE(report.startsWith("failed: ")) << "limit " << limit << ": " << report.toStdString();
        EXPECT_GT(report.size(), 10) << "the reason is named";
        EXPECT_EQ(readFile(path), old) << "limit " << limit;
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), before) << "no temporary file is left";
    }
    // The reason a full disk or a size limit gives is the system's, whichever
    // write it stopped.
    for (const rlim_t limit : {rlim_t(old.size() - 1), rlim_t(old.size() + 100)}) {
        EXPECT_EQ(SaveUnderFileSizeLimit(limit,
                                         [&] {
                                             SettingsFile file(kOrg, kApp);
                                             file->setValue("File2", longText);
                                             file.commit();
                                             return file.errorString();
                                         }),
                  QString::fromLocal8Bit(std::strerror(EFBIG)))
            << "limit " << limit;
    }
    // Without a limit the same write goes through.
    EXPECT_EQ(SaveUnderFileSizeLimit(RLIM_INFINITY, [&] {
                  SettingsFile file(kOrg, kApp);
                  file->setValue("File2", longText);
                  return file.commit() ? QString() : file.errorString();
              }),
              QString());
    EXPECT_EQ(QSettings(kOrg, kApp).value("File2").toString(), longText);
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNotReplaced)
{
    // A folder where the file should be: neither read nor replaced.
    const QString path = settingsPath();
    ASSERT_TRUE(QDir().mkpath(path));
    {
        SettingsFile file(kOrg, kApp);
        file->setValue("FileCount", 3);
        EXPECT_FALSE(file.commit());
        EXPECT_FALSE(file.errorString().isEmpty());
        EXPECT_TRUE(SettingsNotSavedText(file).contains(path));
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
    QDir(path).removeRecursively();
}

} // namespace
