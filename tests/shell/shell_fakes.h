/*
 * Test doubles for the shell's widget tests. FakePrompter answers questions and file or folder
 * dialogs from queues a test fills beforehand, and records every call. FakeHelp records each help
 * request and returns one settable result. FakeFileIO reads and writes a one-line project format
 * and counts loads and saves. ClearShellSettings empties the shell's stored settings, and
 * WriteFile puts raw bytes in place for fixtures.
 */
#pragma once
// Scripted prompter, recording help service and a small project-file store
// for the shell's widget tests.

#include "core/project.h"
#include "shell/application_form.h"
#include "shell/help_service.h"
#include "shell/shell_prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <utility>
#include <vector>

// One recorded prompt; for one-button boxes, buttons is always Buttons::Ok.
struct Asked {
    ShellPrompter::Icon icon;
    ShellPrompter::Buttons buttons;
    QString title;
    QString text;
};

class FakePrompter : public ShellPrompter {
public:
    std::deque<Answer> answers;    // next answers to questions (Cancel when empty)
    std::deque<QString> files;     // next file names chosen ("" = cancel)
    std::deque<QString> folders;
    std::vector<Asked> asked;      // questions
    std::vector<Asked> messages;   // one-button boxes
    // The filter index passed to each open or save dialog, in call order; folder dialogs add
    // nothing here.
    std::vector<int> selectedFilters;

    Answer ask(QWidget*, Icon icon, Buttons buttons, const QString& title, const QString& text) override
    {
        asked.push_back({icon, buttons, title, text});
        // With no scripted answer left, the question counts as cancelled, so a test that scripts
        // too few answers goes down the cancel path.
        if (answers.empty())
            return Answer::Cancel;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void message(QWidget*, Icon icon, const QString& title, const QString& text) override
    {
        messages.push_back({icon, Buttons::Ok, title, text});
    }
    // Pops the front of a queue; an empty queue gives an empty QString, which stands for a
    // cancelled dialog.
    QString next(std::deque<QString>& q)
    {
        if (q.empty())
            return QString();
        const QString s = q.front();
        q.pop_front();
        return s;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QStringList&, int sel) override
    {
        selectedFilters.push_back(sel);
        // Open and save dialogs draw from the same files queue, so a test lists their names in the
        // order the dialogs appear.
        return next(files);
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QStringList&, int sel) override
    {
        selectedFilters.push_back(sel);
        return next(files);
    }
    QString folderName(QWidget*, const QString&, const QString&) override { return next(folders); }
};

class FakeHelp : public HelpService {
public:
    struct Call {
        QString kind;
        QString file;
        int context;
    };
    std::vector<Call> calls;
    // Returned by all three help calls; set it to false to make every help request report failure.
    bool result = true;
    bool showContext(const QString& file, int context) override
    {
        calls.push_back({QStringLiteral("context"), file, context});
        return result;
    }
    bool showTopicFinder(const QString& file) override
    {
        // A context of -1 marks the calls that carry no context number.
        calls.push_back({QStringLiteral("finder"), file, -1});
        return result;
    }
    bool showContents(const QString& file) override
    {
        calls.push_back({QStringLiteral("contents"), file, -1});
        return result;
    }
};

// Project files for the shell tests: the first line "PROJECT <serial>",
// written through QSaveFile so that an unwritable folder fails for real.
class FakeFileIO : public ProjectFileIO {
public:
    int loads = 0;
    int saves = 0;
    Result load(const QString& path, Project& project, QString*) override
    {
        // Counted before any check, so failed loads count too.
        ++loads;
        QFile f(path);
        // Checked before opening, so a missing path or a folder gives NotFound rather than
        // IoError.
        if (!QFileInfo(path).isFile())
            return Result::NotFound;
        if (!f.open(QIODevice::ReadOnly))
            return Result::IoError;
        const QByteArray data = f.readAll();
        if (!data.startsWith("PROJECT "))
            return Result::FalseFormat;
        // mid(8) skips the eight bytes of "PROJECT "; for "PROJECT x\n" the serial becomes "x"
        // after trimming.
        project.PrintInfo.SerialNo = data.mid(8).trimmed();
        project.notifyChanged();
        return Result::Accepted;
    }
    Result save(const QString& path, Project& project, QString* error) override
    {
        ++saves;
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // save leaves an existing file as it was.
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            if (error)
                *error = f.errorString();
            return Result::IoError;
        }
        // Writes the one line that load reads back, so a save and a load round-trip the serial.
        f.write("PROJECT " + project.PrintInfo.SerialNo + "\n");
        if (!f.commit()) {
            if (error)
                *error = f.errorString();
            return Result::IoError;
        }
        return Result::Accepted;
    }
};

// Clears the program's settings (the test main points them at a temporary
// folder).
inline void ClearShellSettings()
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("KELMARONT"),
                QStringLiteral("TARVELON640_347"));
    // Cleared and then synced, so the empty store reaches storage before the next QSettings reads
    // it.
    s.clear();
    s.sync();
}

inline void WriteFile(const QString& path, const QByteArray& data)
{
    // Creates or overwrites the file; it is closed when f goes out of scope.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}
