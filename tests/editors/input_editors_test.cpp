/*
 * Exercises InputEditors, the handlers of an input's pages, on a Project whose PhoneBook asks a
 * scripted FakeDialog for new numbers. Each Fixture selects one input through CurrentIndex1 and
 * marks the chosen book entries used. It also counts the tree-repaint, page-show and
 * phone-book-jump hooks and clears ModifiedFlag, so checks see only what the handler under test
 * changed. The tests cover the filling guard, completing phones when an input or kind is switched
 * on, half-second timers, SMS and contact-ID text, combos, outputs and priorities.
 */
#include "core/edition.h"
#include "core/phone_book.h"
#include "core/report_priorities.h"
#include "core/project.h"
#include "editors/input_editors.h"
#include "support/input_texts_fixture.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// The phone dialog: answers from a queue (nothing = Cancel), remembers calls.
class FakeDialog : public PhoneDialogService {
public:
    std::deque<std::optional<QString>> answers;
    int calls = 0;
    void setDialogTexts(const QString&, const QString&) override {}
    std::optional<QString> execPhoneDialog(const QString&, bool) override
    {
        ++calls;
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Declaration order matters here: book is built from project.Info and dialog, and editors from
// project and book.
struct Fixture {
    Project project{MultilingualEdition()};
    TLanguageText texts = InputTestTexts();
    FakeDialog dialog;
    PhoneBook book{project.Info, MultilingualEdition(), texts, &dialog};
    InputEditors editors{project, &book};
    int treeRepaints = 0, pageShows = 0, phoneBookJumps = 0;

    explicit Fixture(int input = 1, std::initializer_list<int> used = {})
    {
        project.CurrentIndex1 = input;
        project.CurrentNodeKind = 2;
        for (int e : used) {
            TPhoneInfo* p = project.Info.phoneEntry(e, 40);
            p->Empty = 0;
            p->Number = QByteArray("77") + QByteArray::number(e);
        }
        InputEditorHooks hooks;
        hooks.repaintTree = [this] { ++treeRepaints; };
        hooks.showSelectedNodePage = [this] { ++pageShows; };
        hooks.selectPhoneBookNode = [this] { ++phoneBookJumps; };
        editors.setHooks(hooks);
        // The mark is cleared last so entries written during setup do not count as an edit.
        project.ModifiedFlag = false;
    }
    InputRecord& in() { return project.Info.input(project.CurrentIndex1); }
    bool isUsed(int e) const { return !project.Info.isPhoneEmpty(e, 40); }
};

TEST(InputEditors, HandlersIgnoreFillingAndRestoreTheFlag)
{
    Fixture f(2);
    f.project.UpdatingFlag = true;
    // Copying the whole record lets one comparison prove that none of the six handlers wrote while
    // UpdatingFlag was set, and the last check shows they leave the flag as found.
    const TProjectInfo before = f.project.Info;
    f.editors.RButtonSignalClick(4);
    f.editors.InputCheckClick(true);
    f.editors.ReportBoxClick(ReportBox::Data, true);
    f.editors.WholeSecondsChanged(TimeField::Lockout, 3);
    f.editors.SmsTextChanged(false, {"abc"});
    f.editors.ContactIdChanged(0, "5");
    EXPECT_EQ(f.project.Info, before);
    EXPECT_FALSE(f.project.ModifiedFlag);
    EXPECT_TRUE(f.project.UpdatingFlag);

    f.project.UpdatingFlag = false;
    f.editors.RButtonSignalClick(4);
    EXPECT_EQ(f.in().SignalType, 4);
    EXPECT_TRUE(f.project.ModifiedFlag);
    EXPECT_FALSE(f.project.UpdatingFlag);

    // No input selected: nothing is written.
    f.project.CurrentIndex1 = 0;
    f.project.ModifiedFlag = false;
    f.editors.RButtonSignalClick(0);
    EXPECT_FALSE(f.project.ModifiedFlag);
}

TEST(InputEditors, EnableCompletesPhones)
{
    {   // ALARM (0, 5, 0) with entry 5 used moves 5 into the first slot
        Fixture f(1, {5});
        f.in().ReportKinds = RkAlarm;
        f.in().AlarmPhones = {0, 5, 0};
        f.editors.InputCheckClick(true);
        EXPECT_EQ(f.in().AlarmPhones, (std::array<PhoneRef, 3>{5, 0, 0}));
        EXPECT_TRUE(f.in().Enabled);
        EXPECT_TRUE(f.project.ModifiedFlag);
        // Enabling shows the selected page again once. Disabling, below, does not.
        EXPECT_EQ(f.pageShows, 1);
        EXPECT_EQ(f.dialog.calls, 0);
    }
    {   // SMS in an empty book: the dialog for entry 1, slot 1 is 1 even when cancelled
        Fixture f(2);
        f.in().ReportKinds = RkSms;
        f.editors.InputCheckClick(true);
        EXPECT_EQ(f.dialog.calls, 1);
        EXPECT_EQ(f.in().SmsPhones[0], 1);
        EXPECT_FALSE(f.isUsed(1));
    }
    {   // CLIP, Ev1 0, Res1On clear, only entry 1 used: dialog for entry 2
        Fixture f(3, {1});
        f.in().ReportKinds = RkClip;
        f.in().Clip = ClipSettings{0, 0, false, 0, 0, false, true};
        f.dialog.answers = {QString("0123456")};
        f.editors.InputCheckClick(true);
        EXPECT_EQ(f.dialog.calls, 1);
        EXPECT_TRUE(f.isUsed(2));
        // Ev1 of 0 takes the lowest used entry, 1. The restore phone gets a different entry, so
        // the dialog creates entry 2 from the queued number.
        EXPECT_EQ(f.in().Clip.Ev1Phone, 1);
        EXPECT_EQ(f.in().Clip.Res1Phone, 2);
        EXPECT_FALSE(f.in().Clip.Clip2On);
    }
    {   // DATA refs to emptied entries, third set: third moves up
        Fixture f(1, {4, 9});
        f.in().ReportKinds = RkData;
        f.in().DataPhones = {3, 0, 9};
        f.editors.InputCheckClick(true);
        EXPECT_EQ(f.in().DataPhones, (std::array<PhoneRef, 3>{9, 0, 0}));
    }
    {   // disabling changes no reference
        Fixture f(1, {4});
        f.in().Enabled = true;
        f.in().ReportKinds = RkAlarm | RkSms | RkData | RkClip;
        f.in().AlarmPhones = {0, 7, 0};
        f.in().SmsPhones = {0, 0, 0};
        const InputRecord before = f.in();
        f.editors.InputCheckClick(false);
        InputRecord want = before;
        want.Enabled = false;
        EXPECT_EQ(f.in(), want);
        EXPECT_EQ(f.pageShows, 0);
        EXPECT_EQ(f.dialog.calls, 0);
    }
}

TEST(InputEditors, TimeSteppersAndEdits)
{
    struct Step {
        quint8 value;
        StepDirection dir;
        quint8 want;
    };
    // StepTimeByte moves one half-second unit within 1..255, so 2 down gives 1, 1 down stays 1 and
    // 255 up stays 255. A 0 is left at 0, and None returns the value unchanged.
    for (const Step& s : {Step{1, StepDirection::Down, 1}, Step{255, StepDirection::Up, 255},
                          Step{2, StepDirection::Down, 1}, Step{20, StepDirection::Up, 21},
                          Step{0, StepDirection::Down, 0}, Step{9, StepDirection::None, 9}})
        EXPECT_EQ(InputEditors::StepTimeByte(s.value, s.dir), s.want);

    TimeField f;
    // The up-down named "UpDownReturn" maps to the restore timer, and a name with no timer returns
    // false.
    EXPECT_TRUE(InputEditors::TimeFieldOfUpDown("UpDownReturn", f));
    EXPECT_EQ(f, TimeField::Restore);
    EXPECT_FALSE(InputEditors::TimeFieldOfUpDown("UpDownSwinger", f));

    Fixture fx(1);
    fx.in().ResponseTime = 1;
    fx.editors.UpDownChanging(TimeField::Response, StepDirection::Down);
    EXPECT_EQ(fx.in().ResponseTime, 1);
    EXPECT_FALSE(fx.project.ModifiedFlag); // nothing changed

    // 0 whole seconds with half 0: the timer becomes 0,5 s
    fx.in().RestoreTime = 20;
    // Timers hold whole × 2 + half. Zero whole seconds with the half clear would give 0, so the
    // byte becomes 1 and the call returns true to say it forced the value.
    EXPECT_TRUE(fx.editors.WholeSecondsChanged(TimeField::Restore, 0));
    EXPECT_EQ(fx.in().RestoreTime, 1);
    // 12 s keeps the half bit now set, giving 12 × 2 + 1 = 25, and the call returns false because
    // nothing was forced. For 999 s, 127 × 2 + 1 gives 255.
    EXPECT_FALSE(fx.editors.WholeSecondsChanged(TimeField::Restore, 12));
    EXPECT_EQ(fx.in().RestoreTime, 25);
    // more than the byte holds is clamped to 127 s
    EXPECT_FALSE(fx.editors.WholeSecondsChanged(TimeField::Restore, 999));
    EXPECT_EQ(fx.in().RestoreTime, 255);

    struct Half {
        TimeField field;
        quint8 before;
        const char* text;
        quint8 want;
        bool forced;
    };
    // Each row sets the half from text: "5" sets the low bit and "0" clears it. Empty text clears
    // it for Response but sets it for Lockout. Restore 1 with "0" would reach 0, so it stays 1 and
    // the call reports the forcing.
    for (const Half& h : {Half{TimeField::Response, 20, "5", 21, false}, Half{TimeField::Response, 21, "0", 20, false},
                          Half{TimeField::Response, 21, "", 20, false}, Half{TimeField::Lockout, 20, "", 21, false},
                          Half{TimeField::Restore, 1, "0", 1, true}}) {
        // After the whole-seconds call, direct writes make the targeted byte start at exactly
        // before, whatever half bit that call kept.
        fx.editors.WholeSecondsChanged(h.field, h.before / 2);
        fx.project.Info.input(1).ResponseTime = h.field == TimeField::Response ? h.before : fx.in().ResponseTime;
        fx.project.Info.input(1).RestoreTime = h.field == TimeField::Restore ? h.before : fx.in().RestoreTime;
        fx.project.Info.input(1).LockoutTime = h.field == TimeField::Lockout ? h.before : fx.in().LockoutTime;
        EXPECT_EQ(fx.editors.HalfSecondChanged(h.field, h.text), h.forced) << h.text;
        const quint8 got = h.field == TimeField::Response ? fx.in().ResponseTime
            : h.field == TimeField::Restore               ? fx.in().RestoreTime
                                                          : fx.in().LockoutTime;
        EXPECT_EQ(got, h.want) << h.text;
    }
}

TEST(InputEditors, SmsTextsAndKeyFilters)
{
    Fixture f(1);
    // The lines fill the 20 event characters in order: "0123456789" fits, the second line is cut
    // to the 10 left and the third gets none. The record holds them joined.
    const QStringList shown = f.editors.SmsTextChanged(false, {"0123456789", "ABCDEFGHIJKL", "tail"});
    EXPECT_EQ(shown, (QStringList{"0123456789", "ABCDEFGHIJ", ""}));
    EXPECT_EQ(f.in().EventText, "0123456789ABCDEFGHIJ");
    EXPECT_TRUE(f.project.ModifiedFlag);
    f.editors.SmsTextChanged(true, {"back/ok"});
    EXPECT_EQ(f.in().RestoreText, "back/ok");

    // SmsKeyAllowed takes the current length. Ordinary characters stop at 20, while backspace (8)
    // and carriage return (13) pass at the lengths tried.
    EXPECT_FALSE(InputEditors::SmsKeyAllowed(20, u'x'));
    EXPECT_TRUE(InputEditors::SmsKeyAllowed(19, u'x'));
    EXPECT_TRUE(InputEditors::SmsKeyAllowed(20, QChar(8)));
    EXPECT_TRUE(InputEditors::SmsKeyAllowed(25, QChar(13)));
    // ControlTextKeyAllowed takes the position: a digit is refused at 0 and at 10, while a letter
    // at 0 and a digit at 1 pass.
    EXPECT_FALSE(InputEditors::ControlTextKeyAllowed(0, u'7'));
    EXPECT_TRUE(InputEditors::ControlTextKeyAllowed(0, u'A'));
    EXPECT_TRUE(InputEditors::ControlTextKeyAllowed(1, u'7'));
    EXPECT_FALSE(InputEditors::ControlTextKeyAllowed(10, u'7'));

    f.editors.SMSCBoxClick(true);
    EXPECT_TRUE(f.in().RestoreReportBlocked);
    Fixture g(3);
    g.editors.SMSCBoxClick(true);
    EXPECT_FALSE(g.in().RestoreReportBlocked);
}

TEST(InputEditors, ReportBoxes)
{
    {   // unchecking the only kind keeps it
        Fixture f(1);
        f.in().ReportKinds = RkSms;
        f.editors.ReportBoxClick(ReportBox::Sms, false);
        EXPECT_EQ(f.in().ReportKinds, RkSms);
        EXPECT_FALSE(f.project.ModifiedFlag);
    }
    {   // DATA in an empty book: dialog for entry 1
        Fixture f(1);
        f.in().ReportKinds = RkSms;
        // DataDtmf starts set to show that checking the plain DATA box clears it.
        f.in().DataDtmf = true;
        f.editors.ReportBoxClick(ReportBox::Data, true);
        EXPECT_EQ(f.dialog.calls, 1);
        EXPECT_EQ(f.in().DataPhones[0], 1);
        EXPECT_EQ(f.in().ReportKinds, RkSms | RkData);
        EXPECT_FALSE(f.in().DataDtmf);
        EXPECT_TRUE(f.project.ModifiedFlag);
    }
    {   // ALARM with slot 1 = 0 and lowest used entry 12
        Fixture f(2, {12, 20});
        f.in().ReportKinds = RkSms;
        f.in().AlarmPhones = {0, 0, 0};
        f.editors.ReportBoxClick(ReportBox::Alarm, true);
        EXPECT_EQ(f.in().AlarmPhones[0], 12);
        f.editors.ReportBoxClick(ReportBox::Alarm, false);
        EXPECT_EQ(f.in().ReportKinds, RkSms);
    }
    {   // CLIP with Res1On, both 0 and only entry 3 used: Ev1 3, new entry 1 as restore
        Fixture f(1, {3});
        f.in().ReportKinds = RkSms;
        f.in().Clip = ClipSettings{0, 0, true, 5, 6, true, true};
        f.dialog.answers = {QString("5551234")};
        f.editors.ReportBoxClick(ReportBox::Clip, true);
        EXPECT_EQ(f.in().Clip.Ev1Phone, 3);
        EXPECT_EQ(f.in().Clip.Res1Phone, 1);
        EXPECT_TRUE(f.isUsed(1));
        EXPECT_FALSE(f.in().Clip.Clip2On);
        EXPECT_FALSE(f.in().Clip.Res2On);
    }
    {   // CLIP restore off, empty book: the lowest empty entry is created
        Fixture f(1);
        f.in().ReportKinds = RkSms;
        f.in().Clip = ClipSettings{0, 0, false, 0, 0, false, false};
        // No answers are queued, so the dialog call acts as Cancel, yet Ev1 still names entry 1.
        f.editors.ReportBoxClick(ReportBox::Clip, true);
        EXPECT_EQ(f.in().Clip.Ev1Phone, 1);
        EXPECT_EQ(f.dialog.calls, 1);
    }
    {   // CLIP restore on, ev set to the only used entry: a new entry for restore
        Fixture f(1, {1});
        f.in().ReportKinds = RkSms;
        f.in().Clip = ClipSettings{1, 0, true, 0, 0, false, false};
        f.editors.ReportBoxClick(ReportBox::Clip, true);
        EXPECT_EQ(f.in().Clip.Res1Phone, 2);
    }
    {   // DATA/DTMF: DTMF box sets the flag
        Fixture f(1);
        f.in().ReportKinds = RkClip;
        f.editors.ReportBoxClick(ReportBox::Dtmf, true);
        EXPECT_TRUE(f.in().DataDtmf);
        EXPECT_EQ(f.in().ReportKinds, RkClip | RkData);
        // Unchecking DTMF removes DATA from the kinds but leaves DataDtmf set.
        f.editors.ReportBoxClick(ReportBox::Dtmf, false);
        EXPECT_TRUE(f.in().DataDtmf);
        EXPECT_EQ(f.in().ReportKinds, RkClip);
    }
}

TEST(InputEditors, CombosModesAndContactId)
{
    Fixture f(1, {2, 4, 6});
    // In slot 1 the index counts the list, so index 2 of {2, 4, 6} is 6. In slots 2 and 3 index 0
    // is "Not Present" and item i sits at i + 1, so slot 3 index 1 is 2 and slot 2 index 3 is 6.
    // An index past the end gives 0.
    const PhoneChoiceList list({2, 4, 6});
    f.in().SmsPhones = {2, 4, 6};
    f.editors.SmsComboChanged(3, list, 0);
    EXPECT_EQ(f.in().SmsPhones[2], 0);
    f.editors.SmsComboChanged(1, list, 2);
    EXPECT_EQ(f.in().SmsPhones[0], 6);
    f.editors.SmsComboChanged(2, list, 7); // beyond the list
    EXPECT_EQ(f.in().SmsPhones[1], 0);

    f.in().AlarmPhones = {2, 0, 0};
    // AlarmComboChanged returns true for index 1 here and false for index 0.
    EXPECT_TRUE(f.editors.AlarmComboChanged(3, list, 1));
    EXPECT_EQ(f.in().AlarmPhones[2], 2);
    EXPECT_FALSE(f.editors.AlarmComboChanged(3, list, 0));

    f.editors.DataComboChanged(2, list, 3);
    EXPECT_EQ(f.in().DataPhones[1], 6);
    f.in().DataPhones[2] = 4;
    // Index 0 in DATA slot 3 leaves the stored 4 in place.
    f.editors.DataComboChanged(3, list, 0);
    EXPECT_EQ(f.in().DataPhones[2], 4);

    f.editors.AlarmModeClick(true);
    EXPECT_EQ(f.in().AlarmMode, 1);
    f.editors.ClipModeClick(false);
    EXPECT_EQ(f.in().ClipMode, 0);
    f.editors.InpDATACBoxClick(true);
    EXPECT_TRUE(f.in().DataRestoreBlocked);

    // ContactIdChanged positions run ObjectNo 0..3, EventCode from 4, Zone from 7 and Partition
    // from 10. Letters are stored upper-case, empty text stores '0', and "x" leaves '0'. The
    // return is 1 and 4 for positions 0 and 3, and -1 for the others tried.
    EXPECT_EQ(f.editors.ContactIdChanged(0, "b"), 1);
    EXPECT_EQ(f.in().ContactId.ObjectNo[0], 'B');
    EXPECT_EQ(f.editors.ContactIdChanged(3, "#"), 4);
    EXPECT_EQ(f.in().ContactId.ObjectNo[3], '#');
    f.in().ContactId.Zone[1] = '7';
    EXPECT_EQ(f.editors.ContactIdChanged(8, ""), -1);
    EXPECT_EQ(f.in().ContactId.Zone[1], '0');
    EXPECT_EQ(f.editors.ContactIdChanged(11, "9"), -1);
    EXPECT_EQ(f.in().ContactId.Partition[1], '9');
    EXPECT_EQ(f.editors.ContactIdChanged(5, "x"), -1); // not a code character
    EXPECT_EQ(f.in().ContactId.EventCode[1], '0');

    // A combo with entries returns false. An empty list returns true and calls the phone-book hook
    // once.
    EXPECT_FALSE(f.editors.PhoneComboEnter(list));
    EXPECT_TRUE(f.editors.PhoneComboEnter(PhoneChoiceList()));
    EXPECT_EQ(f.phoneBookJumps, 1);
}

TEST(InputEditors, Clip2ZoneSwingerSetOutAndPriorities)
{
    Fixture f(2, {4});
    f.in().Clip = ClipSettings{4, 0, false, 0, 0, true, false};
    // Ev2 of 0 takes the event phone 4 and Clip2On is set, while Res2On, set with no Res2 phone,
    // ends clear.
    f.editors.Clip2Click(true);
    EXPECT_EQ(f.in().Clip.Ev2Phone, 4);
    EXPECT_TRUE(f.in().Clip.Clip2On);
    EXPECT_FALSE(f.in().Clip.Res2On);

    f.editors.ZoneTypeClick(3);
    EXPECT_EQ(f.in().ZoneType, 3);
    f.editors.ZoneTypeClick(-1);
    EXPECT_EQ(f.in().ZoneType, 3);
    f.editors.SwingerChanged(0);
    EXPECT_EQ(f.in().SwingerCount, 1);

    // Before WorkMode is set to 1, the box stores the current input's index, 2, in InputAsOutput.
    // With WorkMode 1 it sets the record's UsedAsOutput instead, and InputAsOutput stays 0.
    f.editors.SetOutCBoxClick(true);
    EXPECT_EQ(f.project.Info.InputAsOutput, 2);
    f.editors.SetOutCBoxClick(false);
    EXPECT_EQ(f.project.Info.InputAsOutput, 0);
    f.project.Info.WorkMode = 1;
    f.editors.SetOutCBoxClick(true);
    EXPECT_TRUE(f.in().UsedAsOutput);
    EXPECT_EQ(f.project.Info.InputAsOutput, 0);

    f.in().Priorities = {2, 1, 3, 4};
    // Giving box 3 priority 1 swaps values: the third entry, 3, becomes 1 and the entry that held
    // 1 takes 3, so {2, 1, 3, 4} becomes {2, 3, 1, 4}.
    f.editors.PriorityBoxClick(3, 1);
    EXPECT_EQ(f.in().Priorities, (ReportPriorities{2, 3, 1, 4}));
}

TEST(InputEditors, OutputTableToggle)
{
    Fixture f(1);
    // With node kind 6, toggling row 2 returns true and repaints the tree once. Toggling row 1
    // then returns false with no repaint.
    f.project.CurrentNodeKind = 6;
    EXPECT_TRUE(f.editors.ToggleOutputUsed(2));
    EXPECT_EQ(f.treeRepaints, 1);
    EXPECT_EQ(f.editors.outputRows(), (std::array<bool, 3>{false, true, false}));
    EXPECT_FALSE(f.editors.ToggleOutputUsed(1)); // still some output used
    EXPECT_EQ(f.treeRepaints, 1);
    EXPECT_FALSE(f.project.ModifiedFlag); // not part of what is saved
    // With kind 28 the toggle writes the GSM outputs, so row 3 sets GsmOutputsUsed[2]. With kind
    // 27 every row reads false.
    f.project.CurrentNodeKind = 28;
    f.editors.ToggleOutputUsed(3);
    EXPECT_TRUE(f.project.Info.GsmOutputsUsed[2]);
    f.project.CurrentNodeKind = 27;
    EXPECT_EQ(f.editors.outputRows(), (std::array<bool, 3>{}));
}

} // namespace
