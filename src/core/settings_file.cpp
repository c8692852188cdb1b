#include "core/settings_file.h"

#include "core/edition.h"
#include "core/file_error.h"
#include "core/program_texts.h"
#include "core/safe_format.h"

#include <QDataStream>
#include <QHash>
#include <QMutex>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QSaveFile>
#include <QSettings>
#include <QSize>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// --- settings files already read ---------------------------------------------

// A file as it stands on disk: a write (ours through QSaveFile, or QSettings'
// own) replaces the file or changes its size or times.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

bool identify(const QString& fileName, FileIdentity& out)
{
    struct stat st;
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return false;
    out.device = st.st_dev;
    out.inode = st.st_ino;
    out.size = st.st_size;
    out.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

// The values of each settings file as last read or written in this process:
// the windows and dialogs read the same unchanged file several times.
struct KnownFile {
    FileIdentity identity;
    QMap<QString, QVariant> values;
};

QMutex& knownFilesMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, KnownFile>& knownFiles()
{
    static QHash<QString, KnownFile> files;
    return files;
}

void rememberFile(const QString& fileName, const FileIdentity& identity, const QMap<QString, QVariant>& values)
{
    QMutexLocker lock(&knownFilesMutex());
    knownFiles().insert(fileName, KnownFile{identity, values});
}

// --- the INI text as QSettings writes and reads it ---------------------------

const char kHexDigits[] = "0123456789ABCDEF";

// A key or group name: letters, digits, "_", "-" and "." as they are, "/" as
// "\", every other character as %XX or %UXXXX.
void appendEscapedKey(const QString& key, QByteArray& out)
{
    for (const QChar qc : key) {
        uint ch = qc.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
                   || ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHexDigits[ch / 16];
            out += kHexDigits[ch % 16];
        } else {
            out += "%U";
            char digits[4];
            for (int i = 3; i >= 0; --i) {
                digits[i] = kHexDigits[ch % 16];
                ch /= 16;
            }
            out.append(digits, 4);
        }
    }
}

// A value's text before escaping.
QString variantText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray a = v.toByteArray();
        return QStringLiteral("@ByteArray(") + QLatin1String(a) + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        QString text = v.toString();
        if (text.contains(QChar::Null))
            text = QStringLiteral("@String(") + text + QLatin1Char(')');
        else if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = v.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QSize: {
        const QSize s = v.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(s.width()).arg(s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = v.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
    }
    default: {
        const bool dateTime = v.typeId() == QMetaType::QDateTime;
        QByteArray a;
        {
            QDataStream s(&a, QIODevice::WriteOnly);
            s.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            s << v;
        }
        return QLatin1String(dateTime ? "@DateTime(" : "@Variant(") + QLatin1String(a) + QLatin1Char(')');
    }
    }
}

bool isHexDigit(uint ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// A text with the INI escapes; quoted when it holds ";", "," or "=" or
// starts or ends with a blank. Byte arrays and streamed values keep one byte
// a character (escaped above 0x7E), everything else is UTF-8.
void appendEscapedText(const QString& text, QByteArray& out)
{
    const bool utf8 = !(text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant("))
                        || text.startsWith(QLatin1String("@DateTime(")));
    const qsizetype start = out.size();
    bool quote = false;
    bool escapeHexDigit = false; // after a numeric escape a hex digit must be escaped too
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uint ch = text.at(i).unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            quote = true;
        if (escapeHexDigit && isHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (ch) {
        case '\0':
            out += "\\0";
            escapeHexDigit = true;
            break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && !utf8)) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeHexDigit = true;
            } else if (utf8 && ch >= 0x80) {
                // a surrogate pair goes out as one character
                qsizetype n = 1;
                if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                    n = 2;
                out += QStringView(text).mid(i, n).toUtf8();
                i += n - 1;
            } else {
                out += char(ch);
            }
        }
    }
    if (quote || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// The text after "=": a list as its items separated by ", " (an empty list
// as "@Invalid()"), anything else as one text.
QByteArray valueText(const QVariant& v)
{
    QByteArray out;
    const bool list = v.typeId() == QMetaType::QStringList
                      || (v.typeId() == QMetaType::QVariantList && v.toList().size() != 1);
    if (!list) {
        appendEscapedText(variantText(v), out);
        return out;
    }
    const QVariantList items = v.toList();
    if (items.isEmpty())
        return QByteArrayLiteral("@Invalid()");
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i != 0)
            out += ", ";
        appendEscapedText(variantText(items.at(i)), out);
    }
    return out;
}

QString groupOf(const QString& fullKey)
{
    const qsizetype slash = fullKey.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : fullKey.left(slash);
}

QString normalizedKey(const QString& key)
{
    // the usual key has no slash to drop: kept as it is
    if (!key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/')) && !key.contains(QLatin1String("//")))
        return key;
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

bool sameValues(const QMap<QString, QVariant>& a, const QMap<QString, QVariant>& b)
{
    if (a.isSharedWith(b))
        return true;
    if (a.size() != b.size())
        return false;
    for (auto i = a.cbegin(), j = b.cbegin(); i != a.cend(); ++i, ++j)
        if (i.key() != j.key()
            || (i.value() != j.value() && valueText(i.value()) != valueText(j.value())))
            return false;
    return true;
}

} // namespace

QByteArray SettingsIniText(const QMap<QString, QVariant>& values)
{
    // groups by name, the top level ("[General]") first
    QMap<QString, QMap<QString, QVariant>> groups;
    for (auto i = values.cbegin(); i != values.cend(); ++i) {
        const QString group = groupOf(i.key());
        groups[group].insert(group.isEmpty() ? i.key() : i.key().mid(group.size() + 1), i.value());
    }
    QByteArray out;
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        QByteArray header;
        appendEscapedKey(g.key(), header);
        if (header.isEmpty())
            header = "[General]";
        else if (header.compare("general", Qt::CaseInsensitive) == 0)
            header = "[%General]";
        else
            header = '[' + header + ']';
        if (!out.isEmpty())
            out += '\n';
        out += header + '\n';
        for (auto i = g.value().cbegin(); i != g.value().cend(); ++i) {
            appendEscapedKey(i.key(), out);
            out += '=';
            out += valueText(i.value());
            out += '\n';
        }
    }
    return out;
}

