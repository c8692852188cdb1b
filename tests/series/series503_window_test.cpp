// The 5.03 configurator's main window as its program starts it: the shared
// window with the 5.03 edition, its tree and its pages, driven offscreen the
// way a technician uses it (tree selections, clicks and typing).
#include "support/delivered_program_window.h"

#include "core/code_page.h"
#include "core/project_file.h"
#include "core/text_table.h"
#include "pages/input_summary.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw503/series503_tree.h"
#include "series/pages/series503_editors.h"
#include "series/pages/series503_pages.h"
#include "series/series_window.h"
#include "components/extension_list.h"
#include "tree/navigation_tree.h"
#include "tree/page_dispatcher.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

const Edition& ed() { return Series503Edition(); }

struct Shell503 : DeliveredProgramWindow {
    explicit Shell503(const QStringList& args = {}) : DeliveredProgramWindow(ed(), Series503WindowHooks(), args) {}
    void chooseMode(bool controlPanel)
    {
        QWidget* page = select(NodeKind::WorkMode);
        auto* b = control<QRadioButton>(page, controlPanel ? "CPModeRButton" : "TRVModeRButton");
        if (b)
            b->click();
    }
};

class Series503WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ClearProgramSettings(ed()); }
    void TearDown() override { ClearProgramSettings(ed()); }
    QTemporaryDir dir;
};

QString caption(NavigationTreeModel& model, int node)
{
    return model.data(model.indexOfNode(node), Qt::DisplayRole).toString();
}

} // namespace

// The node list: working mode without children before the print information,
// four inputs, three outputs, the tests opened by the test object, then the
// CROW adapter, phone book, SMS centre, PIN and request codes; no audio node
// and no node of a fifth input.
TEST_F(Series503WindowTest, TreeOfFourInputsWithTheTestObjectFirst)
{
    Shell503 shell;
    EXPECT_EQ(shell.window->windowTitle(), QStringLiteral("TARVelon PRO [Untitled]  v5.03"));
    NavigationTreeModel& m = shell.model();
    ASSERT_EQ(m.nodeCount(), 88);
    EXPECT_EQ(shell.tree().dispatcher()->page(QStringLiteral("audioset")), nullptr);

    using K = NodeKind;
    std::vector<K> topLevel;
    for (int i = 0; i < m.nodeCount(); ++i)
        if (m.parentOf(i) < 0)
            topLevel.push_back(m.node(i).kind);
    const std::vector<K> wantTop = {K::Info,   K::WorkMode, K::PrintInfo, K::Input,     K::Input,  K::Input,
                                    K::Input,  K::Output,   K::Output,    K::Output,    K::TestBlock, K::Crow,
                                    K::Phones, K::SmsCentre, K::Pin,      K::RequestCodes};
    EXPECT_EQ(topLevel, wantTop);

    for (int i = 0; i < m.nodeCount(); ++i) {
        EXPECT_NE(m.node(i).kind, K::AudioSettings);
        if (m.node(i).kind != K::TestObject) {
            EXPECT_LE(m.node(i).index1, 4) << "node " << i;
        }
    }
    EXPECT_TRUE(m.childrenOf(shell.find(K::WorkMode)).empty());

    const std::vector<int>& tests = m.childrenOf(shell.find(K::TestBlock));
    ASSERT_EQ(tests.size(), 4u);
    EXPECT_EQ(m.node(tests[0]), (TreeNodeData{K::TestObject, 18, 18}));
    EXPECT_EQ(m.node(tests[1]).kind, K::VoltageTest);
    EXPECT_EQ(m.node(tests[2]).kind, K::GsmTest);
    EXPECT_EQ(m.node(tests[3]).kind, K::PeriodicTest);

    const std::vector<int>& print = m.childrenOf(shell.find(K::PrintInfo));
    std::vector<K> printKinds;
    for (int c : print)
        printKinds.push_back(m.node(c).kind);
    EXPECT_EQ(printKinds,
              (std::vector<K>{K::PrintSerialNo, K::PrintRegNo, K::PrintSimPhone, K::PrintFirmware, K::PrintComment}));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(m.childrenOf(shell.find(K::Input, i)).size(), 4u);

    EXPECT_EQ(caption(m, shell.find(K::Crow)), QStringLiteral("CROW"));
    EXPECT_EQ(caption(m, tests[0]), QStringLiteral("Тестовый объект"));
    EXPECT_EQ(caption(m, shell.find(K::InputSms, 3)).right(1), QStringLiteral("3"));

    // the kind bytes of this edition
    EXPECT_EQ(Series503TreeLayout().kindCode(K::Crow), 58);
    EXPECT_EQ(Series503TreeLayout().kindCode(K::RequestCodes), 57);

    // input 1 in control-panel mode is drawn by its enabled byte alone
    shell.chooseMode(true);
    EXPECT_EQ(Series503TreeLayout().icon(m.node(shell.find(K::Input, 1)), shell.record()), TreeIcon::Input);
}

