#include "core/settings_file.h"

#include "core/edition.h"
#include "core/file_error.h"
#include "core/program_texts.h"
#include "core/safe_format.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// At least as many bytes as QSettings writes for a value or a key: a
// character of a value takes at most four bytes (a control character as
// "\\xNN", others in UTF-8 or with a backslash), a character of a key six
// ("%UXXXX"), a byte of a byte array four.
qint64 textSizeBound(const QString& text, int perCharacter)
{
    return 16 + qint64(perCharacter) * text.size();
}

qint64 valueSizeBound(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return 16 + 4 * qint64(v.toByteArray().size());
    case QMetaType::QStringList: {
        qint64 n = 16;
        for (const QString& item : v.toStringList())
            n += textSizeBound(item, 4);
        return n;
    }
    case QMetaType::QVariantList: {
        qint64 n = 16;
        for (const QVariant& item : v.toList())
            n += valueSizeBound(item);
        return n;
    }
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
        return textSizeBound(v.toString(), 4);
    default: {
        // kept as "@Variant(...)" with the value's stream in it
        QByteArray stream;
        QDataStream out(&stream, QIODevice::WriteOnly);
        out << v;
        return 32 + 4 * qint64(stream.size());
    }
    }
}

} // namespace

SettingsFile::SettingsFile(const QString& organization, const QString& application)
    : m_fileName(QSettings(QSettings::NativeFormat, QSettings::UserScope, organization, application).fileName())
{
    if (readable())
        m_values = valuesOf(QSettings(m_fileName, QSettings::IniFormat));
}

SettingsFile::SettingsFile(const Edition& edition)
    : SettingsFile(edition.settingsOrganization, edition.settingsApplication)
{
}

bool SettingsFile::readable()
{
    // A file that cannot be read must not be replaced by the changes alone.
    const QFileInfo info(m_fileName);
    if (!info.exists())
        return true;
    if (!info.isFile())
        return fail(QStringLiteral("it is not a file"));
    if (!info.isReadable())
        return fail(QString::fromLocal8Bit(std::strerror(EACCES)));
    return true;
}

SettingsFile::Values SettingsFile::valuesOf(const QSettings& settings)
{
    Values out;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        out.insert(key, settings.value(key));
    return out;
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

bool SettingsFile::commit()
{
    if (!m_error.isEmpty())
        return false;
    if (m_changes.empty())
        return true;
    if (!readable())
        return false;
    // The changes go onto what the file holds now: another window or program
    // may have written it since it was read.
    QSettings file(m_fileName, QSettings::IniFormat);
    const Values now = valuesOf(file);
    Values wanted = now;
    for (const Change& c : m_changes)
        apply(wanted, c);
    QStringList removed;
    for (auto i = now.cbegin(); i != now.cend(); ++i)
        if (!wanted.contains(i.key()))
            removed.append(i.key());
    Values set;
    for (auto i = wanted.cbegin(); i != wanted.cend(); ++i) {
        const auto held = now.constFind(i.key());
        if (held == now.cend() || !sameStoredValue(held.value(), i.value()))
            set.insert(i.key(), i.value());
    }
    if (!removed.isEmpty() || !set.isEmpty()) {
        // QSettings does not see a write that fails at its last bytes (a full
        // disk, a file-size limit) and would put a cut file in place of the
        // settings: the folder has to take a file of the new file's size first.
        const QFileInfo info(m_fileName);
        qint64 bytes = info.exists() ? info.size() : 0;
        for (auto i = set.cbegin(); i != set.cend(); ++i)
            bytes += 2 * textSizeBound(i.key(), 6) + valueSizeBound(i.value());
        const QString unwritable = whyNotWritable(bytes);
        if (!unwritable.isEmpty())
            return fail(unwritable);
        for (const QString& key : std::as_const(removed))
            file.remove(key);
        for (auto i = set.cbegin(); i != set.cend(); ++i)
            file.setValue(i.key(), i.value());
        // QSettings takes the file's lock, reads what was written since, puts
        // these values onto it and replaces the file with the result.
        file.sync();
        if (file.status() == QSettings::AccessError) {
            const QString why = whyNotWritable(bytes);
            return fail(why.isEmpty() ? QStringLiteral("the settings could not be written") : why);
        }
    }
    m_values = wanted;
    m_changes.clear();
    return true;
}

QString SettingsFile::whyNotWritable(qint64 bytes) const
{
    const QFileInfo info(m_fileName);
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a file");
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder %1 cannot be created").arg(folder);
    // a file of our own next to it, removed again
    QTemporaryFile probe(m_fileName + QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!probe.open())
        return FileErrorReason(probe, errno);
    const QByteArray block(64 * 1024, ' ');
    for (qint64 left = bytes; left > 0; left -= block.size()) {
        const qint64 n = std::min<qint64>(left, block.size());
        errno = 0;
        if (probe.write(block.constData(), n) != n || !probe.flush())
            return FileErrorReason(probe, errno);
    }
    return QString();
}

QString SettingsNotSavedText(const SettingsFile& file)
{
    return SafeFormat(ProgramText(ProgramTextKey::SettingsNotSaved), {file.fileName(), file.errorString()});
}

QString SettingsNotSavedText(const SettingsFile& file, const Edition& edition)
{
    return SafeFormat(ProgramText(edition, ProgramTextKey::SettingsNotSaved), {file.fileName(), file.errorString()});
}
