// Reports whose phones are emptied in the phone book, in each of the five
// programs' main windows: the technician empties a phone by Delete, by Edit
// with an empty number and by pasting a text without digits. A report keeps
// a receiver (the first used entry) while any phone is listed, and goes off,
// on its pages, in the tree and in the image together, when the last one goes.
#include "support/delivered_program_window.h"

#include "components/extension_list.h"
#include "core/image_codec.h"
#include "core/phone_book.h"
#include "core/text_table.h"
#include "editors/phone_grid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <array>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>

namespace {

using K = NodeKind;

using Program = DeliveredProgram;
constexpr const auto& kPrograms = kDeliveredPrograms;

// Answers the phone dialog the next action opens with OK and `text`.
void answerPhoneDialog(const QString& text, bool* seen)
{
    *seen = false;
    QTimer::singleShot(50, [text, seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        *seen = true;
        dialog->findChild<QLineEdit*>(QStringLiteral("EditLetCh1"))->setText(text);
        dialog->accept();
    });
}

struct Window : DeliveredProgramWindow {
    const Edition& ed;

    explicit Window(const Program& p) : DeliveredProgramWindow(p), ed(p.edition()) {}
    int node(K kind, std::optional<int> index1 = {})
    {
        const int n = model().findNode(kind, index1);
        EXPECT_GE(n, 0) << int(kind);
        return n;
    }
    bool nodeDisabled(K kind, std::optional<int> index1 = {})
    {
        const int n = node(kind, index1);
        return n >= 0 && model().isDisabled(n);
    }
    // Selects the node as a click in the tree does, arriving from another
    // node with the focus in the tree; returns its page.
    QWidget* select(K kind, std::optional<int> index1 = {})
    {
        const int n = node(kind, index1);
        if (n < 0 || model().isDisabled(n)) {
            ADD_FAILURE() << "node " << int(kind) << " cannot be selected";
            return nullptr;
        }
        tree().setFocus();
        tree().selectNode(model().findNode(K::Info));
        return DeliveredProgramWindow::select(n);
    }
    // The window active again, as after the phone dialog closed.
    void activate()
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    bool boxChecked(K kind, std::optional<int> index1, const char* box)
    {
        QWidget* page = select(kind, index1);
        auto* b = page ? page->findChild<QCheckBox*>(QString::fromLatin1(box)) : nullptr;
        EXPECT_NE(b, nullptr) << box;
        return b != nullptr && b->isChecked();
    }
    TProjectInfo readBack()
    {
        TProjectInfo r;
        ResetProject(r, ed);
        DecodeDeviceImage(EncodeDeviceImage(record(), ed), r, ed);
        return r;
    }
    QString number(int entry) { return QStringLiteral("8916100") + QString::number(entry); }
};

// Input 1, the GSM test and the periodic test report by CLIP to `entry`, or,
// with 0, do not report by CLIP: in the record, on their report pages, in
// the input's summary, in the tree and in the image read back.
void expectClipReports(Window& w, int entry)
{
    const bool on = entry != 0;
    const TProjectInfo& r = w.record();
    EXPECT_EQ(bool(r.input(1).ReportKinds & RkClip), on);
    EXPECT_EQ(r.input(1).Clip.Ev1Phone, entry);
    EXPECT_EQ(bool(r.GsmReportKinds & RkClip), on);
    EXPECT_EQ(r.GsmClip.Ev1Phone, entry);
    EXPECT_EQ(bool(r.PerReportKinds & RkClip), on);
    EXPECT_EQ(r.PerClip.Ev1Phone, entry);

    EXPECT_EQ(w.nodeDisabled(K::InputClip, 1), !on);
    EXPECT_EQ(w.nodeDisabled(K::GsmClip), !on);
    EXPECT_EQ(w.nodeDisabled(K::PeriodicClip), !on);

    EXPECT_EQ(w.boxChecked(K::InputReport, 1, "ReportCButton3"), on);
    EXPECT_EQ(w.boxChecked(K::GsmReports, {}, "CBoxRepGSM1"), on);
    EXPECT_EQ(w.boxChecked(K::PeriodicReports, {}, "RepPerCButton2"), on);
    if (on) {
        QWidget* summary = w.select(K::Input, 1);
        auto* list = summary ? summary->findChild<TExtensionList*>(QStringLiteral("ExtensionList2")) : nullptr;
        ASSERT_NE(list, nullptr);
        QStringList clipRows = list->lines().filter(QStringLiteral("CLIP"));
        EXPECT_EQ(clipRows.filter(w.number(entry)).size(), 1) << clipRows.join(QStringLiteral("\n")).toStdString();
    }

    const TProjectInfo read = w.readBack();
    EXPECT_EQ(bool(read.input(1).ReportKinds & RkClip), on);
    EXPECT_EQ(read.input(1).Clip.Ev1Phone, entry);
    EXPECT_EQ(bool(read.GsmReportKinds & RkClip), on);
    EXPECT_EQ(read.GsmClip.Ev1Phone, entry);
    EXPECT_EQ(bool(read.PerReportKinds & RkClip), on);
    EXPECT_EQ(read.PerClip.Ev1Phone, entry);
}

class PhoneBookReportsWindowTest : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override { ClearProgramSettings(GetParam().edition()); }
    void TearDown() override { ClearProgramSettings(GetParam().edition()); }
};

} // namespace

