/*
 * Tests for the summary text generators: PeriodText and its helpers, which spell out a day, hour
 * and ten-minute period, and the sheet builders, which emit the test block, GSM monitor and
 * periodic test summaries as lists of formatted markup lines. The expected sheets are compared
 * line by line, so any change to spacing or to the markup of a single line makes them fail. The
 * builders take the record by reference and repair it as they go: an all-zero period becomes one
 * ten-minute step, and references to empty entries or to a disabled second CLIP call are cleared.
 * The tests check those repairs and that a second call gives the same sheet and record.
 */
#include "core/edition.h"
#include "core/project_info.h"
#include "core/text_table.h"
#include "pages/test_summaries.h"

#include <QRegularExpression>

#include "support/record_fixture.h"

#include <gtest/gtest.h>

namespace {

// Used entries get the number "555" plus the entry number, e.g. entry 3 reads "5553" in the
// sheets.
TProjectInfo Record(std::initializer_list<int> usedEntries)
{
    return RecordWithPhones(usedEntries, "555");
}

// Both tests configured; the switches are set by each test.
TProjectInfo TestsRecord()
{
    // Entries 3 and 5 are used, so GSM SMS phone 3 reads "5553", CLIP event phone 5 reads "5555",
    // and the all-zero periodic SMS phones read "Not Present" in the sheet.
    TProjectInfo p = Record({3, 5});
    p.GsmSmsPhones = {3, 0, 0};
    p.GsmEventText = "LOW";
    p.GsmRestoreText = "OK";
    p.GsmRestoreMessage = true;
    p.GsmSignalLevel = 2;
    // Reaction 3 and lockout 4 appear as "30 second" and "40 second". The period of 1 day, 0 hours
    // and 3 steps appears as "1 Day  30 Minut".
    p.GsmReactionTime = 3;
    p.GsmLockoutTime = 4;
    p.PerDays = 1;
    p.PerHours = 0;
    p.PerTenMinutes = 3;
    // All three kinds are set, so the sheet carries a CLIP, a DATA and an SMS row.
    p.PerReportKinds = RkClip | RkData | RkSms;
    p.PerClip = {};
    p.PerClip.Ev1Phone = 5;
    p.PerDataPhones = {3, 0, 0};
    p.PerSmsPhones = {0, 0, 0};
    p.PerSmsText = "TEST";
    p.PerContactId.ObjectNo.assign("1234");
    p.PerContactId.EventCode.assign("602");
    p.PerContactId.Zone.assign("001");
    p.PerContactId.Partition.assign("01");
    return p;
}

// The test block sheet expected from TestsRecord() with both switches on. The both-off test builds
// its expectation by editing this list at fixed indexes, so adding or removing a line here shifts
// every one of those indexes.
const QStringList kBlockBothOn = {
    "/ac/sb/z4/cn/ct  Test Block Information",
    "/d5",
    "/sb/z2  Table of Used Testes",
    "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
    "/i2/n4/p0/ic/i0/n2/p0/ie/pr/i+/ix/ix/pr/aeTest Name/i4/n1/p0/prTest State/i-/pr",
    "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/al     GSM Net Monitor/pr/i4/n1/p0/ix/pr/ae/snTurning on/ix/i-/pr",
    "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/al     Test report/pa/i4/n1/p0/ix/pa/ae/snTurning on/ix/i-/pa",
    "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
    "/d5",
    "/al/sb/z2/ch  GSM Net Monitor",
    "/d5",
    "/sb/cn  State of GSM Monitor : /snTurning on",
    "/d5",
    "/sb/cn  Signal level for report: /snLevel 2",
    "/d9",
    "/sb/cn  Timer settings :",
    "/cn  /sb  Responce : /sn30 second/sn",
    "/cn  /sb  Lockout     : /sn 40 second /sn",
    "/d9",
    "/sb/cn  Phone of SMS Message: /sn5553",
    "/d9",
    "/sb/cn  SMS Text",
    "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
    "/i2/n1/p5/ic/i0/n2/p0/ie/pr/i+/pr/aeEvent Message/i4/n1/p0/ix/i-/prRestore Message/ix/i-/pr",
    "/i2/n1/p5/ic/i0/n2/p0/ie/pd/i+/pd/al LOW/i4/n1/p0/ix/pd OK/ix/i-/pd",
    "/i2/n1/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa",
    "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt",
    "/sb/cn  Use Restore SMS Message /snUse",
    "/d5",
    "/al/sb/z2/ch  Test report",
    "/d5",
    "/sb/cn  State of Periodic test : /snTurning on",
    "/d8",
    "/sb/cn  Time Cicle test: /sn1 Day  30 Minut/cn/ct",
    "/d7",
    "/sb/cn  End-user report",
    "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
    "/cn/i1/n4/p0/ic/i0/n2/p0/ie/pd/pa/i+/pa/aeReport type/i4/n1/p0/ix/pdPhone number/pa/i4/n1/p0/ix/pa/ae /ix/i-/pa",
    "/i1/n4/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/aeCLIP/i4/n1/p0/ix/pa    EVENT = 5555 /pa/i4/n1/p0/ix/pa/ae /ix/i-/pa",
    "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
    "/i1/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae DATA /i4/n1/p0/ix/pa5553 /pa/i4/n1/p0/ix/pa/ae /ix/i-/pa",
    "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
    "/sb DATA settings",
    "/d9/i3/n5/p9/ic/i0/n2/p0/ie/pb",
    "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/aeDATA parameter/i3/n6/p0/ix/i-/prParameter value/ix/i-/pr",
    "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/al  Object/i3/n6/p0/ix/pr/sb  1234/ix/i-/pr",
    "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Code/i3/n6/p0/ix/pa/sb  602/ix/i-/pa",
    "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Zone/i3/n6/p0/ix/pa/sb  001/ix/i-/pa",
    "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Partition/i3/n6/p0/ix/pa/sb  01/ix/i-/pa",
    "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt",
    "/i1/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae SMS /i4/n1/p0/ix/paNot Present /pa/i4/n1/p0/ix/pa/ae /ix/i-/pa",
    "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
    "/sb  SMS Text",
    "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
    "/i4/n1/p0/ic/i0/n2/p0/ie/pr/i+/pr/aeEvent Message/ix/i-/pr",
    "/i4/n1/p0/ic/i0/n2/p0/ie/pd/i+/pd/al TEST/ix/i-/pd",
    "/i4/n1/p0/ic/i0/n2/p0/ie/pa/i+/pa/al   /ix/i-/pa",
    "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt",
};

} // namespace

