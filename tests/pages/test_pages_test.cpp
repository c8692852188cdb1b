/*
 * Tests for the Build*Page functions, which turn a TProjectInfo into page states and also write
 * repairs back into the record they take by reference. Each test checks both halves: the captions,
 * item lists and selections that come back, and the changed record fields. Repairs clamp
 * out-of-range times and levels, turn an all-zero period into one ten-minute step, and clear or
 * replace phone references that name unused or out-of-range book entries. The last test runs every
 * builder twice and requires the second pass to change nothing.
 */
#include "core/edition.h"
#include "core/project_info.h"
#include "core/text_table.h"
#include "pages/test_pages.h"

#include "support/record_fixture.h"

#include <gtest/gtest.h>

namespace {

// Used entries get the number "555" plus the entry number, so {2, 5} yields the items "5552" and
// "5555" seen below.
TProjectInfo Record(std::initializer_list<int> usedEntries)
{
    return RecordWithPhones(usedEntries, "555");
}

} // namespace

TEST(TestPages, RepairsOfPeriodReportKindsLevelAndTimes)
{
    TProjectInfo p = Record({});
    // An all-zero period is repaired to one ten-minute step, which reads "10 Minut".
    p.PerDays = p.PerHours = p.PerTenMinutes = 0;
    p.PerTestOn = false;
    const TestTimePageState time = BuildTestTimePage(p, English());
    EXPECT_EQ(p.PerTenMinutes, 1);
    EXPECT_EQ(time.items[2].value(time.selected[2]), "10 Minut");
    // The day, hour and ten-minute lists hold 31, 24 and 6 items.
    EXPECT_EQ(time.items[0].size(), 31);
    EXPECT_EQ(time.items[1].size(), 24);
    EXPECT_EQ(time.items[2].size(), 6);
    // With PerTestOn false the page's boxes come out disabled.
    EXPECT_FALSE(time.boxesEnabled);
    EXPECT_EQ(time.title, "Time Cicle test");

    // A report set of 0 is shown as it is, even with a periodic SMS phone:
    // the image keeps no periodic SMS report for a ticked box to stand for.
    TProjectInfo q = Record({3});
    q.PerReportKinds = 0;
    q.PerTestOn = true;
    q.PerSmsPhones = {3, 0, 0};
    const PerReportsPageState rep = BuildPerReportsPage(q, English());
    EXPECT_EQ(q.PerReportKinds, 0);
    EXPECT_FALSE(rep.smsChecked || rep.clipChecked || rep.dataChecked);
    EXPECT_EQ(rep.images, (ReportImages{false, false, false}));
    EXPECT_FALSE(rep.smsEnabled);
    EXPECT_TRUE(rep.clipEnabled && rep.dataEnabled);

    // Reaction time 9 is clamped down to 6, shown as "60 second", and lockout 0 is raised to 1,
    // shown as "10 second".
    p.GsmReactionTime = 9;
    p.GsmLockoutTime = 0;
    const GsmNetTimePageState net = BuildGsmNetTimePage(p, English());
    EXPECT_EQ(p.GsmReactionTime, 6);
    EXPECT_EQ(p.GsmLockoutTime, 1);
    EXPECT_EQ(net.reactionItems.value(net.reactionSelected), "60 second");
    EXPECT_EQ(net.lockoutItems.value(net.lockoutSelected), "10 second");
    EXPECT_EQ(net.lockoutItems.last(), "120 second");

    // Signal level 7 is out of range: it is stored back as 1 and the first button is checked.
    p.GsmSignalLevel = 7;
    EXPECT_EQ(BuildGsmSignalPage(p, English()).checkedButton, 0);
    EXPECT_EQ(p.GsmSignalLevel, 1);
}

