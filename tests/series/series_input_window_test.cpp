// The input side of the 7.2x window as a technician meets it: the Input
// summary page with its two boxes, the phone book page with the window's edit
// commands, the input CLIP grid with its clicks, header double clicks and
// scroll buttons, and the phone boxes that lead to the phone book while no
// phone is listed. Every edit is checked in the record, in the 950-byte image
// read back, and where it shows, in the tree.
#include "shell/shell_fakes.h"

#include "core/code_page.h"
#include "core/project.h"
#include "editors/phone_grid.h"
#include "editors/phone_grid_icons.h"
#include "series/series_decoder.h"
#include "series/series_edition.h"
#include "series/series_encoder.h"
#include "series/series_pages.h"
#include "series/series_window.h"
#include "components/edit_command_target.h"
#include "components/extension_list.h"
#include "tree/navigation_tree.h"
#include "tree/page_dispatcher.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

namespace {

using K = NodeKind;

const Edition& ed()
{
    return Series72Edition();
}

void clearSettings()
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, ed().settingsOrganization, ed().settingsApplication);
    s.clear();
    s.sync();
    ClearShellSettings();
}

QString placeholder(int entry)
{
    return QStringLiteral("Телефон %1 - нет").arg(entry);
}

struct SeriesWindow {
    FakePrompter prompter;
    FakeHelp help;
    std::unique_ptr<TApplicationForm> window;

    SeriesWindow()
    {
        ShellServices services;
        services.prompter = &prompter;
        services.help = &help;
        services.portLister = [] { return QStringList{QStringLiteral("ttyS0")}; };
        services.hooks = SeriesWindowHooks();
        services.hooks.registerPages = &RegisterSeriesPages;
        window = std::make_unique<TApplicationForm>(ed(), QStringList{}, services);
        window->CreateDialogs();
        for (int e = 1; e <= 40; ++e)
            project().Info.phoneEntry(e, 40)->Empty = 1;
    }
    Project& project() { return window->project(); }
    TProjectInfo& info() { return window->project().Info; }
    InputRecord& in(int n) { return info().input(n); }
    NavigationTree* tree() { return window->navigationTree(); }
    NavigationTreeModel* model() { return tree()->treeModel(); }
    QString page() { return tree()->dispatcher()->currentPageName(); }
    void use(int entry)
    {
        TPhoneInfo* p = info().phoneEntry(entry, 40);
        p->Empty = 0;
        p->Number = "8916100" + QByteArray::number(entry);
    }
    // The window on screen and active, so that focus and edit commands work.
    void showActive()
    {
        window->resize(1280, 1024);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Selects the node as a click in the tree would (arriving from Info).
    void select(K kind, std::optional<int> index1 = {}, std::optional<int> index2 = {})
    {
        const int n = model()->findNode(kind, index1, index2);
        ASSERT_GE(n, 0) << int(kind);
        ASSERT_FALSE(model()->isDisabled(n)) << int(kind);
        tree()->setFocus(); // a click in the tree takes the focus there
        tree()->selectNode(model()->findNode(K::Info));
        tree()->selectNode(n);
        QApplication::processEvents();
    }
    bool nodeDisabled(K kind, std::optional<int> index1 = {}, std::optional<int> index2 = {})
    {
        const int n = model()->findNode(kind, index1, index2);
        return n >= 0 && model()->isDisabled(n);
    }
    template <class W>
    W* control(const char* name)
    {
        return window->findChild<W*>(QString::fromLatin1(name));
    }
    QByteArray image() { return EncodeSeries72Image(info(), ed()); }
    // The record as the device would give it back.
    TProjectInfo readBack()
    {
        TProjectInfo r;
        ResetProject(r, ed());
        DecodeSeries72Image(image(), r, ed());
        return r;
    }
};

// Answers the phone dialog that the next action opens: OK with `text`, or
// Cancel without one. `seen` tells whether a dialog came up.
void answerPhoneDialog(std::optional<QString> text, bool* seen)
{
    *seen = false;
    QTimer::singleShot(50, [text, seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        *seen = true;
        if (!text) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("EditLetCh1"))->setText(*text);
        dialog->accept();
    });
}

