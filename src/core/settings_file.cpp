#include "core/settings_file.h"

#include "core/edition.h"
#include "core/file_error.h"
#include "core/program_texts.h"
#include "core/safe_format.h"
#include "core/whole_file.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString normalizedKey(const QString& key)
{
    // the usual key has no slash to drop: kept as it is
    if (!key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/')) && !key.contains(QLatin1String("//")))
        return key;
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// A value as the file gives it back: QSettings keeps numbers, truth values
// and texts as their text, a list of one text as that text and an empty list
// as no value.
QVariant storedForm(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QVariantList:
        return v.toList().isEmpty() ? QVariant() : v;
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toString();
    case QMetaType::QStringList: {
        const QStringList items = v.toStringList();
        if (items.isEmpty())
            return QVariant();
        if (items.size() == 1)
            return items.constFirst();
        QVariantList out;
        for (const QString& item : items)
            out.append(item);
        return out;
    }
    default:
        return v;
    }
}

// Whether the file holds `stored` where `wanted` is to be: only values that
// surely read back the same count as the same.
bool sameStoredValue(const QVariant& stored, const QVariant& wanted)
{
    const QVariant a = storedForm(stored), b = storedForm(wanted);
    return a.typeId() == b.typeId() && a == b;
}

// How long a save waits for other programs' saves of the same file, and how
// often it looks again (QLockFile's own wait doubles its pauses up to five
// seconds, so a program waiting beside busy ones could wait for nothing). A
// save takes milliseconds: the program's own saves, made while its window
// comes up, wait half a second at most.
constexpr int kLockWaitMs = 30000;
constexpr int kBriefLockWaitMs = 500;
constexpr int kLockPollMs = 20;

// The locks of this run that another program kept past a commit's wait, and
// those the technician has been told of.
struct HeldLocks {
    struct Untold {
        QString fileName;
        QString lockFileName;
    };
    QMutex mutex;
    QSet<QString> held;
    QSet<QString> told;
    std::optional<Untold> untold;
};

HeldLocks& heldLocks()
{
    static HeldLocks locks;
    return locks;
}

// The name of the drafts of a settings file, in its folder: the drafts of one
// file are made only under its lock.
QString draftPrefix(const QString& file)
{
    return QLatin1Char('.') + QFileInfo(file).fileName() + QStringLiteral(".tarvelon-");
}

// Whether `name` is one of the files Qt makes while it removes a lock left by
// a process that is gone: "<file>.lock.rmlock", and ".rmlock" once more for
// each such lock it found left in turn.
bool isRemovalLock(const QString& name, const QString& lockName)
{
    const QLatin1String rmlock(".rmlock");
    if (!name.startsWith(lockName) || name.size() == lockName.size())
        return false;
    for (qsizetype at = lockName.size(); at < name.size(); at += rmlock.size())
        if (QStringView(name).mid(at, rmlock.size()) != rmlock)
            return false;
    return true;
}

// Removes what saves of `file` that were killed left beside it: their drafts,
// the lock and temporary files Qt made beside a draft, and Qt's locks for
// removing a lock left behind. Called under the file's lock: no save of the
// file is running then, and while a live process holds the lock those
// removal locks guard nothing. Nothing else beside the file is touched.
void removeLeftDrafts(const QString& file)
{
    const QString prefix = draftPrefix(file);
    const QString lockName = QFileInfo(file).fileName() + QStringLiteral(".lock");
    const QDir folder(QFileInfo(file).absolutePath());
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        if (name.startsWith(prefix) || isRemovalLock(name, lockName))
            QFile::remove(folder.filePath(name));
}

// How old an empty lock file must be to count as left by a killed save.
constexpr qint64 kEmptyLockAgeMs = 2000;

// Qt makes a lock file, locks it (flock) at once and then writes its process
// into it; a lock file without a process counts for Qt as held until it is
// 30 s old. A save killed right after making it leaves it empty and
// unlocked: such a file, a moment old, is removed. True when it was.
bool removeEmptyLeftLock(const QString& lockFile)
{
    const QByteArray name = QFile::encodeName(lockFile);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0)
        return false;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 ageMs = (qint64(now.tv_sec) - info.st_mtim.tv_sec) * 1000 + (now.tv_nsec - info.st_mtim.tv_nsec) / 1000000;
    if (ageMs < kEmptyLockAgeMs)
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat held {}, named {};
    // nobody holds it, and it is still the same empty file
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_size == 0
        && ::lstat(name.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

// The permissions the system gives a new file that asks for 0666.
mode_t newFileMode()
{
    QByteArray status;
    mode_t mask = 022;
    if (ReadRegularFile(QStringLiteral("/proc/self/status"), status).isEmpty())
        for (const QByteArray& line : status.split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
            }
    return 0666 & ~mask;
}

// The temporary folder, when there is one: QDir::tempPath() is empty when
// TMPDIR (or /tmp) names no folder.
QString temporaryFolder()
{
    const QString folder = QDir::tempPath();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

// A private copy of a settings file's text, for QSettings to read or write.
// Each copy has a name of its own: QSettings keeps what it read or wrote for
// a name and gives that back as long as the file's size and time (which move
// in clock ticks of milliseconds) look the same, so the real file, written
// again within one tick, could read as it was before.
class Draft {
public:
    // Empty when the copy was made, else the reason. `name` begins the copy's
    // name in `folder`.
    QString make(const QByteArray& text, const QString& folder, const QString& name)
    {
        m_file.setFileTemplate(folder + QLatin1Char('/') + name + QStringLiteral("XXXXXX"));
        errno = 0;
        if (!m_file.open())
            return FileErrorReason(m_file, errno);
        errno = 0;
        if (m_file.write(text) != text.size() || !m_file.flush())
            return FileErrorReason(m_file, errno);
        m_file.close();
        return QString();
    }
    QString fileName() const { return m_file.fileName(); }

    // Puts the draft in place of `target`, in the same folder, by one rename:
    // its bytes reach the disk first, and it takes the permissions of the
    // file it replaces (a new file those the system gives a new file). A
    // file the user may not write is refused, as writing it would be. Empty
    // when the draft replaced it, else the reason; the old file is kept then.
    QString replace(const QString& target)
    {
        const QByteArray from = QFile::encodeName(m_file.fileName());
        const QByteArray to = QFile::encodeName(target);
        mode_t mode = 0;
        struct stat old {};
        if (::stat(to.constData(), &old) == 0) {
            if (::access(to.constData(), W_OK) != 0)
                return SystemReason(errno);
            mode = old.st_mode & 07777;
        } else if (errno == ENOENT) {
            mode = newFileMode();
        } else {
            return SystemReason(errno);
        }
        const int fd = ::open(from.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return SystemReason(errno);
        if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
            const int error = errno;
            ::close(fd);
            return SystemReason(error);
        }
        if (::close(fd) != 0)
            return SystemReason(errno);
        if (::rename(from.constData(), to.constData()) != 0)
            return SystemReason(errno);
        m_file.setAutoRemove(false);
        return QString();
    }

private:
    QTemporaryFile m_file;
};

// Whether `text`, as QSettings wrote it for `keys` values, is the whole file.
// QSettings writes a line "key=value" for every value (a line break in it is
// escaped, a key never starts with "["), a line "[group]" above the values of
// a group and an empty line between groups, each line ended. A file cut short
// lacks a value's line or ends inside a line.
bool writtenWhole(const QByteArray& text, qsizetype keys)
{
    if (!text.isEmpty() && !text.endsWith('\n'))
        return false;
    qsizetype lines = 0;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype end = text.indexOf('\n', at);
        if (end > at && text.at(at) != '[')
            ++lines;
        at = end + 1;
    }
    return lines == keys;
}

// Why the system stopped a write to `file`: what a further write to it says.
QString whyCutShort(const QString& file)
{
    QFile f(file);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return FileErrorReason(f, errno);
    const QByteArray block(64 * 1024, ' ');
    errno = 0;
    if (f.write(block) != block.size() || !f.flush())
        return FileErrorReason(f, errno);
    return QStringLiteral("the new file could not be written whole");
}

} // namespace

QString UserSettingsFilePath(const QString& organization, const QString& application)
{
    // As QSettings names it on this platform (its user scope, native format).
    const QString org = organization.isEmpty() ? QStringLiteral("Unknown Organization") : organization;
    const QString name = application.isEmpty() ? org : org + QLatin1Char('/') + application;
    return QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
                     + name + QStringLiteral(".conf"))
        .absoluteFilePath();
}

