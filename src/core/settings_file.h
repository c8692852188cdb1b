#pragma once
// Changes to the program's settings file, written when a value differs from
// what the file holds.
//
// A SettingsFile reads the file's values through QSettings, keeps the changes
// in memory and offers the QSettings calls the programs use on them. commit()
// compares them with what the file holds: when no value differs nothing is
// locked or written. Otherwise it takes the lock of the file the name leads
// to (<file>.lock beside it, the lock QSettings takes for that name, so that
// every name linked to one file takes the same lock), reads the file as it is
// at that moment and puts the changes onto it, so values another program
// wrote meanwhile are kept: QSettings writes the new file as a draft beside
// the old one, and only when it reads back whole does the draft itself
// replace the settings file, by one rename, its bytes on the disk and with
// the file's permissions. What saves that were killed left (their drafts, an
// empty lock, Qt's locks for removing a lock) is removed by the next save;
// nothing else beside the file is touched. Changes not committed are dropped.
//
// A lock that another program keeps for longer than a commit waits fails the
// commit; later commits of the run try it once, until one gets it again, and
// the technician is told of it once in a run (SettingsFailureToTell,
// TakeUntoldSettingsLockText).
//
// On a failed write the file stays as it was, byte for byte, and
// errorString() names the system's reason.
//
// Only a regular file is read or replaced: a folder, a FIFO or a device in its
// place leaves the values empty and every commit fails, naming why.
//
// Lines QSettings cannot read (a line without "=", a "#" remark) carry no
// value: they never stop a save, and the next write leaves them out.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct Edition;
class QSettings;

// The user's settings file of an organisation and application, named as
// QSettings(organization, application) names it, without opening it.
QString UserSettingsFilePath(const QString& organization, const QString& application);

class SettingsFile {
public:
    // The user-scope settings file of an organisation and application, as
    // QSettings(organization, application) names it.
    SettingsFile(const QString& organization, const QString& application);
    explicit SettingsFile(const Edition& edition);
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // The settings as the file holds them, with the changes made so far; the
    // calls behave as QSettings' calls of the same names.
    QVariant value(const QString& key, const QVariant& fallback = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    QStringList childKeys() const;
    QStringList childGroups() const;
    QStringList allKeys() const;
    void beginGroup(const QString& prefix);
    void endGroup();
    QString group() const;

    // How long a commit waits for a lock another program holds: a save the
    // technician asked for waits up to 30 s, one the program makes on its own
    // (at start, on activation) half a second. A lock that a commit of this
    // run found held is tried once.
    enum class LockWait { Full, Brief };

    // Writes the settings file when a value differs from what it holds.
    // False: nothing was written, the old file is intact, errorString() says
    // why.
    bool commit(LockWait wait = LockWait::Full);
    QString errorString() const { return m_error; }
    // The settings file, by the name the program uses.
    QString fileName() const { return m_fileName; }
    // Whether the last commit failed on a lock another program holds, and
    // that lock.
    bool lockHeld() const { return m_lockHeld; }
    QString lockFileName() const { return m_lockFileName; }

private:
    struct Change {
        QString key; // full key
        bool removal = false;
        QVariant value;
    };
    using Values = QMap<QString, QVariant>;

    // What a commit does to the values `now` of the file.
    struct Plan {
        Values wanted;       // the values with the changes
        QStringList removed; // keys to remove
        Values set;          // values to write
        bool writes() const { return !removed.isEmpty() || !set.isEmpty(); }
    };

    static Values valuesOf(const QSettings& settings);
    // The values of the file `path` holding `text`, read by QSettings from a
    // private copy in the temporary folder, or from the file itself when
    // there is no temporary folder to copy into.
    static Values valuesOfFile(const QString& path, const QByteArray& text);
    static void apply(Values& values, const Change& change);
    Plan planFor(const Values& now) const;
    void committed(const Values& wanted);
    QString fullKey(const QString& key) const;
    bool fail(const QString& why);
    bool save(LockWait wait, const QString& target);

    QString m_fileName;
    QString m_error; // set when the file could not be read or written
    bool m_lockHeld = false;
    QString m_lockFileName;
    Values m_values; // the file's values with the changes
    std::vector<Change> m_changes;
    QStringList m_groups;
};

// A message for the user: the settings file and the reason (in the edition's
// language; without one, in English).
QString SettingsNotSavedText(const SettingsFile& file);
QString SettingsNotSavedText(const SettingsFile& file, const Edition& edition);

// Whether the failure of the last commit of `file` is to be told now: a lock
// another program holds is told once in a run (from then on it counts as
// told), any other failure every time.
bool SettingsFailureToTell(const SettingsFile& file);

// A lock another program holds that a commit met and nobody has told yet (the
// commit was one the program made on its own): the message for it, once;
// empty when there is none.
QString TakeUntoldSettingsLockText(const Edition& edition);
