/*
 * Checks the text lines and page states built for outputs 1 to 3 against exact expected values.
 * Each case starts from a freshly reset project in the multilingual edition, with the default
 * English texts. It sets a few record fields, calls ShowOutputSummary or one of the output page
 * builders with an output number, and compares the result whole. The cases cover which heading and
 * time lines appear for each work mode, siren setting, output type and start state. They also
 * cover which phone references print as numbers, what outputs outside 1 to 3 yield, and that
 * building the pages does not alter the record.
 */
#include "core/edition.h"
#include "core/project_info.h"
#include "core/text_table.h"
#include "pages/output_pages.h"

#include <gtest/gtest.h>

namespace {

// Every call goes through this one edition, so the reset record, the text table and the summary
// agree on sizes and defaults.
const Edition& Ed() { return MultilingualEdition(); }

const TLanguageText& English()
{
    // The table is built once in a function-local static and the same reference is handed out
    // afterwards, so it lives for the whole test run.
    static const TLanguageText t = [] {
        TLanguageText x;
        SetDefaultTexts(x, MultilingualEdition());
        return x;
    }();
    return t;
}

// Each case takes a new reset record, so fields set by an earlier case cannot leak into the next
// comparison.
TProjectInfo Fresh()
{
    TProjectInfo p;
    ResetProject(p, Ed());
    return p;
}

// One table row: the output number, the record's WorkMode and SirenOn, the OutputType and
// StartState put on that output, and the full list of lines expected.
struct OutputCase {
    int output;
    quint8 workMode;
    bool sirenOn;
    quint8 type;
    quint8 start;
    QStringList expected;
};

} // namespace

TEST(OutputSummary, HeadAndTimeLinesByOutputModeSirenTypeAndStart)
{
    // The three state lines differ only in their tail: StartState 0 gives On, 1 gives Off and 2
    // gives no word, as the cases below show.
    const QString title = QStringLiteral("/ac/sb/z4/cn/ct  Exit ");
    const QString stateOn = QStringLiteral("/sb  Initial  status:/sn  On");
    const QString stateOff = QStringLiteral("/sb  Initial  status:/sn  Off");
    const QString stateNone = QStringLiteral("/sb  Initial  status:/sn ");
    const QString time = QStringLiteral("/sb  Time of Output /sn: ");
    // Traced values: OutputTime 12 in mode 1 on output 1 gives 120; siren 1 min 30 s gives 1*60+30
    // = 90 on output 2 only when the siren is on; SwitchTime 21 counts half seconds, giving 10,5.
    const std::vector<OutputCase> cases = {
        // own mode: output 1 has no time line
        {1, 0, false, 0, 0, {title + "1", "/d5", stateOn, "/d7", "/sb  Operation mode :/sn Monostable", "/d7"}},
        // control-panel mode: OutputTime 12 tens of seconds, two blanks before the unit
        {1, 1, false, 3, 1,
         {title + "1", "/d5", stateOff, "/d7", "/sb  Operation mode :/sn System (Control Signal Out)", "/d7",
          time + "120  second", "/d8"}},
        // output 2, control-panel mode, siren off: no time line
        {2, 1, false, 3, 0,
         {title + "2", "/d5", stateOn, "/d7", "/sb  Operation mode :/sn System (Tone Warning)", "/d7"}},
        // siren 1 min 30 s
        {2, 1, true, 1, 0,
         {title + "2", "/d5", stateOn, "/d7", "/sb  Operation mode :/sn Bistable", "/d7", time + "90 second", "/d8"}},
        // own mode: the switching time, with its half second
        {2, 0, true, 2, 2,
         {title + "2", "/d5", stateNone, "/d7", "/sb  Operation mode :/sn Flashstable", "/d7", time + "10,5 second",
          "/d8"}},
    };
    // The same fixed times are set in every case, so only the case fields decide which lines
    // appear.
    for (const OutputCase& c : cases) {
        TProjectInfo p = Fresh();
        p.WorkMode = c.workMode;
        p.OutputTime = 12;
        p.SirenOn = c.sirenOn;
        p.SirenMinutes = 1;
        p.SirenSeconds = 30;
        p.output(c.output).OutputType = c.type;
        p.output(c.output).StartState = c.start;
        p.output(c.output).SwitchTime = 21;
        const OutputSummary s = ShowOutputSummary(p, English(), Ed(), c.output);
        EXPECT_TRUE(s.valid);
        // The streamed output number and mode name the failing row.
        EXPECT_EQ(s.lines, c.expected) << "output " << c.output << " mode " << int(c.workMode);
    }
}

