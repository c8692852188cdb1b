// The series input side: page states of the input pages and the working-mode
// page, the report-kind rule, the zone interlock, the working-mode presets,
// the object number, the arming method and the Cyrillic switch. Edits are
// checked in the record and, end to end, in the encoded 950-byte image.
#include "core/code_page.h"
#include "core/phone_book.h"
#include "core/project.h"
#include "core/text_table.h"
#include "series/pages/series_input_editors.h"
#include "series/pages/series_input_states.h"
#include "series/series_edition.h"
#include "series/series_encoder.h"
#include "support/fake_phone_services.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// Every test runs against the Series72 edition.
const Edition& ed() { return Series72Edition(); }

const TLanguageText& russian()
{
    // Built once on first use and const, so all tests share the same default texts.
    static const TLanguageText t = [] {
        TLanguageText x;
        SetDefaultTexts(x, Series72Edition());
        return x;
    }();
    return t;
}

// Record texts hold windows-1251 bytes, so expected Cyrillic texts are encoded the same way before
// they are compared.
QByteArray cp(const QString& s) { return EncodeCodePage(s, QByteArrayLiteral("windows-1251")); }

// A new series project with the listed phone-book entries used, the editors
// on it and a record of the tree calls they make.
struct Bench {
    // Members are built in declaration order: the book needs project.Info and the dialog, and the
    // editors need the project and the book. This order must stay.
    Project project{ed()};
    // With no answers queued it answers nothing, which the editors treat as a cancelled dialog;
    // each call is logged in calls.
    FakePhoneDialog dialog;
    PhoneBook book{project.Info, ed(), russian(), &dialog};
    SeriesInputEditors editors{project, russian(), &book};
    std::vector<std::pair<int, int>> nodeUpdates; // (input, mask)
    std::vector<bool> armingUpdates;
    // Counts calls of the showSelectedNodePage hook.
    int pageShows = 0;

    explicit Bench(std::initializer_list<int> used = {})
    {
        project.resetProject();
        // Every entry is cleared first, so only the listed entries count as used, whatever the
        // reset left in the book.
        for (int e = 1; e <= 40; ++e)
            project.Info.phoneEntry(e, 40)->Empty = 1;
        for (int e : used) {
            project.Info.phoneEntry(e, 40)->Empty = 0;
            project.Info.phoneEntry(e, 40)->Number = "8916" + QByteArray::number(e);
        }
        // The hooks stand in for the tree view and only record what the editors ask it to refresh.
        SeriesInputHooks h;
        h.updateInputNodes = [this](int n, quint8 m) { nodeUpdates.push_back({n, m}); };
        h.updateArmingNodes = [this](bool f) { armingUpdates.push_back(f); };
        h.showSelectedNodePage = [this] { ++pageShows; };
        editors.setHooks(h);
    }
    InputRecord& in(int n) { return project.Info.input(n); }
    // Selects the page of input n and clears ModifiedFlag, so a later check of the flag sees only
    // edits made after this call.
    void at(int n) { project.CurrentIndex1 = n; project.ModifiedFlag = false; }
    // Encodes the record with the Series72 encoder for the end-to-end byte checks.
    QByteArray image() const { return EncodeSeries72Image(project.Info, ed()); }
};

} // namespace

// ---- page states ----------------------------------------------------------