// Start-up refreshes every report node, the power-supply ones included, from
// a project given on the command line.
TEST_F(Series503WindowTest, StartUpRefreshesThePowerSupplyReportNodes)
{
    Project p(ed());
    p.resetProject();
    const TProjectInfo defaults = p.Info;
    ASSERT_NE(defaults.VoltReportKinds, RkSms);
    p.Info.VoltReportKinds = RkSms;
    const QString path = dir.filePath(QStringLiteral("psu.QX3470"));
    ASSERT_EQ(SaveProjectFile(p, path), ProjectFileResult::Accepted);

    Shell503 shell({path});
    NavigationTreeModel& m = shell.model();
    EXPECT_EQ(shell.record().VoltReportKinds, RkSms);
    EXPECT_FALSE(m.isDisabled(shell.find(NodeKind::VoltageSms, 3)));
    EXPECT_TRUE(m.isDisabled(shell.find(NodeKind::VoltageData, 3)));
    EXPECT_TRUE(m.isDisabled(shell.find(NodeKind::VoltageClip, 3)));

    // New puts the defaults' report nodes back
    shell.window->fileCommands().ActNewExecute();
    ASSERT_EQ(shell.record().VoltReportKinds, defaults.VoltReportKinds);
    for (NodeKind k : {NodeKind::VoltageSms, NodeKind::VoltageData, NodeKind::VoltageClip})
        EXPECT_EQ(m.isDisabled(shell.find(k, 3)), *ReportNodeDisabled(k, defaults.VoltReportKinds));
}

// The test-object node shows Test_Object with its fixed hint lines; a digit
// typed into an object edit goes to the test object number and the periodic
// test's Contact ID object, marks the project modified and moves the caret on.
TEST_F(Series503WindowTest, TestObjectDigitsThroughThePage)
{
    Shell503 shell;
    QWidget* page = shell.select(NodeKind::TestObject, 18);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("Test_Object"));
    EXPECT_FALSE(page->property("placeholder").toBool());
    EXPECT_FALSE(page->property("seriesNeutral").toBool());
    auto* hints = shell.control<TExtensionList>(page, "ExtensionList29");
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->lines(), Series503TestObjectHints());
    EXPECT_EQ(hints->lines().value(2), QStringLiteral(" с помощью переносного модуля. "));
    EXPECT_EQ(shell.control<QLabel>(page, "TestObjLabel")->text(), QStringLiteral("Тестовый объект"));
    EXPECT_EQ(shell.control<QLabel>(page, "TOCodeLabel")->text(), QStringLiteral("Код события"));
    EXPECT_FALSE(shell.control<QWidget>(page, "ECTOCode1")->isEnabled());
    EXPECT_EQ(shell.control<QLineEdit>(page, "ECTOCode1")->text(), QStringLiteral("*"));
    EXPECT_EQ(shell.control<QLineEdit>(page, "ECTOZone3")->text(), QStringLiteral("0"));

    shell.window->show();
    auto* second = shell.control<QLineEdit>(page, "ECTOObject2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), QStringLiteral("0"));
    second->setFocus();
    second->selectAll();
    QTest::keyClicks(second, QStringLiteral("7"));
    QApplication::processEvents();
    EXPECT_EQ(shell.record().TestObject.bytes(), QByteArray("0700"));
    EXPECT_EQ(shell.record().PerContactId.ObjectNo.bytes(), QByteArray("0700"));
    EXPECT_TRUE(shell.project().ModifiedFlag);
    EXPECT_EQ(QApplication::focusWidget(), shell.control<QLineEdit>(page, "ECTOObject3"));
    shell.window->hide();
}