TEST(PeriodText, AllCombinationsAndTheAllZeroRepair)
{
    // Day, hour and ten-minute counts, the expected text, and the ten-minute count expected after
    // the call, since PeriodText takes that count by reference and may repair it.
    struct Case {
        quint8 d, h, m;
        QString text;
        quint8 mAfter;
    };
    // Each ten-minute step adds 10 minutes, so 3 reads "30 Minut" and 5 reads "50 Minut". A day
    // count of 2 or more adds a weeks-and-days breakdown, and one unit is written in the singular.
    // Only the all-zero case changes m, to 1.
    const Case cases[] = {
        {1, 0, 3, "1 Day  30 Minut", 3},
        {2, 5, 1, "2 Days(0 Week 2 Days) 5 Hours 10 Minut", 1},
        {2, 5, 0, "2 Days(0 Week 2 Days) 5 Hours ", 0},
        {3, 0, 0, "3 Days(0 Week 3 Days)", 0},
        {0, 5, 2, "5 Hours 20 Minut", 2},
        {0, 1, 0, "1 Hour", 0},
        {0, 0, 5, "50 Minut", 5},
        {0, 0, 0, "10 Minut", 1},
        {0, 30, 0, "", 0},       // hour count out of range: empty
        {31, 0, 0, "0 Day", 0},  // day count out of range
    };
    for (const Case& c : cases) {
        quint8 m = c.m;
        // The inputs are streamed into the failure message so a failing case can be identified.
        EXPECT_EQ(PeriodText(English(), c.d, c.h, m), c.text) << int(c.d) << "/" << int(c.h) << "/" << int(c.m);
        EXPECT_EQ(m, c.mAfter);
    }
    // 30 days split as 4 weeks and 2 days (4 × 7 + 2); 23 hours is the largest count HoursToText
    // spells out, and 24 gives an empty string.
    EXPECT_EQ(DaysToText(English(), 30), "30 Days(4 Weeks 2 Days)");
    EXPECT_EQ(HoursToText(English(), 23), "23 Hours");
    EXPECT_EQ(HoursToText(English(), 24), "");
}

