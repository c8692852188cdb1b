// The Info sheet as whole line lists. Every expected line below is written
// from the sheet's line tables: literal pieces, the English texts, and the
// values of the fixture records; the row helpers follow the row templates of
// the report tables one for one.
#include "pages/info_sheet.h"

#include "support/record_fixture.h"

#include <gtest/gtest.h>

namespace {

// Compares the sizes first, then each line both lists have, as std::string so a failure prints the
// text, tagged with its one-based line number. A list that is too short therefore reports the size
// mismatch and still checks every line up to the shorter end.
void ExpectLines(const QStringList& got, const QStringList& want)
{
    EXPECT_EQ(got.size(), want.size());
    for (int i = 0; i < std::min(got.size(), want.size()); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i + 1;
}

// Cell text expected wherever a reference names no usable phone entry: in report rows, in output
// phone cells and in the CROW user phones.
const QString NP = QStringLiteral("Not Present");

// ---- four-column report rows (inputs, periodic test) ----

QString Single(int r, const QString& type, const QString& text)
{
    // Row for a report kind that fits on one table row: report number r, the kind's name and one
    // phone cell. Only when type is CLIP is " Event=" put before the text, so Single(2, "CLIP",
    // "5552") ends its cell with " Event=5552", while DATA, ALARM and SMS rows show the text bare.
    return "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  " + QString::number(r) + "/i1/n7/p1/ix/pr/al " + type +
        " /i3/n6/p5/ix/pr" + (type == "CLIP" ? " Event=" : "") + text + "/pr/i4/n1/p0/ix/pr/ae /ix/i-/pr";
}
QString First(int r, const QString& type, const QString& text)
{
    // Opening row of a kind spread over several rows. It has the same columns as Single but its
    // own codes and no automatic CLIP label, so CLIP callers write the label themselves, e.g.
    // "Event =5552" with its space.
    return "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/aeReport  " + QString::number(r) + "/i1/n7/p1/ix/pd/al " + type +
        " /i3/n6/p5/ix/pd" + text + "/pd/i4/n1/p0/ix/pd/ae /ix/i-/pd";
}
QString Middle(const QString& text)
{
    // Row between First and Last. It has no report number and no type, only the phone cell text,
    // so a kind with three phones is First, Middle, Last.
    return "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/ae /i1/n7/p1/ix/pk/al  /i3/n6/p5/ix/pd" + text +
        "/pd/i4/n1/p0/ix/pk/ae /ix/i-/pk";
}
QString Last(const QString& text)
{
    // Closing row of a multi-row kind; like Middle it carries only the text. A kind with exactly
    // two phones is First followed directly by Last.
    return "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae /i1/n7/p1/ix/pa/al  /i3/n6/p5/ix/pa" + text +
        "/pr/i4/n1/p0/ix/pa/ae /ix/i-/pa";
}

QStringList Cid(const QString& c, const QString& object, const QString& code, const QString& zone,
                const QString& part)
{
    // Seven lines of a DATA parameter table: frame start, heading, then the Object, Code, Zone and
    // Partition cells, then frame end. c goes before every line, so the GSM and periodic sections
    // pass their prefix and the input sections pass an empty string.
    return {
        c + "/d9/i3/n5/p9/ic/i0/n2/p0/ie/pb",
        c + "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/aeDATA parameter/i3/n6/p0/ix/i-/prParameter value/ix/i-/pr",
        c + "/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/al  Object/i3/n6/p0/ix/pr/sb  " + object + "/ix/i-/pr",
        c + "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Code/i3/n6/p0/ix/pa/sb  " + code + "/ix/i-/pa",
        c + "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Zone/i3/n6/p0/ix/pa/sb  " + zone + "/ix/i-/pa",
        c + "/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Partition/i3/n6/p0/ix/pa/sb  " + part + "/ix/i-/pa",
        c + "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt",
    };
}

// Heading row shared by the input and periodic report tables. The GSM section writes its own
// three-column heading instead, so it does not use this constant.
const QString kReportHeading = QStringLiteral(
    "/i1/n0/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/aeReport number/i1/n7/p0/ix/i+/prReport type /i3/n6/p5/ix/i+/pr"
    "Phone number/ix/i-/ix/pr/i4/n1/p0/ix/i+/prMode/ix/i-/pr");

// ---- the sections of the sheet for the factory defaults ----

QStringList Header(bool controlPanel)
{
    // The four lines every header starts with; the PIN code is the one the default record carries.
    QStringList l{
        "/nx/pm/ac/cb/z6/sbDevice settings",
        "/d3",
        "  /sb/z4 PIN code : /cr8157",
        "/d3",
    };
    // Without the flag, one mode line follows. With it, the mode line plus six lines of Control
    // Panel parameters follow, so the header grows from 7 to 13 lines and the Tone Warning line
    // lands at index 10, which ControlPanelMode overwrites.
    if (!controlPanel) {
        l << "  /sb/z4 Working Mode : /cgTARVelon Mode";
    } else {
        l << "  /sb/z4 Working Mode : /cgControl Panel Mode"
          << "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt"
          << "/al/sb/z2/ch   Additional parameters of Control Panel"
          << "/d3"
          << "/al/sb  Time of Input :/sn 30 second"
          << "/al/sb  Time of Output :/sn 120 second"
          << "/al/sb  Tone Warning:/sn Enable  -  /sbMinutes:/sn 1  /sbSecondes:/sn 30";
    }
    // Both forms close with the same two lines.
    l << "/d3"
      << "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt";
    return l;
}

// Input n down to its report table's rows; `rows` are the report rows.
QStringList InputTop(int n, const QStringList& rows)
{
    // Fixed lines for the defaults: the signal type, then the three timers shown in seconds with a
    // comma (5,5 / 6,5 / 7,5), then the report table's frame and heading.
    QStringList l{
        "/al/sb/ch/z4  Input " + QString::number(n),
        "/d5/cn/ct",
        "/sb  Signal :  /snNormal opened contact, activation is contact closes",
        "/d9",
        "/sb  Timer settings :",
        "  /sb  Responce : /sn5,5 second/sn",
        "  /sb  Restore     : /sn6,5 second/sn",
        "  /sb  Lockout     : /sn7,5 second/sn",
        "/d8",
        "/sb  End-user report",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        kReportHeading,
    };
    // The report rows go between the heading and the table end. An empty rows list (no kind set)
    // still yields the heading and both frame lines.
    l << rows;
    l << "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt";
    return l;
}

QStringList DefaultInput(int n)
{
    // Default input: report 1 only, ALARM, with no phone.
    return InputTop(n, {Single(1, "ALARM", NP)});
}

QStringList Outputs(const QString& control = NP, const QString& answer = NP)
{
    // Output section: three exits whose mode and time come from the arrays by index m - 1, then
    // the phone and SMS tables. control and answer fill the first Control and Answer rows and
    // default to Not Present.
    QStringList l;
    // Exits 1 and 2 are System and exit 3 is Monostable; the times carry a comma, as the sheet
    // prints them.
    const char* const types[3] = {"System", "System", "Monostable"};
    const char* const times[3] = {"5,0", "1,0", "5,0"};
    for (int m = 1; m <= 3; ++m)
        l << "/al/sb/z4/cm  Exit " + QString::number(m) << "/d5"
          << "/sb  Initial  status:/sn  Off"
          << "/d7" << "/sb  Operation mode :/sn " + QString::fromLatin1(types[m - 1]) << "/d7"
          << "/sb  Time of Output /sn: " + QString::fromLatin1(times[m - 1]) + " second"
          << "/d8";
    // After the exits, only the control and answer cells vary; the control and answer SMS tables
    // stay empty for every record these tests build.
    l << "/sb  Phones for Control"
      << "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb"
      << "/i2/n4/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/aePhone number /pr/i4/n1/p0/ix/i+/prPhone Type/ix/i-/pr"
      << "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/ae" + control + "/pr/i4/n1/p0/ix/pr/aeControl/ix/i-/pr"
      << "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae" + answer + "/pa/i4/n1/p0/ix/pa/aeAnswer/ix/i-/pa"
      << "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt"
      << "/sb  Control SMS"
      << "/d9/i4/n0/p9/ic/i0/n2/p0/ie/pb"
      << "/i2/n1/p0/ic/i0/n2/p0/ie/pr/i+/pr/aeSMS of Control/i4/n1/p0/ix/i-/prSMS of Query/ix/i-/pr"
      << "/i2/n1/p0/ic/i0/n2/p0/ie/pd/i+/pd/al /i4/n1/p0/ix/pd /ix/i-/pd"
      << "/i2/n1/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  /i4/n1/p0/ix/pa/sb /ix/i-/pa"
      << "/d9/i4/n0/p9/ic/i0/n1/p9/ie/pt"
      << "/sb  SMS of Aswers/cn/ct"
      << "/d9/i4/n0/p9/ic/i0/n2/p0/ie/pb"
      << "/i2/n1/p5/ic/i0/n2/p0/ie/pr/i+/pr/aeSMS of the Enable State/i4/n1/p0/ix/prSMS of the Disable State/ix/i-/pr"
      << "/i2/n1/p5/ic/i0/n2/p0/ie/pd/i+/pd/al /i4/n1/p0/ix/pd /ix/i-/pd"
      << "/i2/n1/p5/ic/i0/n2/p0/ie/pa/i+/pk/al  /i4/n1/p0/ix/pa  /ix/i-/pa"
      << "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt/cn/ct";
    return l;
}

QStringList TestTable(const QString& gsmState, const QString& perState)
{
    // Test summary table; the arguments are the state texts of the GSM monitor row and the
    // periodic test row, "Turning off" or "Turning on" in these tests.
    return {
        "/al/sb/z3/cn/ct/ch  Test Block Information",
        "/d5",
        "/sb/z2  Table of Used Testes",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        "/i2/n4/p0/ic/i0/n2/p0/ie/pr/i+/ix/ix/pr/aeTest Name/i4/n1/p0/prTest State/i-/pr",
        "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/al     GSM Net Monitor/pr/i4/n1/p0/ix/pr/ae/sn" + gsmState + "/ix/i-/pr",
        "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/al     Test report/pa/i4/n1/p0/ix/pa/ae/sn" + perState + "/ix/i-/pa",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
        "/d5",
    };
}

// GSM monitor section of the defaults (test off, SMS with no phone).
QStringList DefaultGsm()
{
    // Every line except the title and the two "/d5" lines starts with c.
    // TestsSwitchedOnWithTheirPhones writes this section out again with another prefix. Unlike the
    // input SMS table, the SMS Text heading here names only Event Message.
    const QString c = QStringLiteral("/cd");
    return {
        "/al/sb/z2/cq  GSM Net Monitor",
        c + "/ct/d5",
        c + "/sb  State of GSM Monitor : /snTurning off",
        "/d5",
        c + "/sb  Signal level for report: /snLevel 1",
        c + "/ct/d9",
        c + "/sb  Timer settings :",
        c + "  /sb  Responce : /sn/cd20 second/sn",
        c + "  /sb  Lockout     : /sn /cd60 second /sn",
        c + "/d9",
        c + "/sb  End-user report",
        c + "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        c + "/i1/n0/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/aeReport number/i1/n7/p0/ix/i+/prReport type/ix/i-/ix/pr"
            "/i4/n1/p0/ix/i+/prPhone number/ix/i-/pr",
        c + "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  1/i1/n7/p1/ix/pr/al SMS /pr/i4/n1/p0/ix/pr/al Not Present"
            " /ix/i-/pr",
        c + "/ct/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
        c + "/sb  SMS Text",
        c + "/ct/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        c + "/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/aeEvent Message/i4/n1/p0/ix/i-/pr/ix/i-/pr",
        c + "/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al /i4/n1/p0/ix/pd /ix/i-/pd",
        c + "/ct/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa",
        c + "/ct/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt",
        "/d5",
    };
}

// Periodic test section: off, DATA with no phone, the given period text.
QStringList DefaultPeriodic(const QString& period)
{
    // The report table holds one DATA row with no phone, and the DATA table carries object 0000
    // and code 602. No SMS text table follows, unlike the switched-on case where SMS is a kind.
    const QString c = QStringLiteral("/cd");
    QStringList l{
        "/al/sb/z2/cq  Test report",
        "/d5",
        "/sb/cd  State of Periodic test : /snTurning off",
        "/d8",
        "/sb/cd  Time Cicle test: /sn" + period,
        "/d7",
        "/d5",
        "/cd/sb  End-user report",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        c + kReportHeading,
        c + Single(1, "DATA", NP),
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
        c + "/ck/sb DATA settings",
    };
    // Only this section's DATA table gets the prefix on every line, through Cid.
    l << Cid(c, "0000", "602", "000", "00");
    l << "/d5"
      << "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt";
    return l;
}

QStringList DefaultCrow()
{
    // CROW section for the defaults: three user phones with no entry, then a DATA table written
    // out by hand. Its cells hold stars and its first and last lines have no prefix, so Cid does
    // not fit it.
    return {
        "/al/sb/z2/cg  CROW Adapter",
        "/d5/cn/ct",
        "/sb  User Phone #1 : /snNot Present",
        "/d5",
        "/sb  User Phone #2 : /snNot Present",
        "/d5",
        "/sb  User Phone #3 : /snNot Present",
        "/d9/i3/n5/p9/ic/i0/n2/p0/ie/pb",
        "/cn/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/aeDATA parameter/i3/n6/p0/ix/i-/prParameter value/ix/i-/pr",
        "/cn/i1/n5/p0/ic/i0/n2/p0/ie/pr/i+/pr/al  Object/i3/n6/p0/ix/pr/sb  0000/ix/i-/pr",
        "/cn/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Code/i3/n6/p0/ix/pa/sb  * * */ix/i-/pa",
        "/cn/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Zone/i3/n6/p0/ix/pa/sb  * * */ix/i-/pa",
        "/cn/i1/n5/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  Partition/i3/n6/p0/ix/pa/sb  * */ix/i-/pa",
        "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt",
    };
}

// Expected lines of the whole sheet, one member per section, each starting at the factory
// defaults. A test replaces only the members its record edits change and then joins them with
// sheet().
struct Sections {
    QStringList header = Header(false);
    // Input n is at index n - 1.
    std::array<QStringList, 4> inputs{DefaultInput(1), DefaultInput(2), DefaultInput(3), DefaultInput(4)};
    QStringList outputs = Outputs();
    QStringList tests = TestTable("Turning off", "Turning off");
    QStringList gsm = DefaultGsm();
    // The period text the defaults show.
    QStringList periodic = DefaultPeriodic("10 Minut");
    QStringList crow = DefaultCrow();

    QStringList sheet() const
    {
        // Joins the sections in sheet order: header, inputs 1 to 4, a three-line separator,
        // outputs, a second three-line separator, then tests, GSM, periodic and CROW.
        QStringList l = header;
        for (const QStringList& in : inputs)
            l << in;
        l << " " << "/d9/i3/n6/p0/ix/i0/n1/p9/ie/pb" << " ";
        l << outputs;
        l << "/cn/ct " << "/d9/i3/n6/p0/ix/i0/n1/p9/ie/pb" << "/cn/ct ";
        l << tests << gsm << periodic << crow;
        return l;
    }
};

// Builds the sheet and checks that building it again changes neither the
// lines nor the record (the repairs are made once).
QStringList Sheet(TProjectInfo& record)
{
    const QStringList lines = BuildInfoSheet(record, English(), Ed());
    // The record as the first build left it, repairs included, is the baseline the second build
    // must not change.
    const TProjectInfo repaired = record;
    EXPECT_EQ(BuildInfoSheet(record, English(), Ed()), lines);
    EXPECT_EQ(record, repaired);
    return lines;
}

} // namespace

TEST(InfoSheetGolden, FactoryDefaults)
{
    // No listed entries, so every reference in the sheet shows Not Present.
    TProjectInfo p = RecordWithPhones({}, "555");
    const TProjectInfo before = p;
    ExpectLines(Sheet(p), Sections().sheet());
    // Nothing to repair: no CLIP kind is written, no reference names an entry.
    EXPECT_EQ(p, before);
}

TEST(InfoSheetGolden, EveryReportKindWithClipCountsZeroToFour)
{
    // what names the case for SCOPED_TRACE. clip is stored before the build and repaired is what
    // the record must hold after it. clipRows are the expected CLIP rows, which the fixed DATA,
    // ALARM and SMS rows surround.
    struct Case {
        const char* what;
        ClipSettings clip;
        ClipSettings repaired;
        QStringList clipRows; // report number 2
    };
    // Only entries 2, 3, 5 and 7 are filled, so a reference to 9 is cleared. For example, "count 0
    // after repairs" starts with 9 and 9 and ends with no CLIP phone and one Not Present row.
    // Spacing in the labels differs by row ("Event2 =" against "Event2="), and the lines must
    // match it exactly.
    const Case cases[] = {
        {"count 0", {0, 0, true, 0, 0, true, false}, {0, 0, true, 0, 0, false, false}, {First(2, "CLIP", NP)}},
        {"count 0 after repairs", {9, 9, true, 0, 0, true, false}, {0, 0, true, 0, 0, false, false},
         {First(2, "CLIP", NP)}},
        {"count 1, restore switched off", {2, 3, false, 5, 7, true, false}, {2, 0, false, 0, 0, false, false},
         {Single(2, "CLIP", "5552")}},
        {"count 2 with restore", {2, 3, true, 0, 0, false, false}, {2, 3, true, 0, 0, false, false},
         {First(2, "CLIP", "Event =5552"), Last("Restore=5553")}},
        {"count 2 with second event", {2, 9, true, 5, 0, true, true}, {2, 0, true, 5, 0, true, true},
         {First(2, "CLIP", "Event =5552"), Last("Event2 =5555")}},
        {"count 3 with first restore", {2, 3, true, 5, 7, false, true}, {2, 3, true, 5, 0, false, true},
         {First(2, "CLIP", "Event =5552"), Middle("Restore =5553"), Last("Event2=5555")}},
        {"count 3 with both restores", {2, 3, true, 9, 7, true, true}, {2, 3, true, 0, 7, true, true},
         {First(2, "CLIP", "Event =5552"), Middle("Restore =5553"), Last("Restore2=5557")}},
        {"count 3 without first restore", {2, 0, true, 5, 7, true, true}, {2, 0, true, 5, 7, true, true},
         {First(2, "CLIP", "Event =5552"), Middle("Event2=5555"), Last("Restore2=5557")}},
        {"count 4", {2, 3, true, 5, 7, true, true}, {2, 3, true, 5, 7, true, true},
         {First(2, "CLIP", "Event =5552"), Middle("Restore =5553"), Middle("Event2=5555"), Last("Restore2=5557")}},
    };
    for (const Case& c : cases) {
        // With prefix 555, entry 2 reads 5552 and entry 3 reads 5553, as the rows below expect.
        TProjectInfo p = RecordWithPhones({2, 3, 5, 7}, "555");
        InputRecord& in = p.input(1);
        // All four kinds are set; the expected rows number them DATA 1, CLIP 2, ALARM 3, SMS 4.
        in.ReportKinds = RkData | RkClip | RkAlarm | RkSms;
        in.DataPhones = {2, 9, 3};  // 9 is empty
        in.Clip = c.clip;
        in.AlarmPhones = {0, 41, 0}; // beyond the book
        // All three SMS references are filled, so they stay, and their rows keep the stored order
        // 5, 3, 2.
        in.SmsPhones = {5, 3, 2};
        in.ContactId.ObjectNo.assign("12AB");
        in.ContactId.EventCode.assign("130");
        in.EventText = "Fire/Door";
        in.RestoreText = "Ok";

        // DATA keeps 2 and 3 once 9 is cleared, so it needs two rows, First then Last.
        QStringList rows{First(1, "DATA", "5552"), Last("5553")};
        rows << c.clipRows;
        // ALARM loses all three references and falls back to one Not Present row.
        rows << Single(3, "ALARM", NP);
        rows << First(4, "SMS", "5555") << Middle("5553") << Last("5552");
        QStringList want = InputTop(1, rows);
        // Object and Code come from the assignments above; Zone and Partition stay 000 and 00.
        want << "/sb DATA settings";
        want << Cid(QString(), "12AB", "130", "000", "00");
        // Both event and restore texts appear, and the slash in Fire/Door is expected doubled.
        want << "/sb  SMS Text"
             << "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb"
             << "/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/aeEvent Message/i4/n1/p0/ix/i-/prRestore Message/ix/i-/pr"
             << "/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al Fire//Door/i4/n1/p0/ix/pd Ok/ix/i-/pd"
             << "/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa"
             << "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt";
        Sections s;
        // Only input 1 differs from the defaults, so only inputs[0] is replaced.
        s.inputs[0] = want;
        SCOPED_TRACE(c.what);
        ExpectLines(Sheet(p), s.sheet());
        EXPECT_EQ(p.input(1).Clip, c.repaired);
        // The 9 in the middle DATA slot is cleared, and both 41 and the zeros leave ALARM all
        // zero. Every case gives the same arrays because only Clip varies.
        EXPECT_EQ(p.input(1).DataPhones, (std::array<PhoneRef, 3>{2, 0, 3}));
        EXPECT_EQ(p.input(1).AlarmPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
        EXPECT_EQ(p.input(1).SmsPhones, (std::array<PhoneRef, 3>{5, 3, 2}));
    }
}

TEST(InfoSheetGolden, EmptyReferencesNumberTheKindsInTheirOrder)
{
    TProjectInfo p = RecordWithPhones({}, "555");
    // The rows come out numbered DATA, CLIP, ALARM, SMS whatever order the flags are written in.
    p.input(2).ReportKinds = RkSms | RkAlarm | RkClip | RkData;
    p.input(2).SmsPhones = {4, 0, 0}; // an empty entry
    p.input(3).ReportKinds = RkSms;
    p.input(4).ReportKinds = 0;
    Sections s;
    // With no phones each kind is one row: CLIP in the First form, the others as Single.
    QStringList in2 = InputTop(2, {Single(1, "DATA", NP), First(2, "CLIP", NP), Single(3, "ALARM", NP),
                                   Single(4, "SMS", NP)});
    // Input 2's DATA table shows object 0000 and code 000, unlike the periodic defaults' 602.
    in2 << "/sb DATA settings" << Cid(QString(), "0000", "000", "000", "00");
    // Inputs with SMS among their kinds end with this table, with both messages empty here.
    const QStringList smsTable{
        "/sb  SMS Text",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/aeEvent Message/i4/n1/p0/ix/i-/prRestore Message/ix/i-/pr",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al /i4/n1/p0/ix/pd /ix/i-/pd",
        "/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa",
        "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt",
    };
    in2 << smsTable;
    s.inputs[1] = in2;
    // Input 3 has SMS only: one row numbered 1 and no DATA settings table.
    s.inputs[2] = InputTop(3, {Single(1, "SMS", NP)}) + smsTable;
    // No kind set: the report table keeps its heading and frame but has no rows, and nothing
    // follows it.
    s.inputs[3] = InputTop(4, {});
    ExpectLines(Sheet(p), s.sheet());
    // Entry 4 is empty, so its reference is cleared.
    EXPECT_EQ(p.input(2).SmsPhones[0], 0);
}

TEST(InfoSheetGolden, ControlPanelMode)
{
    TProjectInfo p = RecordWithPhones({}, "555");
    // Work mode 1 gives the Control Panel header and adds a zone block to each input.
    p.WorkMode = 1;
    p.SirenOn = false;
    p.input(2).ZoneType = 3;
    p.input(3).ZoneType = 1;
    p.input(3).SwingerCount = 12;
    p.input(4).ZoneType = 2;
    Sections s;
    s.header = Header(true);
    // With SirenOn false, the Tone Warning line at index 10 of the 13-line header reads Disable.
    s.header[10] = "/al/sb  Tone Warning:/sn Disable";
    // Zone names for inputs 1 to 4 from the ZoneType values set above, input 1 keeping its
    // default; the slash in Arm/Disarm is doubled.
    const char* const zones[4] = {"Arm//Disarm", "Communicating", "24 Hour", "Perimeter"};
    // A swinger line is expected for inputs 2 to 4 only, where nullptr means none. Input 3 shows
    // its count of 12, the others 5.
    const char* const swingers[4] = {nullptr, "5", "12", "5"};
    for (int n = 1; n <= 4; ++n) {
        QStringList& in = s.inputs[std::size_t(n - 1)];
        in << "/d9" << "/al/sb   Additional parameters of Input"
           << "/al/sb      Zone Type:/sn  " + QString::fromLatin1(zones[n - 1]);
        if (swingers[n - 1])
            in << "/al/sb      Swinger (Amount):/sn  " + QString::fromLatin1(swingers[n - 1]);
        in << "/d9";
    }
    ExpectLines(Sheet(p), s.sheet());
}

TEST(InfoSheetGolden, GsmOffWithAnAllZeroPeriod)
{
    // Both tests off and a period of zero days, hours and ten-minute steps.
    TProjectInfo p = RecordWithPhones({}, "555");
    p.GsmTestOn = false;
    p.PerTestOn = false;
    p.PerDays = p.PerHours = p.PerTenMinutes = 0;
    Sections s;
    // The sheet equals the defaults: the zero period shows as 10 Minut, and the build writes
    // PerTenMinutes = 1 into the record while days and hours stay 0.
    ExpectLines(Sheet(p), s.sheet());
    EXPECT_EQ(p.PerTenMinutes, 1);
    EXPECT_EQ(p.PerDays, 0);
    EXPECT_EQ(p.PerHours, 0);
}

TEST(InfoSheetGolden, TestsSwitchedOnWithTheirPhones)
{
    // Entries 2, 3 and 5 are filled, and both tests are on with DATA, CLIP and SMS.
    TProjectInfo p = RecordWithPhones({2, 3, 5}, "555");
    p.GsmTestOn = true;
    p.GsmReportKinds = RkData | RkClip | RkSms;
    p.GsmDataPhones = {2, 3, 5};
    p.GsmClip = ClipSettings{2, 3, true, 0, 0, true, false};
    p.GsmSmsPhones = {0, 5, 9}; // 9 is empty
    p.GsmSignalLevel = 3;
    // Reaction 1 and lockout 12 show below as 10 and 120 seconds; Level 3 comes from
    // GsmSignalLevel.
    p.GsmReactionTime = 1;
    p.GsmLockoutTime = 12;
    p.GsmEventText = "GSM/low";
    p.GsmContactId.ObjectNo.assign("0001");
    p.GsmContactId.EventCode.assign("350");
    p.GsmContactId.Zone.assign("000");
    p.GsmContactId.Partition.assign("00");
    p.PerTestOn = true;
    p.PerReportKinds = RkData | RkClip | RkSms;
    p.PerDataPhones = {2, 3, 5};
    // Periodic CLIP has one phone, entry 3, so its CLIP row is a single row showing 5553.
    p.PerClip = ClipSettings{3, 0, true, 0, 0, true, false};
    p.PerSmsPhones = {5, 0, 0};
    p.PerSmsText = "Test";
    // One day and three ten-minute steps show as "1 Day  30 Minut".
    p.PerDays = 1;
    p.PerHours = 0;
    p.PerTenMinutes = 3;

    Sections s;
    s.tests = TestTable("Turning on", "Turning on");
    // When a test is on, its lines take this prefix in place of the /cd the defaults use.
    const QString c = QStringLiteral("/cn");
    // Row openings for the GSM report table, whose rows are written out by hand because its cells
    // differ from those the Single/First/Middle/Last helpers build.
    const QString single = c + "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  ";
    const QString first = c + "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pd/i+/pd/aeReport  ";
    const QString middle = c + "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pk/i+/pk/ae /i1/n7/p1/ix/pk/al  ";
    const QString last = c + "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae ";
    // GSM SMS keeps only entry 5: the 0 slot is skipped and the empty 9 is cleared, leaving one
    // row.
    s.gsm = QStringList{
        "/al/sb/z2/cq  GSM Net Monitor",
        c + "/ct/d5",
        c + "/sb  State of GSM Monitor : /snTurning on",
        "/d5",
        c + "/sb  Signal level for report: /snLevel 3",
        c + "/ct/d9",
        c + "/sb  Timer settings :",
        c + "  /sb  Responce : /sn/cn10 second/sn",
        c + "  /sb  Lockout     : /sn /cn120 second /sn",
        c + "/d9",
        c + "/sb  End-user report",
        c + "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        c + "/i1/n0/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/aeReport number/i1/n7/p0/ix/i+/prReport type/ix/i-/ix/pr"
            "/i4/n1/p0/ix/i+/prPhone number/ix/i-/pr",
        // DATA, three phones
        first + "1/i1/n7/p1/ix/pd/al DATA  /i4/n1/p0/ix/pd5552 /ix/i-/pd",
        middle + " /i4/n1/p0/ix/pd5553 /ix/i-/pk",
        last + "/i1/n7/p1/ix/pa/al   /i4/n1/p0/ix/pr5555 /ix/i-/pa",
        // CLIP, event and restore
        first + "2/i1/n7/p1/ix/pd/al CLIP /pd/i4/n1/p0/ix/pd/al Event =5552 /ix/i-/pd",
        last + "/i1/n7/p1/ix/pa/al  /pa/i4/n1/p0/ix/pr/al Restore=5553 /ix/i-/pa",
        // SMS, one phone
        single + "3/i1/n7/p1/ix/pr/al SMS /i4/n1/p0/ix/pr5555 /ix/i-/pr",
        c + "/ct/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
        c + "/sb DATA settings",
    };
    s.gsm << Cid(c, "0001", "350", "000", "00");
    // The GSM SMS table has only the Event Message column, and GSM/low is expected with its slash
    // doubled.
    s.gsm << c + "/sb  SMS Text"
          << c + "/ct/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb"
          << c + "/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/aeEvent Message/i4/n1/p0/ix/i-/pr/ix/i-/pr"
          << c + "/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al GSM//low/i4/n1/p0/ix/pd /ix/i-/pd"
          << c + "/ct/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa"
          << c + "/ct/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt"
          << "/d5";

    // These rows use the helpers with the prefix put in front. Middle gets c in its text argument,
    // so on that row the prefix appears before the phone cell, not at the line start.
    s.periodic = QStringList{
        "/al/sb/z2/cq  Test report",
        "/d5",
        "/sb/cn  State of Periodic test : /snTurning on",
        "/d8",
        "/sb/cn  Time Cicle test: /sn1 Day  30 Minut/cn/ct",
        "/d7",
        "/d5/cn/ct",
        "/sb  End-user report",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        c + kReportHeading,
        c + First(1, "DATA", "5552"),
        Middle(c + "5553"),
        c + Last("5555"),
        c + Single(2, "CLIP", "5553"),
        c + Single(3, "SMS", "5555"),
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
        c + "/ck/sb DATA settings",
    };
    s.periodic << Cid(c, "0000", "602", "000", "00");
    // SMS is a periodic kind here, so an SMS text table holding Test follows the DATA table.
    s.periodic << c + "/ck/sb  SMS Text"
               << c + "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb"
               << c + "/i2/n0/p5/ic/i0/n2/p0/ie/pr/i+/pr/aeEvent Message/i4/n1/p0/ix/i-/pr/ix/i-/pr"
               << c + "/i2/n0/p5/ic/i0/n2/p0/ie/pd/i+/pd/al Test/i4/n1/p0/ix/pd /ix/i-/pd"
               << c + "/i2/n0/p5/ic/i0/n2/p0/ie/pa/i+/pa/al  /i4/n1/p0/ix/pa /ix/i-/pa"
               << c + "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt"
               << "/d5"
               << "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt";
    ExpectLines(Sheet(p), s.sheet());
    // The empty reference 9 is cleared while the 0 and 5 stay.
    EXPECT_EQ(p.GsmSmsPhones, (std::array<PhoneRef, 3>{0, 5, 0}));
    EXPECT_EQ(p.GsmClip.Res2On, false);
}

TEST(InfoSheetGolden, OutputPhonesShowTheirReferenceNumbers)
{
    struct Case {
        // References put into output 3's first Control and Answer slots, and the cell texts
        // expected for them.
        PhoneRef control, answer;
        const char* controlCell;
        const char* answerCell;
    };
    const Case cases[] = {
        {0, 5, "Not Present", "5"}, // entry 5 used
        {7, 0, "7", "Not Present"}, // entry 7 empty: the reference is still shown
        {41, 40, "Not Present", "40"}, // beyond the book
    };
    for (const Case& c : cases) {
        // Only entry 5 is filled. The cells show the reference number itself, not the phone number
        // 5555.
        TProjectInfo p = RecordWithPhones({5}, "555");
        p.output(3).ControlPhones = {c.control, 0, 0};
        p.output(3).AnswerPhones = {c.answer, 0, 0};
        Sections s;
        s.outputs = Outputs(QString::fromLatin1(c.controlCell), QString::fromLatin1(c.answerCell));
        ExpectLines(Sheet(p), s.sheet());
    }
}
