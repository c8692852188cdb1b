// A main window closed before it was ever activated (a desktop that keeps the
// focus from new windows, closed from its title bar) keeps the user's
// settings: what it never read it does not write back.
#include "shell_fakes.h"

#include "core/edition.h"
#include "shell/app_settings.h"
#include "support/stored_settings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

TEST(UnactivatedWindow, ClosedBeforeItsFirstActivationItKeepsTheStoredSettings)
{
    ClearShellSettings();
    QTemporaryDir dir;
    const QString work = dir.filePath("projects");
    ASSERT_TRUE(QDir().mkpath(work));
    const QString recent = dir.filePath("site.QX3470");
    WriteFile(recent, "PROJECT x\n");
    {
        auto s = StoredSettings(MultilingualEdition());
        s->setValue("CPUPort", "ttyUSB0");
        s->setValue("FileCount", 7);
        s->setValue("WorkPath", work);
        s->setValue("File1", recent);
    }
    {
        FakePrompter prompter;
        FakeHelp help;
        FakeFileIO files;
        ShellServices services;
        services.prompter = &prompter;
        services.help = &help;
        services.files = &files;
        services.portLister = [] { return QStringList{QStringLiteral("ttyS0")}; };
        // as the program makes it, with the turns of the splash's wait
        auto window = std::make_unique<TApplicationForm>(MultilingualEdition(), QStringList{}, services);
        window->CreateDialogs();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        ASSERT_EQ(window->activationCount(), 0);
        EXPECT_TRUE(window->close());
        window.reset();
        EXPECT_TRUE(prompter.messages.empty());
    }
    auto s = StoredSettings(MultilingualEdition());
    EXPECT_EQ(s->value("CPUPort").toString(), "ttyUSB0");
    EXPECT_EQ(s->value("FileCount").toInt(), 7);
    EXPECT_EQ(s->value("WorkPath").toString(), work);
    EXPECT_EQ(s->value("File1").toString(), recent);
    ClearShellSettings();
}