TEST_P(PhoneBookReportsWindowTest, EmptiedClipPhoneMovesToTheFirstUsedEntryOrSwitchesTheReportOff)
{
    Window w(GetParam());
    w.window->resize(1280, 1024);
    w.window->show();
    w.activate();
    QGuiApplication::clipboard()->clear();

    // Entries 1, 4, 6 and 8 listed; input 1, the GSM test and the periodic
    // test report by CLIP only, to entry 1.
    TProjectInfo& r = w.record();
    for (int e = 1; e <= w.ed.phoneBookSize; ++e) {
        TPhoneInfo* p = r.phoneEntry(e, w.ed.phoneBookSize);
        p->Empty = 1;
        p->Number.clear();
    }
    for (int e : {1, 4, 6, 8}) {
        TPhoneInfo* p = r.phoneEntry(e, w.ed.phoneBookSize);
        p->Empty = 0;
        p->Number = w.number(e).toLatin1();
    }
    InputRecord& in1 = r.input(1);
    in1.Enabled = true;
    in1.ReportKinds = RkClip;
    in1.Clip = ClipSettings{1, 0, false, 0, 0, false, false};
    r.GsmTestOn = r.PerTestOn = true;
    r.GsmReportKinds = r.PerReportKinds = RkClip;
    r.GsmClip = r.PerClip = ClipSettings{1, 0, false, 0, 0, false, false};
    w.tree().UpdateAllNodeStates();
    expectClipReports(w, 1);

    w.select(K::Phones);
    auto* grid = w.window->findChild<PhoneGridView*>(QStringLiteral("VirtualDrawTree4"));
    ASSERT_NE(grid, nullptr);
    PhoneGridModel* gridModel = grid->gridModel();
    auto* phDelete = w.window->findChild<QAction*>(QStringLiteral("ActPhDelete"));
    auto* phPaste = w.window->findChild<QAction*>(QStringLiteral("ActPhPaste"));
    ASSERT_NE(phDelete, nullptr);
    ASSERT_NE(phPaste, nullptr);
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return phDelete->isEnabled(); }, 30000));

    // Delete entry 1: the reports call the first used entry, 4.
    grid->selectEntry(1);
    phDelete->trigger();
    ASSERT_TRUE(r.isPhoneEmpty(1, w.ed.phoneBookSize));
    EXPECT_TRUE(w.window->project().ModifiedFlag);
    {
        SCOPED_TRACE("Delete 1");
        expectClipReports(w, 4);
    }

    // Edit entry 4 to an empty number (double click, OK on an empty text): 6.
    w.select(K::Phones);
    bool seen = false;
    answerPhoneDialog(QString(), &seen);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(gridModel->index(3, 0)).center());
    ASSERT_TRUE(seen);
    ASSERT_TRUE(r.isPhoneEmpty(4, w.ed.phoneBookSize));
    {
        SCOPED_TRACE("Edit 4 to empty");
        expectClipReports(w, 6);
    }

    // Paste a text without digits into entry 6: 8.
    w.activate();
    w.select(K::Phones);
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    grid->setFocus();
    grid->selectEntry(6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return phPaste->isEnabled(); }, 30000));
    phPaste->trigger();
    ASSERT_TRUE(r.isPhoneEmpty(6, w.ed.phoneBookSize));
    {
        SCOPED_TRACE("Paste abc into 6");
        expectClipReports(w, 8);
    }

    // Delete the last listed entry through the popup menu of input 1's CLIP
    // grid: no report can call any more, so CLIP goes off and the CLIP page,
    // its node greyed, gives way.
    QWidget* clipPage = w.select(K::InputClip, 1);
    auto* clipGrid = clipPage ? clipPage->findChild<PhoneGridView*>(QStringLiteral("VirtualDrawTree3")) : nullptr;
    ASSERT_NE(clipGrid, nullptr);
    const QPoint at = clipGrid->visualRect(clipGrid->gridModel()->index(7, 0)).center();
    bool chosen = false;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->actions().contains(phDelete))
            return;
        chosen = true;
        menu->setActiveAction(phDelete);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent popup(QContextMenuEvent::Mouse, at, clipGrid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(clipGrid->viewport(), &popup);
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(r.isPhoneEmpty(8, w.ed.phoneBookSize));
    QApplication::processEvents();
    EXPECT_NE(w.tree().dispatcher()->currentPageName().toStdString(), "CLIP_Set");
    {
        SCOPED_TRACE("Delete 8, the last");
        expectClipReports(w, 0);
    }
    // The input and the tests left without a kind are switched off, in every
    // program: no page may give them a report back on its own.
    const bool on = false;
    EXPECT_EQ(in1.Enabled, on);
    EXPECT_EQ(r.GsmTestOn, on);
    EXPECT_EQ(r.PerTestOn, on);
    const TProjectInfo read = w.readBack();
    EXPECT_EQ(read.input(1).Enabled, on);
    EXPECT_EQ(read.GsmTestOn, on);
    EXPECT_EQ(read.PerTestOn, on);
}