// The two mode buttons: their presets, the output modes, the tree and the
// modified flag.
TEST_F(Series503WindowTest, ModeButtonsPresetTheInputsAndMarkTheProject)
{
    Shell503 shell;
    TProjectInfo& r = shell.record();
    r.input(2).Enabled = true;
    r.input(2).SignalType = 3;
    r.input(4).SignalType = 2;
    r.input(3).ZoneType = 2;
    r.input(3).UsedAsOutput = true;
    shell.project().setModified(false);

    shell.chooseMode(true);
    EXPECT_EQ(r.WorkMode, 1);
    EXPECT_TRUE(shell.project().ModifiedFlag);
    const quint8 times[] = {2, 2, 4, 4};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(r.input(n).ResponseTime, times[n - 1]);
        EXPECT_EQ(r.input(n).RestoreTime, times[n - 1]);
        EXPECT_EQ(r.input(n).LockoutTime, times[n - 1]);
        EXPECT_FALSE(r.input(n).UsedAsOutput);
    }
    EXPECT_TRUE(r.input(1).Enabled);
    EXPECT_EQ(r.input(1).SignalType, 0);
    EXPECT_TRUE(r.input(2).Enabled);
    EXPECT_EQ(r.input(2).SignalType, 3);
    EXPECT_FALSE(r.input(4).Enabled);
    EXPECT_EQ(r.input(4).SignalType, 2);
    EXPECT_EQ(r.input(3).ZoneType, 2);
    EXPECT_EQ(r.output(1).OutputType, 3);
    EXPECT_EQ(r.output(2).OutputType, 3);
    EXPECT_FALSE(shell.model().isDisabled(shell.find(NodeKind::InputDopParam, 2)));
    EXPECT_TRUE(shell.model().isDisabled(shell.find(NodeKind::OutputStart, 1)));

    r.input(1).ReportKinds = RkSms;
    shell.project().setModified(false);
    shell.chooseMode(false);
    EXPECT_EQ(r.WorkMode, 0);
    EXPECT_TRUE(shell.project().ModifiedFlag);
    EXPECT_FALSE(r.input(1).Enabled);
    EXPECT_EQ(r.input(1).SignalType, 1);
    EXPECT_EQ(r.input(1).ReportKinds, 0);
    EXPECT_TRUE(r.input(2).Enabled);
    EXPECT_EQ(r.output(1).OutputType, 0);
    EXPECT_EQ(r.output(2).OutputType, 0);
    EXPECT_TRUE(shell.model().isDisabled(shell.find(NodeKind::InputDopParam, 2)));
    EXPECT_TRUE(shell.model().isDisabled(shell.find(NodeKind::InputSms, 1)));
    EXPECT_FALSE(shell.model().isDisabled(shell.find(NodeKind::OutputStart, 1)));
}

// The siren group: its box follows the tone-warning flag and its panel is
// enabled exactly while the flag is on, at every fill.
TEST_F(Series503WindowTest, SirenPanelFollowsTheFlagAtEveryFill)
{
    Shell503 shell;
    shell.chooseMode(true);
    QWidget* page = shell.select(NodeKind::WorkMode);
    auto* box = shell.control<QCheckBox>(page, "STimeCBox");
    auto* panel = shell.control<QWidget>(page, "Panel147");
    ASSERT_TRUE(box && panel);
    EXPECT_EQ(shell.control<QGroupBox>(page, "GBoxSiren")->title(), QStringLiteral("  Сирена  "));
    EXPECT_EQ(box->text(), QStringLiteral("Разрешить"));
    EXPECT_FALSE(shell.control<QWidget>(page, "Gbpostan")->isVisibleTo(page));
    EXPECT_FALSE(shell.control<QWidget>(page, "Ecid1")->isVisibleTo(page));
    EXPECT_TRUE(box->isVisibleTo(page));

    ASSERT_TRUE(shell.record().SirenOn); // the new project's tone warning
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(panel->isEnabled());
    shell.project().setModified(false);
    box->click();
    EXPECT_FALSE(shell.record().SirenOn);
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_TRUE(shell.project().ModifiedFlag);
    shell.select(NodeKind::Info);
    shell.select(NodeKind::WorkMode);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(panel->isEnabled());

    // the flag set elsewhere (a file, a read): the next fill enables the panel
    shell.record().SirenOn = true;
    shell.select(NodeKind::Info);
    shell.select(NodeKind::WorkMode);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(panel->isEnabled());
}

