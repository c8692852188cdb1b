/*
 * Drives the input pages through a PageDispatcher built on the multilingual tree layout, then
 * reads and works their widgets by page and object name. The Fixture wires the project, texts,
 * menu and edition into a PageEnvironment, registers the input pages and fills phone entries 2 and
 * 5 with 992 and 995. Tests show a node with show(), act on widgets found with find(), and check
 * the record and the project's ModifiedFlag. Showing a page may repair the record but must not
 * mark it modified, while an edit through a widget must.
 */
#include "components/edit_let_ch.h"
#include "components/edit_let_num.h"
#include "components/extension_list.h"
#include "core/edition.h"
#include "core/project.h"
#include "support/input_texts_fixture.h"
#include "pages/input_page_widgets.h"
#include "pages/input_pages.h"
#include "pages/input_summary.h"
#include "tree/page_dispatcher.h"
#include "tree/tree_layout.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

struct Fixture {
    Project project{MultilingualEdition()};
    TLanguageText texts = InputTestTexts();
    TLanguageMenu menu{MultilingualEdition().menuTableSize};
    PageEnvironment env;
    PageRegistry registry;
    std::unique_ptr<PageDispatcher> dispatcher;
    int phoneBookJumps = 0;

    Fixture()
    {
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &MultilingualEdition();
        // Counts jumps to the phone book node; the combo test expects exactly one.
        env.selectPhoneBookNode = [this] { ++phoneBookJumps; };
        RegisterInputPages(registry);
        dispatcher = std::make_unique<PageDispatcher>(registry, MultilingualTreeLayout(), env);
        for (int e : {2, 5}) {
            TPhoneInfo* p = project.Info.phoneEntry(e, 40);
            p->Empty = 0;
            // Entry e gets "99" followed by e, so entries 2 and 5 read 992 and 995.
            p->Number = QByteArray("99") + QByteArray::number(e);
        }
    }
    // Deletes the dispatcher's stack widget here; the dispatcher itself is freed afterwards, when
    // its unique_ptr member is destroyed.
    ~Fixture() { delete dispatcher->stack(); }
    // The third field of the node is 0 in every call.
    void show(NodeKind kind, int input) { dispatcher->ShowPageForNode(TreeNodeData{kind, input, 0}); }
    template <class W>
    W* find(const char* page, const char* name)
    {
        // Null when the named page does not exist or holds no child of that name and type.
        QWidget* p = dispatcher->page(QString::fromLatin1(page));
        return p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
};

TEST(InputPageWidgets, SummaryPageShowsTheSheet)
{
    Fixture f;
    f.project.Info.input(2).ReportKinds = RkSms | RkData;
    f.project.Info.input(2).SmsPhones = {5, 7, 0};
    // The summary is built on a copy, which receives the same repairs, so after showing the page
    // the live record must equal the copy exactly.
    TProjectInfo copy = f.project.Info;
    const InputSummary want = ShowInputSummary(copy, f.texts, MultilingualEdition(), 2);
    f.show(NodeKind::Input, 2);
    EXPECT_EQ(f.dispatcher->currentPageName(), "Input");
    auto* list = f.find<TExtensionList>("Input", "ExtensionList2");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->lines(), want.lines);
    EXPECT_EQ(f.project.Info, copy); // the repairs, and nothing else
    // Showing the page neither marks the project modified nor leaves UpdatingFlag set.
    EXPECT_FALSE(f.project.ModifiedFlag);
    EXPECT_FALSE(f.project.UpdatingFlag);

    // The enable box writes the record and marks the project modified.
    auto* check = f.find<QCheckBox>("Input", "InputCheck");
    ASSERT_NE(check, nullptr);
    check->click();
    EXPECT_TRUE(f.project.Info.input(2).Enabled);
    EXPECT_TRUE(f.project.ModifiedFlag);
}

TEST(InputPageWidgets, ShowingEveryPageTwiceLeavesTheRecordAsOnce)
{
    Fixture f;
    for (int n = 1; n <= 4; ++n) {
        InputRecord& in = f.project.Info.input(n);
        in.ReportKinds = 0;
        in.Priorities = {3, 3, 3, 3};
        // Entries 9 and 7 are empty, so the first pass has references to clear; the second pass
        // must find nothing more.
        in.SmsPhones = {0, 9, 5};
        in.AlarmPhones = {7, 5, 0};
        in.DataPhones = {0, 0, 2};
        in.EventText = "E/v";
        in.RestoreReportBlocked = true;
    }
    const NodeKind kinds[] = {NodeKind::Input,      NodeKind::InputSignal, NodeKind::InputTime,
                              NodeKind::OutputTable, NodeKind::InputReport, NodeKind::InputSms,
                              NodeKind::InputAlarm, NodeKind::InputClip,   NodeKind::InputData,
                              NodeKind::InputDopParam};
    for (NodeKind k : kinds)
        for (int n = 1; n <= 4; ++n)
            f.show(k, n);
    // The record after the first pass, repairs included.
    const TProjectInfo once = f.project.Info;
    for (NodeKind k : kinds)
        for (int n = 1; n <= 4; ++n)
            f.show(k, n);
    EXPECT_EQ(f.project.Info, once);
    EXPECT_FALSE(f.project.ModifiedFlag);
    EXPECT_TRUE(f.project.Info.input(1).RestoreReportBlocked);
    EXPECT_EQ(f.project.Info.input(3).EventText, "E/v");
}

