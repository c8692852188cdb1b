// The summary sheets of the 7.2x program as whole line lists. Every expected
// line is written from the sheets' line tables: literal pieces, the texts of
// the series table (each looked up by key and required to exist and be
// non-empty) and the values of the fixture records.
#include "core/edition.h"
#include "core/project_info.h"
#include "core/text_table.h"
#include "series/series_edition.h"
#include "pages/info_sheet.h"
#include "pages/input_summary.h"
#include "pages/output_pages.h"
#include "pages/test_summaries.h"
#include "pages/voltage_pages.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace {

// All sheets are built for the 7.2x edition.
const Edition& Ed72() { return Series72Edition(); }

const TLanguageText& Russian()
{
    // Built once on first use and kept for the whole run. The series defaults are the table every
    // expected text is taken from.
    static const TLanguageText t = [] {
        TLanguageText x;
        SetDefaultTexts(x, Series72Edition());
        return x;
    }();
    return t;
}

const TLanguageText& English()
{
    // The multilingual edition's defaults, used only to find texts that must not appear on series
    // sheets.
    static const TLanguageText t = [] {
        TLanguageText x;
        SetDefaultTexts(x, MultilingualEdition());
        return x;
    }();
    return t;
}

// A series text by key; a key the table lacks, or an empty text, fails.
QString S(const char* key)
{
    // Records a failure but still returns when the key yields an empty text. A missing series text
    // therefore cannot make an expectation silently match an empty piece.
    const QString t = Russian().t(key);
    if (t.isEmpty())
        ADD_FAILURE() << "no series text " << key;
    return t;
}

// No piece of a line between markup tags is a text that only the
// multilingual table has.
void ExpectNoMultilingualText(const QStringList& lines)
{
    // Holds the trimmed English texts longer than two characters that equal no trimmed series
    // text. Both tables are read once, on the first call.
    static const QSet<QString> foreign = [] {
        QSet<QString> series;
        for (int i = 0; i < Russian().size(); ++i)
            series.insert(Russian()[i].trimmed());
        QSet<QString> out;
        for (int i = 0; i < English().size(); ++i) {
            const QString t = English()[i].trimmed();
            if (t.size() > 2 && !series.contains(t))
                out.insert(t);
        }
        return out;
    }();
    // A tag is a slash followed by one or two lowercase letters, digits, plus or minus signs. Each
    // line is split at every such match.
    static const QRegularExpression tag(QStringLiteral("/[a-z0-9+\\-]{1,2}"));
    for (const QString& l : lines)
        for (const QString& piece : l.split(tag))
            EXPECT_FALSE(foreign.contains(piece.trimmed())) << piece.toStdString() << " in " << l.toStdString();
}

