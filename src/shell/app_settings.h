#pragma once
// The program's settings outside the project: the settings store (the user's
// settings file QSettings names for the edition's organisation and
// application, value names as the registry key always had them), the
// recent-file list and the registry settings of the main window.

#include "core/settings_file.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

struct Edition;

// The settings of an edition as the file holds them. Changes made on it reach
// the file when it is committed.
std::unique_ptr<SettingsFile> OpenSettings(const Edition& edition);

// A stored value that is a whole number (a value of another kind counts as
// missing).
bool SettingsInt(const SettingsFile& s, const QString& name, int& out);
// A stored value that is a string (lists and numbers stored by other
// programs count as missing).
bool SettingsString(const SettingsFile& s, const QString& name, QString& out);

// The recent-file list: full paths, the newest first, at most maxItems.
class RecentFileList : public QObject {
    Q_OBJECT
public:
    static constexpr int kStoredMax = 16; // File1 .. File16
    explicit RecentFileList(QObject* parent = nullptr) : QObject(parent) {}

    int maxItems() const { return m_max; }
    // Shortens the list from its end when the new length is smaller.
    void setMaxItems(int max);
    const QStringList& items() const { return m_items; }
    // Puts the path first; a path already listed moves to the top instead of
    // being listed twice; the oldest entries beyond maxItems drop off.
    void add(const QString& path);
    void setItems(const QStringList& newestFirst);
    void clear();

signals:
    void changed();

private:
    int m_max = 4;
    QStringList m_items;
};

// What LoadRegistrySettings and SaveRegistrySettings touch besides the list.
struct RegistryState {
    QString helpFile;      // the application's help file (BaseHelpFile replaces it)
    QString openFolder;    // initial folder of the open dialog
    QString saveFolder;    // initial folder of the save dialog
};

// Help file, recent files and working folder from the settings. Recent files
// that no longer exist are dropped silently.
void LoadRegistrySettings(const SettingsFile& s, RecentFileList& recent, RegistryState& state);
// Recent files (with the project file on top unless it is unnamed) and the
// working folder into the settings. File values above the list length are
// removed so that no stale entry comes back. The caller commits the
// SettingsFile (core/settings_file.h): a failed write keeps the old file.
void SaveRegistrySettings(SettingsFile& s, RecentFileList& recent, const RegistryState& state,
                          const QString& projectFileName);
