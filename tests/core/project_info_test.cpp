/*
 * Checks the defaults a new project gets, that resetProject brings every one of them back, how
 * phone references outside the book are treated, and how UpdatingGuard sets and restores the
 * updating flag.
 */
#include "core/edition.h"
#include "core/project.h"

#include <gtest/gtest.h>

TEST(ResetProject, FactoryDefaults)
{
    Project p(MultilingualEdition());
    const TProjectInfo& r = p.Info;
    EXPECT_EQ(p.ProjectFileName, "Untitled");
    EXPECT_EQ(r.input(1).ZoneType, 3);
    EXPECT_EQ(r.input(2).ZoneType, 0);
    EXPECT_EQ(r.input(3).ZoneType, 2);
    EXPECT_EQ(r.input(4).ZoneType, 1);
    EXPECT_EQ(r.output(1).OutputType, 3);
    EXPECT_EQ(r.output(2).OutputType, 3);
    EXPECT_EQ(r.output(3).OutputType, 0);
    EXPECT_EQ(r.output(2).SwitchTime, 2);
    // All 40 phone entries start empty and are named NAME1 to NAME40; Phones is indexed from zero,
    // while reference n counts from one.
    for (int n = 1; n <= 40; ++n) {
        EXPECT_TRUE(r.isPhoneEmpty(n, 40));
        EXPECT_EQ(r.Phones[std::size_t(n - 1)].Name, "NAME" + QByteArray::number(n));
    }
    EXPECT_EQ(r.SimPin.bytes(), "8157");
    EXPECT_EQ(r.PerContactId.EventCode.bytes(), "602");
    EXPECT_EQ(r.VoltAcEventCode.bytes(), "301");
    EXPECT_EQ(r.VoltDcContactId.EventCode.bytes(), "302");
    EXPECT_EQ(r.VoltDcContactId.ObjectNo, r.TestObject);
    EXPECT_EQ(r.PerTenMinutes, 1);
}

TEST(ResetProject, NewProjectKeepsNothingOfThePrevious)
{
    Project p(MultilingualEdition());
    p.Info.input(1).AlarmPhones = {1, 2, 3};
    p.Info.CrowMode = 1;
    p.Info.GsmContactId.Zone.assign("123");
    p.PrintInfo.Comment = "old";
    p.ProjectFileName = "/tmp/x.QX3470";
    // resetProject must restore the record, the print info and the file name, all of which were
    // changed above.
    p.resetProject();
    Project fresh(MultilingualEdition());
    EXPECT_EQ(p.Info, fresh.Info);
    EXPECT_EQ(p.PrintInfo, fresh.PrintInfo);
    EXPECT_EQ(p.ProjectFileName, "Untitled");
}

TEST(TProjectInfo, PhoneReferencesOutsideTheBookNameNoEntry)
{
    TProjectInfo r;
    ResetProject(r, MultilingualEdition());
    r.Phones[0].Empty = 0;
    EXPECT_FALSE(r.isPhoneEmpty(1, 40));
    // References count from one: 0, negative numbers and anything above the book size of 40 count
    // as empty, even though entry 1 is in use.
    for (int ref : {0, 41, 255, -1})
        EXPECT_TRUE(r.isPhoneEmpty(ref, 40)) << ref;
    // Reference 16 in a book of 15 entries has no entry and gives nullptr.
    EXPECT_EQ(r.phoneEntry(16, 15), nullptr);
}

TEST(UpdatingGuard, RestoresTheValueItFound)
{
    Project p(MultilingualEdition());
    {
        UpdatingGuard outer(p);
        EXPECT_TRUE(p.UpdatingFlag);
        {
            // The inner guard must restore true, the value it found, rather than clear the flag.
            UpdatingGuard inner(p);
        }
        EXPECT_TRUE(p.UpdatingFlag);
    }
    EXPECT_FALSE(p.UpdatingFlag);
}
