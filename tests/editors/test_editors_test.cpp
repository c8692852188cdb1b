#include "core/edition.h"
#include "core/image_codec.h"
#include "core/project.h"
#include "editors/test_editors.h"

#include <gtest/gtest.h>

TEST(GsmFilter, KeepsTheGsmCharactersUpToTwenty)
{
    struct Case {
        QStringList lines;
        QString stored;
        QStringList shown;
    };
    const Case cases[] = {
        {{"Caf\u00e9 \u20ac5!"}, "Caf 5!", {"Caf 5!"}},
        {{"ABC", "DEF"}, "ABCDEF", {"ABC", "DEF"}},
        {{"0123456789", "0123456789XYZ"}, "01234567890123456789", {"0123456789", "0123456789"}},
        {{"a{b}c[d]~"}, "a{bcd", {"a{bcd"}},
        {{"@$#%&'()*+,-./:;<=>?\""}, "@$#%&'()*+,-./:;<=>?", {"@$#%&'()*+,-./:;<=>?"}},
    };
    for (const Case& c : cases) {
        QStringList lines = c.lines;
        EXPECT_EQ(GsmFilterText(lines), c.stored);
        EXPECT_EQ(lines, c.shown);
    }
}

TEST(TestEditors, ClampsPeriodObjectAndTheImage)
{
    Project project(MultilingualEdition());
    project.resetProject();
    TestEditors editors(project);
    project.CurrentIndex1 = project.CurrentIndex2 = 1;
    editors.GsmReactionChanged(-1);
    EXPECT_EQ(project.Info.GsmReactionTime, 1);
    editors.GsmLockoutChanged(11);
    EXPECT_EQ(project.Info.GsmLockoutTime, 12);
    editors.GsmSignalClick(3);
    EXPECT_EQ(project.Info.GsmSignalLevel, 3);
    project.ModifiedFlag = false;
    editors.PeriodChanged(0, 2);
    EXPECT_TRUE(project.ModifiedFlag);
    EXPECT_EQ(project.Info.PerDays, 2);
    EXPECT_EQ(editors.TestObjectChanged(1, "a"), 2);
    EXPECT_EQ(project.Info.TestObject[1], 'A');
    EXPECT_EQ(project.Info.PerContactId.ObjectNo[1], 'A');
    project.CurrentIndex1 = project.CurrentIndex2 = 2;
    EXPECT_EQ(editors.PerSmsTextChanged({"Hi \u00e9"}), QStringList{"Hi "});
    EXPECT_EQ(project.Info.PerSmsText, "Hi ");
    TProjectInfo back;
    ResetProject(back, MultilingualEdition());
    DecodeDeviceImage(EncodeDeviceImage(project.Info, MultilingualEdition()), back, MultilingualEdition());
    EXPECT_EQ(back.GsmLockoutTime, 12);
    EXPECT_EQ(back.GsmSignalLevel, 3);
    EXPECT_EQ(back.PerDays, 2);
    EXPECT_EQ(back.TestObject[1], 'A');
}