SettingsFile::SettingsFile(const QString& organization, const QString& application)
    : m_fileName(QSettings(QSettings::NativeFormat, QSettings::UserScope, organization, application).fileName())
{
    readFile();
    m_values = m_stored;
}

SettingsFile::SettingsFile(const Edition& edition)
    : SettingsFile(edition.settingsOrganization, edition.settingsApplication)
{
}

bool SettingsFile::readFile()
{
    m_stored.clear();
    const QFileInfo info(m_fileName);
    m_exists = info.exists();
    m_readSize = m_exists ? info.size() : -1;
    m_readTime = m_exists ? info.lastModified() : QDateTime();
    if (!m_exists)
        return true;
    // A file that cannot be read must not be replaced by the changes alone.
    if (!info.isFile())
        return fail(QStringLiteral("it is not a file"));
    if (!info.isReadable())
        return fail(QString::fromLocal8Bit(std::strerror(EACCES)));
    // A file unchanged since this process last read or wrote it holds what
    // it held then.
    FileIdentity identity;
    const bool identified = identify(m_fileName, identity);
    if (identified) {
        QMutexLocker lock(&knownFilesMutex());
        const auto known = knownFiles().constFind(m_fileName);
        if (known != knownFiles().constEnd() && known->identity == identity) {
            m_stored = known->values;
            return true;
        }
    }
    // The values as every QSettings reader sees them (QSettings reads the
    // file again only when it changed); lines it cannot read hold none.
    QSettings reader(m_fileName, QSettings::IniFormat);
    const QStringList keys = reader.allKeys();
    for (const QString& key : keys)
        m_stored.insert(key, reader.value(key));
    if (reader.status() == QSettings::AccessError)
        return fail(QStringLiteral("the settings file could not be read"));
    if (identified)
        rememberFile(m_fileName, identity, m_stored);
    return true;
}

QString SettingsFile::fullKey(const QString& key) const
{
    const QString k = normalizedKey(key);
    const QString g = group();
    if (g.isEmpty())
        return k;
    return k.isEmpty() ? g : g + QLatin1Char('/') + k;
}

void SettingsFile::apply(const Change& change)
{
    if (!change.removal) {
        m_values.insert(change.key, change.value);
        return;
    }
    if (change.key.isEmpty()) {
        m_values.clear();
        return;
    }
    const QString below = change.key + QLatin1Char('/');
    for (auto i = m_values.begin(); i != m_values.end();) {
        if (i.key() == change.key || i.key().startsWith(below))
            i = m_values.erase(i);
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
    // the same value again leaves the values as they are (and shared with
    // what was read, so that commit sees at once that nothing changed)
    const auto held = m_values.constFind(m_changes.back().key);
    if (held == m_values.cend() || held.value() != value)
        apply(m_changes.back());
}

void SettingsFile::remove(const QString& key)
{
    m_changes.push_back({fullKey(key), true, QVariant()});
    apply(m_changes.back());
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

bool SettingsFile::commit()
{
    if (!m_error.isEmpty())
        return false;
    // Written since it was read (another window, another program): the
    // changes go onto what the file holds now.
    const QFileInfo before(m_fileName);
    if (before.exists() != m_exists
        || (m_exists && (before.size() != m_readSize || before.lastModified() != m_readTime))) {
        if (!readFile())
            return false;
        m_values = m_stored;
        for (const Change& c : m_changes)
            apply(c);
    }
    if (sameValues(m_values, m_stored))
        return true;

    const QByteArray bytes = SettingsIniText(m_values);

    const QString folder = before.absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("the folder %1 cannot be created").arg(folder));
    QSaveFile out(m_fileName);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        return fail(FileErrorReason(out, errno));
    // write() only fills the buffer; the bytes reach the file at flush(),
    // and a failure there must cancel before commit() replaces the old file.
    errno = 0;
    if (out.write(bytes) != bytes.size() || !out.flush() || out.error() != QFileDevice::NoError) {
        const QString reason = FileErrorReason(out, errno);
        out.cancelWriting();
        return fail(reason);
    }
    errno = 0;
    if (!out.commit())
        return fail(FileErrorReason(out, errno));
    // Readers through QSettings read the file again only when its size or
    // time differs from what they last saw.
    QFileInfo after(m_fileName);
    if (m_exists && after.size() == m_readSize && after.lastModified() == m_readTime) {
        QFile touched(m_fileName);
        if (touched.open(QIODevice::ReadWrite))
            touched.setFileTime(m_readTime.addMSecs(1), QFileDevice::FileModificationTime);
        after.refresh();
    }
    m_stored = m_values;
    m_exists = true;
    m_readSize = after.size();
    m_readTime = after.lastModified();
    m_changes.clear();
    FileIdentity written;
    if (identify(m_fileName, written))
        rememberFile(m_fileName, written, m_stored);
    return true;
}

QString SettingsNotSavedText(const SettingsFile& file)
{
    return SafeFormat(ProgramText(ProgramTextKey::SettingsNotSaved), {file.fileName(), file.errorString()});
}

QString SettingsNotSavedText(const SettingsFile& file, const Edition& edition)
{
    return SafeFormat(ProgramText(edition, ProgramTextKey::SettingsNotSaved), {file.fileName(), file.errorString()});
}