// Signal and time panels over working mode x input: locked for input 1 in
// control-panel mode only.
TEST_F(Series503WindowTest, SignalAndTimePanelsLockedForInputOneInControlPanelMode)
{
    Shell503 shell;
    for (bool panelMode : {false, true}) {
        shell.chooseMode(panelMode);
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(testing::Message() << "mode " << panelMode << " input " << n);
            const bool locked = panelMode && n == 1;
            QWidget* signal = shell.select(NodeKind::InputSignal, n);
            ASSERT_NE(signal, nullptr);
            EXPECT_EQ(shell.control<QWidget>(signal, "Panel5")->isEnabled(), !locked);
            QWidget* time = shell.select(NodeKind::InputTime, n);
            ASSERT_NE(time, nullptr);
            EXPECT_EQ(shell.control<QWidget>(time, "Panel8")->isEnabled(), !locked);
            EXPECT_EQ(fw503::InputPanelsLocked(shell.record(), n), locked);
        }
    }
}

// The zone-type page: input 1 offers only arming/disarming, checked, without
// the swinger count; inputs 2..4 the four zone types.
TEST_F(Series503WindowTest, ZoneTypePageKeepsInputOneForArming)
{
    Shell503 shell;
    shell.chooseMode(true);
    TProjectInfo& r = shell.record();
    r.input(1).ZoneType = 3;
    QWidget* page = shell.select(NodeKind::InputDopParam, 1);
    auto* arm = shell.control<QRadioButton>(page, "RBtypez0");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->isVisibleTo(page));
    EXPECT_TRUE(arm->isEnabled());
    EXPECT_TRUE(arm->isChecked());
    EXPECT_EQ(arm->text(), QStringLiteral("- Постановка/снятие"));
    for (const char* name : {"RBtypez1", "RBtypez2", "RBtypez3", "RBtypez4"}) {
        auto* b = shell.control<QRadioButton>(page, name);
        EXPECT_FALSE(b->isVisibleTo(page)) << name;
        EXPECT_FALSE(b->isEnabled()) << name;
    }
    EXPECT_FALSE(shell.control<QWidget>(page, "ENumSwinger")->isVisibleTo(page));
    EXPECT_FALSE(shell.control<QWidget>(page, "SwingerLabel")->isVisibleTo(page));
    shell.project().setModified(false);
    arm->click();
    EXPECT_EQ(r.input(1).ZoneType, 3);
    EXPECT_FALSE(shell.project().ModifiedFlag);

    // input 2 leaving entry/exit for 24-hour: inputs 3 and 4 leave
    // walk-through, input 1 keeps its zone
    r.input(2).ZoneType = 0;
    r.input(3).ZoneType = 3;
    r.input(4).ZoneType = 3;
    r.InputTime = 5;
    page = shell.select(NodeKind::InputDopParam, 2);
    EXPECT_FALSE(arm->isVisibleTo(page));
    EXPECT_FALSE(arm->isChecked());
    EXPECT_TRUE(shell.control<QRadioButton>(page, "RBtypez1")->isChecked());
    EXPECT_FALSE(shell.control<QRadioButton>(page, "RBtypez4")->isEnabled()); // entry/exit input
    EXPECT_TRUE(shell.control<QWidget>(page, "ENumSwinger")->isVisibleTo(page));
    auto* dayNight = shell.control<QRadioButton>(page, "RBtypez2");
    ASSERT_NE(dayNight, nullptr);
    ASSERT_TRUE(dayNight->isVisibleTo(page));
    dayNight->click();
    EXPECT_EQ(r.input(2).ZoneType, 1);
    EXPECT_EQ(r.input(3).ZoneType, 2);
    EXPECT_EQ(r.input(4).ZoneType, 1);
    EXPECT_EQ(r.input(1).ZoneType, 3);
    EXPECT_EQ(r.InputTime, 5);
    EXPECT_TRUE(shell.project().ModifiedFlag);
}