// Every reference of inputs 1..5 and the outputs that names `entry`.
QStringList referencesTo(const TProjectInfo& r, int entry)
{
    QStringList found;
    auto list = [&](const QString& name, const std::array<PhoneRef, 3>& refs) {
        for (int k = 0; k < 3; ++k)
            if (refs[std::size_t(k)] == entry)
                found << name + QString::number(k + 1);
    };
    for (int i = 1; i <= 5; ++i) {
        const InputRecord& in = r.input(i);
        const QString n = QStringLiteral("in%1.").arg(i);
        list(n + "sms", in.SmsPhones);
        list(n + "alarm", in.AlarmPhones);
        list(n + "data", in.DataPhones);
        list(n + "clip", {in.Clip.Ev1Phone, in.Clip.Res1Phone, in.Clip.Ev2Phone});
        if (in.Clip.Res2Phone == entry)
            found << n + "clipRes2";
    }
    for (int o = 1; o <= 3; ++o) {
        list(QStringLiteral("out%1.control").arg(o), r.output(o).ControlPhones);
        list(QStringLiteral("out%1.answer").arg(o), r.output(o).AnswerPhones);
    }
    return found;
}

class SeriesInputWindowTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override { clearSettings(); }
};

} // namespace

// The Input page of an input: the summary sheet, the input switch (off clears
// the report kinds, the tree follows) and the input-used-as-output box, which
// in the own mode hands output 2 to the input.
TEST_F(SeriesInputWindowTest, InputPageSwitchesTheInputAndHandsOverOutputTwo)
{
    SeriesWindow w;
    w.use(3);
    w.in(2).Enabled = true;
    w.in(2).ReportKinds = RkSms;
    w.in(2).SmsPhones = {3, 0, 0};
    w.in(2).EventText = "ON/OFF";
    w.in(2).ResponseTime = 25;
    w.info().WorkMode = 0;
    w.tree()->UpdateAllNodeStates();

    w.select(K::Input, 2);
    ASSERT_EQ(w.page(), QStringLiteral("Input"));
    auto* sheet = w.control<TExtensionList>("ExtensionList2");
    ASSERT_NE(sheet, nullptr);
    const QStringList lines = sheet->lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("/ac/sb/z4/cn/ctВход 2"));
    const QString sheetText = lines.join(QChar('\n'));
    EXPECT_TRUE(sheetText.contains(QStringLiteral("89161003"))) << sheetText.toStdString();
    EXPECT_TRUE(sheetText.contains(QStringLiteral("ON//OFF"))) << sheetText.toStdString(); // a slash is no tag
    EXPECT_TRUE(sheetText.contains(QStringLiteral("12,5"))) << sheetText.toStdString();
    auto* inputCheck = w.control<QCheckBox>("InputCheck");
    ASSERT_NE(inputCheck, nullptr);
    EXPECT_TRUE(inputCheck->isChecked());
    EXPECT_FALSE(w.nodeDisabled(K::InputSms, 2));
    EXPECT_FALSE(w.project().ModifiedFlag);

    inputCheck->click();
    EXPECT_FALSE(w.in(2).Enabled);
    EXPECT_EQ(w.in(2).ReportKinds, 0);
    EXPECT_TRUE(w.project().ModifiedFlag);
    EXPECT_FALSE(inputCheck->isChecked());
    EXPECT_TRUE(w.nodeDisabled(K::InputSms, 2));
    // the tree's pop-up offers the way back
    EXPECT_TRUE(w.tree()->trEnable()->isEnabled());
    EXPECT_FALSE(w.tree()->trDisable()->isEnabled());
    const QByteArray img = w.image();
    EXPECT_EQ(quint8(img.at(67)) & 0x80, 0); // input 2's enabled bit
    EXPECT_FALSE(w.readBack().input(2).Enabled);

    // Switched on again it stays without report kinds.
    inputCheck->click();
    EXPECT_TRUE(w.in(2).Enabled);
    EXPECT_EQ(w.in(2).ReportKinds, 0);
    EXPECT_TRUE(w.readBack().input(2).Enabled);
    EXPECT_FALSE(w.tree()->trEnable()->isEnabled());
    EXPECT_TRUE(w.tree()->trDisable()->isEnabled());

    // Own mode: input 1 used as output takes output 2 into system mode.
    w.project().ModifiedFlag = false;
    w.select(K::Input, 1);
    auto* setOut = w.control<QCheckBox>("SetOutCBox");
    ASSERT_NE(setOut, nullptr);
    EXPECT_EQ(setOut->text(), QStringLiteral("Подтверждение о доставке отчета"));
    ASSERT_TRUE(setOut->isEnabled());
    EXPECT_FALSE(w.nodeDisabled(K::OutputTime, std::nullopt, 2));
    setOut->click();
    EXPECT_EQ(w.info().InputAsOutput, 1);
    EXPECT_EQ(w.info().output(2).OutputType, 3);
    EXPECT_TRUE(w.project().ModifiedFlag);
    EXPECT_TRUE(setOut->isChecked());
    EXPECT_TRUE(w.nodeDisabled(K::OutputTime, std::nullopt, 2));
    EXPECT_EQ(w.readBack().InputAsOutput, 1);

    // Another input cannot take the output while input 1 holds it.
    w.select(K::Input, 3);
    EXPECT_FALSE(setOut->isEnabled());
    EXPECT_FALSE(setOut->isChecked());

    w.select(K::Input, 1);
    setOut->click();
    EXPECT_EQ(w.info().InputAsOutput, 0);
    EXPECT_EQ(w.info().output(2).OutputType, 0);
    EXPECT_FALSE(w.nodeDisabled(K::OutputTime, std::nullopt, 2));
    EXPECT_EQ(w.readBack().InputAsOutput, 0);

    // Control-panel mode: the box is the input's siren mark.
    w.info().WorkMode = 1;
    w.select(K::Input, 3);
    EXPECT_EQ(setOut->text(), QStringLiteral("Сирена"));
    ASSERT_TRUE(setOut->isEnabled());
    setOut->click();
    EXPECT_TRUE(w.in(3).UsedAsOutput);
    EXPECT_EQ(w.info().InputAsOutput, 0);
    EXPECT_EQ(w.info().output(2).OutputType, 0);
}