// SwitchTime 20 is 20 half seconds and prints as "10,0"; the phone, control SMS and answer SMS
// blocks follow the time line.
TEST(OutputSummary, OutputThreeWholeSheetWithPhonesAndEscapedTexts)
{
    TProjectInfo p = Fresh();
    OutputRecord& o = p.output(3);
    o.StartState = 0;
    o.OutputType = 3; // System on output 3 shows the type alone
    o.SwitchTime = 20;
    // Only the first reference of each list reaches the rows below: control 0 prints "Not Present"
    // and answer 5 prints "5".
    o.ControlPhones = {0, 4, 0};
    o.AnswerPhones = {5, 0, 0};
    // The slash in "ON/1" comes out doubled as "ON//1" in the control SMS row, so the text is not
    // read as a format code.
    o.ControlText = "ON/1";
    o.QueryText = "STAT";
    o.EnabledAnswer = "IS ON";
    o.DisabledAnswer = "IS OFF";
    const QStringList expected = {
        "/ac/sb/z4/cn/ct  Exit 3",
        "/d5",
        "/sb  Initial  status:/sn  On",
        "/d7",
        "/sb  Operation mode :/sn System",
        "/d7",
        "/sb  Time of Output /sn: 10,0 second",
        "/d8",
        "/sb  Phones for Control",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pb",
        "/i2/n4/p0/ic/i0/n2/p0/ie/pr/ix/i-/ix/i+/pr/aePhone number /pr/i4/n1/p0/ix/i+/prPhone Type/ix/i-/pr",
        "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeNot Present/pr/i4/n1/p0/ix/pr/aeControl/ix/i-/pr",
        "/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae5/pa/i4/n1/p0/ix/pa/aeAnswer/ix/i-/pa",
        "/d9/i4/n1/p0/ic/i0/n2/p0/ie/pt",
        "/sb  Control SMS",
        "/d9/i4/n0/p9/ic/i0/n2/p0/ie/pb",
        "/i2/n1/p0/ic/i0/n2/p0/ie/pr/i+/pr/aeSMS of Control/i4/n1/p0/ix/i-/prSMS of Query/ix/i-/pr",
        "/i2/n1/p0/ic/i0/n2/p0/ie/pd/i+/pd/al ON//1/i4/n1/p0/ix/pd STAT/ix/i-/pd",
        "/i2/n1/p0/ic/i0/n2/p0/ie/pa/i+/pk/al  /i4/n1/p0/ix/pa/sb /ix/i-/pa",
        "/d9/i4/n0/p9/ic/i0/n1/p9/ie/pt",
        "/sb  SMS of Aswers",
        "/d9/i4/n0/p9/ic/i0/n2/p0/ie/pb",
        "/i2/n1/p5/ic/i0/n2/p0/ie/pr/i+/pr/aeSMS of the Enable State/i4/n1/p0/ix/prSMS of the Disable State/ix/i-/pr",
        "/i2/n1/p5/ic/i0/n2/p0/ie/pd/i+/pd/al IS ON/i4/n1/p0/ix/pd IS OFF/ix/i-/pd",
        "/i2/n1/p5/ic/i0/n2/p0/ie/pa/i+/pk/al  /i4/n1/p0/ix/pa  /ix/i-/pa",
        "/d9/i4/n1/p0/ic/i0/n1/p9/ie/pt",
    };
    EXPECT_EQ(ShowOutputSummary(p, English(), Ed(), 3).lines, expected);
}