// typezoneclick over input x button.
TEST(Series503Editors, ZoneTypeTable)
{
    struct Case {
        int input, button;
        std::array<quint8, 4> before;
        std::array<quint8, 4> after;
        int inputTime;
    };
    const Case cases[] = {
        {1, 0, {3, 0, 2, 1}, {3, 0, 2, 1}, 7},   // input 1: nothing stored
        {1, 2, {3, 0, 2, 1}, {3, 0, 2, 1}, 7},
        {2, 0, {3, 1, 3, 3}, {3, 0, 3, 3}, 7},   // entry/exit: the others stay
        {2, 1, {3, 0, 3, 3}, {3, 1, 2, 1}, 7},   // leaving entry/exit
        {2, 2, {3, 0, 0, 2}, {3, 2, 0, 2}, 7},
        {2, 3, {3, 0, 3, 3}, {3, 3, 2, 1}, 0},   // walk-through: entry time 0
        {3, 0, {3, 0, 2, 1}, {3, 0, 0, 1}, 7},
        {3, 3, {3, 0, 2, 1}, {3, 0, 3, 1}, 7},
        {4, 1, {3, 0, 2, 3}, {3, 0, 2, 1}, 7},
        {4, 3, {3, 0, 2, 1}, {3, 0, 2, 3}, 7},
        {2, 4, {3, 0, 2, 1}, {3, 0, 2, 1}, 7},   // no zone type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input << " button " << c.button);
        Project p(ed());
        p.resetProject();
        for (int n = 1; n <= 4; ++n)
            p.Info.input(n).ZoneType = c.before[std::size_t(n - 1)];
        p.Info.InputTime = 7;
        p.CurrentIndex1 = c.input;
        TLanguageText texts;
        SetDefaultTexts(texts, ed());
        fw503::Series503Editors editors(p, texts);
        editors.typezoneclick(c.button);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(p.Info.input(n).ZoneType, c.after[std::size_t(n - 1)]) << "input " << n;
        EXPECT_EQ(p.Info.InputTime, c.inputTime);
        EXPECT_EQ(p.ModifiedFlag, c.before != c.after || c.inputTime != 7);
    }
}

// Unchecking a report channel on the InReport page keeps its phone
// references; an input left without channels is switched off, except input 1
// in control-panel mode.
TEST_F(Series503WindowTest, UncheckingAChannelKeepsItsReferences)
{
    struct Case {
        const char* box;
        quint8 kind;
    };
    const Case cases[] = {
        {"ReportCButton1", RkData},
        {"ReportCButton3", RkClip},
        {"ReportCButton4", RkAlarm},
        {"ReportCButton5", RkSms},
    };
    for (bool panelMode : {false, true}) {
        for (int n : {1, 2}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.box << " input " << n << " mode " << panelMode);
                Shell503 shell;
                shell.chooseMode(panelMode);
                TProjectInfo& r = shell.record();
                for (int e : {2, 5, 7}) {
                    r.phoneEntry(e, 40)->Empty = 0;
                    r.phoneEntry(e, 40)->Number = "12" + QByteArray::number(e);
                }
                InputRecord& in = r.input(n);
                in.Enabled = true;
                in.ReportKinds = c.kind;
                in.DataPhones = {5, 7, 0};
                in.AlarmPhones = {2, 5, 7};
                in.SmsPhones = {7, 2, 5};
                in.Clip.Ev1Phone = 2;
                in.Clip.Res1Phone = 5;
                in.Clip.Ev2Phone = 7;
                in.Clip.Res2Phone = 2;
                const InputRecord before = in;
                shell.project().setModified(false);

                QWidget* page = shell.select(NodeKind::InputReport, n);
                auto* box = shell.control<QCheckBox>(page, c.box);
                ASSERT_NE(box, nullptr);
                ASSERT_TRUE(box->isChecked());
                EXPECT_FALSE(shell.control<QWidget>(page, "Cbconf")->isVisibleTo(page));
                EXPECT_TRUE(shell.control<TExtensionList>(page, "ExtensionList15")->lines().isEmpty());
                box->click();

                EXPECT_EQ(in.ReportKinds, 0);
                EXPECT_EQ(in.DataPhones[0], before.DataPhones[0]);
                EXPECT_EQ(in.DataPhones[1], before.DataPhones[1]);
                EXPECT_EQ(in.AlarmPhones, before.AlarmPhones);
                EXPECT_EQ(in.SmsPhones, before.SmsPhones);
                EXPECT_EQ(in.Clip.Ev1Phone, 2);
                EXPECT_EQ(in.Clip.Res1Phone, 5);
                EXPECT_EQ(in.Clip.Ev2Phone, 7);
                EXPECT_EQ(in.Clip.Res2Phone, 2);
                EXPECT_EQ(in.Enabled, n == 1 && panelMode);
                EXPECT_TRUE(shell.project().ModifiedFlag);
                EXPECT_TRUE(shell.model().isDisabled(shell.find(NodeKind::InputSms, n)));

                // checking again brings the kept phones back into use
                box->click();
                EXPECT_EQ(in.ReportKinds, c.kind);
                EXPECT_TRUE(in.Enabled);
                EXPECT_EQ(in.SmsPhones, before.SmsPhones);
            }
        }
    }
}