SettingsFile::SettingsFile(const QString& organization, const QString& application)
    : m_fileName(UserSettingsFilePath(organization, application))
{
    // A file that cannot be read (or is no file: QSettings would wait for
    // ever on a FIFO) leaves the values empty and is never replaced.
    QByteArray text;
    const QString why = ReadRegularFile(m_fileName, text);
    if (!why.isEmpty()) {
        fail(why);
        return;
    }
    m_values = valuesOfFile(m_fileName, text);
}

SettingsFile::SettingsFile(const Edition& edition)
    : SettingsFile(edition.settingsOrganization, edition.settingsApplication)
{
}

SettingsFile::Values SettingsFile::valuesOf(const QSettings& settings)
{
    Values out;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        out.insert(key, settings.value(key));
    return out;
}

SettingsFile::Values SettingsFile::valuesOfFile(const QString& path, const QByteArray& text)
{
    if (text.isEmpty())
        return Values();
    const QString folder = temporaryFolder();
    Draft copy;
    if (!folder.isEmpty() && copy.make(text, folder, QStringLiteral(".tarvelon-settings-")).isEmpty())
        return valuesOf(QSettings(copy.fileName(), QSettings::IniFormat));
    // No copy: the file itself, known to be a regular file.
    return valuesOf(QSettings(path, QSettings::IniFormat));
}