namespace {

// The SMS, ALARM and DATA reports of inputs 1 and 2 (and of the arming
// record where there is one), the GSM test's SMS, the periodic test's DATA
// and the power-supply test's SMS and DATA: on their report pages' boxes, in
// the tree and in the image read back, each report on when it names `entry`
// and off when `entry` is 0.
void expectListReports(Window& w, int entry)
{
    const bool on = entry != 0;
    const PhoneRef e = PhoneRef(entry);
    const TProjectInfo& r = w.record();
    const TProjectInfo read = w.readBack();
    for (const TProjectInfo* rec : {&r, &read}) {
        SCOPED_TRACE(rec == &r ? "record" : "image read back");
        const InputRecord& in1 = rec->input(1);
        EXPECT_EQ(in1.ReportKinds, on ? quint8(RkSms | RkAlarm | RkData) : quint8(0));
        EXPECT_EQ(in1.SmsPhones[0], e);
        EXPECT_EQ(in1.AlarmPhones[0], e);
        EXPECT_EQ(in1.DataPhones[0], e);
        EXPECT_EQ(rec->input(2).ReportKinds, on ? quint8(RkSms) : quint8(0));
        EXPECT_EQ(rec->input(2).SmsPhones[0], e);
        if (w.ed.inputCount > 4) {
            EXPECT_EQ(rec->input(5).ReportKinds, on ? quint8(RkAlarm) : quint8(0));
            EXPECT_EQ(rec->input(5).AlarmPhones[0], e);
        }
        EXPECT_EQ(rec->GsmReportKinds, on ? quint8(RkSms) : quint8(0));
        EXPECT_EQ(rec->GsmSmsPhones[0], e);
        EXPECT_EQ(rec->PerReportKinds, on ? quint8(RkData) : quint8(0));
        EXPECT_EQ(rec->PerDataPhones[0], e);
        EXPECT_EQ(rec->VoltReportKinds, on ? quint8(RkSms | RkData) : quint8(0));
        EXPECT_EQ(rec->VoltSmsPhones[0], e);
        EXPECT_EQ(rec->VoltDataPhones[0], e);
    }

    EXPECT_EQ(w.nodeDisabled(K::InputSms, 1), !on);
    EXPECT_EQ(w.nodeDisabled(K::InputAlarm, 1), !on);
    EXPECT_EQ(w.nodeDisabled(K::InputData, 1), !on);
    EXPECT_EQ(w.nodeDisabled(K::InputSms, 2), !on);
    EXPECT_EQ(w.nodeDisabled(K::GsmSms), !on);
    EXPECT_EQ(w.nodeDisabled(K::PeriodicData), !on);
    EXPECT_EQ(w.nodeDisabled(K::VoltageSms), !on);
    EXPECT_EQ(w.nodeDisabled(K::VoltageData), !on);

    // The report pages tick what the image holds; none ticks a kind in
    // place of the ones gone.
    const char* inputBoxes[] = {"ReportCButton1", "ReportCButton3", "ReportCButton4", "ReportCButton5"};
    const bool input1[] = {on, false, on, on}; // DATA, CLIP, ALARM, SMS
    const bool input2[] = {false, false, false, on};
    for (std::size_t b = 0; b < 4; ++b) {
        EXPECT_EQ(w.boxChecked(K::InputReport, 1, inputBoxes[b]), input1[b]) << "input 1 " << inputBoxes[b];
        EXPECT_EQ(w.boxChecked(K::InputReport, 2, inputBoxes[b]), input2[b]) << "input 2 " << inputBoxes[b];
    }
    EXPECT_EQ(w.boxChecked(K::GsmReports, {}, "CBoxRepGSM4"), on);
    EXPECT_FALSE(w.boxChecked(K::GsmReports, {}, "CBoxRepGSM1"));
    EXPECT_FALSE(w.boxChecked(K::PeriodicReports, {}, "RepPerCButton1"));
    EXPECT_FALSE(w.boxChecked(K::PeriodicReports, {}, "RepPerCButton2"));
    EXPECT_EQ(w.boxChecked(K::PeriodicReports, {}, "RepPerCButton3"), on);
    EXPECT_EQ(w.boxChecked(K::VoltageReports, {}, "AC_DC_CBox4"), on);
    EXPECT_EQ(w.boxChecked(K::VoltageReports, {}, "AC_DC_CBox2"), on);
}

} // namespace