// With both switches on the sheet must equal kBlockBothOn exactly. The record is unchanged because
// its period is not all zero and all its references name used entries.
TEST(TestBlockSummary, BothTestsOnWholeSheet)
{
    TProjectInfo p = TestsRecord();
    p.GsmTestOn = true;
    p.PerTestOn = true;
    const TProjectInfo before = p;
    EXPECT_EQ(ShowTestBlockSummary(p, English(), Ed()), kBlockBothOn);
    EXPECT_EQ(p, before); // repairs nothing but an all-zero period
}

// Turning both tests off changes the state words to "Turning off" and puts "/cd" into the GSM
// lines (indexes 11 to 27) and the periodic lines (31 to 55). Lines between sections are left as
// they are.
TEST(TestBlockSummary, BothTestsOffAreGreyAndSayTurningOff)
{
    TProjectInfo p = TestsRecord();
    p.GsmTestOn = false;
    p.PerTestOn = false;
    QStringList expected = kBlockBothOn;
    expected[5].replace("Turning on", "Turning off");
    expected[6].replace("Turning on", "Turning off");
    expected[11] = "/sb/cd  State of GSM Monitor : /snTurning off";
    expected[13] = "/sb/cd  Signal level for report: /snLevel 2";
    expected[15] = "/sb/cd  Timer settings :";
    expected[16] = "/cd  /sb  Responce : /sn30 second/sn";
    expected[17] = "/cd  /sb  Lockout     : /sn 40 second /sn";
    expected[19] = "/sb/cd  Phone of SMS Message: /sn5553";
    // Besides the "/cd" swap, this line also gains a "/ck/ct/" suffix that the on-sheet lacks.
    expected[21] = "/sb/cd  SMS Text/ck/ct/";
    for (int i = 22; i <= 26; ++i)
        expected[i].prepend("/cd");
    expected[27] = "/sb/cd  Use Restore SMS Message /snUse";
    expected[31] = "/sb/cd  State of Periodic test : /snTurning off";
    // Here the "/cn/ct" suffix of the on-sheet is dropped, while the End-user line below gains
    // "/ck/ct".
    expected[33] = "/sb/cd  Time Cicle test: /sn1 Day  30 Minut";
    expected[35] = "/sb/cd  End-user report/ck/ct";
    expected[37] = "/cd/i1/n4/p0/ic/i0/n2/p0/ie/pd/pa/i+/pa/aeReport type/i4/n1/p0/ix/pdPhone number/pa/i4/n1/p0/ix/pa/ae /ix/i-/pa";
    expected[38] = "/cd/i1/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/aeCLIP/i4/n1/p0/ix/pa    EVENT = 5555 /pa/i4/n1/p0/ix/pa/ae /ix/i-/pa";
    expected[40].prepend("/cd");
    expected[42] = "/cd/sb DATA settings";
    for (int i = 44; i <= 48; ++i)
        expected[i].prepend("/cd");
    expected[50].prepend("/cd");
    expected[52] = "/sb/cd  SMS Text";
    expected[54].prepend("/cd");
    expected[55].prepend("/cd");
    EXPECT_EQ(ShowTestBlockSummary(p, English(), Ed()), expected);
}

// CLIP is left out and the period is all zero. The sheet shows the repaired "10 Minut", has no
// CLIP text anywhere, and lists the DATA row before the SMS row.
TEST(TestBlockSummary, KindRowsOnlyForKindsPresentAndAllZeroPeriodRepaired)
{
    TProjectInfo p = TestsRecord();
    p.PerTestOn = true;
    p.PerReportKinds = RkSms | RkData;
    p.PerDays = p.PerHours = p.PerTenMinutes = 0;
    const QStringList lines = ShowTestBlockSummary(p, English(), Ed());
    EXPECT_EQ(p.PerTenMinutes, 1);
    EXPECT_TRUE(lines.contains("/sb/cn  Time Cicle test: /sn10 Minut/cn/ct"));
    EXPECT_FALSE(lines.join('\n').contains("CLIP"));
    // indexOf with a regular expression returns the first line that matches it as a whole, or -1.
    // The > 0 checks therefore prove the row was found and is not the title line at index 0.
    const int data = lines.indexOf(QRegularExpression(".*/ae DATA /.*"));
    const int sms = lines.indexOf(QRegularExpression(".*/ae SMS /.*"));
    EXPECT_GT(data, 0);
    EXPECT_GT(sms, data);
}

