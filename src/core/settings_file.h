#pragma once
// Changes to the program's settings file, written as a whole or not at all.
//
// QSettings writes its file itself and cannot say why a write failed (a full
// disk, a file-size limit). A SettingsFile reads the file once (through
// QSettings, so values read exactly as every QSettings reader sees them),
// keeps the changes in memory and offers the QSettings calls the programs
// use on them. commit() compares the result with what the file holds: when
// no value differs nothing is written; otherwise the whole file is written
// once through QSaveFile in the settings folder (bytes written, flush and
// error checked before the rename), in QSettings' INI format under the same
// value names. On any failure the file stays as it was and errorString()
// names the system's reason. Changes not committed are dropped.
//
// Lines QSettings cannot read (a line without "=", a "#" remark) carry no
// value: they never stop a save, and the next write leaves them out.
//
// Code that only reads may keep using QSettings on the real file; code that
// changes a setting goes through a SettingsFile.

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct Edition;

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

    bool readFile();
    void apply(const Change& change);
    QString fullKey(const QString& key) const;
    bool fail(const QString& why);

    QString m_fileName;
    QString m_error; // set when the file could not be read
    bool m_exists = false;
    qint64 m_readSize = -1;
    QDateTime m_readTime;
    Values m_stored; // the file's values
    Values m_values; // with the changes
    std::vector<Change> m_changes;
    QStringList m_groups;
};

// A message for the user: the settings file and the reason (in the edition's
// language; without one, in English).
QString SettingsNotSavedText(const SettingsFile& file);
QString SettingsNotSavedText(const SettingsFile& file, const Edition& edition);

// The text of a settings file holding `values` (full keys, "/" between group
// and name) as QSettings writes it in INI format: groups sorted by name after
// the top level, keys sorted within their group.
QByteArray SettingsIniText(const QMap<QString, QVariant>& values);