TEST_P(PhoneBookReportsWindowTest, DeletingEveryEntrySwitchesTheSmsAlarmAndDataReportsOff)
{
    Window w(GetParam());
    w.window->resize(1280, 1024);
    w.window->show();
    w.activate();

    // Entries 1 and 4 listed; every SMS, ALARM and DATA report on entry 1.
    TProjectInfo& r = w.record();
    for (int e = 1; e <= w.ed.phoneBookSize; ++e) {
        TPhoneInfo* p = r.phoneEntry(e, w.ed.phoneBookSize);
        p->Empty = 1;
        p->Number.clear();
    }
    for (int e : {1, 4}) {
        TPhoneInfo* p = r.phoneEntry(e, w.ed.phoneBookSize);
        p->Empty = 0;
        p->Number = w.number(e).toLatin1();
    }
    for (int n = 1; n <= w.ed.inputCount; ++n) {
        InputRecord& in = r.input(n);
        in.SmsPhones = in.AlarmPhones = in.DataPhones = {0, 0, 0};
        in.Clip = ClipSettings{};
        in.ReportKinds = 0;
    }
    InputRecord& in1 = r.input(1);
    in1.Enabled = true;
    in1.ReportKinds = RkSms | RkAlarm | RkData;
    in1.SmsPhones = in1.AlarmPhones = in1.DataPhones = {1, 0, 0};
    in1.DataDtmf = false;
    InputRecord& in2 = r.input(2);
    in2.Enabled = true;
    in2.ReportKinds = RkSms;
    in2.SmsPhones = {1, 0, 0};
    if (w.ed.inputCount > 4) {
        r.input(5).ReportKinds = RkAlarm;
        r.input(5).AlarmPhones = {1, 0, 0};
    }
    r.GsmTestOn = r.PerTestOn = r.VoltDcTestOn = true;
    r.GsmReportKinds = RkSms;
    r.GsmSmsPhones = {1, 0, 0};
    r.PerReportKinds = RkData;
    r.PerDataPhones = {1, 0, 0};
    r.PerDataDtmf = false;
    r.VoltReportKinds = RkSms | RkData;
    r.VoltSmsPhones = r.VoltDataPhones = {1, 0, 0};
    w.tree().UpdateAllNodeStates();
    {
        SCOPED_TRACE("before");
        expectListReports(w, 1);
    }

    w.select(K::Phones);
    auto* grid = w.window->findChild<PhoneGridView*>(QStringLiteral("VirtualDrawTree4"));
    auto* phDelete = w.window->findChild<QAction*>(QStringLiteral("ActPhDelete"));
    ASSERT_TRUE(grid && phDelete);
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return phDelete->isEnabled(); }, 30000));

    // Delete entry 1: every report moves to entry 4.
    grid->selectEntry(1);
    phDelete->trigger();
    ASSERT_TRUE(r.isPhoneEmpty(1, w.ed.phoneBookSize));
    {
        SCOPED_TRACE("Delete 1");
        expectListReports(w, 4);
    }

    // Delete entry 4, the last: no report has a receiver, so they go off.
    w.select(K::Phones);
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return phDelete->isEnabled(); }, 30000));
    grid->selectEntry(4);
    phDelete->trigger();
    ASSERT_TRUE(r.isPhoneEmpty(4, w.ed.phoneBookSize));
    EXPECT_TRUE(w.window->project().ModifiedFlag);
    {
        SCOPED_TRACE("Delete 4, the last");
        expectListReports(w, 0);
    }

    // Every program switches off what is left without a kind (input 1 arms
    // no panel here).
    const bool on = false;
    const TProjectInfo read = w.readBack();
    for (const TProjectInfo* rec : {static_cast<const TProjectInfo*>(&r), &read}) {
        EXPECT_EQ(rec->input(1).Enabled, on);
        EXPECT_EQ(rec->input(2).Enabled, on);
        EXPECT_EQ(rec->GsmTestOn, on);
        EXPECT_EQ(rec->PerTestOn, on);
        EXPECT_EQ(rec->VoltDcTestOn, on);
    }
    EXPECT_EQ(w.boxChecked(K::Input, 1, "InputCheck"), on);
    EXPECT_EQ(w.boxChecked(K::VoltageSettings, {}, "EnableDCTestCB"), on);
}

