#pragma once
// Changes to the program's settings file, written when a value differs from
// what the file holds.
//
// A SettingsFile reads the file's values through QSettings, keeps the changes
// in memory and offers the QSettings calls the programs use on them. commit()
// compares them with what the file holds: when no value differs nothing is
// locked or written. Otherwise it takes the lock QSettings takes for the file
// (<file>.lock), reads the file as it is at that moment and puts the changes
// onto it, so values another program wrote meanwhile are kept: QSettings
// writes the new file as a draft beside the old one, and the draft replaces
// the settings file (through QSaveFile) only when it reads back whole.
// Changes not committed are dropped.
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

    // Writes the settings file when a value differs from what it holds.
    // False: nothing was written, the old file is intact, errorString() says
    // why.
    bool commit();
    QString errorString() const { return m_error; }
    // The real settings file.
    QString fileName() const { return m_fileName; }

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
    // The values of a file's text, read by QSettings from a private copy;
    // false when no copy can be made.
    static bool valuesOfText(const QByteArray& text, Values& out);
    static void apply(Values& values, const Change& change);
    Plan planFor(const Values& now) const;
    void committed(const Values& wanted);
    QString fullKey(const QString& key) const;
    bool fail(const QString& why);

    QString m_fileName;
    QString m_error; // set when the file could not be read or written
    Values m_values; // the file's values with the changes
    std::vector<Change> m_changes;
    QStringList m_groups;
};

// A message for the user: the settings file and the reason (in the edition's
// language; without one, in English).
QString SettingsNotSavedText(const SettingsFile& file);
QString SettingsNotSavedText(const SettingsFile& file, const Edition& edition);