// The phone book page: the series "Use" strip, and Copy, Paste, Delete from
// the window's commands and Edit by a double click, each with its re-links.
TEST_F(SeriesInputWindowTest, PhonePageThroughTheWindowCommands)
{
    SeriesWindow w;
    w.showActive();
    for (int e : {2, 5, 12})
        w.use(e);
    InputRecord& in1 = w.in(1);
    in1.Enabled = true;
    in1.ReportKinds = RkAlarm | RkSms | RkClip | RkData;
    in1.SmsPhones = {5, 12, 0};
    in1.AlarmPhones = {5, 0, 0};
    in1.Clip = ClipSettings{5, 0, false, 0, 0, false, false};
    in1.DataPhones = {12, 0, 0};
    InputRecord& arm = w.in(5);
    arm.ReportKinds = RkSms | RkClip | RkData;
    arm.SmsPhones = {5, 0, 0};
    arm.Clip = ClipSettings{5, 0, false, 0, 0, false, false};
    arm.DataPhones = {5, 12, 0};
    w.info().output(1).ControlPhones[0] = 5;
    w.tree()->UpdateAllNodeStates();

    w.select(K::Phones);
    ASSERT_EQ(w.page(), QStringLiteral("Phone"));
    auto* grid = w.control<PhoneGridView>("VirtualDrawTree4");
    ASSERT_NE(grid, nullptr);
    PhoneGridModel* model = grid->gridModel();
    QWidget* phonePage = w.tree()->dispatcher()->page(QStringLiteral("Phone"));
    ASSERT_NE(phonePage, nullptr);
    EXPECT_EQ(phonePage->findChild<QLabel*>(QStringLiteral("Label3"))->text(), w.window->texts().t("LIST_CAPT_PHONE"));
    EXPECT_FALSE(w.window->texts().t("LIST_CAPT_PHONE").isEmpty());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), w.window->texts().t("LIST_REPORT_VAL4"));
    EXPECT_EQ(model->index(0, 0).data().toString(), placeholder(1));
    EXPECT_EQ(model->index(4, 0).data().toString(), QStringLiteral("89161005"));

    // Entry 5's strip: ALARM, SMS, CLIP from input 1, in that order.
    {
        QApplication::processEvents();
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(model->index(4, 1));
        ASSERT_TRUE(cell.isValid());
        const int x0 = cell.left() + (cell.width() - (21 * 3 - 5)) / 2;
        const int y0 = cell.top() + (cell.height() - 16) / 2;
        const PhoneUseIcon order[3] = {PhoneUseIcon::Alarm, PhoneUseIcon::Sms, PhoneUseIcon::Clip};
        for (int i = 0; i < 3; ++i) {
            const QImage mark = PhoneUseMark(order[i], false).toImage();
            const QColor want = mark.pixelColor(8, 8);
            ASSERT_EQ(want.alpha(), 255);
            EXPECT_EQ(shot.pixelColor(x0 + 21 * i + 8, y0 + 8).rgb(), want.rgb()) << "icon " << i;
        }
    }

    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.window->editCommands().focusedControl() == AsEditCommandTarget(grid); }, 30000));

    // Copy entry 5, paste it into the empty entry 7.
    QGuiApplication::clipboard()->clear();
    grid->selectEntry(5);
    w.window->action(QStringLiteral("ActCopy"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("89161005"));
    EXPECT_FALSE(w.project().ModifiedFlag);
    grid->selectEntry(7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.window->action(QStringLiteral("ActPaste"))->isEnabled(); }, 30000));
    w.window->action(QStringLiteral("ActPaste"))->trigger();
    EXPECT_EQ(w.info().phoneEntry(7, 40)->Empty, 0);
    EXPECT_EQ(w.info().phoneEntry(7, 40)->Number, "89161005");
    EXPECT_EQ(w.info().phoneEntry(7, 40)->Name, "NAME7");
    EXPECT_TRUE(w.project().ModifiedFlag);

    // Delete entry 5: every report moves off it.
    w.project().ModifiedFlag = false;
    grid->selectEntry(5);
    w.window->action(QStringLiteral("ActDelete"))->trigger();
    const TPhoneInfo* five = w.info().phoneEntry(5, 40);
    EXPECT_EQ(five->Empty, 1);
    EXPECT_EQ(DecodeCodePage(five->Number, ed().codePage), placeholder(5));
    EXPECT_EQ(five->Name, "NAME5");
    EXPECT_TRUE(w.project().ModifiedFlag);
    EXPECT_EQ(model->index(4, 0).data().toString(), placeholder(5));
    EXPECT_EQ(in1.SmsPhones, (std::array<PhoneRef, 3>{2, 12, 0}));
    EXPECT_EQ(in1.AlarmPhones[0], 2);
    EXPECT_EQ(w.info().output(1).ControlPhones[0], 2); // largest used entry below 5 among 1..9
    EXPECT_EQ(arm.SmsPhones[0], 2);
    EXPECT_EQ(arm.DataPhones[1], 12);
    EXPECT_EQ(referencesTo(w.info(), 5), QStringList{});
    EXPECT_EQ(w.image().mid(512 + 4 * 8, 8), w.image().mid(512 + 2 * 8, 8)); // entry 5's slot as empty entry 3's
    EXPECT_EQ(referencesTo(w.readBack(), 5), QStringList{});

    // Edit entry 12 by a double click and empty it: its references move too.
    bool seen = false;
    answerPhoneDialog(QString(), &seen);
    grid->setTopRow(8);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(11, 0)).center());
    ASSERT_TRUE(seen);
    EXPECT_EQ(w.info().phoneEntry(12, 40)->Empty, 1);
    EXPECT_EQ(in1.SmsPhones[1], 0);
    EXPECT_EQ(in1.DataPhones[0], 7); // largest used entry below 12
    EXPECT_EQ(arm.DataPhones[1], 0);
    EXPECT_EQ(referencesTo(w.info(), 12), QStringList{});
    EXPECT_EQ(referencesTo(w.readBack(), 12), QStringList{});

    // Cancel on an empty row gives that entry to no report.
    w.in(3).SmsPhones = {0, 0, 0};
    w.info().output(2).ControlPhones[0] = 0;
    const TProjectInfo beforeCancel = w.info();
    answerPhoneDialog(std::nullopt, &seen);
    grid->setTopRow(0);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(0, 0)).center());
    ASSERT_TRUE(seen);
    EXPECT_EQ(w.info(), beforeCancel);
}