namespace {

// Empties the whole book of the window's record and lists `entries`.
void listEntries(Window& w, std::initializer_list<int> entries)
{
    TProjectInfo& r = w.record();
    for (int e = 1; e <= w.ed.phoneBookSize; ++e) {
        TPhoneInfo* p = r.phoneEntry(e, w.ed.phoneBookSize);
        p->Empty = 1;
        p->Number.clear();
    }
    for (int e : entries) {
        TPhoneInfo* p = r.phoneEntry(e, w.ed.phoneBookSize);
        p->Empty = 0;
        p->Number = w.number(e).toLatin1();
    }
}

// Double-clicks row `entry` of the phone list and answers the phone dialog
// with OK and `text`.
void editInGrid(Window& w, int entry, const QString& text)
{
    w.activate();
    w.select(K::Phones);
    auto* grid = w.window->findChild<PhoneGridView*>(QStringLiteral("VirtualDrawTree4"));
    ASSERT_NE(grid, nullptr);
    bool seen = false;
    answerPhoneDialog(text, &seen);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->gridModel()->index(entry - 1, 0)).center());
    ASSERT_TRUE(seen);
    w.activate();
}

} // namespace

// Phones 1, 2, 3 and 7 listed, input 1 texts 3, then 2. Emptying entry 3 moves
// the first phone to 2, the one below it; the second, which named 2 already,
// goes: the device must not text 2 twice.
TEST_P(PhoneBookReportsWindowTest, EmptyingAnEntryNeverLeavesAListNamingOneEntryTwice)
{
    Window w(GetParam());
    w.window->resize(1280, 1024);
    w.window->show();
    w.activate();

    listEntries(w, {1, 2, 3, 7});
    TProjectInfo& r = w.record();
    InputRecord& in1 = r.input(1);
    in1.Enabled = true;
    in1.ReportKinds = RkSms;
    in1.SmsPhones = {3, 2, 0};
    w.tree().UpdateAllNodeStates();

    editInGrid(w, 3, QString());
    ASSERT_TRUE(r.isPhoneEmpty(3, w.ed.phoneBookSize));
    const std::array<PhoneRef, 3> expected{2, 0, 0};
    EXPECT_EQ(in1.SmsPhones, expected);
    EXPECT_EQ(w.readBack().input(1).SmsPhones, expected);

    // The SMS page shows entry 2 once, then "Not Present" twice, and keeps
    // the record as it is.
    QWidget* page = w.select(K::InputSms, 1);
    ASSERT_NE(page, nullptr);
    auto combo = [&](const char* name) {
        auto* c = page->findChild<QComboBox*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    };
    QComboBox* first = combo("SMSComboBox1");
    QComboBox* second = combo("SMSComboBox2");
    QComboBox* third = combo("SMSComboBox3");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->currentText(), w.number(2));
    EXPECT_EQ(second->currentIndex(), 0);
    EXPECT_EQ(third->currentIndex(), 0);
    EXPECT_NE(second->currentText(), w.number(2));
    EXPECT_EQ(in1.SmsPhones, expected);
    EXPECT_EQ(w.readBack().input(1).SmsPhones, expected);
}