TEST(SeriesInputStates, ArmingRecordPagesShowTheirFixedTexts)
{
    TProjectInfo r;
    ResetProject(r, ed());
    // On input 5, UsedAsOutput backs the delivery-confirmation box.
    r.input(5).UsedAsOutput = true;
    const SeriesInReportPageState rep5 = BuildSeriesInReportPage(r, russian(), ed(), 5);
    EXPECT_TRUE(rep5.report.valid);
    EXPECT_TRUE(rep5.confirmVisible);
    EXPECT_TRUE(rep5.confirmChecked);
    EXPECT_EQ(rep5.report.title, QStringLiteral("Способ отправки отчета о постановке/снятии"));
    EXPECT_EQ(rep5.confirmCaption, QStringLiteral("Подтверждение доставки отчета о постановке "));
    EXPECT_EQ(rep5.wayCaption, QStringLiteral("Способ отправки"));
    const SeriesInReportPageState rep3 = BuildSeriesInReportPage(r, russian(), ed(), 3);
    // Only the arming record shows the confirmation box; input 6 lies past the record and gives an
    // invalid page.
    EXPECT_FALSE(rep3.confirmVisible);
    EXPECT_FALSE(BuildSeriesInReportPage(r, russian(), ed(), 6).report.valid);

    EXPECT_EQ(BuildSeriesSmsTextPage(r, russian(), ed(), 5).page.title,
              QStringLiteral("Текст SMS о постановке/снятии"));
    EXPECT_EQ(BuildSeriesSmsTextPage(r, russian(), ed(), 2).page.title, QStringLiteral("Текст SMS Вход 2"));
    EXPECT_EQ(BuildSeriesSmsTextPage(r, russian(), ed(), 5).page.eventCaption, QStringLiteral("SMS постановки"));
    EXPECT_EQ(BuildSeriesAlarmSetPage(r, russian(), ed(), 5).page.title, QStringLiteral("ALARM о постановке"));
    EXPECT_EQ(SeriesClipPageTitle(russian(), ed(), 5), QStringLiteral("CLIP о постановке/снятии"));
    const SeriesDataSetPageState d5 = BuildSeriesDataSetPage(r, russian(), ed(), 5);
    EXPECT_EQ(d5.page.title, QStringLiteral("DATA о постановке/снятии"));
    // The DATA block box is disabled on input 5 and enabled on input 1.
    EXPECT_FALSE(d5.blockEnabled);
    EXPECT_EQ(d5.page.blockCaption, QStringLiteral("Не отправлять отчет о снятии"));
    EXPECT_TRUE(BuildSeriesDataSetPage(r, russian(), ed(), 1).blockEnabled);
    EXPECT_EQ(d5.page.phoneCaptions[2], QStringLiteral("Номер телефона 3"));
}

TEST(SeriesInputStates, ReportPageKeepsAnEmptySetAndNormalisesPriorities)
{
    TProjectInfo r;
    ResetProject(r, ed());
    InputRecord& in = r.input(2);
    in.Enabled = false;
    in.ReportKinds = 0;
    // Building the page rewrites the ranks: the first 2 stays, 0 becomes 1, the repeated 2 becomes
    // 3 and 9 becomes 4.
    in.Priorities = {2, 0, 2, 9};
    const SeriesInReportPageState s = BuildSeriesInReportPage(r, russian(), ed(), 2);
    EXPECT_EQ(in.ReportKinds, 0);
    EXPECT_TRUE(s.report.kindBoxesEnabled); // whether the input is enabled or not
    EXPECT_FALSE(s.report.smsChecked);
    EXPECT_EQ(in.Priorities, (std::array<quint8, 4>{2, 1, 3, 4}));
    // priorities is indexed [kind][rank − 1]: the second kind now has rank 1, so its column 0 is
    // checked.
    EXPECT_TRUE(s.report.priorities[1][0]);

    // With two kinds set the AND/OR choice is enabled; with CLIP alone it is not.
    in.ReportKinds = RkClip | RkData;
    EXPECT_TRUE(BuildSeriesInReportPage(r, russian(), ed(), 2).report.andOrEnabled);
    in.ReportKinds = RkClip;
    EXPECT_FALSE(BuildSeriesInReportPage(r, russian(), ed(), 2).report.andOrEnabled);
}

TEST(SeriesInputStates, SignalTimeAndSmsPagesForBothWorkingModes)
{
    for (quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        TProjectInfo r;
        ResetProject(r, ed());
        r.WorkMode = mode;
        // Times count half-seconds: 7 shows as "3" and "5" (3.5 s), and 8 shows as "4" and "0".
        r.input(1).ResponseTime = 7;
        r.input(1).RestoreTime = 8;
        const SignalPageState sig = BuildSeriesSignalPage(r, russian(), ed(), 1);
        EXPECT_TRUE(sig.valid);
        EXPECT_TRUE(sig.panelEnabled);
        // Input 5 has no signal page in either mode.
        EXPECT_FALSE(BuildSeriesSignalPage(r, russian(), ed(), 5).valid);
        const TimePageState t = BuildSeriesTimePage(r, russian(), ed(), 1);
        EXPECT_TRUE(t.panelEnabled);
        EXPECT_EQ(t.rows[0].wholeSeconds, "3");
        EXPECT_EQ(t.rows[0].halfSecond, "5");
        EXPECT_EQ(t.rows[1].wholeSeconds, "4");
        EXPECT_EQ(t.rows[1].halfSecond, "0");
        // In both modes, inputs 1, 3 and 5 show the restore text and enable its block box.
        for (int n : {1, 3, 5}) {
            const SeriesSmsTextPageState sms = BuildSeriesSmsTextPage(r, russian(), ed(), n);
            EXPECT_TRUE(sms.page.restoreMemoVisible) << n;
            EXPECT_TRUE(sms.page.blockEnabled) << n;
        }
    }
}