// The input CLIP grid: a click in a receiver column, the header double click
// of the restore column, a new entry through the phone dialog, the scroll
// buttons, and the arming record's own grid.
TEST_F(SeriesInputWindowTest, InputClipGridThroughTheWindow)
{
    SeriesWindow w;
    w.showActive();
    for (int e : {2, 5, 9})
        w.use(e);
    w.in(1).Enabled = true;
    w.in(1).ReportKinds = RkClip;
    w.in(1).Clip = ClipSettings{2, 0, false, 0, 0, false, false};
    w.in(5).ReportKinds = RkClip;
    w.in(5).Clip = ClipSettings{5, 0, false, 0, 0, false, false};
    w.tree()->UpdateAllNodeStates();

    w.select(K::InputClip, 1);
    ASSERT_EQ(w.page(), QStringLiteral("CLIP_Set"));
    auto* grid = w.control<PhoneGridView>("VirtualDrawTree3");
    ASSERT_NE(grid, nullptr);
    PhoneGridModel* model = grid->gridModel();
    QHeaderView* header = grid->horizontalHeader();
    auto headerDoubleClick = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
    };

    // The restore column's header switches the restore call on; its receiver
    // is the highest used entry other than the event's.
    headerDoubleClick(ColRes1 - 1);
    EXPECT_TRUE(w.in(1).Clip.Res1On);
    EXPECT_EQ(w.in(1).Clip.Res1Phone, 9);
    EXPECT_TRUE(w.project().ModifiedFlag);
    EXPECT_TRUE(w.readBack().input(1).Clip.Res1On);
    EXPECT_EQ(w.readBack().input(1).Clip.Res1Phone, 9);
    headerDoubleClick(ColRes1 - 1);
    EXPECT_FALSE(w.in(1).Clip.Res1On);
    EXPECT_FALSE(w.readBack().input(1).Clip.Res1On);
    // The second restore column is no target while CLIP2 is off.
    const ClipSettings before = w.in(1).Clip;
    headerDoubleClick(ColRes2 - 1);
    EXPECT_EQ(w.in(1).Clip, before);

    // A click in the event column on entry 5 makes it the event receiver.
    w.project().ModifiedFlag = false;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(4, ColEv1 - 1)).center());
    EXPECT_EQ(w.in(1).Clip.Ev1Phone, 5);
    EXPECT_TRUE(w.project().ModifiedFlag);
    EXPECT_EQ(w.readBack().input(1).Clip.Ev1Phone, 5);

    // The event column on the empty entry 1 asks for its number first.
    bool seen = false;
    answerPhoneDialog(QStringLiteral("84951234567"), &seen);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(0, ColEv1 - 1)).center());
    ASSERT_TRUE(seen);
    EXPECT_EQ(w.info().phoneEntry(1, 40)->Empty, 0);
    EXPECT_EQ(w.info().phoneEntry(1, 40)->Number, "84951234567");
    EXPECT_EQ(w.in(1).Clip.Ev1Phone, 1);
    EXPECT_EQ(w.readBack().input(1).Clip.Ev1Phone, 1);

    // Scroll buttons: down one, down two, up two (one from the second row).
    auto* panelBar = w.control<QProgressBar>("ProgressBar4");
    ASSERT_NE(panelBar, nullptr);
    auto position = [&](int top) {
        return panelBar->maximum() - (top + 1) * (panelBar->maximum() - panelBar->minimum()) / (40 - 8);
    };
    struct Step {
        const char* button;
        int top;
    } steps[] = {{"SpeedButton15", 1}, {"SpeedButton16", 3}, {"SpeedButton13", 1},
                 {"SpeedButton13", 0}, {"SpeedButton14", 0}};
    for (const Step& s : steps) {
        auto* b = w.control<QToolButton>(s.button);
        ASSERT_NE(b, nullptr) << s.button;
        b->click();
        EXPECT_EQ(grid->topRow(), s.top) << s.button;
        EXPECT_EQ(panelBar->value(), position(s.top)) << s.button;
    }

    // The arming record's grid works on its own CLIP block.
    w.select(K::InputClip, 5);
    const ClipSettings input1 = w.in(1).Clip;
    EXPECT_EQ(w.control<QLabel>("Label51")->text(), QStringLiteral("CLIP о постановке/снятии"));
    headerDoubleClick(ColRes1 - 1);
    EXPECT_TRUE(w.in(5).Clip.Res1On);
    EXPECT_NE(w.in(5).Clip.Res1Phone, 0);
    EXPECT_NE(w.in(5).Clip.Res1Phone, 5);
    // A click in its event column on the restore receiver swaps the two.
    const int restore = w.in(5).Clip.Res1Phone;
    grid->setTopRow(restore - 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(model->index(restore - 1, ColEv1 - 1)).center());
    EXPECT_EQ(w.in(5).Clip.Ev1Phone, restore);
    EXPECT_EQ(w.in(5).Clip.Res1Phone, 5);
    EXPECT_EQ(w.readBack().input(5).Clip.Ev1Phone, restore);
    EXPECT_EQ(w.in(1).Clip, input1);
}

