/*
 * Covers the per-input page builders, which turn one input of a project record into a page state
 * and may repair that record while doing so. Each test seeds a record with a chosen set of used
 * phone-book entries and adjusts one input. It then calls a builder with the test texts and the
 * edition, and checks both the returned state and the record. The builders are meant to be called
 * in any order and any number of times: the last test shows every page twice and expects the
 * record to settle after the first pass.
 */
#include "core/edition.h"
#include "core/project_info.h"
#include "support/input_texts_fixture.h"
#include "pages/input_pages.h"
#include "pages/input_summary.h"

#include "support/record_fixture.h"

#include <gtest/gtest.h>

namespace {

// Used entries get phone numbers with the prefix "55", so entry 12 appears in the combos as "5512"
// and entry 30 as "5530".
TProjectInfo Record(std::initializer_list<int> usedEntries)
{
    return RecordWithPhones(usedEntries, "55");
}

TEST(InputPages, InReportRepairsAndStates)
{
    // Entry 4 is the only used phone-book entry, so SMS slot 1 naming 4 is the one valid reference
    // in this input.
    TProjectInfo p = Record({4});
    InputRecord& in = p.input(2);
    in.ReportKinds = 0;
    in.SmsPhones = {0, 4, 0};
    in.Priorities = {0, 7, 2, 2};
    in.Enabled = true;
    // With no report kinds and a valid SMS phone, the builder turns on RkSms and rewrites the
    // priorities {0, 7, 2, 2} as {1, 3, 2, 4}. The checked grid cell [1][2] agrees with slot 1 now
    // holding priority 3, counted from zero.
    const InReportPageState s = BuildInReportPage(p, InputTestTexts(), Ed(), 2);
    EXPECT_EQ(s.title, "Report Type of Input 2");
    EXPECT_EQ(in.ReportKinds, RkSms);
    EXPECT_TRUE(s.smsChecked);
    EXPECT_FALSE(s.dataChecked || s.dtmfChecked || s.clipChecked || s.alarmChecked);
    EXPECT_TRUE(s.kindBoxesEnabled);
    EXPECT_EQ(in.Priorities, (ReportPriorities{1, 3, 2, 4}));
    EXPECT_TRUE(s.priorities[1][2]);

    // With DataDtmf set, the RkData bit shows as the DTMF box rather than the data box. Disabling
    // the input greys the kind boxes, while the and/or control stays enabled because two kinds are
    // set.
    in.ReportKinds = RkData | RkClip;
    in.DataDtmf = true;
    in.Enabled = false;
    const InReportPageState d = BuildInReportPage(p, InputTestTexts(), Ed(), 2);
    EXPECT_TRUE(d.dtmfChecked);
    EXPECT_FALSE(d.dataChecked);
    EXPECT_TRUE(d.clipChecked);
    EXPECT_TRUE(d.andOrEnabled);
    EXPECT_FALSE(d.kindBoxesEnabled);

    // Without an SMS phone naming a used entry (the image would drop the
    // report) an empty set is shown and kept empty.
    for (const std::array<PhoneRef, 3>& sms : {std::array<PhoneRef, 3>{0, 0, 0}, {7, 0, 0}}) {
        // The first case has no SMS phone at all; the second names entry 7, which is not used.
        // Neither makes the builder turn on a kind.
        in.ReportKinds = 0;
        in.SmsPhones = sms;
        const InReportPageState e = BuildInReportPage(p, InputTestTexts(), Ed(), 2);
        EXPECT_EQ(in.ReportKinds, 0);
        EXPECT_FALSE(e.smsChecked || e.alarmChecked || e.clipChecked || e.dataChecked || e.dtmfChecked);
        EXPECT_FALSE(e.andOrEnabled);
    }
}

// Only entries 12 and 30 are used, and neither is offered as an alarm choice. The alarm phones are
// therefore cleared, and the alarm mode controls are disabled.
TEST(InputPages, PhoneBookWithOnlyHighEntries)
{
    TProjectInfo p = Record({12, 30});
    InputRecord& in = p.input(1);
    in.AlarmPhones = {12, 30, 0};
    in.SmsPhones = {0, 30, 0};
    in.DataPhones = {30, 12, 12};
    const AlarmSetPageState a = BuildAlarmSetPage(p, InputTestTexts(), Ed(), 1);
    EXPECT_TRUE(a.choices.isEmpty());
    EXPECT_EQ(in.AlarmPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
    EXPECT_FALSE(a.modeControlsEnabled);
    EXPECT_EQ(a.combos[0].items, QStringList{"Not Present"});

    // SMS slot 0 was empty and is filled with the first listed entry, 12, because the first combo
    // offers no "Not Present". The later combos appear to list "Not Present" first, so entry 30 in
    // slot 1 selects index 2.
    const SmsTextPageState s = BuildSmsTextPage(p, InputTestTexts(), Ed(), 1);
    EXPECT_EQ(s.combos[0].items, (QStringList{"5512", "5530"}));
    EXPECT_EQ(in.SmsPhones, (std::array<PhoneRef, 3>{12, 30, 0}));
    EXPECT_EQ(s.combos[1].selected, 2);

    // Data phones pointing at used entries are kept as they are. Entry 30 is index 1 in the first
    // combo {5512, 5530}, and entry 12 is index 1 in a combo that starts with "Not Present".
    const DataSetPageState d = BuildDataSetPage(p, InputTestTexts(), Ed(), 1);
    EXPECT_EQ(in.DataPhones, (std::array<PhoneRef, 3>{30, 12, 12}));
    EXPECT_EQ(d.combos[0].selected, 1);
    EXPECT_EQ(d.combos[1].selected, 1);
}

TEST(InputPages, EmptiedAndHighReferences)
{
    TProjectInfo p = Record({1, 15});
    InputRecord& in = p.input(1);
    in.SmsPhones = {1, 7, 0};
    in.AlarmPhones = {1, 15, 0};
    // SMS slot 1 names entry 7, which is unused, so building the SMS page resets it to 0.
    BuildSmsTextPage(p, InputTestTexts(), Ed(), 1);
    EXPECT_EQ(in.SmsPhones[1], 0);
    const AlarmSetPageState a = BuildAlarmSetPage(p, InputTestTexts(), Ed(), 1);
    EXPECT_EQ(in.AlarmPhones[1], 15); // kept, although the combo cannot show it
    EXPECT_EQ(a.combos[1].selected, 0);
    // Alarm slot 0 names entry 1, which is an alarm choice, so the mode controls stay enabled.
    EXPECT_TRUE(a.modeControlsEnabled);
}

TEST(InputPages, SmsPageLayoutAndTexts)
{
    TProjectInfo p = Record({2});
    p.input(1).RestoreReportBlocked = true;
    p.input(1).EventText = "Fire";
    p.input(3).EventText = "Door";
    // Input 1 has the restore memo and the block check; input 3 has neither, and its restore
    // caption is empty. The stored block flag and the event texts are still shown unchanged.
    const SmsTextPageState one = BuildSmsTextPage(p, InputTestTexts(), Ed(), 1);
    EXPECT_TRUE(one.restoreMemoVisible);
    EXPECT_TRUE(one.blockEnabled);
    EXPECT_TRUE(one.blockChecked);
    EXPECT_EQ(one.restoreCaption, "Restore Message");
    EXPECT_EQ(one.title, "SMS texts Input 1");
    EXPECT_EQ(one.eventText, "Fire");
    const SmsTextPageState three = BuildSmsTextPage(p, InputTestTexts(), Ed(), 3);
    EXPECT_FALSE(three.restoreMemoVisible);
    EXPECT_FALSE(three.blockEnabled);
    EXPECT_FALSE(three.blockChecked);
    EXPECT_TRUE(three.restoreCaption.isEmpty());
    EXPECT_EQ(three.eventText, "Door");
    // Showing the page keeps the texts and the block.
    EXPECT_EQ(p.input(1).EventText, "Fire");
    EXPECT_TRUE(p.input(1).RestoreReportBlocked);
}

TEST(InputPages, SignalTimeAndDopParam)
{
    TProjectInfo p = Record({});
    p.WorkMode = 1;
    p.input(1).SignalType = 3;
    p.input(1).ResponseTime = 21;
    // In WorkMode 1 the signal panel of input 1 is disabled but still shows its type. Input 2
    // stays enabled.
    EXPECT_FALSE(BuildSignalPage(p, InputTestTexts(), Ed(), 1).panelEnabled);
    EXPECT_EQ(BuildSignalPage(p, InputTestTexts(), Ed(), 1).checkedButton, 3);
    EXPECT_TRUE(BuildSignalPage(p, InputTestTexts(), Ed(), 2).panelEnabled);
    p.input(2).SignalType = 8;
    // A signal type with no matching radio button gives checkedButton -1.
    EXPECT_EQ(BuildSignalPage(p, InputTestTexts(), Ed(), 2).checkedButton, -1);
    // Input 5 is out of range, so the state is invalid, yet its captions are still filled.
    EXPECT_FALSE(BuildSignalPage(p, InputTestTexts(), Ed(), 5).valid);
    EXPECT_EQ(BuildSignalPage(p, InputTestTexts(), Ed(), 5).captions[4], "Line with EOL Resisters");

    // ResponseTime counts half-seconds: 21 splits into 10 whole seconds and a half digit of "5".
    const TimePageState t = BuildTimePage(p, InputTestTexts(), Ed(), 1);
    EXPECT_EQ(t.rows[0].wholeSeconds, "10");
    EXPECT_EQ(t.rows[0].halfSecond, "5");
    EXPECT_EQ(t.title, "Time Settings for Input 1");
    EXPECT_FALSE(t.panelEnabled);

    // In WorkMode 1, input 1 offers only the Arm/Disarm zone type, hides the swinger and uses a
    // group height of 51. Input 3 offers four zone types.
    const DopParamPageState d1 = BuildDopParamPage(p, InputTestTexts(), Ed(), 1);
    EXPECT_EQ(d1.zoneItems, QStringList{"- Arm/Disarm"});
    EXPECT_FALSE(d1.swingerVisible);
    EXPECT_EQ(d1.groupHeight, 51);
    const DopParamPageState d3 = BuildDopParamPage(p, InputTestTexts(), Ed(), 3);
    EXPECT_EQ(d3.zoneItems.size(), 4);
    EXPECT_EQ(d3.zoneSelected, 2);
    EXPECT_EQ(d3.swinger, 5);
    EXPECT_FALSE(d3.groupGrey);
    EXPECT_TRUE(BuildDopParamPage(p, InputTestTexts(), Ed(), 2).groupGrey);
}

TEST(InputPages, TimeCaptionFitting)
{
    // Widths up to 159 give {25, 0}. At 170 the first value drops to 14, and from 180 it is 8
    // while the second value grows (4 at 180, 20 at 400).
    EXPECT_EQ(FitTimeCaptions(100), (TimeCaptionLayout{25, 0}));
    EXPECT_EQ(FitTimeCaptions(159), (TimeCaptionLayout{25, 0}));
    EXPECT_EQ(FitTimeCaptions(170), (TimeCaptionLayout{14, 0}));
    EXPECT_EQ(FitTimeCaptions(180), (TimeCaptionLayout{8, 4}));
    EXPECT_EQ(FitTimeCaptions(400), (TimeCaptionLayout{8, 20}));
}

TEST(InputPages, DataPageContactIdAndCaptions)
{
    TProjectInfo p = Record({4});
    InputRecord& in = p.input(2);
    in.ContactId.ObjectNo.assign("12AB");
    in.ContactId.Partition.assign("#*");
    in.DataMode = 1;
    // Each Contact ID cell holds one character: object number "12AB" fills cells 0 to 3, and
    // partition "#*" fills cells 10 and 11. DataMode 1 checks the Or button, and the empty data
    // slot 0 is filled with entry 4, the only used entry.
    const DataSetPageState d = BuildDataSetPage(p, InputTestTexts(), Ed(), 2);
    EXPECT_EQ(d.contactId[0], "1");
    EXPECT_EQ(d.contactId[3], "B");
    EXPECT_EQ(d.contactId[10], "#");
    EXPECT_EQ(d.contactId[11], "*");
    EXPECT_TRUE(d.orChecked);
    EXPECT_EQ(d.title, "DATA  format settings Input 2");
    EXPECT_EQ(d.phoneCaptions[2], "User Phone #3");
    EXPECT_EQ(in.DataPhones[0], 4);
}

TEST(InputPages, ShowingEachPageTwiceLeavesTheRecordAsOnce)
{
    // Four inputs are seeded with invalid priorities, references to unused entries (5, 7, 40) and
    // a CLIP setting, so the first pass has repairs to make.
    TProjectInfo p = Record({3, 11, 12});
    for (int n = 1; n <= 4; ++n) {
        InputRecord& in = p.input(n);
        in.ReportKinds = 0;
        in.Priorities = {9, 9, 1, 1};
        in.SmsPhones = {0, 5, 12};
        in.AlarmPhones = {11, 3, 40};
        in.DataPhones = {7, 12, 12};
        in.Clip = ClipSettings{3, 4, true, 6, 7, true, false};
    }
    const TLanguageText texts = InputTestTexts();
    auto showAll = [&](TProjectInfo& r) {
        // Input numbers 0 and 5 are included, so the out-of-range paths run too.
        for (int n = 0; n <= 5; ++n) {
            ShowInputSummary(r, texts, Ed(), n);
            BuildSignalPage(r, texts, Ed(), n);
            BuildTimePage(r, texts, Ed(), n);
            BuildOutputTablePage(r, texts, Ed(), n);
            BuildInReportPage(r, texts, Ed(), n);
            BuildSmsTextPage(r, texts, Ed(), n);
            BuildAlarmSetPage(r, texts, Ed(), n);
            BuildClipSetPage(r, texts, Ed(), n);
            BuildDataSetPage(r, texts, Ed(), n);
            BuildDopParamPage(r, texts, Ed(), n);
        }
    };
    showAll(p);
    // This snapshot is taken after the first pass has made its repairs. A second pass must leave
    // the record identical to it.
    const TProjectInfo once = p;
    showAll(p);
    EXPECT_EQ(p, once);
}

} // namespace
