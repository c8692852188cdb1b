// The programs as delivered, started the way a shell starts them under a
// file-size limit ("ulimit -f", RLIMIT_FSIZE): a write past the limit fails
// like one on a full disk, with the file named and the old file kept, and the
// program goes on. The test itself leaves the signal the kernel sends for
// such a write (SIGXFSZ) alone: the program has to take care of it.
#include "program_run.h"

#include "core/project.h"
#include "core/project_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <cerrno>
#include <cstring>
#include <span>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString tooLarge() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

// A program started by this test inherits how it treats the signal; it must
// be the default (the process ends), as from a shell.
void expectDefaultSignalAction()
{
    struct sigaction current {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &current), 0);
    ASSERT_EQ(current.sa_handler, SIG_DFL) << "a program started here would not die of SIGXFSZ";
}

} // namespace

// Save of a project larger than the limit: the program tells which file
// could not be written and why, the file on disk is the old one, and the
// program ends normally afterwards.
TEST(ProgramUnderFileSizeLimit, SeriesSaveKeepsTheOldFileAndNamesTheReason)
{
    expectDefaultSignalAction();
    for (const DeliveredProgram& program : std::span(kDeliveredPrograms).subspan(1)) {
        const Edition& edition = program.edition();
        SCOPED_TRACE(program.name().toStdString());
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("workshop") + edition.fileExtension);
        {
            Project p(edition);
            p.resetProject();
            ASSERT_EQ(SaveProjectFile(p, project, nullptr), ProjectFileResult::Accepted);
        }
        const QByteArray old = readFile(project);
        ASSERT_GT(old.size(), 200);
        const Finished run = RunProgram(program, {{project}, dir.filePath("config"), QStringLiteral("ActSave"),
                                                  rlim_t(old.size() / 2)});
        ASSERT_TRUE(run.ran) << run.errors.toStdString();
        EXPECT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(readFile(project), old);
        QString shown;
        for (const QString& line : run.errors.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("TARVELON_MESSAGE: ")) && line.contains(tooLarge()))
                shown = line;
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(project))) << run.errors.toStdString();
    }
}

// The multilingual program keeps its exported text table in the settings, a
// file of many kilobytes. Started and closed under a smaller limit with
// settings to change (a working folder and a recent file that are gone), it
// runs and closes normally, keeps the settings file as it was and says why
// it could not save it.
TEST(ProgramUnderFileSizeLimit, MultilingualStartAndExitKeepTheSettingsFile)
{
    expectDefaultSignalAction();
    QTemporaryDir dir;
    const QString config = dir.filePath("config");
    const DeliveredProgram& program = kDeliveredPrograms[0];
    // A first start without a limit writes the settings as the program keeps them.
    const Finished first = RunProgram(program, {{}, config, QStringLiteral("ActExit")});
    ASSERT_TRUE(first.ran && first.status == QProcess::NormalExit && first.code == 0) << first.errors.toStdString();
    const QString settingsPath = config + QStringLiteral("/KELMARONT/TARVELON640_347.conf");
    {
        QSettings s(settingsPath, QSettings::IniFormat);
        s.setValue(QStringLiteral("WorkPath"), dir.filePath("gone"));
        s.setValue(QStringLiteral("File1"), dir.filePath("gone.QX3470"));
    }
    const QByteArray old = readFile(settingsPath);
    const rlim_t limit = 4096;
    ASSERT_GT(old.size(), qsizetype(limit)) << "the text table is in the settings";

    const Finished run = RunProgram(program, {{}, config, QStringLiteral("ActExit"), limit});
    ASSERT_TRUE(run.ran) << run.errors.toStdString();
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(readFile(settingsPath), old);
    EXPECT_TRUE(run.errors.contains(settingsPath) && run.errors.contains(tooLarge())) << run.errors.toStdString();
}
