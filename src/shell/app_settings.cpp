/*
 * Reads and writes the settings that lie outside the project through SettingsFile. SettingsInt and
 * SettingsString accept only the value types they recognise. RecentFileList keeps a newest-first
 * list with no duplicates and at most m_max entries (1..16), and it emits changed on every
 * mutation. LoadRegistrySettings and SaveRegistrySettings move the BaseHelpFile, FileCount,
 * WorkPath and File1..File16 values to and from that list and a RegistryState. Loading applies
 * FileCount before it reads the File values, because only maxItems of them are read.
 */
#include "shell/app_settings.h"

#include "core/edition.h"
#include "core/settings_file.h"

#include <QFileInfo>
#include <QMetaType>

std::unique_ptr<SettingsFile> OpenSettings(const Edition& edition)
{
    return std::make_unique<SettingsFile>(edition);
}

namespace {

// Integer types go through toInt, which fails when the value does not fit in an int. Strings are
// trimmed first, so " 8 " gives 8. Doubles, bools and every other type are rejected. On failure
// out is left untouched.
bool intValue(const QVariant& v, int& out)
{
    if (!v.isValid())
        return false;
    const int type = v.typeId();
    if (type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong
        || type == QMetaType::ULongLong) {
        bool ok = false;
        const int value = v.toInt(&ok);
        if (ok)
            out = value;
        return ok;
    }
    if (type == QMetaType::QString) {
        bool ok = false;
        const int value = v.toString().trimmed().toInt(&ok);
        if (ok)
            out = value;
        return ok;
    }
    return false;
}

// A QByteArray is accepted as well and turned into text by QVariant::toString.
bool stringValue(const QVariant& v, QString& out)
{
    if (!v.isValid())
        return false;
    const int type = v.typeId();
    if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        out = v.toString();
        return true;
    }
    return false;
}

} // namespace

bool SettingsInt(const SettingsFile& s, const QString& name, int& out)
{
    return intValue(s.value(name), out);
}

bool SettingsString(const SettingsFile& s, const QString& name, QString& out)
{
    return stringValue(s.value(name), out);
}

void RecentFileList::setMaxItems(int max)
{
    // The value is clamped into range: 0 becomes 1 and 40 becomes 16. If the value does not
    // change, no signal is emitted.
    max = qBound(1, max, kStoredMax);
    if (max == m_max)
        return;
    m_max = max;
    if (m_items.size() > m_max) {
        m_items = m_items.mid(0, m_max);
    }
    emit changed();
}

void RecentFileList::add(const QString& path)
{
    if (path.isEmpty())
        return;
    // A path that is already listed is moved to the top instead of being listed twice. The
    // comparison is exact, so paths that differ only in case count as different.
    m_items.removeAll(path);
    m_items.prepend(path);
    while (m_items.size() > m_max)
        m_items.removeLast();
    emit changed();
}

void RecentFileList::setItems(const QStringList& newestFirst)
{
    m_items.clear();
    for (const QString& p : newestFirst)
        if (!p.isEmpty() && !m_items.contains(p) && m_items.size() < m_max)
            m_items.append(p);
    emit changed();
}

void RecentFileList::clear()
{
    m_items.clear();
    emit changed();
}

void LoadRegistrySettings(const SettingsFile& s, RecentFileList& recent, RegistryState& state)
{
    QString text;
    if (SettingsString(s, QStringLiteral("BaseHelpFile"), text))
        state.helpFile = text;
    int count = 0;
    // A FileCount below 1 is ignored. Values above 16 are clamped by setMaxItems.
    if (SettingsInt(s, QStringLiteral("FileCount"), count) && count >= 1)
        recent.setMaxItems(count);
    if (SettingsString(s, QStringLiteral("WorkPath"), text) && !text.isEmpty()) {
        state.openFolder = text;
        state.saveFolder = text;
    }
    QStringList scratch;
    const int n = qMin(recent.maxItems(), int(RecentFileList::kStoredMax));
    for (int i = 1; i <= n; ++i) {
        if (SettingsString(s, QStringLiteral("File%1").arg(i), text) && !text.isEmpty())
            scratch.append(text);
    }
    // The loop walks backwards so that removeAt does not shift entries that are still to be
    // checked.
    for (int i = scratch.size() - 1; i >= 0; --i) {
        const QFileInfo fi(scratch[i]);
        if (!fi.exists() || !fi.isFile())
            scratch.removeAt(i);
    }
    recent.setItems(scratch);
}

void SaveRegistrySettings(SettingsFile& s, RecentFileList& recent, const RegistryState& state,
                          const QString& projectFileName)
{
    // Here recent.add also emits changed before the values are written.
    if (!projectFileName.isEmpty() && projectFileName != QStringLiteral("Untitled"))
        recent.add(projectFileName);
    s.setValue(QStringLiteral("FileCount"), recent.maxItems());
    const QStringList& items = recent.items();
    const int n = qMin(int(items.size()), int(RecentFileList::kStoredMax));
    // Every one of the 16 slots is visited. For example, with maxItems 4 and two items, File1 and
    // File2 are written and File3..File16 are removed.
    for (int i = 1; i <= RecentFileList::kStoredMax; ++i) {
        const QString name = QStringLiteral("File%1").arg(i);
        if (i <= n && !items[i - 1].isEmpty())
            s.setValue(name, items[i - 1]);
        else if (i > recent.maxItems() || i > n)
            s.remove(name);
    }
    // Only saveFolder is stored. On load, WorkPath sets both openFolder and saveFolder.
    s.setValue(QStringLiteral("WorkPath"), state.saveFolder);
}