// Every phone box of the SMS, ALARM and DATA pages has its caption; entering
// one while no phone is listed brings up the phone book page.
TEST_F(SeriesInputWindowTest, EmptyPhoneBoxesLeadToThePhoneBook)
{
    SeriesWindow w;
    w.showActive();
    w.in(2).Enabled = true;
    w.in(2).ReportKinds = RkAlarm | RkSms | RkData;
    w.tree()->UpdateAllNodeStates();

    struct Box {
        K kind;
        const char* page;
        const char* combo;
        const char* caption;
        const char* text;
    } boxes[] = {
        {K::InputSms, "SMS_Text", "SMSComboBox2", "UserPhoneLabel2", "Номер телефона 2"},
        {K::InputSms, "SMS_Text", "SMSComboBox3", "UserPhoneLabel3", "Номер телефона 3"},
        {K::InputAlarm, "ALARM_Set", "ALARMComboBox2", "Label86", "Номер телефона 2"},
        {K::InputAlarm, "ALARM_Set", "ALARMComboBox3", "Label87", "Номер телефона 3"},
        {K::InputData, "DATA_Set", "DATAComboBox2", "DATAPhoneLabel2", "Номер телефона 2"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.combo);
        w.select(b.kind, 2);
        ASSERT_EQ(w.page(), QString::fromLatin1(b.page));
        auto* caption = w.control<QLabel>(b.caption);
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(caption->text(), QString::fromUtf8(b.text));
        auto* combo = w.control<QComboBox>(b.combo);
        ASSERT_NE(combo, nullptr);
        w.tree()->setFocus();
        combo->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.page() == QStringLiteral("Phone"); }, 30000));
        EXPECT_EQ(w.tree()->selectedNode(), w.model()->findNode(K::Phones));
    }

    // With a listed phone the box is entered as any other.
    w.use(4);
    w.select(K::InputAlarm, 2);
    w.tree()->setFocus();
    w.control<QComboBox>("ALARMComboBox3")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.page(), QStringLiteral("ALARM_Set"));
}