TEST(TestPages, PhoneBoxesRepairTheirReferences)
{
    // Entry 9 is unused, so the first SMS reference is replaced by the first used entry, 2, which
    // is item 0.
    TProjectInfo p = Record({2, 5});
    p.PerSmsPhones = {9, 0, 0};
    const PerSmsTextPageState sms = BuildPerSmsTextPage(p, English(), Ed());
    EXPECT_EQ(sms.combo.items, (QStringList{"5552", "5555"}));
    EXPECT_EQ(sms.combo.selected, 0);
    EXPECT_EQ(p.PerSmsPhones[0], 2);

    TProjectInfo q = Record({1, 3, 4});
    // Item 3 of the second list is "5554", so that list has one item ahead of the three used
    // entries, and the reference to 4 selects it.
    q.PerDataPhones = {1, 4, 0};
    const PerDataSetPageState data = BuildPerDataSetPage(q, English(), Ed());
    EXPECT_EQ(data.combos[1].selected, 3);
    EXPECT_EQ(data.combos[1].items.value(3), "5554");

    // With no used entry every list is just "Not Present" and every reference is cleared to 0,
    // even the valid-looking 4, 5 and 6.
    TProjectInfo none = Record({});
    none.PerSmsPhones = {4, 0, 0};
    none.PerDataPhones = {4, 5, 6};
    EXPECT_EQ(BuildPerSmsTextPage(none, English(), Ed()).combo.items, QStringList{"Not Present"});
    const PerDataSetPageState emptyData = BuildPerDataSetPage(none, English(), Ed());
    EXPECT_EQ(emptyData.combos[0].items, QStringList{"Not Present"});
    EXPECT_EQ(emptyData.combos[1].items, QStringList{"Not Present"});
    EXPECT_EQ(none.PerSmsPhones[0], 0);
    EXPECT_EQ(none.PerDataPhones, (std::array<PhoneRef, 3>{0, 0, 0}));

    // GSM SMS phones use entries 1..9 only.
    TProjectInfo gsm = Record({12});
    gsm.GsmSmsPhones = {12, 0, 0};
    const GsmSmsTextPageState g = BuildGsmSmsTextPage(gsm, English(), Ed());
    EXPECT_EQ(g.combos[0].items, QStringList{"Not Present"});
    EXPECT_EQ(gsm.GsmSmsPhones[0], 0);
}

// The builder overwrites both GSM texts with fixed strings; the event text is padded with three
// spaces to the 19 characters of the restore text.
TEST(TestPages, GsmSmsPageStoresTheFixedTexts)
{
    TProjectInfo p = Record({1, 2});
    p.GsmEventText = "anything";
    p.GsmRestoreText = "else";
    // Entry 2 sits at index 1 after entry 1; entry 7 is unused, so the second reference is
    // cleared.
    p.GsmSmsPhones = {2, 7, 0};
    const GsmSmsTextPageState s = BuildGsmSmsTextPage(p, English(), Ed());
    EXPECT_EQ(p.GsmEventText, QByteArray("LOW SIGNAL LEVEL   "));
    EXPECT_EQ(p.GsmRestoreText, QByteArray("NORMAL SIGNAL LEVEL"));
    EXPECT_EQ(s.combos[0].selected, 1);
    EXPECT_EQ(s.combos[1].selected, 0);
    EXPECT_EQ(p.GsmSmsPhones, (std::array<PhoneRef, 3>{2, 0, 0}));
}

TEST(TestPages, ShowingEachPageTwiceLeavesTheRecordAsOnce)
{
    // Every period, level and time field starts out of range or zero, and several references point
    // at unused or out-of-range entries, so the first pass has many repairs to make.
    TProjectInfo p = Record({3, 12});
    p.PerDays = p.PerHours = p.PerTenMinutes = 0;
    p.PerReportKinds = 0;
    p.PerSmsPhones = {0, 0, 0};
    p.PerDataPhones = {0, 9, 3};
    p.GsmSignalLevel = 0;
    p.GsmReactionTime = 40;
    p.GsmLockoutTime = 40;
    p.GsmSmsPhones = {12, 3, 0};
    // Runs all nine builders on the given record in one fixed order; their returned states are
    // discarded, and only the record is compared.
    auto showAll = [&](TProjectInfo& r) {
        BuildTestObjectPage(r, English(), Ed());
        BuildTestTimePage(r, English());
        BuildPerReportsPage(r, English());
        BuildPerSmsTextPage(r, English(), Ed());
        BuildPerDataSetPage(r, English(), Ed());
        BuildGsmSignalPage(r, English());
        BuildGsmNetTimePage(r, English());
        BuildGsmReportsPage(r, English());
        BuildGsmSmsTextPage(r, English(), Ed());
    };
    showAll(p);
    const TProjectInfo once = p;
    showAll(p);
    EXPECT_EQ(p, once);
    // 12 lies beyond the page's entries 1..9: the first phone takes 3, and the
    // second, which named 3 already, goes.
    EXPECT_EQ(p.GsmSmsPhones, (std::array<PhoneRef, 3>{3, 0, 0}));
}
