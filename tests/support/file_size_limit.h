#pragma once
// Runs a save in a child process whose files may not grow beyond `limit`
// bytes (RLIMIT_FSIZE; the process keeps running past the limit as the
// programs do from their start-up, so a write past it fails with EFBIG): a
// full disk without root.
// The save returns the text it reports (empty: success); the parent gets it
// back, or "<child failed>" when the child did not finish.

#include "core/file_size_limit.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

inline QString SaveUnderFileSizeLimit(rlim_t limit, const std::function<QString()>& save)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("<child failed>");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        KeepRunningPastFileSizeLimit();
        const rlimit r{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
        const QByteArray report = save().toUtf8() + '\n';
        const ssize_t n = ::write(fds[1], report.constData(), size_t(report.size()));
        ::_exit(n == report.size() ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray out;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !out.endsWith('\n'))
        return QStringLiteral("<child failed>");
    out.chop(1);
    return QString::fromUtf8(out);
}

// The same limit for a call in this process, put back afterwards: for code
// that paints or waits on Qt's worker threads, which a forked child does not
// have (only the soft limit is lowered, so it can be raised again).
inline QString RunUnderFileSizeLimit(rlim_t limit, const std::function<QString()>& run)
{
    rlimit old{};
    if (::getrlimit(RLIMIT_FSIZE, &old) != 0)
        return QStringLiteral("<limit not set>");
    const rlimit lowered{std::min(limit, old.rlim_max), old.rlim_max};
    KeepRunningPastFileSizeLimit();
    if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0)
        return QStringLiteral("<limit not set>");
    const QString report = run();
    ::setrlimit(RLIMIT_FSIZE, &old);
    return report;
}
