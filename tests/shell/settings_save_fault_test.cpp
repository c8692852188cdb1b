// The commands that save the settings, on a disk that refuses the write (a
// file-size limit around the command): the old settings file stays as it was
// and the user is told why.
#include "shell_fakes.h"

#include "core/edition.h"
#include "shell/app_settings.h"
#include "shell/option_form.h"

#include "support/file_size_limit.h"
#include "support/stored_settings.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLockFile>
#include <QSpinBox>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

QString settingsPath() { return StoredSettings(MultilingualEdition())->fileName(); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString tooLarge() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

struct Window {
    FakePrompter prompter;
    FakeHelp help;
    FakeFileIO files;
    std::unique_ptr<TApplicationForm> window;

    Window()
    {
        ShellServices services;
        services.prompter = &prompter;
        services.help = &help;
        services.files = &files;
        services.portLister = [] { return QStringList{QStringLiteral("ttyFAKE0")}; };
        window = std::make_unique<TApplicationForm>(MultilingualEdition(), QStringList{}, services);
        window->CreateDialogs();
        window->FormActivate();
    }
    // The one-button boxes shown so far, separated by "|".
    QString messages() const
    {
        QStringList out;
        for (const Asked& m : prompter.messages)
            out << m.text;
        return out.join(QLatin1Char('|'));
    }
};

class SettingsSaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearShellSettings();
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("KELMARONT"),
                    QStringLiteral("TARVELON640_347"));
        s.setValue("FileCount", 4);
        s.setValue("File1", dir.filePath("gone.QX3470")); // dropped by the next save
        s.setValue("WorkPath", dir.path());
        s.setValue("CPUPort", "ttyFAKE0");
        s.sync();
        old = readFile(settingsPath());
        ASSERT_FALSE(old.isEmpty());
    }
    void TearDown() override { ClearShellSettings(); }
    QTemporaryDir dir;
    QByteArray old;
};

// Settings: a new list length and OK.
QString changeListLengthAndAccept(Window& w)
{
    TOptionForm& form = *w.window->optionForm();
    QTimer::singleShot(50, &form, [&form] {
        form.findChild<QSpinBox*>("EditLetNum1")->setValue(7);
        form.accept();
    });
    w.window->ActSettingExecute();
    return w.messages();
}

} // namespace

TEST_F(SettingsSaveFaultTest, SettingsCommandKeepsTheOldFileAndNamesTheReason)
{
    // Below what the dialog writes (its write is the only one that fails
    // with a message; the exit's failure goes to the log).
    const QString report = RunUnderFileSizeLimit(rlim_t(old.size() / 2), [] {
        Window w;
        return changeListLengthAndAccept(w);
    });
    EXPECT_EQ(report.count(QLatin1Char('|')), 0) << "one message: " << report.toStdString();
    EXPECT_TRUE(report.contains(settingsPath())) << report.toStdString();
    EXPECT_TRUE(report.contains(tooLarge())) << report.toStdString();
    EXPECT_EQ(readFile(settingsPath()), old);

    // Without a limit the same command saves, and says nothing.
    {
        Window w;
        EXPECT_EQ(changeListLengthAndAccept(w), QString());
    }
    EXPECT_EQ(StoredSettings(MultilingualEdition())->value("FileCount").toInt(), 7);
}

TEST_F(SettingsSaveFaultTest, LanguageCommandNamesTheExportThatCouldNotBeSaved)
{
    // Room for the dialog's own values, not for the exported text table.
    const rlim_t limit = rlim_t(old.size() + 400);
    const QString report = RunUnderFileSizeLimit(limit, [] {
        Window w;
        TOptionForm& form = *w.window->optionForm();
        QTimer::singleShot(50, &form, [&form] { form.accept(); });
        w.window->ActLanguageExecute();
        return w.messages();
    });
    EXPECT_EQ(report.count(QLatin1Char('|')), 0) << "one message: " << report.toStdString();
    EXPECT_TRUE(report.contains(settingsPath())) << report.toStdString();
    EXPECT_TRUE(report.contains(tooLarge())) << report.toStdString();
    // What the dialog saved is whole; the export is not in the file.
    auto s = StoredSettings(MultilingualEdition());
    EXPECT_EQ(s->value("CPUPort").toString(), "ttyFAKE0");
    EXPECT_FALSE(s->contains("Language/1Main_LanguagName"));
    EXPECT_LE(QFileInfo(settingsPath()).size(), qint64(limit));
}

TEST_F(SettingsSaveFaultTest, ExitKeepsTheOldFile)
{
    {
        Window w; // its start-up has saved what it saves
        const QByteArray atExit = readFile(settingsPath());
        ASSERT_TRUE(atExit.contains("File1=")) << "the exit has a change to save";
        RunUnderFileSizeLimit(rlim_t(atExit.size() / 2), [&w] {
            w.window.reset();
            return QString();
        });
        EXPECT_EQ(readFile(settingsPath()), atExit);
    }
    // Without a limit the exit writes: the missing recent file is gone.
    {
        Window w;
        w.window.reset();
    }
    EXPECT_NE(readFile(settingsPath()), old);
    EXPECT_FALSE(StoredSettings(MultilingualEdition())->contains("File1"));
}

// Another program keeps the settings file's lock all the while. The window
// comes up without waiting for it and, once activated, names the lock; the
// settings command that follows fails at once and says nothing more; the file
// keeps what it held.
TEST_F(SettingsSaveFaultTest, ALockAnotherProgramHoldsIsToldOnceAndNotWaitedForAgain)
{
    QLockFile held(settingsPath() + QStringLiteral(".lock"));
    ASSERT_TRUE(held.tryLock(0));
    QElapsedTimer clock;
    clock.start();
    {
        Window w;
        QCoreApplication::processEvents();
        EXPECT_EQ(w.prompter.messages.size(), 1u) << w.messages().toStdString();
        EXPECT_TRUE(w.messages().contains(held.fileName())) << w.messages().toStdString();
        EXPECT_TRUE(w.messages().contains(settingsPath())) << w.messages().toStdString();
        changeListLengthAndAccept(w);
        EXPECT_EQ(w.prompter.messages.size(), 1u) << w.messages().toStdString();
        w.window.reset();
    }
    EXPECT_LT(clock.elapsed(), 15000) << "a save waited the full time for the lock";
    EXPECT_EQ(readFile(settingsPath()), old);
}
