#pragma once
// Changes to the program's settings file, written as a whole or not at all.
//
// QSettings writes its file itself and cannot tell a cut write (a full disk,
// a file-size limit) from a good one: the old settings would be replaced by a
// cut file. A SettingsFile keeps the changes on a private copy of the file:
// settings() reads and changes that copy, in the format and under the value
// names QSettings uses for the real file. commit() checks that the copy reads
// back to exactly the values set, then replaces the real file in one step
// (QSaveFile: bytes written, flush and error checked before the rename). On
// any failure the real file stays as it was and errorString() names the
// system's reason. Changes not committed are dropped.
//
// Code that only reads may keep using QSettings on the real file; code that
// changes a setting goes through a SettingsFile.

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <memory>

struct Edition;

class SettingsFile {
public:
    // The user-scope settings file of an organisation and application, as
    // QSettings(organization, application) names it.
    SettingsFile(const QString& organization, const QString& application);
    explicit SettingsFile(const Edition& edition);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // The settings as the file holds them, with the changes made so far.
    QSettings& settings() { return *m_copy; }
    QSettings* operator->() { return m_copy.get(); }

    // Writes the settings file when it changed. False: nothing was written,
    // the old file is intact, errorString() says why.
    bool commit();
    QString errorString() const { return m_error; }
    // The real settings file.
    QString fileName() const { return m_fileName; }

private:
    bool fail(const QString& why);
    QString probeReason(const QString& fallback);

    QString m_fileName;
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_copy;
    QString m_error; // set when the copy could not be made
    int m_commits = 0;
};

// A message for the user: the settings file and the reason (in the edition's
// language; without one, in English).
QString SettingsNotSavedText(const SettingsFile& file);
QString SettingsNotSavedText(const SettingsFile& file, const Edition& edition);