// The SMS memos take every character, Cyrillic included, and keep the first
// 20 of the joined lines; the caret lands in the event memo.
TEST_F(Series503WindowTest, SmsMemosTakeAnyCharacterUpToTwenty)
{
    Shell503 shell;
    shell.window->show();
    InputRecord& in = shell.record().input(3);
    in.ReportKinds = RkSms;
    in.Enabled = true;
    shell.tree().UpdateInputNodes(3, in.ReportKinds);
    QWidget* page = shell.select(NodeKind::InputSms, 3);
    auto* memo = shell.control<QPlainTextEdit>(page, "Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    shell.project().setModified(false);
    // typed in two pieces, as a paste does
    memo->insertPlainText(QStringLiteral("Тревога ~ зона"));
    QTest::keyClicks(memo, QStringLiteral(" 3 ABCDEFGHIJ"));
    QApplication::processEvents();
    EXPECT_EQ(DecodeCodePage(in.EventText, ed().codePage), QStringLiteral("Тревога ~ зона 3 ABC"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Тревога ~ зона 3 ABC"));
    EXPECT_TRUE(shell.project().ModifiedFlag);
    shell.window->hide();
}

// The input sheet: in control-panel mode input 1 shows the delivery
// confirmation with InputCheck disabled and only its arm/disarm zone; inputs
// 2..4 the siren and their zone type with the swinger count. In own mode
// InputCheck is live for every input.
TEST(Series503InputSheet, InputOneInControlPanelMode)
{
    TLanguageText texts;
    SetDefaultTexts(texts, ed());
    for (int mode : {0, 1}) {
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " input " << n);
            TProjectInfo r;
            ResetProject(r, ed());
            r.WorkMode = quint8(mode);
            const InputSummary s = ShowInputSummary(r, texts, ed(), n);
            ASSERT_TRUE(s.valid);
            const bool armingInput = mode == 1 && n == 1;
            EXPECT_EQ(s.inputCheck.enabled, !armingInput);
            if (mode == 1) {
                EXPECT_EQ(s.setOutCheck.caption, armingInput ? QStringLiteral("Подтверждение о доставке отчета")
                                                             : QStringLiteral("Сирена"));
            }
            const QString sheet = s.lines.join(u'\n');
            EXPECT_EQ(sheet.contains(QStringLiteral("Постановка")), armingInput);
            EXPECT_EQ(sheet.contains(texts.t("CP_DOPPARAM_WMVAL15")), mode == 1 && n != 1);
        }
    }
    TProjectInfo none;
    EXPECT_FALSE(ShowInputSummary(none, texts, ed(), 5).valid);
}

// The periodic test's event code is the user's to edit and reaches the image.
TEST_F(Series503WindowTest, PeriodicEventCodeIsEditable)
{
    Shell503 shell;
    shell.record().PerReportKinds = RkData;
    shell.tree().UpdatePeriodicReportNodes();
    QWidget* page = shell.select(NodeKind::PeriodicData, 2);
    auto* code = shell.control<QLineEdit>(page, "PerDATACod1");
    ASSERT_NE(code, nullptr);
    EXPECT_FALSE(code->isReadOnly());
    EXPECT_TRUE(shell.control<QLineEdit>(page, "PerDATAObj1")->isReadOnly());
}

// Help files come from the program folder; a missing one gets a message.
TEST_F(Series503WindowTest, HelpFilesFromTheProgramFolder)
{
    Shell503 shell;
    const QString contents = QDir(QCoreApplication::applicationDirPath()).filePath("pom503_04.chm");
    ASSERT_FALSE(QFileInfo::exists(contents));
    shell.window->helpCommands().ActContentsExecute();
    EXPECT_TRUE(shell.help.calls.empty());
    ASSERT_EQ(shell.prompter.messages.size(), 1u);
    EXPECT_TRUE(shell.prompter.messages[0].text.contains(QDir::toNativeSeparators(contents)));
}