// In a fresh project, references 40, 1 and 7 print as their numbers, while 41, 255 and 0 print
// "Not Present".
TEST(OutputSummary, PhoneCellsShowOnlyEntriesOfThePhoneBook)
{
    struct Case {
        PhoneRef control, answer;
        const char* controlCell;
        const char* answerCell;
    };
    const Case cases[] = {{40, 1, "40", "1"}, {41, 255, "Not Present", "Not Present"}, {0, 7, "Not Present", "7"}};
    for (const Case& c : cases) {
        TProjectInfo p = Fresh();
        p.output(3).ControlPhones = {c.control, 0, 0};
        p.output(3).AnswerPhones = {c.answer, 0, 0};
        const QStringList lines = ShowOutputSummary(p, English(), Ed(), 3).lines;
        // Rows 11 and 12 are the control and answer phone rows; this guard stops the indexing
        // below from running past a shorter list.
        ASSERT_GT(lines.size(), 12);
        EXPECT_EQ(lines[11], QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/ae") + c.controlCell
                                 + "/pr/i4/n1/p0/ix/pr/aeControl/ix/i-/pr");
        EXPECT_EQ(lines[12], QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae") + c.answerCell
                                 + "/pa/i4/n1/p0/ix/pa/aeAnswer/ix/i-/pa");
    }
}

// Zero, negative and too-large output numbers all give an invalid summary with an empty line list.
TEST(OutputSummary, OutputOutsideOneToThreeShowsNothing)
{
    const TProjectInfo p = Fresh();
    for (int n : {0, 4, -1, 1000}) {
        const OutputSummary s = ShowOutputSummary(p, English(), Ed(), n);
        EXPECT_FALSE(s.valid);
        EXPECT_TRUE(s.lines.isEmpty());
    }
}

TEST(OutputPages, StatesFromTheRecord)
{
    TProjectInfo p = Fresh();
    OutputRecord& o = p.output(3);
    o.StartState = 2;
    o.OutputType = 3;
    o.SwitchTime = 21;
    o.ControlText = "A/B";
    // The copy is compared at the end to prove that the builders below only read the record.
    const TProjectInfo before = p;
    // StartState 2 selects button 0, the same button that OutputType 3 selects on the type page.
    EXPECT_EQ(BuildOutStartPage(p, English(), Ed(), 3).checkedButton, 0);
    EXPECT_EQ(BuildOutStartPage(p, English(), Ed(), 3).title, "Start State of Output 3");
    const OutputTypePageState type = BuildOutputTypePage(p, English(), Ed(), 3);
    EXPECT_EQ(type.checkedButton, 0);
    EXPECT_EQ(type.outputType, 3);
    const OutTimePageState time = BuildOutTimePage(p, English(), Ed(), 3);
    // SwitchTime 21 splits into 10 whole seconds and half-second digit 5; the value 20 below gives
    // "0".
    EXPECT_EQ(time.wholeSeconds, "10");
    EXPECT_EQ(time.halfSecond, "5");
    o.SwitchTime = 20;
    EXPECT_EQ(BuildOutTimePage(p, English(), Ed(), 3).halfSecond, "0");
    const OutSmsPageState sms = BuildOutSmsControlPage(p, English(), Ed(), 3);
    EXPECT_EQ(sms.firstText, "A/B"); // memos show the text as typed
    EXPECT_EQ(sms.phoneItems, QStringList{"All"});
    // SwitchTime is set back to 21 so that the final comparison with the copy checks only what the
    // builders might have written.
    o.SwitchTime = 21;
    EXPECT_EQ(p, before);
}