QString SettingsFile::fullKey(const QString& key) const
{
    const QString k = normalizedKey(key);
    const QString g = group();
    if (g.isEmpty())
        return k;
    return k.isEmpty() ? g : g + QLatin1Char('/') + k;
}

void SettingsFile::apply(Values& values, const Change& change)
{
    if (!change.removal) {
        values.insert(change.key, change.value);
        return;
    }
    if (change.key.isEmpty()) {
        values.clear();
        return;
    }
    const QString below = change.key + QLatin1Char('/');
    for (auto i = values.begin(); i != values.end();) {
        if (i.key() == change.key || i.key().startsWith(below))
            i = values.erase(i);
        else
            ++i;
    }
}

QVariant SettingsFile::value(const QString& key, const QVariant& fallback) const
{
    return m_values.value(fullKey(key), fallback);
}

void SettingsFile::setValue(const QString& key, const QVariant& value)
{
    const QString k = normalizedKey(key);
    if (k.isEmpty())
        return; // as QSettings: an empty key names no value
    const QString g = group();
    m_changes.push_back({g.isEmpty() ? k : g + QLatin1Char('/') + k, false, value});
    apply(m_values, m_changes.back());
}

void SettingsFile::remove(const QString& key)
{
    m_changes.push_back({fullKey(key), true, QVariant()});
    apply(m_values, m_changes.back());
}

bool SettingsFile::contains(const QString& key) const
{
    return m_values.contains(fullKey(key));
}

QStringList SettingsFile::childKeys() const
{
    const QString g = group();
    const QString prefix = g.isEmpty() ? QString() : g + QLatin1Char('/');
    QStringList out;
    for (auto i = m_values.cbegin(); i != m_values.cend(); ++i) {
        if (!i.key().startsWith(prefix))
            continue;
        const QString rest = i.key().mid(prefix.size());
        if (!rest.contains(QLatin1Char('/')))
            out.append(rest);
    }
    return out;
}

