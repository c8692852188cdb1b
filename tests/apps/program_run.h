#pragma once
// The programs as delivered, started as a shell starts them: a private
// settings folder, window commands named in TARVELON_TEST_ACTIONS, and what
// the process may do (a file-size limit, an ordinary user's rights).

#include "core/edition.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/series_edition.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

struct DeliveredProgram {
    const char* path;
    const Edition& (*edition)();
    QString name() const { return QFileInfo(QString::fromUtf8(path)).fileName(); }
};

// The multilingual program first, then the series.
inline const DeliveredProgram kDeliveredPrograms[] = {
    {TARVELON_PROGRAM_3470, &MultilingualEdition},
    {TARVELON_PROGRAM_72X, &Series72Edition},
    {TARVELON_PROGRAM_61X, &Series61Edition},
    {TARVELON_PROGRAM_503, &Series503Edition},
    {TARVELON_PROGRAM_82X, &Series82Edition},
};

struct ProgramRun {
    QStringList arguments;
    QString configHome;         // XDG_CONFIG_HOME of the program
    QString actions;            // TARVELON_TEST_ACTIONS
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool asOrdinaryUser = false; // started as "nobody" when the tests run as root
    int waitMs = 180000;         // then the program is killed
};

struct Finished {
    bool ran = false; // started and ended within the wait
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString errors; // standard error

    bool normally() const { return ran && status == QProcess::NormalExit && code == 0; }
    // The message boxes the program showed, each as its line on standard error.
    QStringList messages() const
    {
        QStringList shown;
        for (const QString& line : errors.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("TARVELON_MESSAGE: ")))
                shown << line;
        return shown;
    }
    // The lines the program showed as messages (and its warnings).
    bool told(const QString& a, const QString& b = QString()) const
    {
        for (const QString& line : errors.split(QLatin1Char('\n')))
            if (line.contains(a) && line.contains(b))
                return true;
        return false;
    }
};

// The user id of "nobody" on Debian.
inline constexpr uid_t kNobody = 65534;

inline Finished RunProgram(const DeliveredProgram& program, const ProgramRun& run)
{
    QProcess p;
    p.setProgram(QString::fromUtf8(program.path));
    p.setArguments(run.arguments);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), run.configHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TARVELON_TEST_ACTIONS"), run.actions);
    env.remove(QStringLiteral("TARVELON_STARTUP_PROBE"));
    p.setProcessEnvironment(env);
    const rlim_t limit = run.fileSizeLimit;
    const bool drop = run.asOrdinaryUser && ::geteuid() == 0;
    p.setChildProcessModifier([limit, drop] {
        const rlimit r{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
        if (drop && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(121);
    });
    p.start();
    Finished f;
    if (!p.waitForStarted(30000))
        return f;
    f.ran = p.waitForFinished(run.waitMs);
    if (!f.ran) {
        p.kill();
        p.waitForFinished(10000);
    }
    f.status = p.exitStatus();
    f.code = p.exitCode();
    f.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return f;
}