TEST(GsmMonitorSummary, WholeSheetWithAllKindsAndRepairs)
{
    TProjectInfo p = Record({2, 3, 7});
    p.GsmTestOn = true;
    p.GsmSignalLevel = 9; // reads "Level 1"
    p.GsmReactionTime = 1;
    // Times count in ten-second steps: reaction 1 reads "10 second" and lockout 12 reads "120
    // second".
    p.GsmLockoutTime = 12;
    p.GsmReportKinds = RkData | RkClip | RkSms;
    p.GsmDataPhones = {2, 9, 3}; // 9 is empty: repaired to 0
    p.GsmClip = {};
    p.GsmClip.Ev1Phone = 7;
    p.GsmClip.Res1Phone = 3;
    p.GsmClip.Res1On = true;
    p.GsmClip.Ev2Phone = 2; // Clip2On off: cleared
    p.GsmSmsPhones = {2, 3, 7};
    // The slash comes out doubled in the sheet, as "A//B".
    p.GsmEventText = "A/B";
    p.GsmContactId.ObjectNo.assign("1234");
    p.GsmContactId.EventCode.assign("350");
    p.GsmContactId.Zone.assign("000");
    p.GsmContactId.Partition.assign("00");
    // The last argument selects the sheet: 1 yields the GSM monitor lines, and 2 (checked below)
    // yields only the caption.
    const TestInformationSheet s = ShowGsmMonitorSummary(p, English(), Ed(), 1);
    const QStringList expected = {
        "/ac/sb/z4/cn/ct  GSM Net Monitor",
        "/d5",
        "/sb  State of GSM Monitor : /snTurning on",
        "/d5",
        "/sb  Signal level for report: /snLevel 1",
        "/d9",
        "/sb  Timer settings :",
        "  /sb  Responce : /sn10 second/sn",
        "  /sb  Lockout     : /sn 120 second /sn",
        "/d9",
        "/sb  End-user report",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/aeReport number/i1/n7/p0/ix/i+/prReport type/ix/i-/ix/pr/i4/n1/p0/ix/i+/prPhone number/ix/i-/pr",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/aeReport  1/i1/n7/p1/ix/pd/al DATA /i4/n1/p0/ix/pd5552/ix/i-/pd",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /i4/n1/p0/ix/pr5553/ix/i-/pa",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/aeReport  2/i1/n7/p1/ix/pd/al CLIP /pd/i4/n1/p0/ix/pd/al Event =5557 /ix/i-/pd",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /pa/i4/n1/p0/ix/pr/al Restore=5553 /ix/i-/pa",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/aeReport  3/i1/n7/p1/ix/pd/al SMS /i4/n1/p0/ix/pd5552 /ix/i-/pd",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/ae /i1/n7/p1/ix/pk/al  /i4/n1/p0/ix/pd5553 /ix/i-/pk",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /i4/n1/p0/ix/pr5557 /ix/i-/pa",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
        "/sb DATA settings",
        "/d9/i3/n5/p9/ic/i0/n2/p0/ie/pb",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/aeDATA parameter/i3/n6/p0/ix/i-/prParameter value/ix/i-/pr",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/al  Object/i3/n6/p0/ix/pr/sb  1234/ix/i-/pr",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Code/i3/n6/p0/ix/pa/sb  350/ix/i-/pa",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Zone/i3/n6/p0/ix/pa/sb  000/ix/i-/pa",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Partition/i3/n6/p0/ix/pa/sb  00/ix/i-/pa",
        "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt",
        "/sb  SMS Text",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/aeEvent Message/i4/n1/p0/ix/i-/pr/ix/i-/pr",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al A//B/i4/n1/p0/ix/pd /ix/i-/pd",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa",
        "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt",
    };
    EXPECT_EQ(s.lines, expected);
    // The test check box is set and checked because GsmTestOn is true; its caption comes from the
    // language texts.
    EXPECT_TRUE(s.testCheckSet);
    EXPECT_TRUE(s.testCheckChecked);
    EXPECT_EQ(s.testCheckCaption, "Test Enable");
    // The repairs are written back: the reference to unused entry 9 becomes 0, and the second CLIP
    // event phone is cleared.
    EXPECT_EQ(p.GsmDataPhones, (std::array<PhoneRef, 3>{2, 0, 3}));
    EXPECT_EQ(p.GsmClip.Ev2Phone, 0);
    // Showing the sheet again gives the same sheet and record.
    const TProjectInfo once = p;
    // The whole TestInformationSheet is compared, including the check box fields, not only the
    // lines.
    EXPECT_EQ(ShowGsmMonitorSummary(p, English(), Ed(), 1), s);
    EXPECT_EQ(p, once);
    // Another index: only the caption, the box keeps its state, no lines.
    const TestInformationSheet other = ShowGsmMonitorSummary(p, English(), Ed(), 2);
    EXPECT_TRUE(other.lines.isEmpty());
    EXPECT_FALSE(other.testCheckSet);
}

