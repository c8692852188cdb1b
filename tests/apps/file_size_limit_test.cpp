// The programs as delivered, started the way a shell starts them under a
// file-size limit ("ulimit -f", RLIMIT_FSIZE): a write past the limit fails
// like one on a full disk, with the file named and the old file kept, and the
// program goes on. The test itself leaves the signal the kernel sends for
// such a write (SIGXFSZ) alone: the program has to take care of it.
#include "core/edition.h"
#include "core/project.h"
#include "core/project_file.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/series_edition.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString tooLarge() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

struct Finished {
    bool ran = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString errors; // standard error
};

// Starts `program` with a private settings folder and the commands of
// `actions`, its files limited to `limit` bytes.
Finished runProgram(const QString& program, const QStringList& arguments, const QString& configHome,
                    const QString& actions, rlim_t limit)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TARVELON_TEST_ACTIONS"), actions);
    env.remove(QStringLiteral("TARVELON_STARTUP_PROBE"));
    p.setProcessEnvironment(env);
    p.setChildProcessModifier([limit] {
        const rlimit r{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
    });
    p.start();
    Finished f;
    if (!p.waitForStarted(30000))
        return f;
    f.ran = p.waitForFinished(180000);
    if (!f.ran)
        p.kill();
    f.status = p.exitStatus();
    f.code = p.exitCode();
    f.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return f;
}

// A program started by this test inherits how it treats the signal; it must
// be the default (the process ends), as from a shell.
void expectDefaultSignalAction()
{
    struct sigaction current {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &current), 0);
    ASSERT_EQ(current.sa_handler, SIG_DFL) << "a program started here would not die of SIGXFSZ";
}

struct SeriesProgram {
    const char* path;
    const Edition& (*edition)();
};

} // namespace

// Save of a project larger than the limit: the program tells which file
// could not be written and why, the file on disk is the old one, and the
// program ends normally afterwards.
TEST(ProgramUnderFileSizeLimit, SeriesSaveKeepsTheOldFileAndNamesTheReason)
{
    expectDefaultSignalAction();
    const SeriesProgram programs[] = {
        {TARVELON_PROGRAM_72X, &Series72Edition},
        {TARVELON_PROGRAM_61X, &Series61Edition},
        {TARVELON_PROGRAM_503, &Series503Edition},
        {TARVELON_PROGRAM_82X, &Series82Edition},
    };
    for (const SeriesProgram& program : programs) {
        const Edition& edition = program.edition();
        SCOPED_TRACE(QFileInfo(QString::fromUtf8(program.path)).fileName().toStdString());
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("workshop") + edition.fileExtension);
        {
            Project p(edition);
            p.resetProject();
            ASSERT_EQ(SaveProjectFile(p, project, nullptr), ProjectFileResult::Accepted);
        }
        const QByteArray old = readFile(project);
        ASSERT_GT(old.size(), 200);
        const Finished run = runProgram(QString::fromUtf8(program.path), {project}, dir.filePath("config"),
                                        QStringLiteral("ActSave"), rlim_t(old.size() / 2));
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
    const QString program = QString::fromUtf8(TARVELON_PROGRAM_3470);
    // A first start without a limit writes the settings as the program keeps them.
    const Finished first = runProgram(program, {}, config, QStringLiteral("ActExit"), RLIM_INFINITY);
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

    const Finished run = runProgram(program, {}, config, QStringLiteral("ActExit"), limit);
    ASSERT_TRUE(run.ran) << run.errors.toStdString();
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(readFile(settingsPath), old);
    EXPECT_TRUE(run.errors.contains(settingsPath) && run.errors.contains(tooLarge())) << run.errors.toStdString();
}