TEST(InputPageWidgets, ReportBoxesKeepOneKind)
{
    Fixture f;
    InputRecord& in = f.project.Info.input(1);
    in.Enabled = true;
    in.ReportKinds = RkSms;
    f.show(NodeKind::InputReport, 1);
    auto* sms = f.find<QCheckBox>("InReport", "ReportCButton5");
    auto* alarm = f.find<QCheckBox>("InReport", "ReportCButton4");
    ASSERT_TRUE(sms && alarm);
    EXPECT_TRUE(sms->isChecked());
    // Clicking the only checked kind cannot clear it: the box is checked again and ReportKinds
    // stays RkSms.
    sms->click(); // the only kind: checked again
    EXPECT_TRUE(sms->isChecked());
    EXPECT_EQ(in.ReportKinds, RkSms);
    alarm->click();
    EXPECT_EQ(in.ReportKinds, RkSms | RkAlarm);
    // Adding ALARM puts entry 2, the lowest entry the fixture fills, in its first slot.
    EXPECT_EQ(in.AlarmPhones[0], 2);
    EXPECT_TRUE(alarm->isChecked());
    EXPECT_TRUE(f.project.ModifiedFlag);
}

TEST(InputPageWidgets, SmsMemoKeepsTwentyCharacters)
{
    Fixture f;
    f.show(NodeKind::InputSms, 1);
    auto* memo = f.find<QPlainTextEdit>("SMS_Text", "Memo1");
    ASSERT_NE(memo, nullptr);
    // 25 characters are typed; both the record and the memo keep the first 20.
    memo->setPlainText(QStringLiteral("0123456789abcdefghijKLMNO"));
    EXPECT_EQ(f.project.Info.input(1).EventText, "0123456789abcdefghij");
    EXPECT_EQ(memo->toPlainText(), "0123456789abcdefghij");
    EXPECT_TRUE(f.project.ModifiedFlag);
    EXPECT_FALSE(f.find<QPlainTextEdit>("SMS_Text", "Memo2")->isHidden());
    // For input 3 the second memo is hidden and the SMS box is disabled.
    f.show(NodeKind::InputSms, 3);
    EXPECT_TRUE(f.find<QPlainTextEdit>("SMS_Text", "Memo2")->isHidden());
    EXPECT_FALSE(f.find<QCheckBox>("SMS_Text", "SMSCBox")->isEnabled());
}

TEST(InputPageWidgets, TimeStepperAndComboEnter)
{
    Fixture f;
    // 11 half-seconds; one step gives 12, shown as whole 6 and half 0.
    f.project.Info.input(2).ResponseTime = 11;
    f.show(NodeKind::InputTime, 2);
    auto* up = f.find<TUpDown>("Time", "UpDownReaction");
    ASSERT_NE(up, nullptr);
    up->stepBy(1);
    EXPECT_EQ(f.project.Info.input(2).ResponseTime, 12);
    EXPECT_EQ(f.find<TEditLetNum>("Time", "EditReactinTime1")->text(), "6");
    EXPECT_EQ(f.find<TEditLetCh>("Time", "EditReactinTime2")->text(), "0");

    // An ALARM combo over a book without entries 1..9 jumps to the phone book.
    for (int e = 1; e <= 40; ++e)
        f.project.Info.phoneEntry(e, 40)->Empty = 1;
    // Entry 12 is the only filled entry.
    f.project.Info.phoneEntry(12, 40)->Empty = 0;
    f.show(NodeKind::InputAlarm, 2);
    auto* combo = f.find<QComboBox>("ALARM_Set", "ALARMComboBox");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->itemText(0), "Not Present");
    // Focus entering the combo triggers the jump once.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(combo, &focusIn);
    EXPECT_EQ(f.phoneBookJumps, 1);
}

TEST(InputPageWidgets, TimesAboveOneHundredSecondsShowAndType)
{
    Fixture f;
    f.project.Info.input(1).RestoreTime = 250; // 125 s
    f.project.Info.input(1).LockoutTime = 200; // 100 s
    f.project.Info.input(1).ResponseTime = 254; // 127 s
    f.show(NodeKind::InputTime, 1);
    auto* restore = f.find<TEditLetNum>("Time", "EditReturnTime1");
    auto* lockout = f.find<TEditLetNum>("Time", "EditLockoutTime1");
    auto* response = f.find<TEditLetNum>("Time", "EditReactinTime1");
    ASSERT_TRUE(restore && lockout && response);
    EXPECT_EQ(restore->text(), "125");
    EXPECT_EQ(response->text(), "127");

    // Stepping up from 100 s shows what the record holds.
    auto* up = f.find<TUpDown>("Time", "UpDownLockout");
    // Each step adds one half-second: 201 shows 100 and 5, 202 shows 101 and 0, 203 shows 101 and
    // 5.
    const struct {
        quint8 byte;
        const char* whole;
        const char* half;
    } steps[] = {{201, "100", "5"}, {202, "101", "0"}, {203, "101", "5"}};
    for (const auto& s : steps) {
        up->stepBy(1);
        EXPECT_EQ(f.project.Info.input(1).LockoutTime, s.byte);
        EXPECT_EQ(lockout->text(), s.whole) << int(s.byte);
        EXPECT_EQ(f.find<TEditLetCh>("Time", "EditLockoutTime2")->text(), s.half) << int(s.byte);
    }

    // A page without a description text shows no empty description list.
    auto* list = f.find<QListWidget>("Time", "ListBox2");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isHidden());

    // Typed: 120 is kept, 128 and above stop at 127.
    restore->setText(QStringLiteral("120"));
    // 120 s is stored as 240 half-seconds.
    EXPECT_EQ(f.project.Info.input(1).RestoreTime, 240);
    // 199 is past the limit, so the field shows 127 and the record holds 254, which is 127 s.
    restore->setText(QStringLiteral("199"));
    EXPECT_EQ(restore->text(), "127");
    EXPECT_EQ(f.project.Info.input(1).RestoreTime, 254);
}

} // namespace
