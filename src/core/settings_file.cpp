#include "core/settings_file.h"

#include "core/edition.h"
#include "core/program_texts.h"
#include "core/safe_format.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <cstring>

namespace {

QString systemReason(int error, const QString& fallback)
{
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : fallback;
}

// The reason of a failed file operation: the system's error taken right
// after it (the device's own text can be "Unknown error" for a failed flush).
QString reasonOf(const QFileDevice& f, int error)
{
    return systemReason(error, f.errorString());
}

// Writes `bytes` to a new file and checks that every byte reached it.
bool writeWhole(const QString& path, const QByteArray& bytes, QString& why)
{
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = reasonOf(f, errno);
        return false;
    }
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush() || f.error() != QFileDevice::NoError) {
        why = reasonOf(f, errno);
        return false;
    }
    f.close();
    if (f.error() != QFileDevice::NoError || QFileInfo(path).size() != bytes.size()) {
        why = reasonOf(f, errno);
        return false;
    }
    return true;
}

bool readWhole(const QString& path, QByteArray& bytes, QString& why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        why = f.errorString();
        return false;
    }
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        why = f.errorString();
        return false;
    }
    return true;
}

// A value as the settings file can give it back: numbers and flags come
// back as their text, a list of one as that one text.
QString comparable(const QVariant& v)
{
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList)
        return v.toStringList().join(QChar(0x1F));
    return v.toString();
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool textA = !a.isValid() || a.canConvert<QString>() || a.canConvert<QStringList>();
    const bool textB = !b.isValid() || b.canConvert<QString>() || b.canConvert<QStringList>();
    if (textA && textB)
        return comparable(a) == comparable(b);
    return a == b;
}

} // namespace

SettingsFile::SettingsFile(const QString& organization, const QString& application)
    : m_fileName(QSettings(QSettings::NativeFormat, QSettings::UserScope, organization, application).fileName()),
      m_folder(QDir::temp().filePath(QStringLiteral("tarvelon-settings-XXXXXX")))
{
    // Without a private folder the copy still needs a name; it is never
    // written to the real file then.
    const QString copyPath = m_folder.isValid() ? m_folder.filePath(QStringLiteral("settings.ini"))
                                                : QDir::temp().filePath(QStringLiteral("tarvelon-settings-unused.ini"));
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_folder.errorString());
    } else {
        QByteArray old;
        QString why;
        const QFileInfo real(m_fileName);
        if (real.exists() && !readWhole(m_fileName, old, why))
            m_error = why; // a file that cannot be read must not be replaced by the changes alone
        else if (!writeWhole(copyPath, old, why))
            m_error = why;
    }
    // The copy reads as the settings do, in the format QSettings uses for
    // the real file.
    m_copy = std::make_unique<QSettings>(copyPath, QSettings::IniFormat);
}

SettingsFile::SettingsFile(const Edition& edition)
    : SettingsFile(edition.settingsOrganization, edition.settingsApplication)
{
}

SettingsFile::~SettingsFile() = default;

QString SettingsFile::probeReason(const QString& fallback)
{
    // A write of at least the size the copy needed, to learn what stopped it
    // (a full disk, a file-size limit).
    qint64 needed = 4096;
    for (const QString& key : m_copy->allKeys())
        needed += 3 * (key.size() + comparable(m_copy->value(key)).size()) + 8;
    const QString probe = m_folder.filePath(QStringLiteral("probe"));
    QString why;
    const bool written = writeWhole(probe, QByteArray(needed, '\n'), why);
    QFile::remove(probe);
    return written ? fallback : why;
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
    // The copy: written by QSettings, then read back in full, because
    // QSettings reports no write that was cut short (nor its reason).
    m_copy->sync();
    if (m_copy->status() != QSettings::NoError)
        return fail(probeReason(QStringLiteral("the settings could not be written to a temporary file")));
    QByteArray bytes;
    QString why;
    if (QFileInfo::exists(m_copy->fileName()) && !readWhole(m_copy->fileName(), bytes, why))
        return fail(why);
    {
        const QString checkPath = m_folder.filePath(QStringLiteral("check%1.ini").arg(++m_commits));
        if (!writeWhole(checkPath, bytes, why))
            return fail(why);
        bool same = true;
        {
            QSettings back(checkPath, QSettings::IniFormat);
            const QStringList keys = m_copy->allKeys();
            same = back.status() == QSettings::NoError && back.allKeys().size() == keys.size();
            for (const QString& key : keys)
                same = same && sameValue(m_copy->value(key), back.value(key));
        }
        QFile::remove(checkPath);
        if (!same)
            return fail(probeReason(QStringLiteral("the settings were not written in full")));
    }

    // The real file: only when it changes, and in one step.
    const QFileInfo real(m_fileName);
    QDateTime oldTime;
    if (real.exists()) {
        QByteArray current;
        if (readWhole(m_fileName, current, why) && current == bytes)
            return true;
        oldTime = real.lastModified();
    } else if (bytes.isEmpty()) {
        return true;
    }
    if (!QDir().mkpath(real.absolutePath()))
        return fail(QStringLiteral("the folder %1 cannot be created").arg(real.absolutePath()));
    QSaveFile out(m_fileName);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        return fail(reasonOf(out, errno));
    // write() only fills the buffer; the bytes reach the file at flush(),
    // and a failure there must cancel before commit() replaces the old file.
    errno = 0;
    if (out.write(bytes) != bytes.size() || !out.flush() || out.error() != QFileDevice::NoError) {
        const QString reason = reasonOf(out, errno);
        out.cancelWriting();
        return fail(reason);
    }
    errno = 0;
    if (!out.commit())
        return fail(reasonOf(out, errno));
    // Readers through QSettings read the file again only when its size or
    // time differs from what they last saw.
    if (oldTime.isValid() && QFileInfo(m_fileName).lastModified() == oldTime) {
        QFile touched(m_fileName);
        if (touched.open(QIODevice::ReadWrite))
            touched.setFileTime(oldTime.addMSecs(1), QFileDevice::FileModificationTime);
    }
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