TEST(SeriesInputStates, PhoneListsRepairReferences)
{
    TProjectInfo r;
    ResetProject(r, ed());
    for (int e : {3, 5, 12}) {
        r.phoneEntry(e, 40)->Empty = 0;
        r.phoneEntry(e, 40)->Number = "1" + QByteArray::number(e);
    }
    r.phoneEntry(4, 40)->Empty = 1;
    // Entries 3, 5 and 12 are used and entry 4 is empty.
    r.input(5).SmsPhones = {4, 4, 12};
    const SeriesSmsTextPageState sms = BuildSeriesSmsTextPage(r, russian(), ed(), 5);
    // Building the page repairs the list: the first reference to empty entry 4 becomes 3, the
    // second becomes 0, and 12 stays.
    EXPECT_EQ(r.input(5).SmsPhones, (std::array<PhoneRef, 3>{3, 0, 12}));
    EXPECT_EQ(sms.page.combos[1].selected, 0);
    EXPECT_EQ(sms.page.combos[1].items.front(), QStringLiteral("нет"));

    r.input(2).AlarmPhones = {5, 12, 0};
    const SeriesAlarmSetPageState al = BuildSeriesAlarmSetPage(r, russian(), ed(), 2);
    EXPECT_EQ(r.input(2).AlarmPhones[1], 12); // kept, not listed (entries 1..9)
    EXPECT_EQ(al.page.combos[1].selected, 0);
    // Of the used entries, only 3 and 5 lie within 1..9.
    EXPECT_EQ(al.page.choices.count(), 2);
}

TEST(SeriesInputStates, ZoneTypeButtonsFollowInputTwo)
{
    TProjectInfo r;
    ResetProject(r, ed());
    struct Case {
        int input;
        quint8 input2Zone;
        std::array<bool, 4> enabled;
    } cases[] = {
        {2, 0, {true, true, true, false}},
        {2, 1, {true, true, true, false}},
        {1, 0, {false, true, true, true}},
        {3, 1, {false, true, true, false}},
        {4, 3, {false, true, true, false}},
    };
    for (const Case& c : cases) {
        r.input(2).ZoneType = c.input2Zone;
        const SeriesZoneTypePageState s = BuildSeriesZoneTypePage(r, russian(), ed(), c.input);
        EXPECT_EQ(s.enabled, c.enabled) << c.input << " " << int(c.input2Zone);
    }
    // Input 5 has no zone-type page.
    EXPECT_FALSE(BuildSeriesZoneTypePage(r, russian(), ed(), 5).valid);
    EXPECT_EQ(BuildSeriesZoneTypePage(r, russian(), ed(), 1).captions[3], QStringLiteral("- Проходная"));
}

TEST(SeriesInputStates, WorkModePage)
{
    TProjectInfo r;
    ResetProject(r, ed());
    r.WorkMode = 1;
    r.InputTime = 5;
    // Type 3 on input 2 is what disables the entry time below.
    r.input(2).ZoneType = 3;
    r.input(5).SignalType = 1;
    r.PerContactId.ObjectNo.assign("1234");
    const WorkModePageState s = BuildWorkModePage(r, russian(), ed());
    EXPECT_TRUE(s.panelMode);
    EXPECT_FALSE(s.entryTimeEnabled);
    // While disabled, the page shows 0 for the entry time.
    EXPECT_EQ(s.entryTime, 0);
    EXPECT_EQ(r.InputTime, 5); // the record keeps its value
    // SignalType 1 on input 5 is read as arming by key.
    EXPECT_TRUE(s.armingByKey);
    // The object digits are the characters of PerContactId.ObjectNo, so index 2 of "1234" is "3".
    EXPECT_EQ(s.objectDigits[2], "3");
    EXPECT_EQ(s.ownCaption, QStringLiteral("- Тарвелон"));
    EXPECT_EQ(s.armingKey, QStringLiteral("QXTM или QXOC"));
}

// ---- report kinds -----------------------------------------------------------