// Showing the input pages repairs what they show (priorities, references to
// empty entries, switched-off CLIP receivers) but that is no user edit: the
// project stays unmodified.
TEST_F(SeriesInputWindowTest, ShowingThePagesRepairsWithoutModifying)
{
    SeriesWindow w;
    w.showActive();
    w.use(3);
    w.use(8);
    w.info().WorkMode = 1;
    w.in(5).SignalType = 1; // arming by key: nothing greyed but by the masks
    for (int n = 1; n <= 5; ++n) {
        InputRecord& in = w.in(n);
        in.Enabled = true;
        in.ReportKinds = RkAlarm | RkSms | RkClip | RkData;
        in.Priorities = {1, 1, 1, 1};
        in.SmsPhones = {7, 7, 0};   // entry 7 is empty
        in.AlarmPhones = {7, 0, 0};
        in.DataPhones = {3, 12, 0};
        in.Clip = ClipSettings{3, 8, false, 0, 0, false, false};
        in.EventText = "ALARM";
    }
    w.tree()->UpdateAllNodeStates();
    w.project().ModifiedFlag = false;

    const QSet<K> inputKinds = {K::Input,     K::InputSignal, K::InputTime, K::InputReport, K::InputSms,
                                K::InputAlarm, K::InputClip,  K::InputData, K::InputDopParam, K::WorkMode,
                                K::Phones,    K::OutputTable};
    int shown = 0;
    for (int n = 0; n < w.model()->nodeCount(); ++n) {
        const TreeNodeData d = w.model()->node(n);
        if (!inputKinds.contains(d.kind) || w.model()->isDisabled(n))
            continue;
        SCOPED_TRACE(testing::Message() << "kind " << int(d.kind) << " input " << d.index1);
        w.select(d.kind, d.index1, d.index2);
        ++shown;
        EXPECT_FALSE(w.project().ModifiedFlag);
    }
    EXPECT_GT(shown, 30);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(w.in(n).Priorities, (std::array<quint8, 4>{1, 2, 3, 4}));
        EXPECT_EQ(w.in(n).SmsPhones, (std::array<PhoneRef, 3>{3, 0, 0}));
    }
    EXPECT_EQ(w.project().ModifiedFlag, false);
}