TEST(GsmMonitorSummary, ThreeColumnRowsByCount)
{
    TProjectInfo p = Record({1, 2, 3});
    const QString np = "Not Present";
    // DATA: none, three
    EXPECT_EQ(ThreeColumnPhoneRows(p, English(), Ed(), ThreeColumnKind::Data, 1, {0, 0, 0}),
              QStringList{"/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  1/i1/n7/p1/ix/pr/al DATA /pr/i4/n1/p0/ix/pr/ae Not Present/ix/i-/pr"});
    EXPECT_EQ(ThreeColumnPhoneRows(p, English(), Ed(), ThreeColumnKind::Data, 1, {1, 2, 3}),
              (QStringList{"/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/aeReport  1/i1/n7/p1/ix/pd/al DATA  /i4/n1/p0/ix/pd5551 /ix/i-/pd",
                           "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/ae /i1/n7/p1/ix/pk/al   /i4/n1/p0/ix/pd5552 /ix/i-/pk",
                           "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al   /i4/n1/p0/ix/pr5553 /ix/i-/pa"}));
    // A single reference in the third slot still gives one row, with no blank rows for the empty
    // slots ahead of it.
    EXPECT_EQ(ThreeColumnPhoneRows(p, English(), Ed(), ThreeColumnKind::Data, 1, {0, 0, 3}),
              QStringList{"/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  1/i1/n7/p1/ix/pr/al DATA /pr/i4/n1/p0/ix/pr/ae5553/ix/i-/pr"});
    // SMS: single with and without a phone
    EXPECT_EQ(ThreeColumnPhoneRows(p, English(), Ed(), ThreeColumnKind::Sms, 2, {0, 1, 0}),
              QStringList{"/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  2/i1/n7/p1/ix/pr/al SMS /i4/n1/p0/ix/pr5551 /ix/i-/pr"});
    EXPECT_EQ(ThreeColumnPhoneRows(p, English(), Ed(), ThreeColumnKind::Sms, 2, {0, 0, 0}),
              QStringList{"/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  2/i1/n7/p1/ix/pr/al SMS /pr/i4/n1/p0/ix/pr/al Not Present /ix/i-/pr"});
    // CLIP: none, one, four
    ClipSettings c;
    EXPECT_EQ(ThreeColumnClipRows(p, English(), Ed(), 1, c),
              QStringList{"/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/aeReport  1/i1/n7/p1/ix/pd/al CLIP /pd/i4/n1/p0/ix/pd/ae " + np + " /ix/i-/pd"});
    c.Ev1Phone = 1;
    EXPECT_EQ(ThreeColumnClipRows(p, English(), Ed(), 1, c),
              QStringList{"/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  1/i1/n7/p1/ix/pr/al CLIP /pr/i4/n1/p0/ix/pr/al Event=5551/ix/i-/pr"});
    c.Res1Phone = 2;
    c.Ev2Phone = 3;
    c.Res2Phone = 1;
    // ClipRowTexts gives one text per non-zero CLIP phone. The label spacing depends on which
    // other phones are set: "Event2=5553" while Restore2 is present, but "Event2 =5553" without
    // it.
    EXPECT_EQ(ClipRowTexts(p, English(), Ed(), c, false),
              (QStringList{"Event =5551", "Restore =5552", "Event2=5553", "Restore2=5551"}));
    c.Res1Phone = 0;
    EXPECT_EQ(ClipRowTexts(p, English(), Ed(), c, false), (QStringList{"Event =5551", "Event2=5553", "Restore2=5551"}));
    c.Res2Phone = 0;
    EXPECT_EQ(ClipRowTexts(p, English(), Ed(), c, false), (QStringList{"Event =5551", "Event2 =5553"}));
}

