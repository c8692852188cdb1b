// The settings file as the window keeps it: a file edited by hand still takes
// every save, and starts that change nothing leave it untouched.
#include "shell_fakes.h"

#include "core/edition.h"
#include "shell/app_settings.h"
#include "shell/option_form.h"
#include "support/stored_settings.h"

#include <gtest/gtest.h>

#include <QSpinBox>
#include <QTimer>

#include <sys/stat.h>

#include <memory>

namespace {

QString settingsPath() { return StoredSettings(MultilingualEdition())->fileName(); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's identity and time: a rewrite through a temporary file changes
// the inode, a write in place the time.
struct FileStamp {
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const
    {
        return inode == o.inode && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileStamp stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_ino, st.st_mtim};
}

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
    QString messages() const
    {
        QStringList out;
        for (const Asked& m : prompter.messages)
            out << m.text;
        return out.join(QLatin1Char('|'));
    }
    // Settings: a new list length and OK.
    QString acceptListLength(int length)
    {
        TOptionForm& form = *window->optionForm();
        QTimer::singleShot(50, &form, [&form, length] {
            form.findChild<QSpinBox*>("EditLetNum1")->setValue(length);
            form.accept();
        });
        window->ActSettingExecute();
        return messages();
    }
};

class SettingsFileWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ClearShellSettings(); }
    void TearDown() override { ClearShellSettings(); }
    QTemporaryDir dir;
};

} // namespace

// A line without "=", a "#" remark or the byte-order mark of a file saved
// from a text editor: the settings dialog, the language list and the exit
// still store their values; the line itself is left out.
TEST_F(SettingsFileWindowTest, HandEditedLinesNeverStopASave)
{
    const QString project = dir.filePath("kept.QX3470");
    WriteFile(project, "PROJECT x\n");
    const QByteArray good = "[General]\nCPUPort=ttyFAKE0\nFileCount=4\nWorkPath=" + dir.path().toUtf8()
                            + "\n\n[Device]\nDigestA=3A9C51E7\n";
    struct Case {
        const char* name;
        QByteArray text;
        QByteArray dropped; // what the next write leaves out
    };
    const Case cases[] = {
        {"line without =", good + "this line has no value\n", "this line"},
        {"# remark", "# settings of the workshop PC\n" + good, "# settings"},
        {"byte-order mark", "\xEF\xBB\xBF" + good, "\xEF\xBB\xBF"},
        {"remark inside a group", good + "#DigestB\n", "#DigestB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearShellSettings();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsPath()).absolutePath()));
        WriteFile(settingsPath(), c.text);
        {
            Window w;
            EXPECT_EQ(w.acceptListLength(7), QString());
            auto s = StoredSettings(MultilingualEdition());
            EXPECT_EQ(s->value("FileCount").toInt(), 7);
            EXPECT_EQ(s->value("CPUPort").toString(), "ttyFAKE0");
            EXPECT_EQ(s->value("Device/DigestA").toString(), "3A9C51E7");
            EXPECT_FALSE(readFile(settingsPath()).contains(c.dropped));
            w.window->project().ProjectFileName = project;
        }
        // the exit stores the recent file
        auto s = StoredSettings(MultilingualEdition());
        EXPECT_EQ(s->value("File1").toString(), project);
        EXPECT_EQ(s->value("FileCount").toInt(), 7);
        EXPECT_EQ(s->status(), QSettings::NoError);
    }
}

// A start, the dialogs and window activations that change no value write
// nothing: the file is the one the first start left, and no temporary copy
// is made (with no temporary folder to be had, nothing fails).
TEST_F(SettingsFileWindowTest, StartsThatChangeNothingLeaveTheFileAlone)
{
    StoredSettings(MultilingualEdition())->setValue("CPUPort", "ttyFAKE0");
    {
        Window first;
    }
    const QByteArray before = readFile(settingsPath());
    ASSERT_FALSE(before.isEmpty());
    const FileStamp stamp = stampOf(settingsPath());
    const QByteArray tmp = qgetenv("TMPDIR");
    const QString notAFolder = dir.filePath("not-a-folder");
    WriteFile(notAFolder, "x");
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    {
        Window second;
        for (int i = 0; i < 10; ++i)
            second.window->FormActivate();
        EXPECT_EQ(second.acceptListLength(4), QString());
    }
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    EXPECT_EQ(readFile(settingsPath()), before);
    EXPECT_TRUE(stampOf(settingsPath()) == stamp) << "the settings file was written again";
}