// Numbers typed into the range controls stop at their limits; nothing wraps
// when the byte is written.
TEST_F(SeriesInputWindowTest, TypedNumbersStayInTheirRanges)
{
    SeriesWindow w;
    w.showActive();
    w.info().WorkMode = 1;
    w.in(2).ZoneType = 1;
    w.tree()->UpdateAllNodeStates();

    struct Case {
        K kind;
        int index1;
        const char* edit;
        const char* typed;
        std::function<int(const TProjectInfo&)> field;
        int stored;
    } cases[] = {
        {K::InputDopParam, 3, "ENumSwinger", "999", [](const TProjectInfo& r) { return int(r.input(3).SwingerCount); }, 255},
        {K::InputTime, 3, "EditReactinTime1", "999", [](const TProjectInfo& r) { return int(r.input(3).ResponseTime); }, 254},
        {K::WorkMode, 0, "ENUmInTime", "99", [](const TProjectInfo& r) { return int(r.InputTime); }, 16},
        {K::WorkMode, 0, "ENUmOutTime", "99", [](const TProjectInfo& r) { return int(r.OutputTime); }, 16},
        {K::WorkMode, 0, "EditSecCP", "99", [](const TProjectInfo& r) { return int(r.SirenSeconds); }, 59},
        {K::WorkMode, 0, "EditMinCP", "99", [](const TProjectInfo& r) { return int(r.SirenMinutes); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        w.select(c.kind, c.kind == K::WorkMode ? std::nullopt : std::optional<int>(c.index1));
        auto* edit = w.control<QLineEdit>(c.edit);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isEnabled());
        w.project().ModifiedFlag = false;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.field(w.info()), c.stored);
        EXPECT_EQ(c.field(w.readBack()), c.stored);
        EXPECT_TRUE(w.project().ModifiedFlag);
    }
}
