/*
 * Checks the Info sheet's parts one at a time on a project reset to the multilingual edition's
 * defaults, using language texts built once and shared by all tests. Each test resets its own
 * TProjectInfo and edits a few fields. It then calls one section builder and checks chosen lines
 * by index or by content, along with the repairs the builder writes back into the record.
 */
#include "core/edition.h"
#include "core/project_info.h"
#include "core/text_table.h"
#include "pages/info_sheet.h"

#include <gtest/gtest.h>

namespace {

const Edition& Ed() { return MultilingualEdition(); }

const TLanguageText& Texts()
{
    // Built on the first call and kept for the rest of the run.
    static const TLanguageText t = [] {
        TLanguageText x;
        SetDefaultTexts(x, MultilingualEdition());
        return x;
    }();
    return t;
}

// Same comparison as in the golden test: the sizes, then each common line with its one-based
// number.
void ExpectLines(const QStringList& got, const QStringList& want)
{
    EXPECT_EQ(got.size(), want.size());
    for (int i = 0; i < std::min(got.size(), want.size()); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i + 1;
}

TEST(InfoSheet, HeaderInBothModes)
{
    TProjectInfo p;
    ResetProject(p, Ed());
    ExpectLines(InfoHeaderLines(p, Texts(), Ed()), {
                                                       "/nx/pm/ac/cb/z6/sbDevice settings",
                                                       "/d3",
                                                       "  /sb/z4 PIN code : /cr8157",
                                                       "/d3",
                                                       "  /sb/z4 Working Mode : /cgTARVelon Mode",
                                                       "/d3",
                                                       "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt",
                                                   });
    // Work mode 1 adds the Control Panel block, so the header has 13 lines, with the input, output
    // and tone lines at indices 8 to 10.
    p.WorkMode = 1;
    const QStringList l = InfoHeaderLines(p, Texts(), Ed());
    ASSERT_EQ(l.size(), 13);
    EXPECT_EQ(l[8], "/al/sb  Time of Input :/sn 30 second");
    EXPECT_EQ(l[9], "/al/sb  Time of Output :/sn 120 second");
    EXPECT_EQ(l[10], "/al/sb  Tone Warning:/sn Enable  -  /sbMinutes:/sn 1  /sbSecondes:/sn 30");
}

TEST(InfoSheet, InputSectionRepairsClipAndShowsHalfSeconds)
{
    TProjectInfo p;
    ResetProject(p, Ed());
    // Phones[1] and Phones[2] are entries 2 and 3, as the Event=552 cell below shows.
    p.Phones[1].Empty = 0;
    p.Phones[1].Number = "552";
    p.Phones[2].Empty = 0;
    p.Phones[2].Number = "553";
    InputRecord& in = p.input(1);
    in.ReportKinds = RkClip;
    // Ev1Phone 2 survives while the build clears Res1Phone and Ev2Phone, leaving a single CLIP
    // row.
    in.Clip = ClipSettings{2, 3, false, 4, 0, false, false};
    // 13 half-seconds shows as 6,5 second.
    in.RestoreTime = 13;
    const TProjectInfo before = p;
    const QStringList l = AddInputSection(p, Texts(), Ed(), 1);
    EXPECT_EQ(l[0], "/al/sb/ch/z4  Input 1");
    EXPECT_EQ(l[6], "  /sb  Restore     : /sn6,5 second/sn");
    EXPECT_EQ(p.input(1).Clip.Res1Phone, 0);
    EXPECT_EQ(p.input(1).Clip.Ev2Phone, 0);
    EXPECT_EQ(p.input(1).Clip.Ev1Phone, 2);
    EXPECT_EQ(l[12], "/i1/n0/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeReport  1/i1/n7/p1/ix/pr/al CLIP /i3/n6/p5/ix/pr Event=552"
                     "/pr/i4/n1/p0/ix/pr/ae /ix/i-/pr");
    EXPECT_NE(p, before);
    // Only inputs 1 to 4 have sections, so 5 gives an empty list.
    EXPECT_TRUE(AddInputSection(p, Texts(), Ed(), 5).isEmpty());
}

TEST(InfoSheet, OutputsAndCrow)
{
    TProjectInfo p;
    ResetProject(p, Ed());
    p.Phones[4].Empty = 0;
    p.Phones[4].Number = "555";
    p.output(3).ControlPhones = {0, 0, 0};
    p.output(3).AnswerPhones = {5, 0, 0};
    // 21 half-seconds shows as 10,5 second.
    p.output(1).SwitchTime = 21;
    p.output(3).ControlText = "a/b";
    const QStringList out = InfoOutputLines(p, Texts(), Ed());
    EXPECT_TRUE(out.contains(QStringLiteral("/sb  Time of Output /sn: 10,5 second")));
    EXPECT_TRUE(out.contains(QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pr/i+/pr/aeNot Present/pr/i4/n1/p0/ix/pr/aeControl/ix/i-/pr")));
    EXPECT_TRUE(out.contains(QStringLiteral("/i2/n4/p0/ic/i0/n2/p0/ie/pk/pa/i+/pa/ae5/pa/i4/n1/p0/ix/pa/aeAnswer/ix/i-/pa")));
    // The slash is expected doubled, in exactly one line.
    EXPECT_TRUE(out.filter(QStringLiteral("a//b")).size() == 1);

    // Entry 5 holds 555 and entry 9 is empty, so phone #2 shows Not Present even with CrowPhone2On
    // set; CrowMode 1 shows as OR.
    p.CrowPhones = {5, 9, 0};
    p.CrowPhone2On = true;
    p.CrowMode = 1;
    const QStringList c = InfoCrowLines(p, Texts(), Ed());
    EXPECT_EQ(c[2], "/sb  User Phone #1 : /sn555");
    EXPECT_EQ(c[4], "/sb  User Phone #2 : /snNot Present");
    EXPECT_EQ(c[6], "/sb  User Phone #3 : /snNot Present");
    EXPECT_EQ(c[8], "/sb  Modeof Work : OR");
}


TEST(InfoSheet, TestsOffAreGreyAndAnAllZeroPeriodBecomesTenMinutes)
{
    TProjectInfo p;
    ResetProject(p, Ed());
    p.GsmTestOn = false;
    p.PerTestOn = false;
    // The all-zero period is shown as 10 Minut and written back as PerTenMinutes 1.
    p.PerDays = p.PerHours = p.PerTenMinutes = 0;
    for (const QString& line : AddGsmMonitorSection(p, Texts(), Ed(), false))
        EXPECT_TRUE(line == "/d5" || line.startsWith("/cd")) << line.toStdString();
    const QStringList per = InfoPeriodicLines(p, Texts(), Ed());
    EXPECT_TRUE(per[4].endsWith("10 Minut")) << per[4].toStdString();
    EXPECT_EQ(p.PerTenMinutes, 1);
    const QStringList all = BuildInfoSheet(p, Texts(), Ed());
    EXPECT_EQ(all.first(), "/nx/pm/ac/cb/z6/sbDevice settings");
    EXPECT_EQ(all.last(), "/d9/i3/n6/p0/ic/i0/n1/p9/ie/pt");
}

} // namespace