TEST(PeriodicTestSummary, NumbersKindsPresentAndRepairsReferences)
{
    // The periodic test is off, the kinds are SMS and DATA, the period is all zero, and the third
    // DATA reference names unused entry 7, so the sheet has two repairs to make.
    TProjectInfo p = Record({3, 5});
    p.PerTestOn = false;
    p.PerReportKinds = RkSms | RkData;
    p.PerDays = 0;
    p.PerHours = 0;
    p.PerTenMinutes = 0;
    p.PerDataPhones = {3, 0, 7}; // 7 empty
    p.PerSmsPhones = {5, 0, 0};
    p.PerSmsText = "HELLO";
    p.PerContactId.ObjectNo.assign("1234");
    p.PerContactId.EventCode.assign("602");
    p.PerContactId.Zone.assign("000");
    p.PerContactId.Partition.assign("00");
    // Index 2 selects the periodic sheet; index 1 gives no lines, as the last check shows.
    const TestInformationSheet s = ShowPeriodicTestSummary(p, English(), Ed(), 2);
    const QStringList expected = {
        "/ac/sb/z4  Test report",
        "/d5",
        "/sb  Time Cicle test: /sn10 Minut",
        "/d5/cn/ct",
        "/sb  End-user report",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/aeReport number/i1/n7/p0/ix/i+/prReport type /i3/n6/p5/ix/i+/prPhone number/ix/i-/ix/pr/i4/n1/p0/ix/i+/prMode/ix/i-/pr",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  1/i1/n7/p1/ix/pr/al DATA /i3/n6/p5/ix/pr5553/pr/i4/n1/p0/ix/pr/ae /ix/i-/pr",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  2/i1/n7/p1/ix/pr/al SMS /i3/n6/p5/ix/pr5555/pr/i4/n1/p0/ix/pr/ae /ix/i-/pr",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
        "/sb DATA settings",
        "/d9/i3/n5/p9/ic/i0/n2/p0/ie/pb",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/aeDATA parameter/i3/n6/p0/ix/i-/prParameter value/ix/i-/pr",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/al  Object/i3/n6/p0/ix/pr/sb  1234/ix/i-/pr",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Code/i3/n6/p0/ix/pa/sb  602/ix/i-/pa",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Zone/i3/n6/p0/ix/pa/sb  000/ix/i-/pa",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Partition/i3/n6/p0/ix/pa/sb  00/ix/i-/pa",
        "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt",
        "/sb  SMS Text",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/aeEvent Message/i4/n1/p0/ix/i-/pr/ix/i-/pr",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al HELLO/i4/n1/p0/ix/pd /ix/i-/pd",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa",
        "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt",
    };
    EXPECT_EQ(s.lines, expected);
    EXPECT_FALSE(s.testCheckChecked);
    // The zero period is stored as one ten-minute step, and the unused entry 7 is cleared from the
    // DATA references.
    EXPECT_EQ(p.PerTenMinutes, 1);
    EXPECT_EQ(p.PerDataPhones, (std::array<PhoneRef, 3>{3, 0, 0}));
    // CLIP with three phones, second call on
    p.PerReportKinds = RkClip;
    p.PerClip = {};
    p.PerClip.Ev1Phone = 3;
    p.PerClip.Res1Phone = 5;
    p.PerClip.Res1On = true;
    p.PerClip.Ev2Phone = 5;
    p.PerClip.Clip2On = true;
    const QStringList clip = ShowPeriodicTestSummary(p, English(), Ed(), 2).lines;
    EXPECT_EQ(clip.mid(7, 3),
              (QStringList{"/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/aeReport  1/i1/n7/p1/ix/pd/al CLIP /i3/n6/p5/ix/pdEvent =5553/pd/i4/n1/p0/ix/pd/ae /ix/i-/pd",
                           "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/ae /i1/n7/p1/ix/pk/al  /i3/n6/p5/ix/pdRestore =5555/pd/i4/n1/p0/ix/pk/ae /ix/i-/pk",
                           "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /i3/n6/p5/ix/paEvent2=5555/pr/i4/n1/p0/ix/pa/ae /ix/i-/pa"}));
    // CLIP alone with one phone: a blank before "Event="
    p.PerClip = {};
    p.PerClip.Ev1Phone = 3;
    p.PerClip.Ev2Phone = 5; // second call off: cleared by the repair
    EXPECT_EQ(ShowPeriodicTestSummary(p, English(), Ed(), 2).lines[7],
              "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  1/i1/n7/p1/ix/pr/al CLIP /i3/n6/p5/ix/pr Event=5553/pr/i4/n1/p0/ix/pr/ae /ix/i-/pr");
    // With Clip2On false the sheet repair clears Ev2Phone, leaving only the single Event row.
    EXPECT_EQ(p.PerClip.Ev2Phone, 0);
    EXPECT_TRUE(ShowPeriodicTestSummary(p, English(), Ed(), 1).lines.isEmpty());
}
