#pragma once
// Changes to the program's settings file, written by QSettings when a value
// differs from what the file holds.
//
// A SettingsFile reads the file's values through QSettings, keeps the changes
// in memory and offers the QSettings calls the programs use on them. commit()
// compares the result with what the file holds at that moment: when no value
// differs nothing is written; otherwise the differing values are handed to
// QSettings, whose sync() takes the file's lock (<file>.lock), reads the file
// again, puts the changes onto what it holds (so values another program wrote
// meanwhile are kept) and replaces the file through QSaveFile. Changes not
// committed are dropped.
//
// On a failed write the file stays as it was and errorString() names the
// system's reason. QSettings says only that it could not write, and not even
// that when the last bytes do not reach the disk: before it writes, a file of
// at least the new file's size is made and removed in the same folder, and
// its failure (no right to create files there, a full disk, a file-size
// limit) is the reason given.
//
// Lines QSettings cannot read (a line without "=", a "#" remark) carry no
// value: they never stop a save, and the next write leaves them out.
//
// Code that only reads may keep using QSettings on the real file; code that
// changes a setting goes through a SettingsFile.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct Edition;
class QSettings;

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

    bool readable();
    static Values valuesOf(const QSettings& settings);
    static void apply(Values& values, const Change& change);
    QString fullKey(const QString& key) const;
    // Why the folder cannot take a settings file of `bytes` bytes; empty
    // when it can.
    QString whyNotWritable(qint64 bytes) const;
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