// Phones 1 to 5 listed, inputs 1 to 3 reporting, input 4 never switched on.
// Deleting every entry switches every report off and the inputs with it;
// listing one number again and opening each input's report page turns no
// report on. Switched on again (the multilingual input switch), an input's
// report page shows its default report, SMS to the listed phone.
TEST_P(PhoneBookReportsWindowTest, ReportPagesGiveNoReportBackToInputsSwitchedOffWithTheirLastPhone)
{
    Window w(GetParam());
    w.window->resize(1280, 1024);
    w.window->show();
    w.activate();

    listEntries(w, {1, 2, 3, 4, 5});
    TProjectInfo& r = w.record();
    for (int n = 1; n <= w.ed.inputCount; ++n) {
        InputRecord& in = r.input(n);
        in.SmsPhones = in.AlarmPhones = in.DataPhones = {0, 0, 0};
        in.Clip = ClipSettings{};
        in.ReportKinds = 0;
        in.Enabled = false;
    }
    r.input(1).Enabled = true;
    r.input(1).ReportKinds = RkSms;
    r.input(1).SmsPhones = {1, 2, 0};
    r.input(2).Enabled = true;
    r.input(2).ReportKinds = RkData;
    r.input(2).DataPhones = {3, 0, 0};
    r.input(2).DataDtmf = false;
    r.input(3).Enabled = true;
    r.input(3).ReportKinds = RkSms | RkAlarm;
    r.input(3).SmsPhones = {4, 0, 0};
    r.input(3).AlarmPhones = {5, 0, 0};
    r.input(4).ReportKinds = RkAlarm;
    r.input(4).AlarmPhones = {1, 0, 0};
    w.tree().UpdateAllNodeStates();

    w.select(K::Phones);
    auto* grid = w.window->findChild<PhoneGridView*>(QStringLiteral("VirtualDrawTree4"));
    auto* phDelete = w.window->findChild<QAction*>(QStringLiteral("ActPhDelete"));
    ASSERT_TRUE(grid && phDelete);
    for (int e = 1; e <= 5; ++e) {
        grid->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return phDelete->isEnabled(); }, 30000));
        grid->selectEntry(e);
        phDelete->trigger();
        ASSERT_TRUE(r.isPhoneEmpty(e, w.ed.phoneBookSize));
    }
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(r.input(n).ReportKinds, 0) << "input " << n;
        EXPECT_FALSE(r.input(n).Enabled) << "input " << n;
    }

    editInGrid(w, 1, w.number(1));
    ASSERT_FALSE(r.isPhoneEmpty(1, w.ed.phoneBookSize));

    const char* boxes[] = {"ReportCButton1", "ReportCButton2", "ReportCButton3", "ReportCButton4", "ReportCButton5"};
    for (int n = 1; n <= 4; ++n) {
        QWidget* page = w.select(K::InputReport, n);
        ASSERT_NE(page, nullptr) << "input " << n;
        for (const char* b : boxes) {
            auto* box = page->findChild<QCheckBox*>(QString::fromLatin1(b));
            if (box != nullptr) { // not every program has the DTMF box
                EXPECT_FALSE(box->isChecked()) << "input " << n << " " << b;
            }
        }
    }
    const TProjectInfo read = w.readBack();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(r.input(n).ReportKinds, 0);
        EXPECT_FALSE(r.input(n).Enabled);
        EXPECT_EQ(read.input(n).ReportKinds, 0);
        EXPECT_FALSE(read.input(n).Enabled);
    }

    if (w.ed.sheets.reportKindsSwitchTest)
        return; // the series switch an input on by ticking a report
    // The technician switches input 2 on: its report page shows SMS, to the
    // listed phone, and the device gets it.
    QWidget* summary = w.select(K::Input, 2);
    auto* inputCheck = summary ? summary->findChild<QCheckBox*>(QStringLiteral("InputCheck")) : nullptr;
    ASSERT_NE(inputCheck, nullptr);
    ASSERT_FALSE(inputCheck->isChecked());
    inputCheck->click();
    ASSERT_TRUE(r.input(2).Enabled);
    EXPECT_TRUE(w.boxChecked(K::InputReport, 2, "ReportCButton5"));
    EXPECT_FALSE(w.boxChecked(K::InputReport, 2, "ReportCButton1"));
    EXPECT_EQ(r.input(2).ReportKinds, RkSms);
    EXPECT_EQ(r.input(2).SmsPhones[0], 1);
    EXPECT_EQ(w.readBack().input(2).ReportKinds, RkSms);
    EXPECT_EQ(w.readBack().input(2).SmsPhones[0], 1);
    // The others stay as they are.
    EXPECT_EQ(r.input(1).ReportKinds, 0);
    EXPECT_EQ(r.input(3).ReportKinds, 0);
}

INSTANTIATE_TEST_SUITE_P(FivePrograms, PhoneBookReportsWindowTest, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             std::string s = info.param.name;
                             for (char& c : s)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return s;
                         });
