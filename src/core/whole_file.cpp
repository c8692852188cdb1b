#include "core/whole_file.h"

#include "core/file_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// `path` with its folder named as the system finds it: the part of the folder
// that exists without links, the rest as it is written.
QString inRealFolder(const QString& path)
{
    QString existing = QFileInfo(path).absolutePath();
    QString rest = QFileInfo(path).fileName();
    for (;;) {
        const QString real = QFileInfo(existing).canonicalFilePath();
        if (!real.isEmpty())
            return QDir::cleanPath(real + QLatin1Char('/') + rest);
        const QFileInfo up(existing);
        if (up.isRoot() || existing.isEmpty())
            return QDir::cleanPath(path);
        rest = up.fileName() + QLatin1Char('/') + rest;
        existing = up.absolutePath();
    }
}

} // namespace

QString ReadRegularFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return error == ENOENT ? QString() : SystemReason(error);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return QStringLiteral("it is not a file");
    }
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            bytes.clear();
            return SystemReason(error);
        }
        bytes.append(block, n);
    }
    ::close(fd);
    return QString();
}

QString FileBehindName(const QString& path)
{
    QString name = inRealFolder(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // as many links as the system follows before it gives up (ELOOP)
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(name);
        if (!info.isSymLink())
            break;
        const QString target = info.symLinkTarget();
        if (target.isEmpty())
            break;
        name = inRealFolder(target);
    }
    return name;
}

QString SaveWholeFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    // QSaveFile refuses a read-only file in its own words; the system's are
    // clearer.
    if (info.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return SystemReason(errno);
    QSaveFile file(path);
    errno = 0;
    QString why;
    if (!file.open(QIODevice::WriteOnly)) {
        why = FileErrorReason(file, errno);
    } else {
        // write() only fills the buffer: the bytes reach the file at flush(),
        // and a failure there (a full disk, a file-size limit) must cancel the
        // save before commit() replaces the old file.
        errno = 0;
        if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
            why = FileErrorReason(file, errno);
            file.cancelWriting();
        } else {
            errno = 0;
            if (!file.commit())
                why = FileErrorReason(file, errno);
        }
    }
    if (!why.isEmpty() && info.isSymLink())
        return QStringLiteral("%1 (it links to %2)").arg(why, info.symLinkTarget());
    return why;
}