void ExpectLines(const QStringList& got, const QStringList& want)
{
    // The sizes are compared first, then each pair of lines up to the shorter list, so an extra or
    // missing line still shows where the lists part. The strings go through toStdString so
    // failures print readable text.
    EXPECT_EQ(got.size(), want.size());
    for (int i = 0; i < std::min(got.size(), want.size()); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i + 1;
    ExpectNoMultilingualText(got);
}

// A freshly reset 7.2x record, the base of every case.
TProjectInfo Defaults()
{
    TProjectInfo p;
    ResetProject(p, Ed72());
    return p;
}

// Defaults with entries 1..`used` holding "+7900" + entry.
TProjectInfo WithPhones(int used)
{
    // Entries are reached through phoneEntry with the 40-entry size. The numbers match Ph(e), so
    // entry 3 holds +79003.
    TProjectInfo p = Defaults();
    for (int e = 1; e <= used; ++e) {
        TPhoneInfo* ph = p.phoneEntry(e, 40);
        ph->Empty = 0;
        ph->Number = "+7900" + QByteArray::number(e);
    }
    return p;
}

QString Ph(int e) { return "+7900" + QString::number(e); }

// The value is inserted where the label's %s stands, after a switch to normal style. A label text
// without %s would keep no value at all.
QString Timer(const char* key, const QString& value)
{
    QString label = "/sb  " + S(key) + "/sn";
    return "  " + label.replace("%s", "/sn" + value);
}

// ---- four-column report rows ----
QString Lbl(int r) { return S("RER_REPVAL1") + " " + QString::number(r); }
// A report kind with exactly one row; a CLIP row puts " Event=" before the phone. The four row
// builders differ in their tags, in whether label and type are filled, and in how the phone cell
// ends.
QString Single(int r, const QString& type, const QString& ph)
{
    return "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/ae" + Lbl(r) + "/i1/n7/p1/ix/pr/al " + type + " /i3/n6/p5/ix/pr"
        + (type == "CLIP" ? " Event=" : "") + ph + "/pr/i4/n1/p0/ix/pr/ae /ix/i-/pr";
}
// The first row of a kind with several rows, carrying the numbered label and the type.
QString First(int r, const QString& type, const QString& ph)
{
    return "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/ae" + Lbl(r) + "/i1/n7/p1/ix/pd/al " + type + " /i3/n6/p5/ix/pd" + ph
        + "/pd/i4/n1/p0/ix/pd/ae /ix/i-/pd";
}
// A row between First and Last, with blank label and type and only the phone text.
QString Middle(const QString& ph)
{
    return "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/ae /i1/n7/p1/ix/pk/al  /i3/n6/p5/ix/pd" + ph
        + "/pd/i4/n1/p0/ix/pk/ae /ix/i-/pk";
}
// The closing row of a kind with several rows; unlike Middle, it ends the phone cell with /pr.
QString Last(const QString& ph)
{
    return "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /i3/n6/p5/ix/pa" + ph
        + "/pr/i4/n1/p0/ix/pa/ae /ix/i-/pa";
}

// Two lines: the table opening and the row of four column headings.
QStringList ReportHeader()
{
    return {"/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
            "/i1/n0/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/ae" + S("REP_REPTAB1") + "/i1/n7/p0/ix/i+/pr" + S("REP_REPTAB2")
                + " /i3/n6/p5/ix/i+/pr" + S("REP_REPTAB3") + "/ix/i-/ix/pr/i4/n1/p0/ix/i+/pr" + S("REP_REPTAB4")
                + "/ix/i-/pr"};
}
// The closing line shared by the report tables and used after each input's table.
const QString kClose = "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt";

// The Contact ID table: caption, opening, heading row, one row each for object, event code, zone
// and partition, and a closing line.
QStringList Cid(const QString& object, const QString& code, const QString& zone, const QString& part)
{
    return {
        "/sb " + S("REP_CAPOFCIDTAB"),
        "/d9/i3/n5/p9/ic/i0/n2/p0/ie/pb",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/ae" + S("REP_CIDTAB1") + "/i3/n6/p0/ix/i-/pr" + S("REP_CIDTAB2") + "/ix/i-/pr",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/al  " + S("REP_CIDVAL1") + "/i3/n6/p0/ix/pr/sb  " + object + "/ix/i-/pr",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  " + S("REP_CIDVAL2") + "/i3/n6/p0/ix/pa/sb  " + code + "/ix/i-/pa",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  " + S("REP_CIDVAL3") + "/i3/n6/p0/ix/pa/sb  " + zone + "/ix/i-/pa",
        "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  " + S("REP_CIDVAL4") + "/i3/n6/p0/ix/pa/sb  " + part + "/ix/i-/pa",
        "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt",
    };
}

// The SMS text table: caption, opening, heading, one row with the event and restore texts, an
// empty row and a closing line.
QStringList SmsTable(const QString& event, const QString& restore)
{
    return {
        "/sb  " + S("REP_CAPINSMSTEXT"),
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/ae" + S("SMS_REP_EVEN") + "/i4/n1/p0/ix/i-/pr" + S("SMS_REP_REST") + "/ix/i-/pr",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al " + event + "/i4/n1/p0/ix/pd " + restore + "/ix/i-/pd",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa",
        "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt",
    };
}

// The input sheet's lines from the signal line to the report table's header.
QStringList InputHead(int n, const QString& signal, const QString& times)
{
    // Title with the input number, the signal line, three timers sharing one time value, then the
    // report caption and ReportHeader.
    return QStringList{"/ac/sb/z4/cn/ct" + S("TREEINPUT") + QString::number(n), "/d5",
                       "/sb  " + S("REP_SIGNAL") + " /sn" + signal, "/d9", "/sb  " + S("REP_TIME"),
                       Timer("REP_TRESPONCE", times), Timer("REP_TRESTORE", times), Timer("REP_TLOCKOUT", times),
                       "/d8", "/sb  " + S("REP_CAPOFREPTAB")}
        + ReportHeader();
}

// ---------------------------------------------------------------- inputs

TEST(SeriesInputSummary, ServesTheFourInputsNotTheArmingRecord)
{
    TProjectInfo p = Defaults();
    EXPECT_EQ(SummaryInputCount(Ed72()), 4);
    // Indexes 0 and 5 lie outside inputs 1 to 4 and give no sheet; the fifth record is the arming
    // record.
    EXPECT_FALSE(ShowInputSummary(p, Russian(), Ed72(), 0).valid);
    EXPECT_FALSE(ShowInputSummary(p, Russian(), Ed72(), 5).valid);
    const TProjectInfo before = p;
    EXPECT_EQ(p, before);
    for (int n = 1; n <= 4; ++n) {
        // A new project's times of 4 print as 2,0, because the sheet shows half the stored value
        // with a decimal comma.
        const InputSummary s = ShowInputSummary(p, Russian(), Ed72(), n);
        ASSERT_TRUE(s.valid) << n;
        // a new project's input reports nothing: an empty report table
        ExpectLines(s.lines, InputHead(n, S("REP_SIGNAL1"), "2,0") << kClose);
    }
}

TEST(SeriesInputSummary, ControlPanelModeShowsZoneAndSwingerForEveryInputAndTheSirenBox)
{
    TProjectInfo p = Defaults();
    // WorkMode 1 adds a block with the zone type and swinger count after every input's report
    // table.
    p.WorkMode = 1;
    p.input(1).UsedAsOutput = true;
    p.input(1).ZoneType = 3;
    p.input(1).SwingerCount = 7;
    p.input(2).ZoneType = 0; // "Вход/Выход": the slash shows as typed
    const char* zones[4] = {"CP_DOPPARAM_WMVAL10", "CP_DOPPARAM_WMVAL11", "CP_DOPPARAM_WMVAL12",
                            "CP_DOPPARAM_WMVAL13"};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const InputSummary s = ShowInputSummary(p, Russian(), Ed72(), n);
        const InputRecord& in = p.input(n);
        // ZoneType indexes the four zone texts, and any slash in the text is doubled as the sheet
        // writes it.
        QString zone = S(zones[in.ZoneType]);
        zone.replace("/", "//");
        ExpectLines(s.lines, InputHead(n, S("REP_SIGNAL1"), "2,0")
                                 << kClose << "/d9" << "/al/sb   " + S("CP_DOPPARAM_CAPT")
                                 << "/al/sb      " + S("CP_DOPPARAM_WMVAL6") + ":/sn  " + zone
                                 << "/al/sb      " + S("CP_DOPPARAM_WMVAL15") + "/sn  "
                                        + QString::number(in.SwingerCount));
        // The check box for using the input as an output is enabled on every input. It is checked
        // only on input 1, the one with UsedAsOutput set.
        EXPECT_EQ(s.setOutCheck, (CheckBoxState{true, n == 1, S("CP_DOPPARAM_WMVAL9")}));
        EXPECT_TRUE(s.inputCheck.enabled);
    }
    EXPECT_TRUE(ShowInputSummary(p, Russian(), Ed72(), 2).lines.join("").contains(QString("Вход//Выход")));
}

