// With no port chosen at all, every device command says which setting to set,
// sends nothing and leaves the record alone.
#include "core/edition.h"
#include "core/project.h"
#include "core/text_table.h"
#include "shell/device_commands.h"

#include <gtest/gtest.h>

TEST(NoPortMessage, NamesThePortSetting)
{
    const Edition& ed = MultilingualEdition();
    TLanguageText texts;
    SetDefaultTexts(texts, ed);
    Project project{ed};
    // The commands get no parent widget; the presenter set below collects each message text, so
    // the test can count the messages.
    DeviceCommands commands{project, nullptr};
    commands.setTexts(&texts);
    std::vector<QString> boxes;
    commands.setMessagePresenter(
        [&boxes](QWidget*, ExchangeIcon, const QString&, const QString& text) { boxes.push_back(text); });
    const TProjectInfo before = project.Info;
    // An empty name and a name of blanks only must both count as no port chosen.
    for (const QString& name : {QString(), QStringLiteral("  ")}) {
        commands.setPortName(name);
        for (auto act :
             {&DeviceCommands::ActReadExecute, &DeviceCommands::ActWriteExecute, &DeviceCommands::ActCodeExecute}) {
            boxes.clear();
            (commands.*act)();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].contains(QStringLiteral("\"CPUPort\""))) << boxes[0].toStdString();
            // The blank name must not be echoed into the message: two spaces in a row would show
            // that it was.
            EXPECT_FALSE(boxes[0].contains(QStringLiteral("  "))) << boxes[0].toStdString();
        }
    }
    // No command, under either name, may change the record.
    EXPECT_EQ(project.Info, before);
}