TEST(SeriesInputEditors, ReportKindRule)
{
    struct Case {
        const char* name;
        int input;
        quint8 workMode;
        quint8 armingMethod;
        quint8 kindsBefore;
        ReportBox box;
        bool checked;
        quint8 kindsAfter;
        bool enabledAfter;
    } cases[] = {
        {"last kind off switches the input off", 2, 0, 0, RkSms, ReportBox::Sms, false, 0, false},
        {"another kind left keeps it on", 2, 0, 0, RkSms | RkAlarm, ReportBox::Sms, false, RkAlarm, true},
        {"checking switches it on", 3, 0, 0, 0, ReportBox::Alarm, true, RkAlarm, true},
        {"arming record", 5, 0, 0, RkData, ReportBox::Data, false, 0, false},
        {"input 1 armed by input 1 in panel mode stays on", 1, 1, 0, RkSms, ReportBox::Sms, false, 0, true},
        {"input 1 armed by key in panel mode goes off", 1, 1, 1, RkSms, ReportBox::Sms, false, 0, false},
        {"input 1 in own mode goes off", 1, 0, 0, RkClip, ReportBox::Clip, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b({2, 7});
        b.project.Info.WorkMode = c.workMode;
        b.in(5).SignalType = c.armingMethod;
        InputRecord& in = b.in(c.input);
        in.Enabled = c.kindsBefore != 0;
        in.ReportKinds = c.kindsBefore;
        // Phones are set for every kind so that unchecking shows which lists get cleared; only
        // entries 2 and 7 are used.
        in.SmsPhones = {7, 2, 0};
        in.AlarmPhones = {0, 0, 0};
        in.DataPhones = {2, 7, 0};
        in.Clip = ClipSettings{2, 7, true, 7, 2, true, true};
        b.at(c.input);
        b.editors.ReportBoxClick(c.box, c.checked);
        EXPECT_EQ(in.ReportKinds, c.kindsAfter);
        EXPECT_EQ(in.Enabled, c.enabledAfter);
        EXPECT_TRUE(b.project.ModifiedFlag);
        ASSERT_FALSE(b.nodeUpdates.empty());
        // The last tree refresh names the input and its new kinds mask.
        EXPECT_EQ(b.nodeUpdates.back(), (std::pair<int, int>{c.input, c.kindsAfter}));
        if (!c.checked) {
            if (c.box == ReportBox::Sms) {
                EXPECT_EQ(in.SmsPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
            }
            if (c.box == ReportBox::Data) {
                EXPECT_EQ(in.DataPhones, (std::array<PhoneRef, 3>{0, 0, 0}));
            }
            if (c.box == ReportBox::Clip) {
                EXPECT_EQ(in.Clip.Ev1Phone, 0);
                EXPECT_EQ(in.Clip.Res1Phone, 0);
                EXPECT_FALSE(in.Clip.Clip2On);
            }
        } else if (c.box == ReportBox::Alarm) {
            EXPECT_EQ(in.AlarmPhones[0], 2); // first used entry
        }
    }
}

// Checking ALARM with an empty book asks for entry 1; a cancelled dialog
// leaves the reference at 0, a number typed makes it 1.
TEST(SeriesInputEditors, KindBoxNeverAssignsAnEmptyEntry)
{
    {
        Bench b;
        b.at(2);
        b.editors.ReportBoxClick(ReportBox::Alarm, true);
        // An empty book makes the editor open the strict dialog once. With no answer it counts as
        // cancelled, and the reference stays 0 while the ALARM bit is still set.
        ASSERT_EQ(b.dialog.calls.size(), 1u);
        EXPECT_TRUE(b.dialog.calls[0].strict);
        EXPECT_EQ(b.in(2).AlarmPhones[0], 0);
        EXPECT_TRUE(b.in(2).ReportKinds & RkAlarm);
    }
    {
        Bench b;
        b.dialog.answers = {QStringLiteral("89161234567")};
        b.at(2);
        b.editors.ReportBoxClick(ReportBox::Alarm, true);
        // The typed number fills entry 1, which becomes used and referenced.
        EXPECT_EQ(b.in(2).AlarmPhones[0], 1);
        EXPECT_EQ(b.project.Info.phoneEntry(1, 40)->Empty, 0);
    }
    {
        // CLIP with an empty book and the dialog cancelled: no receiver.
        Bench b;
        b.at(3);
        b.editors.ReportBoxClick(ReportBox::Clip, true);
        // A cancelled dialog leaves CLIP with no event receiver either.
        EXPECT_EQ(b.in(3).Clip.Ev1Phone, 0);
    }
}

TEST(SeriesInputEditors, ClipAssignmentTakesUsedEntries)
{
    struct Case {
        std::vector<int> used;
        bool res1On;
        PhoneRef ev1, res1;
    } cases[] = {
        {{4, 9}, false, 4, 0},
        {{4, 9}, true, 4, 9},
        {{6}, false, 6, 0},
    };
    for (const Case& c : cases) {
        Bench b;
        for (int e : c.used) {
            b.project.Info.phoneEntry(e, 40)->Empty = 0;
            b.project.Info.phoneEntry(e, 40)->Number = "55";
        }
        b.in(2).Clip = ClipSettings{0, 0, c.res1On, 0, 0, true, true};
        b.at(2);
        // The first used entry becomes the event receiver. The second becomes the restore receiver
        // only when res1On is set, and the second CLIP and its restore are switched off in every
        // case.
        b.editors.ReportBoxClick(ReportBox::Clip, true);
        EXPECT_EQ(b.in(2).Clip.Ev1Phone, c.ev1);
        EXPECT_EQ(b.in(2).Clip.Res1Phone, c.res1);
        EXPECT_FALSE(b.in(2).Clip.Clip2On);
        EXPECT_FALSE(b.in(2).Clip.Res2On);
    }
}

TEST(SeriesInputEditors, PrioritiesAndorAndRanges)
{
    Bench b({1});
    b.in(5).Priorities = {1, 3, 2, 4};
    b.at(5);
    // Kind 1 takes rank 3 and the kind that held 3 takes the old 1, so {1,3,2,4} becomes {3,1,2,4}
    // and the ranks stay a permutation.
    b.editors.PriorityBoxClick(1, 3);
    EXPECT_EQ(b.in(5).Priorities, (std::array<quint8, 4>{3, 1, 2, 4}));
    EXPECT_TRUE(b.project.ModifiedFlag);
    b.editors.ReportModeClick(true);
    // The AND/OR choice is stored as ClipMode 1.
    EXPECT_EQ(b.in(5).ClipMode, 1);
    b.editors.CbconfClick(true);
    EXPECT_TRUE(b.in(5).UsedAsOutput);

    // Index checks: nothing past the record, nothing for the wrong page range.
    const TProjectInfo before = b.project.Info;
    // Pages 0, 6 and 99 are outside the record, so no handler may change the record or the flag.
    for (int n : {0, 6, 99}) {
        b.at(n);
        b.editors.ReportBoxClick(ReportBox::Sms, true);
        b.editors.PriorityBoxClick(1, 2);
        b.editors.SmsComboChanged(1, PhoneChoiceList({1}), 0);
        b.editors.ReportModeClick(true);
        b.editors.InputCheckClick(false);
        b.editors.SetOutCBoxClick(true);
        b.editors.RButtonSignalClick(2, true);
        b.editors.UpDownChanging(TimeField::Response, StepDirection::Up);
        b.editors.WholeSecondsChanged(TimeField::Restore, 9);
        b.editors.HalfSecondChanged(TimeField::Lockout, QStringLiteral("5"));
        b.editors.SmsTextChanged(false, {QStringLiteral("AB")});
        b.editors.SmsTextChanged(true, {QStringLiteral("CD")});
        b.editors.SMSCBoxClick(true);
        b.editors.AlarmComboChanged(2, PhoneChoiceList({1}), 1);
        b.editors.AlarmModeClick(true);
        b.editors.DataComboChanged(2, PhoneChoiceList({1}), 1);
        b.editors.InpDATACBoxClick(true);
        b.editors.ContactIdChanged(1, QStringLiteral("7"));
        b.editors.Clip2Click(true);
        b.editors.ZoneTypeClick(2);
        b.editors.SwingerChanged(9);
    }
    b.at(5);
    b.editors.SetOutCBoxClick(true);   // inputs 1..4 only
    b.editors.RButtonSignalClick(2, true);
    b.at(5);
    b.editors.InputCheckClick(true);   // inputs 1..4 only
    b.editors.SwingerChanged(7);
    b.editors.ZoneTypeClick(1);
    b.at(3);
    b.editors.CbconfClick(true);       // arming record only
    // Rank slot 5 is past the four kinds, and input 3 is outside the arming-record range, so
    // nothing changes.
    b.editors.PriorityBoxClick(5, 1);
    // The flag check covers only calls after the last at(3), which cleared it; the record
    // comparison covers all calls since before was taken.
    EXPECT_EQ(b.project.Info, before);
    EXPECT_FALSE(b.project.ModifiedFlag);

    // While a page is being filled nothing is written.
    b.at(2);
    // With UpdatingFlag set even the mode buttons, which need no input page, write nothing.
    b.project.UpdatingFlag = true;
    b.editors.ReportBoxClick(ReportBox::Alarm, true);
    b.editors.OwnModeClick();
    EXPECT_EQ(b.project.Info, before);
}

TEST(SeriesInputEditors, InputCheckAndSignal)
{
    Bench b({1});
    b.in(3).Enabled = true;
    b.in(3).ReportKinds = RkSms | RkData;
    b.at(3);
    // Switching an input off also drops all its report kinds and asks once for the selected page
    // to be shown again.
    b.editors.InputCheckClick(false);
    EXPECT_FALSE(b.in(3).Enabled);
    EXPECT_EQ(b.in(3).ReportKinds, 0);
    EXPECT_TRUE(b.project.ModifiedFlag);
    EXPECT_EQ(b.pageShows, 1);
    b.at(3);
    b.editors.RButtonSignalClick(4, true);
    EXPECT_EQ(b.in(3).SignalType, 4);
    EXPECT_TRUE(b.project.ModifiedFlag);
    b.at(3);
    // The swinger count is clamped to 1..255: 300 gives 255 and 0 gives 1.
    b.editors.SwingerChanged(300);
    EXPECT_EQ(b.in(3).SwingerCount, 255);
    b.editors.SwingerChanged(0);
    EXPECT_EQ(b.in(3).SwingerCount, 1);
}

TEST(SeriesInputEditors, SmsTextFilter)
{
    Bench b;
    b.in(5).CyrillicSms = 0;
    b.at(2);
    // With CyrillicSms 0, Cyrillic letters are dropped, so the first line keeps only " ab". The
    // second line is cut to 17 characters so that both fit the 20-byte text: 3 + 17 = 20.
    const QStringList shown =
        b.editors.SmsTextChanged(false, {QStringLiteral("Тревога ab"), QStringLiteral("0123456789ABCDEFGHIJ")});
    EXPECT_EQ(shown, (QStringList{QStringLiteral(" ab"), QStringLiteral("0123456789ABCDEFG")}));
    EXPECT_EQ(b.in(2).EventText, QByteArray(" ab0123456789ABCDEFG").left(20));
    b.in(5).CyrillicSms = 1;
    b.editors.SmsTextChanged(true, {QStringLiteral("Восст. вход 2")});
    // With CyrillicSms 1, the restore text is kept as windows-1251 bytes.
    EXPECT_EQ(b.in(2).RestoreText, cp(QStringLiteral("Восст. вход 2")));
    b.editors.SMSCBoxClick(true);
    EXPECT_FALSE(b.in(2).RestoreReportBlocked); // series: 1 = send the restore SMS
}

// ---- zone interlock ------------------------------------------------------

TEST(SeriesInputEditors, ZoneInterlock)
{
    struct Case {
        const char* name;
        int input;
        int button;
        std::array<quint8, 4> before;
        std::array<quint8, 4> after;
        int entryTime;
    } cases[] = {
        {"input 2 to perimeter moves walk-through zones", 2, 2, {3, 0, 3, 3}, {2, 2, 2, 1}, 6},
        {"input 2 to walk-through clears the entry time", 2, 3, {2, 0, 2, 1}, {2, 3, 2, 1}, 0},
        {"input 2 back to entry/exit changes nothing else", 2, 0, {2, 1, 2, 1}, {2, 0, 2, 1}, 6},
        {"input 3 takes its own type", 3, 3, {2, 0, 2, 1}, {2, 0, 3, 1}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.project.Info.InputTime = 6;
        for (int n = 1; n <= 4; ++n)
            b.in(n).ZoneType = c.before[std::size_t(n - 1)];
        b.at(c.input);
        // The button number is the zone type it sets.
        b.editors.ZoneTypeClick(c.button);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(b.in(n).ZoneType, c.after[std::size_t(n - 1)]) << n;
        EXPECT_EQ(b.project.Info.InputTime, c.entryTime);
        EXPECT_TRUE(b.project.ModifiedFlag);
        // The page that follows shows the interlock.
        EXPECT_EQ(BuildWorkModePage(b.project.Info, russian(), ed()).entryTimeEnabled, c.after[1] != 3);
    }
}

// ---- working mode, arming method, object number, Cyrillic switch --------

TEST(SeriesInputEditors, WorkingModeButtons)
{
    Bench b({1});
    // Everything the presets overwrite is first set to other values, so each expectation below
    // proves the preset wrote it.
    for (int n = 1; n <= 4; ++n) {
        b.in(n).Enabled = true;
        b.in(n).ReportKinds = RkSms;
        b.in(n).SignalType = 2;
        b.in(n).UsedAsOutput = true;
    }
    b.in(5).SignalType = 1;
    b.in(5).ReportKinds = RkSms;
    b.at(0);
    // Clicked on page 0: the mode buttons act on the whole record, not on a selected input page.
    b.editors.ControlPanelModeClick();
    const TProjectInfo& r = b.project.Info;
    EXPECT_EQ(r.WorkMode, 1);
    EXPECT_TRUE(b.project.ModifiedFlag);
    EXPECT_TRUE(r.input(1).Enabled);
    EXPECT_EQ(r.input(1).SignalType, 0);
    EXPECT_EQ(r.input(1).ResponseTime, 2);
    EXPECT_EQ(r.input(3).LockoutTime, 4);
    for (int n = 2; n <= 4; ++n) {
        EXPECT_FALSE(r.input(n).Enabled);
        EXPECT_EQ(r.input(n).SignalType, 4);
        EXPECT_EQ(r.input(n).ReportKinds, 0);
        EXPECT_FALSE(r.input(n).UsedAsOutput);
    }
    // The panel preset writes Contact ID event code "401" into the arming record and gives outputs
    // 1 and 2 type 3.
    EXPECT_EQ(r.input(5).ContactId.EventCode.bytes(), "401");
    EXPECT_EQ(r.input(5).SignalType, 0);
    EXPECT_EQ(r.output(1).OutputType, 3);
    EXPECT_EQ(r.output(2).OutputType, 3);
    // The arming nodes are refreshed with true for panel mode, and with false after the own-mode
    // preset.
    ASSERT_FALSE(b.armingUpdates.empty());
    EXPECT_TRUE(b.armingUpdates.back());

    b.at(0);
    b.editors.OwnModeClick();
    EXPECT_EQ(r.WorkMode, 0);
    EXPECT_TRUE(b.project.ModifiedFlag);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FALSE(r.input(n).Enabled);
        EXPECT_EQ(r.input(n).SignalType, 0);
        EXPECT_EQ(r.input(n).RestoreTime, 4);
    }
    EXPECT_EQ(r.input(5).ReportKinds, 0);
    EXPECT_EQ(r.output(1).OutputType, 0);
    EXPECT_FALSE(b.armingUpdates.back());
    // End to end: the image carries the working mode bit of input 1.
    EXPECT_EQ(quint8(b.image().at(0)) & 1, 0);
    b.editors.ControlPanelModeClick();
    EXPECT_EQ(quint8(b.image().at(0)) & 1, 1);
}

TEST(SeriesInputEditors, ArmingMethod)
{
    for (quint8 mode : {quint8(0), quint8(1)}) {
        Bench b;
        b.project.Info.WorkMode = mode;
        b.in(1).Enabled = true;
        // Arming by key sets input 5's signal type to 1 and switches input 1 off. Input 1's signal
        // type becomes 4 in panel mode and 0 in own mode, and bit 0x40 of image byte 0 is set.
        b.editors.ArmingMethodClick(true);
        EXPECT_EQ(b.in(5).SignalType, 1);
        EXPECT_FALSE(b.in(1).Enabled);
        EXPECT_EQ(b.in(1).SignalType, mode == 1 ? 4 : 0);
        EXPECT_TRUE(b.project.ModifiedFlag);
        EXPECT_FALSE(b.armingUpdates.back());
        EXPECT_EQ(quint8(b.image().at(0)) & 0x40, 0x40);
        // Switching back re-enables input 1 with no report kinds.
        b.editors.ArmingMethodClick(false);
        EXPECT_EQ(b.in(5).SignalType, 0);
        EXPECT_TRUE(b.in(1).Enabled);
        EXPECT_EQ(b.in(1).ReportKinds, 0);
        EXPECT_TRUE(b.armingUpdates.back());
    }
}

TEST(SeriesInputEditors, ObjectNumberDigit)
{
    Bench b;
    b.project.Info.PerContactId.ObjectNo.assign("1234");
    b.project.Info.TestObject.assign("1234");
    EXPECT_TRUE(SeriesInputEditors::ObjectDigitKeyAllowed(u'7'));
    // Backspace (character 8) is allowed so a digit can be erased.
    EXPECT_TRUE(SeriesInputEditors::ObjectDigitKeyAllowed(QChar(8)));
    EXPECT_FALSE(SeriesInputEditors::ObjectDigitKeyAllowed(u'A'));
    // Positions are 1-based: digit 3 of "1234" becomes 7. The call returns 4 for an accepted digit
    // at positions 3 and 4, and 0 when it refuses the text.
    EXPECT_EQ(b.editors.ObjectDigitChanged(3, QStringLiteral("7")), 4);
    EXPECT_EQ(b.project.Info.PerContactId.ObjectNo.bytes(), "1274");
    EXPECT_EQ(b.project.Info.TestObject.bytes(), "1274");
    // The object number is copied to the test object and to all five inputs.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(b.in(n).ContactId.ObjectNo.bytes(), "1274") << n;
    EXPECT_TRUE(b.project.ModifiedFlag);
    EXPECT_EQ(b.editors.ObjectDigitChanged(4, QStringLiteral("9")), 4);
    b.project.ModifiedFlag = false;
    // A non-digit and an empty text are both refused without setting the flag.
    EXPECT_EQ(b.editors.ObjectDigitChanged(2, QStringLiteral("x")), 0);
    EXPECT_EQ(b.editors.ObjectDigitChanged(2, QString()), 0);
    EXPECT_FALSE(b.project.ModifiedFlag);
    EXPECT_EQ(b.project.Info.PerContactId.ObjectNo.bytes(), "1279");
}

TEST(SeriesInputEditors, CyrillicSwitchRewritesTheWords)
{
    Bench b;
    b.in(2).EventText = "typed";
    // The switch overwrites every input's texts with the edition's words, including text the user
    // typed.
    b.editors.CbrusClick(true);
    EXPECT_EQ(b.in(5).CyrillicSms, 1);
    EXPECT_EQ(b.in(5).EventText, cp(QStringLiteral("Постановка")));
    EXPECT_EQ(b.in(5).RestoreText, cp(QStringLiteral("Снятие")));
    EXPECT_EQ(b.in(2).EventText, cp(QStringLiteral("Тревога вход 2")));
    EXPECT_EQ(b.in(4).RestoreText, cp(QStringLiteral("Восст. вход 4")));
    EXPECT_TRUE(b.project.ModifiedFlag);
    b.editors.CbrusClick(false);
    EXPECT_EQ(b.in(5).CyrillicSms, 0);
    EXPECT_EQ(b.in(5).EventText, "ARMED");
    EXPECT_EQ(b.in(5).RestoreText, "DISARMED");
    EXPECT_EQ(b.in(1).EventText, "ALARM INPUT 1");
    EXPECT_EQ(b.in(3).RestoreText, "RESTORE INPUT 3");
    // End to end: the disarm word travels at 865.
    EXPECT_EQ(b.image().mid(865, 8), QByteArray("DISARMED"));
}

TEST(SeriesInputEditors, ToneWarningAndTimesStayInRange)
{
    Bench b;
    b.project.Info.SirenMinutes = 0;
    b.project.Info.SirenSeconds = 5;
    // The siren seconds are clamped to 1..59, and the call returns the value it stored.
    EXPECT_EQ(b.editors.SecondsChanged(0), 1);
    EXPECT_EQ(b.editors.SecondsChanged(99), 59);
    // Minutes are capped at 10, entry time at 16, and exit time is raised to at least 1.
    b.editors.MinutesChanged(50);
    EXPECT_EQ(b.project.Info.SirenMinutes, 10);
    b.editors.EntryTimeChanged(40);
    EXPECT_EQ(b.project.Info.InputTime, 16);
    b.editors.ExitTimeChanged(0);
    EXPECT_EQ(b.project.Info.OutputTime, 1);
    EXPECT_TRUE(b.project.ModifiedFlag);
    b.at(2);
    // Whole seconds are capped so the half-second count reaches 254 (127 s); the mask leaves out
    // the half-second bit.
    b.editors.WholeSecondsChanged(TimeField::Response, 500);
    EXPECT_EQ(b.in(2).ResponseTime & 0xFE, 254);
}