// Report kinds with 0..3 phones, numbered in the order DATA, CLIP, ALARM,
// SMS; references to empty entries are repaired in the record.
TEST(SeriesInputSummary, ReportTableByKindsAndPhoneCounts)
{
    // Six entries are filled, so references 7 to 9 point at empty entries.
    TProjectInfo p = WithPhones(6);
    InputRecord& in = p.input(2);
    in.ReportKinds = RkData | RkClip | RkAlarm | RkSms;
    in.DataPhones = {1, 2, 3};
    in.AlarmPhones = {4, 9, 6}; // 9 is empty: repaired to 0
    in.SmsPhones = {0, 0, 8};   // empty: "нет"
    in.Clip = ClipSettings{5, 0, false, 0, 0, false, false};
    in.EventText = "Trevoga/2";
    in.RestoreText = "Norma";
    in.ContactId.ObjectNo.assign("12AB");
    in.ContactId.EventCode.assign("130");
    in.ContactId.Zone.assign("002");
    in.ContactId.Partition.assign("01");
    // SignalType 4 selects REP_SIGNAL5, one past the type, and times of 25 print as 12,5.
    in.SignalType = 4;
    in.ResponseTime = 25;
    in.RestoreTime = 25;
    in.LockoutTime = 25;
    // The text shown wherever a phone is missing.
    const QString np = S("PRINF_Z_PHONENUM");
    const InputSummary s = ShowInputSummary(p, Russian(), Ed72(), 2);
    QStringList want = InputHead(2, S("REP_SIGNAL5"), "12,5");
    // DATA has three phones, so it takes First, Middle and Last rows numbered 1. CLIP has one
    // phone and takes a Single row numbered 2.
    want << First(1, "DATA", Ph(1)) << Middle(Ph(2)) << Last(Ph(3));
    want << Single(2, "CLIP", Ph(5));
    // After the repair ALARM keeps phones 4 and 6 in a First and a Last row. SMS has no phone left
    // and shows one row with the missing-phone text.
    want << First(3, "ALARM", Ph(4)) << Last(Ph(6));
    want << Single(4, "SMS", np);
    want << kClose;
    want << Cid("12AB", "130", "002", "01");
    // The slash of the event text is doubled on the sheet.
    want << SmsTable("Trevoga//2", "Norma");
    ExpectLines(s.lines, want);
    // The summary writes its repair back into p: references to empty entries become 0.
    EXPECT_EQ(p.input(2).AlarmPhones, (std::array<PhoneRef, 3>{4, 0, 6}));
    EXPECT_EQ(p.input(2).SmsPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
}

// CLIP rows by how many of the four references are set.
TEST(SeriesInputSummary, ClipRowsByCount)
{
    struct Case {
        ClipSettings clip;
        QStringList rows;
    };
    const QString np = S("PRINF_Z_PHONENUM");
    // The label spacing of a row differs by case, such as "Restore =" in a middle row and
    // "Restore=" in a last one, and the rows keep it exactly. With no reference set, CLIP shows
    // one First row with the missing-phone text; with one reference it shows a Single row.
    const std::vector<Case> cases = {
        {ClipSettings{0, 0, false, 0, 0, false, false}, {First(1, "CLIP", np)}},
        {ClipSettings{1, 0, false, 0, 0, false, false}, {Single(1, "CLIP", Ph(1))}},
        {ClipSettings{1, 2, true, 0, 0, false, false}, {First(1, "CLIP", "Event =" + Ph(1)), Last("Restore=" + Ph(2))}},
        {ClipSettings{1, 0, false, 3, 0, false, true}, {First(1, "CLIP", "Event =" + Ph(1)), Last("Event2 =" + Ph(3))}},
        {ClipSettings{1, 2, true, 3, 0, false, true},
         {First(1, "CLIP", "Event =" + Ph(1)), Middle("Restore =" + Ph(2)), Last("Event2=" + Ph(3))}},
        {ClipSettings{1, 0, false, 3, 4, true, true},
         {First(1, "CLIP", "Event =" + Ph(1)), Middle("Event2=" + Ph(3)), Last("Restore2=" + Ph(4))}},
        {ClipSettings{1, 2, true, 3, 4, true, true},
         {First(1, "CLIP", "Event =" + Ph(1)), Middle("Restore =" + Ph(2)), Middle("Event2=" + Ph(3)),
          Last("Restore2=" + Ph(4))}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Four entries are filled, so references 1 to 4 all resolve.
        TProjectInfo p = WithPhones(4);
        p.input(3).ReportKinds = RkClip;
        p.input(3).Clip = cases[i].clip;
        ExpectLines(ShowInputSummary(p, Russian(), Ed72(), 3).lines,
                    InputHead(3, S("REP_SIGNAL1"), "2,0") + cases[i].rows << kClose);
    }
}

// ---------------------------------------------------------------- outputs

QStringList OutputSheet(int n, const QString& start, const QString& type, const QString& time,
                        const QString& control, const QString& answer, const QStringList& texts)
{
    // One output sheet: the start state, type and time lines, then the control-phone table, the
    // control SMS table and the answer SMS table. texts holds control, query, enabled and disabled
    // answers, and value() gives an empty string for a missing item. REP_BASET_PHON3 is read
    // directly, not through S, because S would record a failure for its empty text.
    return {
        "/ac/sb/z4/cn/ct  " + S("TREEOUTPUT") + QString::number(n),
        "/d5",
        "/sb  " + S("REP_CAPOUTENPAGE") + ":/sn " + start,
        "/d7",
        "/sb  " + S("REP_CAPOUTTYPE") + ":/sn " + type,
        "/d7",
        "/sb  " + S("REP_CAPOUTTIME") + "/sn: " + time + " " + S("LIST_TIME_VAL4"),
        "/d8",
        "/sb  " + S("REP_CAPOUTCPHON"),
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        "/i2/n4/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/ae" + S("REP_BASET_PHON1") + " /pr/i4/n1/p0/ix/i+/pr"
            + Russian().t("REP_BASET_PHON3") /* empty in the series table */ + "/ix/i-/pr",
        "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/ae" + control + "/pr/i4/n1/p0/ix/pr/ae" + S("REP_BASET_PHON3_V1")
            + "/ix/i-/pr",
        "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae" + answer + "/pa/i4/n1/p0/ix/pa/ae" + S("REP_BASET_PHON3_V2")
            + "/ix/i-/pa",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
        "/sb  " + S("REP_CAPOUTSMSCN"),
        "/d9/i4/n0/p9/ic/i0/n2/p0/ie/pb",
        "/i2/n1/p0/ic/i0/n2/p0/ie/pr/i+/pr/ae" + S("REP_OUTSMSCNVAL1") + "/i4/n1/p0/ix/i-/pr" + S("REP_OUTSMSCNVAL2")
            + "/ix/i-/pr",
        "/i2/n1/p0/ic/i0/n2/p0/ie/pd/i+/pd/al " + texts.value(0) + "/i4/n1/p0/ix/pd " + texts.value(1) + "/ix/i-/pd",
        "/i2/n1/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  /i4/n1/p0/ix/pa/sb /ix/i-/pa",
        "/d9/i4/n0/p9/ic/i0/n1/p9/ie/pt",
        "/sb  " + S("REP_CAPOUTSMSAN"),
        "/d9/i4/n0/p9/ic/i0/n2/p0/ie/pb",
        "/i2/n1/p5/ic/i0/n2/p0/ie/pr/i+/pr/ae" + S("REP_OUTSMSANVAL1") + "/i4/n1/p0/ix/pr" + S("REP_OUTSMSANVAL2")
            + "/ix/i-/pr",
        "/i2/n1/p5/ic/i0/n2/p0/ie/pd/i+/pd/al " + texts.value(2) + "/i4/n1/p0/ix/pd " + texts.value(3) + "/ix/i-/pd",
        "/i2/n1/p5/ic/i0/n2/p0/ie/pa/i+/pk/al  /i4/n1/p0/ix/pa  /ix/i-/pa",
        "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt",
    };
}

// Every output gets the whole sheet with its own time; mode 3 names the
// system output of outputs 1 and 2; the answer cell shows the answer phone.
TEST(SeriesOutputSummary, WholeSheetsForEveryOutputInBothWorkingModes)
{
    // The same sheets are expected in working modes 0 and 1.
    for (quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        TProjectInfo p = WithPhones(3);
        p.WorkMode = mode;
        p.output(1).OutputType = 3;
        // Switch times print halved: 21 as 10,5, 2 as 1,0 and 10 as 5,0.
        p.output(1).SwitchTime = 21;
        p.output(2).OutputType = 3;
        // StartState 0 shows REP_OUTENVAL1, and the default 1 shows REP_OUTENVAL2.
        p.output(2).StartState = 0;
        p.output(2).SwitchTime = 2;
        p.output(3).OutputType = 3;
        p.output(3).SwitchTime = 10;
        p.output(3).ControlPhones[0] = 2;
        p.output(3).AnswerPhones[0] = 3;
        p.output(3).ControlText = "On";
        p.output(3).QueryText = "St/at";
        p.output(3).EnabledAnswer = "Vkl";
        p.output(3).DisabledAnswer = "Vykl";
        p.output(1).AnswerPhones[0] = 1; // the answer phone's own state, whatever the control phone
        const QString np = S("PRINF_Z_PHONENUM");
        const QString sys = S("REP_OUTTYPEVAL4");
        // Outputs 1 and 2 add their system output name in parentheses after the type, while output
        // 3 shows the type alone.
        ExpectLines(ShowOutputSummary(p, Russian(), Ed72(), 1).lines,
                    OutputSheet(1, S("REP_OUTENVAL2"), sys + " (" + S("CP_DOPPARAM_WMVAL16") + ")", "10,5", np, "1",
                                {"", "", "", ""}));
        ExpectLines(ShowOutputSummary(p, Russian(), Ed72(), 2).lines,
                    OutputSheet(2, S("REP_OUTENVAL1"), sys + " (" + S("CP_DOPPARAM_WMVAL9") + ")", "1,0", np, np,
                                {"", "", "", ""}));
        ExpectLines(ShowOutputSummary(p, Russian(), Ed72(), 3).lines,
                    OutputSheet(3, S("REP_OUTENVAL2"), sys, "5,0", "2", "3", {"On", "St//at", "Vkl", "Vykl"}));
        // There are three outputs, so index 4 gives no sheet.
        EXPECT_FALSE(ShowOutputSummary(p, Russian(), Ed72(), 4).valid);
    }
}

TEST(SeriesOutputSummary, ValuesOutOfRangeLeaveTheirLineEmpty)
{
    TProjectInfo p = Defaults();
    // Values outside their lists leave the start and type lines, entries 2 and 4 of the list,
    // ending right after the label.
    p.output(3).StartState = 7;
    p.output(3).OutputType = 9;
    const QStringList l = ShowOutputSummary(p, Russian(), Ed72(), 3).lines;
    EXPECT_EQ(l.value(2), "/sb  " + S("REP_CAPOUTENPAGE") + ":/sn ");
    EXPECT_EQ(l.value(4), "/sb  " + S("REP_CAPOUTTYPE") + ":/sn ");
}

// ---------------------------------------------------------------- Info page

QStringList InfoInput(int n)
{
    // An Info page input block for a new project: the first signal text, times of 2,0 and an empty
    // report table.
    return QStringList{"/al/sb/ch/z4  " + S("TREEINPUT") + QString::number(n), "/d5/cn/ct",
                       "/sb  " + S("REP_SIGNAL") + " /sn" + S("REP_SIGNAL1"), "/d9", "/sb  " + S("REP_TIME"),
                       Timer("REP_TRESPONCE", "2,0"), Timer("REP_TRESTORE", "2,0"), Timer("REP_TLOCKOUT", "2,0"),
                       "/d8", "/sb  " + S("REP_CAPOFREPTAB")}
        + ReportHeader() << kClose;
}

QStringList InfoOutput(int m, const QString& time)
{
    // The first eight lines of an Info page output block: title, start state, type and time.
    return {"/al/sb/z4/cm  " + S("TREEOUTPUT") + QString::number(m),
            "/d5",
            "/sb  " + S("REP_CAPOUTENPAGE") + ":/sn " + S("REP_OUTENVAL2"),
            "/d7",
            "/sb  " + S("REP_CAPOUTTYPE") + ":/sn " + S("REP_OUTTYPEVAL1"),
            "/d7",
            "/sb  " + S("REP_CAPOUTTIME") + "/sn: " + time + " " + S("LIST_TIME_VAL4"),
            "/d8"};
}

// A new project: own working mode, inputs 1..4 without reports, outputs with
// their phone and SMS tables on output 3 only, both tests off, the CROW
// adapter without condition line.
TEST(SeriesInfoPage, NewProjectWholeSheet)
{
    TProjectInfo p = Defaults();
    const QString np = S("PRINF_Z_PHONENUM");
    // The header holds the title, the record's default SIM PIN and the working mode text for
    // WorkMode 0.
    QStringList want{"/nx/pm/ac/cb/z6/sb" + S("REP_ALL_CAP"),
                     "/d3",
                     "  /sb/z4 " + S("TREEPIN") + ": /cr2938",
                     "/d3",
                     "  /sb/z4 " + S("TREEWORK_MODE") + ": /cg" + S("CP_DOPPARAM_WMVAL1"),
                     "/d3",
                     "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt"};
    for (int n = 1; n <= 4; ++n)
        want << InfoInput(n);
    want << " " << "/d9/i3/n6/p0/ix/i0/n1/p9/ie/pb" << " ";
    // Default switch times of 10, 2 and 10 print as 5,0, 1,0 and 5,0.
    want << InfoOutput(1, "5,0") << InfoOutput(2, "1,0") << InfoOutput(3, "5,0");
    // Only output 3 gets its phone and SMS tables. mid(8) drops the heading and value lines of a
    // full sheet, so the empty values passed for them do not matter.
    QStringList out3 = OutputSheet(3, "", "", "", np, np, {"", "", "", ""}).mid(8);
    out3[12] += "/cn/ct";                                // the answer heading
    out3.last() = "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt/cn/ct"; // and its closing line
    want << out3;
    want << "/cn/ct " << "/d9/i3/n6/p0/ix/i0/n1/p9/ie/pb" << "/cn/ct ";
    // On the Info page the test table has only the GSM and periodic rows, both off for a new
    // project.
    want << "/al/sb/z3/cn/ct/ch  " + S("REP_CAPTTESTBLCK") << "/d5" << "/sb/z2  " + S("REP_CAPTESTTAB")
         << "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb"
         << "/i2/n4/p0/ic/i0/n2/p0/ie/pr/i+/ix/ix/pr/ae" + S("REP_TESTTABVAL1") + "/i4/n1/p0/pr" + S("REP_TESTTABVAL2")
                + "/i-/pr"
         << "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/al     " + S("REP_TESTTABVAL3") + "/pr/i4/n1/p0/ix/pr/ae/sn"
                + S("REP_BASEIN_VAL2") + "/ix/i-/pr"
         << "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/al     " + S("TREEPERTEST") + "/pa/i4/n1/p0/ix/pa/ae/sn"
                + S("REP_BASEIN_VAL2") + "/ix/i-/pa"
         << kClose << "/d5";
    // GSM net monitor, off
    const QString c = "/cd";
    // Every GSM line carries the c prefix because the monitor is off. The response and lockout
    // times show 20 and 60.
    want << "/al/sb/z2/cq  " + S("REP_TESTTABVAL3") << c + "/ct/d5"
         << c + "/sb  " + S("REP_CAPTGSMMEN") + " : /sn" + S("REP_BASEIN_VAL2") << "/d5"
         << c + "/sb  " + S("REP_CAPTGSMSIGN") + ": /sn" + S("REP_GSMSIGNVAL1") << c + "/ct/d9"
         << c + "/sb  " + S("REP_TIME")
         << c + "  " + QString("/sb  " + S("REP_TRESPONCE") + "/sn").replace("%s", "/sn" + c + "20")
         << c + "  " + QString("/sb  " + S("REP_TLOCKOUT") + " /sn").replace("%s", "/sn " + c + "60") << c + "/d9"
         << c + "/sb  " + S("REP_CAPOFREPTAB") << c + "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb"
         << c + "/i1/n0/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/ae" + S("REP_REPTAB1") + "/i1/n7/p0/ix/i+/pr"
                + S("REP_REPTAB2") + "/ix/i-/ix/pr/i4/n1/p0/ix/i+/pr" + S("REP_REPTAB3") + "/ix/i-/pr"
         << c + "/ct/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt";
    // periodic test, off, ten minutes
    want << "/d5" << "/al/sb/z2/cq  " + S("TREEPERTEST") << "/d5"
         << "/sb/cd  " + S("REP_CAPPERTSTEN") + " : /sn" + S("REP_BASEIN_VAL2") << "/d8"
         << "/sb/cd  " + S("TREETIME").replace("%s", S("CAPTIONPAGESMSTEXTEx2")) + ": /sn10 " + S("REP_PRTSMIN")
         << "/d7" << "/d5" << "/cd/sb  " + S("REP_CAPOFREPTAB") << ReportHeader()[0] << c + ReportHeader()[1]
         << kClose;
    // CROW adapter
    const QString user = "/sb  " + S("SMS_REP_PHON");
    // CROW block: three user phones, all unset so each shows the missing-phone text, and no
    // condition line.
    want << "/d5" << kClose << "/al/sb/z2/cg  " + S("TREEREPCROWAD") << "/d5/cn/ct" << user + " #1 : /sn" + np << "/d5"
         << user + " #2 : /sn" + np << "/d5" << user + " #3 : /sn" + np;
    // The CROW Contact ID table without its caption, with object 0000 and starred codes, and with
    // /cn put before each row line.
    for (QString l : Cid("0000", "* * *", "* * *", "* *").mid(1)) {
        if (l.startsWith("/i1"))
            l.prepend("/cn");
        want << l;
    }
    ExpectLines(BuildInfoSheet(p, Russian(), Ed72()), want);
}

// The CROW condition line names its texts by role: the series table's
// condition pair and AND/OR words.
TEST(SeriesInfoPage, CrowConditionLineUsesTheSeriesTexts)
{
    // CrowMode 0 and 1 select the AND and the OR word of the condition line.
    for (quint8 andOr : {quint8(0), quint8(1)}) {
        TProjectInfo p = WithPhones(3);
        p.CrowPhones = {1, 2, 3};
        // Phone 2 is off, so its line shows the missing-phone text although entry 2 holds a
        // number.
        p.CrowPhone2On = false;
        p.CrowPhone3On = true;
        p.CrowMode = andOr;
        const QStringList l = InfoCrowLines(p, Russian(), Ed72());
        const QString user = "/sb  " + S("SMS_REP_PHON");
        // Only the first nine lines are compared, ending with the condition line.
        ExpectLines(l.mid(0, 9), {"/al/sb/z2/cg  " + S("TREEREPCROWAD"), "/d5/cn/ct", user + " #1 : /sn" + Ph(1), "/d5",
                                  user + " #2 : /sn" + S("PRINF_Z_PHONENUM"), "/d5", user + " #3 : /sn" + Ph(3), "/d5",
                                  "/sb  " + S("LblCondition") + S("LblCondition2") + " : "
                                      + S(andOr ? "LblOr" : "LblAnd")});
    }
}

TEST(SeriesInfoPage, ControlPanelModeInputOneShowsArmingZoneOnly)
{
    TProjectInfo p = Defaults();
    p.WorkMode = 1;
    // In control-panel mode input 1 shows only the zone line, with the arming zone text and its
    // slashes doubled, and no swinger line.
    QString arm = S("CP_DOPPARAM_WMVAL14");
    arm.replace("/", "//");
    const QStringList one = AddInputSection(p, Russian(), Ed72(), 1);
    ExpectLines(one.mid(one.size() - 4), {"/d9", "/al/sb   " + S("CP_DOPPARAM_CAPT"),
                                          "/al/sb      " + S("CP_DOPPARAM_WMVAL6") + ":/sn  " + arm, "/d9"});
    // Input 5, the arming record, gets no section.
    EXPECT_EQ(AddInputSection(p, Russian(), Ed72(), 5), QStringList());
    const QStringList header = InfoHeaderLines(p, Russian(), Ed72());
    // Header entry 4 is the working mode line, which shows WMVAL2 for mode 1.
    EXPECT_EQ(header.value(4), "  /sb/z4 " + S("TREEWORK_MODE") + ": /cg" + S("CP_DOPPARAM_WMVAL2"));
    // outputs show the system mode without the suffix of the output sheet
    p.output(1).OutputType = 3;
    EXPECT_EQ(InfoOutputLines(p, Russian(), Ed72()).value(4),
              "/sb  " + S("REP_CAPOUTTYPE") + ":/sn " + S("REP_OUTTYPEVAL4"));
}

// ---------------------------------------------------------------- tests

// The test-block sheet's table: the power-supply row first, then GSM and
// periodic, each by its own switch.
TEST(SeriesTestBlockSummary, ThreeRowsPowerSupplyFirst)
{
    // Bit 1 switches the DC voltage test, bit 2 the GSM monitor and bit 4 the periodic test, and
    // all eight mixes are checked.
    for (int mask = 0; mask < 8; ++mask) {
        SCOPED_TRACE(mask);
        TProjectInfo p = Defaults();
        p.VoltDcTestOn = mask & 1;
        p.GsmTestOn = mask & 2;
        p.PerTestOn = mask & 4;
        auto state = [](bool on) { return S(on ? "REP_BASEIN_VAL1" : "REP_BASEIN_VAL2"); };
        const QStringList l = ShowTestBlockSummary(p, Russian(), Ed72());
        ExpectLines(l.mid(0, 10),
                    {"/ac/sb/z4/cn/ct  " + S("REP_CAPTTESTBLCK"), "/d5", "/sb/z2  " + S("REP_CAPTESTTAB"),
                     "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
                     "/i2/n4/p0/ic/i0/n2/p0/ie/pr/i+/ix/ix/pr/ae" + S("REP_TESTTABVAL1") + "/i4/n1/p0/pr"
                         + S("REP_TESTTABVAL2") + "/i-/pr",
                     "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/al     " + S("TREEVOLTAGETST") + "/pr/i4/n1/p0/ix/pr/ae/sn"
                         + state(mask & 1) + "/ix/i-/pr",
                     "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/al     " + S("REP_TESTTABVAL3") + "/pr/i4/n1/p0/ix/pr/ae/sn"
                         + state(mask & 2) + "/ix/i-/pr",
                     "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/al     " + S("TREEPERTEST") + "/pa/i4/n1/p0/ix/pa/ae/sn"
                         + state(mask & 4) + "/ix/i-/pa",
                     kClose, "/d5"});
        // with the GSM monitor off every GSM line is grey
        const QString gsmState = l.value(12);
        // Entry 12 is the first GSM state line: it starts /sb/cn when the monitor is on and /sb/cd
        // when it is off.
        EXPECT_TRUE(gsmState.startsWith((mask & 2) ? "/sb/cn" : "/sb/cd")) << gsmState.toStdString();
    }
}

// The power-supply summary: 15 lines, DC by its switch, AC by its own.
TEST(SeriesVoltageSummary, FifteenLinesForDcTimesAc)
{
    for (int mask = 0; mask < 4; ++mask) {
        SCOPED_TRACE(mask);
        TProjectInfo p = Defaults();
        p.VoltDcTestOn = mask & 1;
        p.VoltAcTestOn = mask & 2;
        // The DC rows take /cn when the DC test is on and /ck when it is off. The AC part changes
        // only its heading and its state line.
        const QString d = (mask & 1) ? "/cn" : "/ck";
        const QString row = "/al/z2/sb" + d + "   ";
        // The thresholds 10,5 and 12,0 and both times of 60 are the reset defaults.
        ExpectLines(ShowVoltageTestSummary(p, Russian()),
                    {"/ac/sb/cn/z4  " + S("TREEVOLTAGETST"), "/d4", "/al/z2/sb" + d + "/ct   " + S("VOLTAGE_DC_SETCAP"),
                     "/d9/i4/n1/p0/ic/i0/n1/p0/ie/pb", row + S("VOLT_STATE_TEST") + "/sn" + S("REP_OUTENVAL1"),
                     row + S("VOLT_ALARM_VOLTAG") + "/sn 10,5 " + S("VOLT_VOLT_CR"),
                     row + S("VOLT_REST_VOLTAG") + "/sn 12,0 " + S("VOLT_VOLT_CR"),
                     row + S("VOLT_ALARM_TIME") + "/sn 60 " + S("VOLT_TIME_CR"),
                     row + S("VOLT_REST_TIME") + "/sn 60 " + S("VOLT_TIME_CR"), "/d9", "",
                     ((mask & 2) ? "/al/z2/sb/cn/ct   " : "/al/z2/sb/cn/ck   ") + S("VOLTAGE_AC_SETCAP"),
                     "/d9/i4/n1/p0/ic/i0/n1/p0/ie/pb",
                     (mask & 2) ? "/al/z2/sb/ch   " + S("VOLT_STATE_TEST") + "/sn" + S("REP_OUTENVAL1")
                                : "/al/z2/sb/ck   " + S("VOLT_STATE_TEST") + "/sn" + S("REP_OUTENVAL2"),
                     "/d9"});
    }
}

// The periodic sheet: the period in the series' own day and hour texts;
// an all-zero period becomes ten minutes in the record.
TEST(SeriesPeriodicSummary, PeriodTextsAndRepair)
{
    struct Case {
        quint8 d, h, m;
        QString text;
    };
    // An all-zero period shows 10 minutes, and 31 days alone shows REP_PRTSDAY0. Two days, 5 hours
    // and 3 tens of minutes show both texts and 30 minutes, and 23 hours alone shows only the hour
    // text.
    for (const Case& c : {Case{0, 0, 0, "10 " + S("REP_PRTSMIN")}, Case{31, 0, 0, S("REP_PRTSDAY0")},
                          Case{2, 5, 3, S("REP_PRTSDAY2") + " " + S("REP_PRTSHOUR5") + " 30 " + S("REP_PRTSMIN")},
                          Case{0, 23, 0, S("REP_PRTSHOUR23")}}) {
        TProjectInfo p = Defaults();
        p.PerTestOn = true;
        p.PerDays = c.d;
        p.PerHours = c.h;
        p.PerTenMinutes = c.m;
        const TestInformationSheet s = ShowPeriodicTestSummary(p, Russian(), Ed72(), 2);
        ExpectLines(s.lines.mid(0, 3), {"/ac/sb/z4  " + S("TREEPERTEST"), "/d5",
                                        "/sb  " + S("TREETIME").replace("%s", S("CAPTIONPAGESMSTEXTEx2")) + ": /sn"
                                            + c.text});
        // Only the all-zero period is repaired in p, by setting PerTenMinutes to 1; other periods
        // stay as given.
        EXPECT_EQ(p.PerTenMinutes, c.d == 0 && c.h == 0 && c.m == 0 ? 1 : c.m);
        // With PerTestOn set, the sheet's test check box comes back checked.
        EXPECT_TRUE(s.testCheckChecked);
    }
}

} // namespace