QStringList SettingsFile::childGroups() const
{
    const QString g = group();
    const QString prefix = g.isEmpty() ? QString() : g + QLatin1Char('/');
    QStringList out;
    for (auto i = m_values.cbegin(); i != m_values.cend(); ++i) {
        if (!i.key().startsWith(prefix))
            continue;
        const QString rest = i.key().mid(prefix.size());
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (slash > 0 && (out.isEmpty() || out.constLast() != rest.left(slash)))
            out.append(rest.left(slash));
    }
    return out;
}

QStringList SettingsFile::allKeys() const
{
    const QString g = group();
    const QString prefix = g.isEmpty() ? QString() : g + QLatin1Char('/');
    QStringList out;
    for (auto i = m_values.cbegin(); i != m_values.cend(); ++i)
        if (i.key().startsWith(prefix))
            out.append(i.key().mid(prefix.size()));
    return out;
}

void SettingsFile::beginGroup(const QString& prefix)
{
    m_groups.append(fullKey(prefix));
}

void SettingsFile::endGroup()
{
    if (!m_groups.isEmpty())
        m_groups.removeLast();
}

QString SettingsFile::group() const
{
    return m_groups.isEmpty() ? QString() : m_groups.constLast();
}

bool SettingsFile::fail(const QString& why)
{
    m_error = why;
    return false;
}

SettingsFile::Plan SettingsFile::planFor(const Values& now) const
{
    Plan plan;
    plan.wanted = now;
    for (const Change& c : m_changes)
        apply(plan.wanted, c);
    for (auto i = now.cbegin(); i != now.cend(); ++i)
        if (!plan.wanted.contains(i.key()))
            plan.removed.append(i.key());
    for (auto i = plan.wanted.cbegin(); i != plan.wanted.cend(); ++i) {
        const auto held = now.constFind(i.key());
        if (held == now.cend() || !sameStoredValue(held.value(), i.value()))
            plan.set.insert(i.key(), i.value());
    }
    return plan;
}

void SettingsFile::committed(const Values& wanted)
{
    m_values = wanted;
    m_changes.clear();
}

bool SettingsFile::commit(LockWait wait)
{
    m_lockHeld = false;
    if (!m_error.isEmpty())
        return false;
    if (m_changes.empty())
        return true;
    QByteArray old;
    const QString why = ReadRegularFile(m_fileName, old);
    if (!why.isEmpty())
        return fail(why);
    // Most commits change nothing: when the file holds every value already,
    // it is neither locked nor written.
    const Plan plan = planFor(valuesOfFile(m_fileName, old));
    if (!plan.writes()) {
        committed(plan.wanted);
        return true;
    }
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("the folder %1 cannot be created").arg(folder));
    // The file that is replaced is the one the name leads to.
    const QString target = FileBehindName(m_fileName);
    if (save(wait, target))
        return true;
    if (QFileInfo(m_fileName).isSymLink())
        m_error = QStringLiteral("%1 (it links to %2)").arg(m_error, target);
    return false;
}

