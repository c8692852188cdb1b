/*
 * Covers ShowInputSummary, which renders one input as markup lines for a summary sheet, as well as
 * its helpers ClipReportRows, ReportRowLine and HalfSecondText. Golden tests compare every line as
 * text, so any change to markup, spacing or row order shows up here. The summary also repairs
 * references to empty phone-book entries and CLIP slots in the record, so tests check the record
 * after the call as well. A second call must return the same sheet and leave the record unchanged.
 * Out-of-range inputs give an invalid, empty summary and leave the record untouched.
 */
#include "core/edition.h"
#include "core/project_info.h"
#include "support/input_texts_fixture.h"
#include "pages/input_summary.h"
#include "pages/summary_rows.h"

#include "support/record_fixture.h"

#include <gtest/gtest.h>

namespace {

// Used entries get phone numbers with the prefix "55", so entries 1, 3 and 5 print as "551", "553"
// and "555".
TProjectInfo Record(std::initializer_list<int> usedEntries)
{
    return RecordWithPhones(usedEntries, "55");
}

// The line count is checked first, then each shared line is compared. Converting to std::string
// makes gtest print readable text, and each failure is tagged with its 1-based line number.
void ExpectLines(const QStringList& got, const QStringList& want)
{
    EXPECT_EQ(got.size(), want.size());
    for (int i = 0; i < std::min(got.size(), want.size()); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i + 1;
}

// These three lines are the same report-table head, column-header and close lines that appear in
// every sheet below.
const QString kHead1 = QStringLiteral("/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb");
const QString kHead2 = QStringLiteral(
    "/i1/n0/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/aeReport number/i1/n7/p0/ix/i+/prReport type "
    "/i3/n6/p5/ix/i+/prPhone number/ix/i-/ix/pr/i4/n1/p0/ix/i+/prMode/ix/i-/pr");
const QString kClose = QStringLiteral("/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt");

TEST(InputSummary, DefaultInputOneGolden)
{
    TProjectInfo p = Record({});
    const TProjectInfo before = p;
    // The default input 1 reports one ALARM row with no phone, and its timers print as 5,5, 6,5
    // and 7,5 seconds, i.e. 11, 13 and 15 half-seconds.
    const InputSummary s = ShowInputSummary(p, InputTestTexts(), Ed(), 1);
    ASSERT_TRUE(s.valid);
    ExpectLines(s.lines, {
        "/ac/sb/z4/cn/ctInput 1",
        "/d5",
        "/sb  Signal :  /snNormal opened contact, activation is contact closes",
        "/d9",
        "/sb  Timer settings :",
        "  /sb  Responce : /sn5,5 second/sn",
        "  /sb  Restore     : /sn6,5 second/sn",
        "  /sb  Lockout     : /sn7,5 second/sn",
        "/d8",
        "/sb  End-user report",
        kHead1,
        kHead2,
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  1/i1/n7/p1/ix/pr/al ALARM /i3/n6/p5/ix/prNot Present"
        "/pr/i4/n1/p0/ix/pr/ae /ix/i-/pr",
        kClose,
    });
    // A default record needs no repair, so rendering it changes nothing.
    EXPECT_EQ(p, before);
}

TEST(InputSummary, AllKindsControlPanelGoldenWithRepairs)
{
    TProjectInfo p = Record({1, 3, 5, 6});
    p.WorkMode = 1;
    InputRecord& in = p.input(2);
    in.ReportKinds = RkData | RkClip | RkAlarm | RkSms;
    in.SignalType = 4;
    // Timers are in half-seconds: 1 prints as 0,5, 255 as 127,5 and 20 as 10,0.
    in.ResponseTime = 1;
    in.RestoreTime = 255;
    in.LockoutTime = 20;
    in.DataPhones = {3, 7, 0};                       // 7 is empty: cleared
    in.Clip = ClipSettings{3, 5, true, 6, 0, false, false}; // no CLIP2: Ev2 cleared
    in.AlarmPhones = {1, 3, 5};
    in.SmsPhones = {5, 0, 1};
    in.ContactId.ObjectNo.assign("12A4");
    in.ContactId.EventCode.assign("130");
    in.ContactId.Zone.assign("001");
    in.ContactId.Partition.assign("01");
    in.EventText = "Alarm/zone";
    in.RestoreText = "ok";
    in.ZoneType = 0;
    in.SwingerCount = 7;

    // Kinds are listed in the order DATA, CLIP, ALARM, SMS, numbered Report 1 to 4. A kind with
    // several phones takes several rows, and only its first row carries the number and the kind.
    // The CLIP slot naming used entry 6 is still cleared, because its CLIP2 flags are false.
    const InputSummary s = ShowInputSummary(p, InputTestTexts(), Ed(), 2);
    ExpectLines(s.lines, {
        "/ac/sb/z4/cn/ctInput 2",
        "/d5",
        "/sb  Signal :  /snLine with EOL Resisters",
        "/d9",
        "/sb  Timer settings :",
        "  /sb  Responce : /sn0,5 second/sn",
        "  /sb  Restore     : /sn127,5 second/sn",
        "  /sb  Lockout     : /sn10,0 second/sn",
        "/d8",
        "/sb  End-user report",
        kHead1,
        kHead2,
        // DATA: one phone left after the repair
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  1/i1/n7/p1/ix/pr/al DATA /i3/n6/p5/ix/pr553"
        "/pr/i4/n1/p0/ix/pr/ae /ix/i-/pr",
        // CLIP: event and restore
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/aeReport  2/i1/n7/p1/ix/pd/al CLIP /i3/n6/p5/ix/pdEvent =553"
        "/pd/i4/n1/p0/ix/pd/ae /ix/i-/pd",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /i3/n6/p5/ix/paRestore=555"
        "/pr/i4/n1/p0/ix/pa/ae /ix/i-/pa",
        // ALARM: three phones
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/aeReport  3/i1/n7/p1/ix/pd/al ALARM /i3/n6/p5/ix/pd551"
        "/pd/i4/n1/p0/ix/pd/ae /ix/i-/pd",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/ae /i1/n7/p1/ix/pk/al  /i3/n6/p5/ix/pd553"
        "/pd/i4/n1/p0/ix/pk/ae /ix/i-/pk",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /i3/n6/p5/ix/pa555"
        "/pr/i4/n1/p0/ix/pa/ae /ix/i-/pa",
        // SMS: two phones in slot order
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/aeReport  4/i1/n7/p1/ix/pd/al SMS /i3/n6/p5/ix/pd555"
        "/pd/i4/n1/p0/ix/pd/ae /ix/i-/pd",
        "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /i3/n6/p5/ix/pa551"
        "/pr/i4/n1/p0/ix/pa/ae /ix/i-/pa",
        kClose,
        "/sb DATA settings",
        "/d9/i3/n5/p9/ic/i0/n2/p0/ie/pb",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/aeDATA parameter/i3/n6/p0/ix/i-/prParameter value/ix/i-/pr",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/al  Object/i3/n6/p0/ix/pr/sb  12A4/ix/i-/pr",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Code/i3/n6/p0/ix/pa/sb  130/ix/i-/pa",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Zone/i3/n6/p0/ix/pa/sb  001/ix/i-/pa",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Partition/i3/n6/p0/ix/pa/sb  01/ix/i-/pa",
        "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt",
        "/sb  SMS Text",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/aeEvent Message/i4/n1/p0/ix/i-/prRestore Message/ix/i-/pr",
        // a typed slash is escaped and shows as typed
        "/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al Alarm//zone/i4/n1/p0/ix/pd ok/ix/i-/pd",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa",
        "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt",
        "/d9",
        "/al/sb   Additional parameters of Input",
        "/al/sb      Zone Type:/sn  Input//Output",
        "/al/sb      Swinger (Amount):/sn  7",
    });
    // The repairs made during rendering stay in the record: data slot 1 is cleared and the CLIP
    // second event is zeroed. The alarm phones, all valid, are kept.
    EXPECT_EQ(p.input(2).DataPhones, (std::array<PhoneRef, 3>{3, 0, 0}));
    EXPECT_EQ(p.input(2).Clip, (ClipSettings{3, 5, true, 0, 0, false, false}));
    EXPECT_EQ(p.input(2).AlarmPhones, (std::array<PhoneRef, 3>{1, 3, 5}));

    // Showing it again gives the same sheet and the same record.
    const TProjectInfo once = p;
    // Once repaired, the record renders the same sheet again without changing.
    EXPECT_EQ(ShowInputSummary(p, InputTestTexts(), Ed(), 2), s);
    EXPECT_EQ(p, once);
}

TEST(InputSummary, EmptyPhonesAdvanceTheCounterAndUnknownSignal)
{
    TProjectInfo p = Record({});
    InputRecord& in = p.input(3);
    in.ReportKinds = RkData | RkClip;
    in.SignalType = 9;
    // Entry 4 is not used here, so data slot 0 is cleared and the row shows "Not Present". The
    // report counter still advances, making CLIP Report 2.
    in.DataPhones = {4, 0, 0}; // entry 4 was emptied
    in.Clip = ClipSettings{0, 0, false, 0, 0, false, false};
    const InputSummary s = ShowInputSummary(p, InputTestTexts(), Ed(), 3);
    // Signal type 9 has no caption of its own and shows the normal-closed contact text; this line
    // has no markup codes.
    EXPECT_EQ(s.lines[2], "  Signal : Normal closed contact, activation is contact opens");
    EXPECT_EQ(s.lines[12], "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  1/i1/n7/p1/ix/pr/al DATA /i3/n6/p5/ix/prNot "
                           "Present/pr/i4/n1/p0/ix/pr/ae /ix/i-/pr");
    EXPECT_EQ(s.lines[13], "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  2/i1/n7/p1/ix/pr/al CLIP /i3/n6/p5/ix/prNot "
                           "Present/pr/i4/n1/p0/ix/pr/ae /ix/i-/pr");
    EXPECT_EQ(s.lines[14], kClose);
    EXPECT_EQ(p.input(3).DataPhones[0], 0);
    // DATA present: the Contact ID table follows; no SMS table.
    EXPECT_EQ(s.lines[15], "/sb DATA settings");
    // That is 15 lines up to the close of the report table, the "DATA settings" caption, and the 7
    // lines of the Contact ID table.
    EXPECT_EQ(s.lines.size(), 15 + 1 + 7);
}

TEST(InputSummary, NoReportKindsGivesAnEmptyTable)
{
    TProjectInfo p = Record({1});
    p.input(4).ReportKinds = 0;
    // With no kinds set, the 12 lines up to the column header are followed directly by the close
    // line. No DATA, SMS or additional-parameters block follows.
    const InputSummary s = ShowInputSummary(p, InputTestTexts(), Ed(), 4);
    ASSERT_EQ(s.lines.size(), 13);
    EXPECT_EQ(s.lines[11], kHead2);
    EXPECT_EQ(s.lines[12], kClose);
}

TEST(InputSummary, ControlPanelInputOneZoneLine)
{
    TProjectInfo p = Record({});
    p.WorkMode = 1;
    // In WorkMode 1, input 1 ends with the zone line "Arm//Disarm" and has no swinger line.
    const InputSummary s = ShowInputSummary(p, InputTestTexts(), Ed(), 1);
    ASSERT_GE(s.lines.size(), 3);
    EXPECT_EQ(s.lines.mid(s.lines.size() - 3),
              (QStringList{"/d9", "/al/sb   Additional parameters of Input", "/al/sb      Zone Type:/sn  Arm//Disarm"}));
}

TEST(InputSummary, OutOfRangeInputsChangeNothing)
{
    // Input 1 holds data phones naming the unused entry 9. Because the record must stay equal,
    // none of these out-of-range calls may repair other inputs.
    for (int n : {0, 5, -1, 100}) {
        TProjectInfo p = Record({});
        p.input(1).DataPhones = {9, 9, 9};
        const TProjectInfo before = p;
        const InputSummary s = ShowInputSummary(p, InputTestTexts(), Ed(), n);
        EXPECT_FALSE(s.valid);
        EXPECT_TRUE(s.lines.isEmpty());
        EXPECT_EQ(p, before);
    }
}

// Each row fixes the work mode, the InputAsOutput setting, the input and its UsedAsOutput flag. It
// then expects the enabled state of both check boxes, the checked state of the output box, and the
// output box caption. The input box is always checked here because every case enables the input.
TEST(InputSummary, CheckBoxMatrix)
{
    struct Case {
        quint8 mode, inputAsOutput;
        int input;
        bool usedAsOutput;
        bool inputEnabled, outEnabled, outChecked;
        const char* caption;
    };
    const Case cases[] = {
        {0, 0, 1, false, true, true, false, "Confirmation of Arm"},
        {0, 0, 4, false, true, false, false, "Confirmation of Arm"},
        {0, 2, 1, false, true, false, false, "Confirmation of Arm"},
        {0, 2, 2, false, true, true, true, "Confirmation of Arm"},
        {0, 2, 3, false, true, false, false, "Confirmation of Arm"},
        {0, 2, 4, false, true, false, false, "Confirmation of Arm"},
        {0, 4, 4, false, true, false, false, "Confirmation of Arm"},
        {0, 3, 3, true, true, true, true, "Confirmation of Arm"},
        {1, 0, 1, true, false, true, true, "Confirmation of Arm"},
        {1, 0, 1, false, false, true, false, "Confirmation of Arm"},
        {1, 2, 2, true, true, true, true, "Tone Warning"},
        {1, 0, 3, false, true, true, false, "Tone Warning"},
        {1, 0, 4, true, true, true, true, "Tone Warning"},
        {7, 0, 4, false, true, false, false, "Confirmation of Arm"}, // any other mode is own mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " asOutput " << int(c.inputAsOutput)
                                        << " input " << c.input);
        TProjectInfo p = Record({});
        p.WorkMode = c.mode;
        p.InputAsOutput = c.inputAsOutput;
        p.input(c.input).UsedAsOutput = c.usedAsOutput;
        p.input(c.input).Enabled = true;
        const InputSummary s = ShowInputSummary(p, InputTestTexts(), Ed(), c.input);
        EXPECT_EQ(s.inputCheck.enabled, c.inputEnabled);
        EXPECT_TRUE(s.inputCheck.checked);
        EXPECT_EQ(s.setOutCheck.enabled, c.outEnabled);
        EXPECT_EQ(s.setOutCheck.checked, c.outChecked);
        EXPECT_EQ(s.setOutCheck.caption, c.caption);
    }
}

TEST(InputSummary, ClipRowCases)
{
    struct Case {
        ClipSettings clip;
        QStringList cells; // phone cells in row order
    };
    // ClipSettings holds the first event phone, the restore phone and its flag, the second event
    // phone, the second restore phone and two more flags. The cells show the parts that are set in
    // the order Event, Restore, Event2, Restore2. The padding around "=" depends on the row.
    const Case cases[] = {
        {{1, 0, false, 0, 0, false, false}, {" Event=551"}},
        {{1, 2, true, 0, 0, false, false}, {"Event =551", "Restore=552"}},
        {{1, 0, false, 3, 0, false, true}, {"Event =551", "Event2 =553"}},
        {{1, 2, true, 3, 0, false, true}, {"Event =551", "Restore =552", "Event2=553"}},
        {{1, 2, true, 0, 4, true, true}, {"Event =551", "Restore =552", "Restore2=554"}},
        {{1, 0, false, 3, 4, true, true}, {"Event =551", "Event2=553", "Restore2=554"}},
        {{1, 2, true, 3, 4, true, true}, {"Event =551", "Restore =552", "Event2=553", "Restore2=554"}},
        // first event phone missing: its row says so instead of naming entry 0
        {{0, 2, true, 0, 0, false, false}, {"Event =Not Present", "Restore=552"}},
    };
    for (const Case& c : cases) {
        TProjectInfo p = Record({1, 2, 3, 4});
        const QStringList rows = ClipReportRows(p, Ed(), "Report ", 2, c.clip, "Not Present");
        ASSERT_EQ(rows.size(), c.cells.size());
        for (int i = 0; i < rows.size(); ++i) {
            // The expected shape follows the row's position: a lone row is Single, otherwise the
            // first is First, the last is Last and the rest are Middle.
            const ReportRowShape shape = rows.size() == 1 ? ReportRowShape::Single
                : i == 0                                  ? ReportRowShape::First
                : i == rows.size() - 1                    ? ReportRowShape::Last
                                                          : ReportRowShape::Middle;
            EXPECT_EQ(rows[i].toStdString(),
                      ReportRowLine(shape, "Report ", 2, "CLIP", c.cells[i]).toStdString());
        }
    }
    // The single CLIP row's kind cell ends in " Event=".
    TProjectInfo p = Record({1});
    // Only a lone CLIP row writes its cell as " Event=", with the space in front.
    EXPECT_TRUE(ClipReportRows(p, Ed(), "Report ", 1, {1, 0, false, 0, 0, false, false}, "NP")[0].contains(
        "/i1/n7/p1/ix/pr/al CLIP /i3/n6/p5/ix/pr Event=551/pr"));
    // The Info sheet's empty CLIP kind is a first row.
    EXPECT_EQ(ClipReportRows(p, Ed(), "Report ", 1, {}, "NP", ReportRowShape::First)[0],
              ReportRowLine(ReportRowShape::First, "Report ", 1, "CLIP", "NP"));
}

TEST(InputSummary, HalfSecondTexts)
{
    // The argument counts half-seconds. The whole part is n/2 and the digit after the comma is 5
    // when n is odd, so 21 prints as "10,5" and 255 as "127,5".
    EXPECT_EQ(HalfSecondText(0), "0,0");
    EXPECT_EQ(HalfSecondText(1), "0,5");
    EXPECT_EQ(HalfSecondText(21), "10,5");
    EXPECT_EQ(HalfSecondText(255), "127,5");
}

} // namespace