bool SettingsFile::save(LockWait wait, const QString& target)
{
    // One save at a time, under the lock QSettings takes for the file.
    m_lockFileName = target + QStringLiteral(".lock");
    QLockFile lock(m_lockFileName);
    HeldLocks& locks = heldLocks();
    int waitMs = wait == LockWait::Full ? kLockWaitMs : kBriefLockWaitMs;
    {
        const QMutexLocker guard(&locks.mutex);
        if (locks.held.contains(m_lockFileName))
            waitMs = 0;
    }
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        errno = 0;
        if (lock.tryLock(0))
            break;
        const int error = errno;
        if (lock.error() != QLockFile::LockFailedError)
            return fail(SystemReason(error != 0 ? error : EACCES));
        if (removeEmptyLeftLock(m_lockFileName))
            continue;
        if (deadline.hasExpired()) {
            const QMutexLocker guard(&locks.mutex);
            locks.held.insert(m_lockFileName);
            if (!locks.told.contains(m_lockFileName) && !locks.untold)
                locks.untold = HeldLocks::Untold{m_fileName, m_lockFileName};
            m_lockHeld = true;
            return fail(QStringLiteral("another program keeps the file locked (%1)").arg(m_lockFileName));
        }
        QThread::msleep(kLockPollMs);
    }
    {
        const QMutexLocker guard(&locks.mutex);
        locks.held.remove(m_lockFileName);
    }
    removeLeftDrafts(target);
    // The changes go onto what the file holds now: another window or program
    // may have written it since it was read.
    QByteArray old;
    QString why = ReadRegularFile(target, old);
    if (!why.isEmpty())
        return fail(why);
    // QSettings writes the new text into a draft beside the file, where a
    // full disk or a file-size limit stops it as it would stop the file.
    Draft draft;
    why = draft.make(old, QFileInfo(target).absolutePath(), draftPrefix(target));
    if (!why.isEmpty())
        return fail(why);
    Plan plan;
    qsizetype keys = 0;
    {
        QSettings file(draft.fileName(), QSettings::IniFormat);
        plan = planFor(valuesOf(file));
        if (!plan.writes()) {
            committed(plan.wanted);
            return true;
        }
        for (const QString& key : std::as_const(plan.removed))
            file.remove(key);
        for (auto i = plan.set.cbegin(); i != plan.set.cend(); ++i)
            file.setValue(i.key(), i.value());
        file.sync();
        if (file.status() == QSettings::AccessError)
            return fail(whyCutShort(draft.fileName()));
        keys = file.allKeys().size();
    }
    // Qt 6.4's QSaveFile::commit() does not look at the flush its close()
    // makes: when the last bytes of a file do not reach the disk (a full
    // disk, a file-size limit), QSettings keeps the cut file and reports no
    // error. The draft replaces the settings file only when it is whole, and
    // itself: every name a save gives a file is a draft's, which the next
    // save removes when this one is killed.
    QByteArray text;
    why = ReadRegularFile(draft.fileName(), text);
    if (!why.isEmpty())
        return fail(why);
    if (!writtenWhole(text, keys))
        return fail(whyCutShort(draft.fileName()));
    why = draft.replace(target);
    if (!why.isEmpty())
        return fail(why);
    committed(plan.wanted);
    return true;
}

namespace {

// The message for a settings file that could not be saved: in the edition's
// texts, without one in English; a held lock is named in the same texts.
QString notSavedText(const Edition* edition, const QString& fileName, const QString& reason,
                     const QString& heldLock = QString())
{
    const auto text = [edition](const char* key) { return edition ? ProgramText(*edition, key) : ProgramText(key); };
    const QString why = heldLock.isEmpty() ? reason : SafeFormat(text(ProgramTextKey::SettingsLockHeld), {heldLock});
    return SafeFormat(text(ProgramTextKey::SettingsNotSaved), {fileName, why});
}

} // namespace

QString SettingsNotSavedText(const SettingsFile& file)
{
    return notSavedText(nullptr, file.fileName(), file.errorString(), file.lockHeld() ? file.lockFileName() : QString());
}

QString SettingsNotSavedText(const SettingsFile& file, const Edition& edition)
{
    return notSavedText(&edition, file.fileName(), file.errorString(),
                        file.lockHeld() ? file.lockFileName() : QString());
}

bool SettingsFailureToTell(const SettingsFile& file)
{
    if (!file.lockHeld())
        return true;
    HeldLocks& locks = heldLocks();
    const QMutexLocker guard(&locks.mutex);
    if (locks.told.contains(file.lockFileName()))
        return false;
    locks.told.insert(file.lockFileName());
    if (locks.untold && locks.untold->lockFileName == file.lockFileName())
        locks.untold.reset();
    return true;
}

QString TakeUntoldSettingsLockText(const Edition& edition)
{
    HeldLocks& locks = heldLocks();
    std::optional<HeldLocks::Untold> untold;
    {
        const QMutexLocker guard(&locks.mutex);
        untold.swap(locks.untold);
        if (!untold || locks.told.contains(untold->lockFileName))
            return QString();
        locks.told.insert(untold->lockFileName);
    }
    return notSavedText(&edition, untold->fileName, QString(), untold->lockFileName);
}
