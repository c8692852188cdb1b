// The series navigation tree on the shared tree code: the 7.2x node list,
// captions, icons and node states, the updaters and series services, and the
// dispatcher's kind-to-page table with the series pages.
#include "core/project.h"
#include "core/text_table.h"
#include "series/series_edition.h"
#include "series/series_pages.h"
#include "series/series_tree_layout.h"
#include "tree/navigation_tree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>

namespace {

using K = NodeKind;
using I = TreeIcon;

// One expected tree node. The first icon and disabled flag are for a freshly reset project, and
// the second pair is for the controlPanelRecord fixture.
struct NodeRow {
    int depth;
    NodeKind kind;
    int index1;
    int index2;
    const char* caption;
    TreeIcon icon;        // new project
    bool disabled;
    TreeIcon iconCp;      // control-panel fixture (see controlPanelRecord)
    bool disabledCp;
};

// Every node of the 7.2x tree in order.
const NodeRow kNodes[] = {
    {0, K::Info, 0, 0, "Установки", I::PrInf, false, I::PrInf, false},
    {0, K::PrintInfo, 0, 0, "Информация для печати", I::PrintI, false, I::PrintI, false},
    {1, K::PrintSerialNo, 0, 0, "Серийный номер", I::SerN, false, I::SerN, false},
    {1, K::PrintRegNo, 0, 0, "Регистрационный номер SIM карты", I::RegN, false, I::RegN, false},
    {1, K::PrintSimPhone, 0, 0, "Телефонный номер SIM карты ", I::Phone, false, I::Phone, false},
    {1, K::PrintFirmware, 0, 0, "Версия программы в устройстве", I::FwVer, false, I::FwVer, false},
    {1, K::PrintComment, 0, 0, "Коментарии ", I::Comme, false, I::Comme, false},
    {0, K::WorkMode, 0, 0, "Рабочий режим ", I::MWork, false, I::MWork, false},
    {1, K::InputReport, 5, 0, "Способ отправки отчета", I::Report, false, I::Report, false},
    {2, K::InputClip, 5, 0, "CLIP ", I::ClipDisabled, true, I::ClipDisabled, true},
    {2, K::InputData, 5, 0, "DATA ", I::DataDisabled, true, I::Data, false},
    {2, K::InputAlarm, 5, 0, "ALARM ", I::AlarmDisabled, true, I::AlarmDisabled, true},
    {2, K::InputSms, 5, 0, "Текст SMS ", I::SmsDisabled, true, I::SmsDisabled, true},
    {0, K::Input, 1, 0, "Вход 1", I::DInp, false, I::InpDd, true},
    {1, K::InputSignal, 1, 0, "Входной сигнал 1", I::Signal, false, I::Signal, true},
    {1, K::InputTime, 1, 0, "Время для входа 1", I::Time, false, I::Time, true},
    {1, K::InputDopParam, 1, 0, "Дополнительная информация 1", I::CidDisabled, true, I::Cid, true},
    {1, K::InputReport, 1, 0, "Способ отправки отчета", I::Report, false, I::Report, true},
    {2, K::InputClip, 1, 0, "CLIP Вход 1", I::ClipDisabled, true, I::ClipDisabled, true},
    {2, K::InputData, 1, 0, "DATA Вход 1", I::DataDisabled, true, I::DataDisabled, true},
    {2, K::InputAlarm, 1, 0, "ALARM Вход 1", I::AlarmDisabled, true, I::AlarmDisabled, true},
    {2, K::InputSms, 1, 0, "SMS Вход 1", I::SmsDisabled, true, I::Sms, false},
    {0, K::Input, 2, 0, "Вход 2", I::DInp, false, I::DInp, false},
    {1, K::InputSignal, 2, 0, "Входной сигнал 2", I::Signal, false, I::Signal, false},
    {1, K::InputTime, 2, 0, "Время для входа 2", I::Time, false, I::Time, false},
    {1, K::InputDopParam, 2, 0, "Дополнительная информация 2", I::CidDisabled, true, I::Cid, false},
    {1, K::InputReport, 2, 0, "Способ отправки отчета", I::Report, false, I::Report, false},
    {2, K::InputClip, 2, 0, "CLIP Вход 2", I::ClipDisabled, true, I::ClipDisabled, true},
    {2, K::InputData, 2, 0, "DATA Вход 2", I::DataDisabled, true, I::DataDisabled, true},
    {2, K::InputAlarm, 2, 0, "ALARM Вход 2", I::AlarmDisabled, true, I::AlarmDisabled, true},
    {2, K::InputSms, 2, 0, "SMS Вход 2", I::SmsDisabled, true, I::SmsDisabled, true},
    {0, K::Input, 3, 0, "Вход 3", I::DInp, false, I::DInp, false},
    {1, K::InputSignal, 3, 0, "Входной сигнал 3", I::Signal, false, I::Signal, false},
    {1, K::InputTime, 3, 0, "Время для входа 3", I::Time, false, I::Time, false},
    {1, K::InputDopParam, 3, 0, "Дополнительная информация 3", I::CidDisabled, true, I::Cid, false},
    {1, K::InputReport, 3, 0, "Способ отправки отчета", I::Report, false, I::Report, false},
    {2, K::InputClip, 3, 0, "CLIP Вход 3", I::ClipDisabled, true, I::ClipDisabled, true},
    {2, K::InputData, 3, 0, "DATA Вход 3", I::DataDisabled, true, I::DataDisabled, true},
    {2, K::InputAlarm, 3, 0, "ALARM Вход 3", I::AlarmDisabled, true, I::AlarmDisabled, true},
    {2, K::InputSms, 3, 0, "SMS Вход 3", I::SmsDisabled, true, I::SmsDisabled, true},
    {0, K::Input, 4, 0, "Вход 4", I::DInp, false, I::DInp, false},
    {1, K::InputSignal, 4, 0, "Входной сигнал 4", I::Signal, false, I::Signal, false},
    {1, K::InputTime, 4, 0, "Время для входа 4", I::Time, false, I::Time, false},
    {1, K::InputDopParam, 4, 0, "Дополнительная информация 4", I::CidDisabled, true, I::Cid, false},
    {1, K::InputReport, 4, 0, "Способ отправки отчета", I::Report, false, I::Report, false},
    {2, K::InputClip, 4, 0, "CLIP Вход 4", I::ClipDisabled, true, I::ClipDisabled, true},
    {2, K::InputData, 4, 0, "DATA Вход 4", I::DataDisabled, true, I::DataDisabled, true},
    {2, K::InputAlarm, 4, 0, "ALARM Вход 4", I::AlarmDisabled, true, I::AlarmDisabled, true},
    {2, K::InputSms, 4, 0, "SMS Вход 4", I::SmsDisabled, true, I::SmsDisabled, true},
    {0, K::Output, 0, 1, "Выход 1", I::Output, false, I::Output, false},
    {1, K::OutputStart, 1, 1, "Начальное состояние выхода 1", I::InOutOff, false, I::InOutOff, true},
    {1, K::OutputType, 1, 1, "Режим работы выхода 1", I::OutType, false, I::OutType, false},
    {1, K::OutputTime, 1, 1, "Временные параметры выхода1", I::OutTime, false, I::OutTime, true},
    {1, K::OutputControlSms, 1, 1, "Управляющее SMS сообщение1", I::Sms, false, I::Sms, true},
    {1, K::OutputAnswerSms, 1, 1, "SMS сообщение запроса1", I::Sms, false, I::Sms, true},
    {0, K::Output, 0, 2, "Выход 2", I::Output, false, I::Output, false},
    {1, K::OutputStart, 2, 2, "Начальное состояние выхода 2", I::InOutOff, false, I::InOutOff, true},
    {1, K::OutputType, 2, 2, "Режим работы выхода 2", I::OutType, false, I::OutType, false},
    {1, K::OutputTime, 2, 2, "Временные параметры выхода2", I::OutTime, false, I::OutTime, true},
    {1, K::OutputControlSms, 2, 2, "Управляющее SMS сообщение2", I::Sms, false, I::Sms, true},
    {1, K::OutputAnswerSms, 2, 2, "SMS сообщение запроса2", I::Sms, false, I::Sms, true},
    {0, K::Output, 0, 3, "Выход 3", I::Output, false, I::Output, false},
    {1, K::OutputStart, 3, 3, "Начальное состояние выхода 3", I::InOutOff, false, I::InOutOff, false},
    {1, K::OutputType, 3, 3, "Режим работы выхода 3", I::OutType, false, I::OutType, false},
    {1, K::OutputTime, 3, 3, "Временные параметры выхода3", I::OutTime, false, I::OutTime, false},
    {1, K::OutputControlSms, 3, 3, "Управляющее SMS сообщение3", I::Sms, false, I::Sms, false},
    {1, K::OutputAnswerSms, 3, 3, "SMS сообщение запроса3", I::Sms, false, I::Sms, false},
    {0, K::TestBlock, 0, 0, "Тест ", I::Input, false, I::Input, false},
    {1, K::VoltageTest, 3, 3, "Тест напряжения питания", I::DInp, false, I::DInp, false},
    {2, K::VoltageSettings, 3, 3, "Установки для теста напряжения", I::Cid, false, I::Cid, false},
    {2, K::VoltageReports, 3, 3, "Способ отправки отчета ", I::Report, false, I::Report, false},
    {3, K::VoltageClip, 3, 3, "CLIP Тест напряжения", I::ClipDisabled, true, I::ClipDisabled, true},
    {3, K::VoltageData, 3, 3, "DATA Тест напряжения", I::DataDisabled, true, I::DataDisabled, true},
    {3, K::VoltageSms, 3, 3, "SMS Тест напряжения", I::SmsDisabled, true, I::SmsDisabled, true},
    {1, K::GsmTest, 1, 1, "GSM", I::DInp, false, I::DInp, false},
    {2, K::GsmLevel, 1, 1, "Уровень сигнала GSM ", I::Gsm, false, I::Gsm, false},
    {2, K::GsmTime, 1, 1, "GSM тест время", I::OutTime, false, I::OutTime, false},
    {2, K::GsmReports, 1, 1, "Способ отправки отчета GSM тест ", I::Report, false, I::Report, false},
    {3, K::GsmClip, 1, 1, "GSM тест CLIP", I::ClipDisabled, true, I::ClipDisabled, true},
    {3, K::GsmData, 1, 1, "GSM тест DATA", I::DataDisabled, true, I::DataDisabled, true},
    {3, K::GsmSms, 1, 1, "GSM тест SMS", I::SmsDisabled, true, I::SmsDisabled, true},
    {1, K::PeriodicTest, 2, 2, "Периодический тест", I::DInp, false, I::DInp, false},
    {2, K::PeriodicTime, 2, 2, "Время Периодический тест", I::Time, false, I::Time, false},
    {2, K::PeriodicReports, 2, 2, "Способ отправки отчета", I::Report, false, I::Report, false},
    {3, K::PeriodicClip, 2, 2, "CLIP Периодический тест", I::ClipDisabled, true, I::ClipDisabled, true},
    {3, K::PeriodicData, 2, 2, "DATA Периодический тест", I::DataDisabled, true, I::DataDisabled, true},
    {3, K::PeriodicSms, 2, 2, "SMS Периодический тест", I::SmsDisabled, true, I::SmsDisabled, true},
    {0, K::Crow, 0, 0, "Внешняя КП", I::Crow, false, I::Crow, false},
    {0, K::Phones, 0, 0, "Номера телефонов ", I::Phone, false, I::Phone, false},
    {0, K::SmsCentre, 0, 0, "Телефон SMS центра ", I::Phone, false, I::Phone, false},
    {0, K::Pin, 0, 0, "PIN код ", I::Pin, false, I::Pin, false},
    {0, K::RequestCodes, 0, 0, "Запрос", I::Zap, false, I::Zap, false},
    {0, K::AudioSettings, 0, 0, "Разное", I::Aud, false, I::Aud, false},
};

// Builds a Series72 navigation pane over its own project and text tables. The members are declared
// before pane, so they are built before it and destroyed after it, and the env pointers to them
// stay valid for the pane's whole life.
struct SeriesTree {
    Project project{Series72Edition()};
    TLanguageText texts{Series72Edition().textTableSize};
    TLanguageMenu menu{Series72Edition().menuTableSize};
    std::unique_ptr<NavigationPane> pane;

    // extra runs after the series pages are registered and before the pane is built, so a test can
    // add fillers to the registry. The default empty function is skipped.
    explicit SeriesTree(const std::function<void(PageRegistry&)>& extra = {})
    {
        // The texts and project are set up before the pane exists, so the pane's first refresh
        // sees default texts and a reset record.
        SetDefaultTexts(texts, Series72Edition());
        SetDefaultMenuTexts(menu, Series72Edition());
        project.resetProject();
        PageEnvironment env;
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &Series72Edition();
        PageRegistry registry;
        RegisterSeriesPages(registry);
        if (extra)
            extra(registry);
        pane = std::make_unique<NavigationPane>(TreeLayoutFor(Series72Edition()), registry, env);
        pane->resize(900, 700);
        // This is the one refresh done at construction. A test that changes the record afterwards
        // must call the updaters itself.
        tree()->RefreshAfterStartUp();
    }
    NavigationTree* tree() const { return pane->tree(); }
    NavigationTreeModel* model() const { return pane->tree()->treeModel(); }
    PageDispatcher* dispatcher() const { return pane->dispatcher(); }
    // Finds a node by kind and both indexes. The defaults of 0 suit nodes such as inputs, whose
    // second index is 0. Outputs and tests carry the index twice, as in node(K::OutputTime, 2, 2).
    int node(K k, int i1 = 0, int i2 = 0) const { return model()->findNode(k, i1, i2); }
    bool disabled(K k, int i1 = 0, int i2 = 0) const { return model()->isDisabled(node(k, i1, i2)); }
    // Counts ancestors by walking parentOf until it turns negative, so a top-level node has depth
    // 0.
    int depth(int n) const
    {
        int d = 0;
        for (int p = model()->parentOf(n); p >= 0; p = model()->parentOf(p))
            ++d;
        return d;
    }
    // Reads a role through the model index the way a view does. A caption or icon is therefore
    // read after any change to the texts or record.
    QVariant data(int n, int role) const { return model()->data(model()->indexOfNode(n), role); }
};

// Control-panel mode, arming by input 1 (enabled, SMS reports), outputs 1 and
// 2 in mode 3, the arming record reporting by DATA.
void controlPanelRecord(TProjectInfo& r)
{
    // WorkMode 1 is the control-panel mode. Input 5 is the arming record, which has its own nodes
    // under the working-mode branch in kNodes.
    r.WorkMode = 1;
    r.input(5).SignalType = 0;
    r.input(1).Enabled = true;
    r.input(1).ReportKinds = RkSms;
    r.input(5).ReportKinds = RkData;
    // Mode 3 greys every output node except the operation mode, as the OutputNodesByOperationMode
    // table shows.
    r.output(1).OutputType = 3;
    r.output(2).OutputType = 3;
}

// Compares the whole tree with kNodes, using either the new-project columns or the control-panel
// columns. It expects 93 nodes and 17 top-level rows: the two info nodes, working mode, four
// inputs, three outputs, test block and six more.
void expectNodes(const SeriesTree& t, bool controlPanel)
{
    // ASSERT stops before the loop indexes model nodes 0 to 92 when the model has another count.
    ASSERT_EQ(t.model()->nodeCount(), 93);
    EXPECT_EQ(t.model()->rowCount(), 17);
    for (int n = 0; n < 93; ++n) {
        const NodeRow& row = kNodes[n];
        SCOPED_TRACE(testing::Message() << "node " << n << " " << row.caption);
        const TreeNodeData& d = t.model()->node(n);
        EXPECT_EQ(d.kind, row.kind);
        EXPECT_EQ(d.index1, row.index1);
        EXPECT_EQ(d.index2, row.index2);
        EXPECT_EQ(t.depth(n), row.depth);
        EXPECT_EQ(t.data(n, Qt::DisplayRole).toString(), QString::fromUtf8(row.caption));
        // The icon role holds the TreeIcon as an int.
        EXPECT_EQ(TreeIcon(t.data(n, NavigationTreeModel::IconRole).toInt()), controlPanel ? row.iconCp : row.icon);
        EXPECT_EQ(t.model()->isDisabled(n), controlPanel ? row.disabledCp : row.disabled);
    }
}

} // namespace

// Checks a new project's tree with the new-project columns of kNodes.
TEST(SeriesTree, NewProjectNodes)
{
    SeriesTree t;
    expectNodes(t, false);
    // the window's start-up shows the first node's page
    t.tree()->selectFirstNodeAndShow();
    // The first node, Info, shows the page of the same name.
    EXPECT_EQ(t.dispatcher()->currentPageName(), "Info");
}

// Reaches the control-panel state twice: once by calling each service in turn on a live tree, and
// once by a single UpdateAllNodeStates after the record is filled. Both must give the same
// control-panel columns. The first tree is then switched back to own mode.
TEST(SeriesTree, ControlPanelNodesThroughTheModeServicesAndAfterOpen)
{
    // what the control-panel button and the arming choice call
    SeriesTree t;
    controlPanelRecord(t.project.Info);
    t.tree()->UpdateModeNodes(true);
    // Outputs 1 and 2 are put in mode 3 to match the record, which greys their start, time and SMS
    // nodes.
    t.tree()->SetNodeDisabledByIndex(1, 3);
    t.tree()->SetNodeDisabledByIndex(2, 3);
    // Returns true because the arming record has an InputReport node. The same call for input 6
    // returns false further below.
    EXPECT_TRUE(t.tree()->FindTreeNodeAndEnable(5, K::InputReport, false));
    t.tree()->UpdateArmingNodes(true);
    // With only the DATA bit in its mask, the arming record's DATA node turns enabled with the
    // Data icon, while CLIP, ALARM and SMS stay grey.
    t.tree()->UpdateInputNodes(5, t.project.Info.input(5).ReportKinds);
    expectNodes(t, true);

    // Open / Read of the same record: every state from the record at once
    SeriesTree opened;
    controlPanelRecord(opened.project.Info);
    opened.tree()->UpdateAllNodeStates();
    expectNodes(opened, true);

    // back to own mode: input 1's nodes come back, the DopParam nodes go grey
    t.project.Info.WorkMode = 0;
    // Mode nodes are updated before arming nodes, the same order the control-panel path uses.
    t.tree()->UpdateModeNodes(false);
    t.tree()->UpdateArmingNodes(false);
    for (K k : {K::Input, K::InputSignal, K::InputTime, K::InputReport})
        EXPECT_FALSE(t.disabled(k, 1)) << int(k);
    // Input 1's DopParam node stays disabled as in a new project, while its other nodes are
    // enabled again.
    EXPECT_TRUE(t.disabled(K::InputDopParam, 1));
    // the icon follows the record at the next paint
    EXPECT_EQ(TreeIcon(t.data(t.node(K::Input, 1), NavigationTreeModel::IconRole).toInt()), I::Input);
}

// With input 5's SignalType set to 1, arming does not grey input 1. The input's icon is taken from
// the record each time it is read.
TEST(SeriesTree, ArmingByKeyLeavesInput1Enabled)
{
    SeriesTree t;
    controlPanelRecord(t.project.Info);
    t.project.Info.input(5).SignalType = 1; // TM key
    t.tree()->UpdateAllNodeStates();
    // UpdateArmingNodes(false) is called after UpdateAllNodeStates, so any greying left by the
    // full refresh is undone as well.
    t.tree()->UpdateArmingNodes(false);
    for (K k : {K::Input, K::InputSignal, K::InputTime, K::InputReport, K::InputDopParam})
        EXPECT_FALSE(t.disabled(k, 1)) << int(k);
    EXPECT_EQ(TreeIcon(t.data(t.node(K::Input, 1), NavigationTreeModel::IconRole).toInt()), I::Input);
    // a disabled input shows DINP whatever the arming
    t.project.Info.input(1).Enabled = false;
    // No updater runs between these changes and the read. The icon is still DInp, so it is
    // computed from the record at read time.
    t.project.Info.input(5).SignalType = 0;
    EXPECT_EQ(TreeIcon(t.data(t.node(K::Input, 1), NavigationTreeModel::IconRole).toInt()), I::DInp);
}

// Every report updater is tried with each 4-bit mask. Each governed child is disabled exactly when
// its bit is clear in the mask, and every other node keeps its state. Mask 0 greys all governed
// children.
TEST(SeriesTree, ReportChannelUpdatersFollowTheirMasks)
{
    struct Case {
        const char* name;
        NodeKind parent;
        int index1;
        std::array<std::pair<NodeKind, quint8>, 4> children; // kind, bit (0: none)
        std::function<void(SeriesTree&, quint8)> run;
    };
    // Three-channel parents pad their array with {K::Info, 0}, and a zero bit is skipped.
    const std::vector<Case> cases = {
        {"input 3", K::InputReport, 3,
         {{{K::InputSms, RkSms}, {K::InputAlarm, RkAlarm}, {K::InputClip, RkClip}, {K::InputData, RkData}}},
         [](SeriesTree& t, quint8 m) { t.tree()->UpdateInputNodes(3, m); }},
        {"arming record", K::InputReport, 5,
         {{{K::InputSms, RkSms}, {K::InputAlarm, RkAlarm}, {K::InputClip, RkClip}, {K::InputData, RkData}}},
         [](SeriesTree& t, quint8 m) { t.tree()->UpdateInputNodes(5, m); }},
        {"power supply", K::VoltageReports, 3,
         {{{K::VoltageClip, RkClip}, {K::VoltageData, RkData}, {K::VoltageSms, RkSms}, {K::Info, 0}}},
         [](SeriesTree& t, quint8 m) {
             // The voltage, periodic and GSM updaters take no mask. They read it from the record,
             // so the lambda stores the mask first.
             t.project.Info.VoltReportKinds = m;
             t.tree()->UpdateVoltageReportNodes();
         }},
        {"periodic", K::PeriodicReports, 2,
         {{{K::PeriodicSms, RkSms}, {K::PeriodicClip, RkClip}, {K::PeriodicData, RkData}, {K::Info, 0}}},
         [](SeriesTree& t, quint8 m) {
             t.project.Info.PerReportKinds = m;
             t.tree()->UpdatePeriodicReportNodes();
         }},
        {"GSM", K::GsmReports, 1,
         {{{K::GsmSms, RkSms}, {K::GsmClip, RkClip}, {K::GsmData, RkData}, {K::Info, 0}}},
         [](SeriesTree& t, quint8 m) {
             t.project.Info.GsmReportKinds = m;
             t.tree()->UpdateGsmReportNodes();
         }},
    };
    // One tree is shared by every case and mask, so each check runs on whatever state the earlier
    // iterations left. The snapshot below makes this work.
    SeriesTree t;
    for (const Case& c : cases) {
        for (int mask = 0; mask <= 15; ++mask) {
            SCOPED_TRACE(testing::Message() << c.name << " mask " << mask);
            // Records every node's disabled state just before the update, so the unchanged-node
            // check compares with the state right before the call.
            const std::vector<bool> before = [&] {
                std::vector<bool> s;
                for (int n = 0; n < t.model()->nodeCount(); ++n)
                    s.push_back(t.model()->isDisabled(n));
                return s;
            }();
            c.run(t, quint8(mask));
            // InputReport nodes have index2 0. The voltage, periodic and GSM report nodes carry
            // the same index in both fields, as in VoltageReports 3, 3.
            const int parent = t.node(c.parent, c.index1, c.parent == K::InputReport ? 0 : c.index1);
            ASSERT_GE(parent, 0);
            std::vector<int> governed;
            for (const auto& [kind, bit] : c.children) {
                if (bit == 0)
                    continue;
                const int n = t.model()->findNode(kind, c.index1);
                // Checks that the node found by kind and index is a child of this parent, not a
                // node of the same kind elsewhere.
                ASSERT_EQ(t.model()->parentOf(n), parent);
                EXPECT_EQ(t.model()->isDisabled(n), (mask & bit) == 0) << int(kind);
                governed.push_back(n);
            }
            // nothing else moves
            for (int n = 0; n < t.model()->nodeCount(); ++n) {
                if (std::find(governed.begin(), governed.end(), n) == governed.end()) {
                    EXPECT_EQ(t.model()->isDisabled(n), before[std::size_t(n)]) << "node " << n;
                }
            }
        }
    }
    // no sixth input: nothing changes
    std::vector<bool> before;
    for (int n = 0; n < t.model()->nodeCount(); ++n)
        before.push_back(t.model()->isDisabled(n));
    // Input 6 has no nodes. The call with all four bits set must leave every node as it was.
    t.tree()->UpdateInputNodes(6, 15);
    for (int n = 0; n < t.model()->nodeCount(); ++n)
        EXPECT_EQ(t.model()->isDisabled(n), before[std::size_t(n)]);
}

// Goes through each output and operation mode on one tree. Only the tested output's five child
// nodes follow the table, and the other outputs keep what they were given.
TEST(SeriesTree, OutputNodesByOperationMode)
{
    SeriesTree t;
    // disabled: start, type, time, control SMS, answer SMS
    const bool expected[4][5] = {
        {false, false, false, false, false}, // 0 Monostable
        {false, false, true, false, false},  // 1 Bistable: time only
        {false, false, false, false, false}, // 2
        {true, false, true, true, true},     // 3: all but the operation mode
    };
    const K kinds[5] = {K::OutputStart, K::OutputType, K::OutputTime, K::OutputControlSms, K::OutputAnswerSms};
    for (int out = 1; out <= 3; ++out) {
        for (int mode = 0; mode <= 3; ++mode) {
            SCOPED_TRACE(testing::Message() << "output " << out << " mode " << mode);
            // the other outputs in the opposite extreme, to see they stay
            for (int other = 1; other <= 3; ++other)
                if (other != out)
                    t.tree()->SetNodeDisabledByIndex(other, mode == 3 ? 0 : 3);
            EXPECT_TRUE(t.tree()->SetNodeDisabledByIndex(out, mode));
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(t.disabled(kinds[k], out, out), expected[mode][k]) << int(kinds[k]);
            for (int other = 1; other <= 3; ++other) {
                if (other != out) {
                    // An other output's time node is grey exactly when that output was put in mode
                    // 3, which is when the tested mode is not 3.
                    EXPECT_EQ(t.disabled(K::OutputTime, other, other), mode != 3);
                }
            }
        }
    }
    // Output 4 does not exist, so the call returns false.
    EXPECT_FALSE(t.tree()->SetNodeDisabledByIndex(4, 3));
    EXPECT_FALSE(t.tree()->FindTreeNodeAndEnable(6, K::InputReport, true));
}

// Captions are formatted from the current texts each time they are read. The node ids are taken
// once and read again after the texts change.
TEST(SeriesTree, CaptionsFollowTheTextsAtEveryPaint)
{
    SeriesTree t;
    const int report2 = t.node(K::InputReport, 2);
    const int time3 = t.node(K::InputTime, 3);
    // a language file whose TREEREPORT holds "%s" gets the input phrase
    t.texts.set(t.texts.slotOf(QStringLiteral("TREEREPORT")), QStringLiteral("Отчет %s"));
    // The input phrase fills the "%s", giving "для входа 2" after the text.
    EXPECT_EQ(t.data(report2, Qt::DisplayRole).toString(), "Отчет для входа 2");
    // broken templates give text, never a crash
    t.texts.set(t.texts.slotOf(QStringLiteral("TREETIME")), QStringLiteral("%d %s %n %x %"));
    t.texts.set(t.texts.slotOf(QStringLiteral("CAPTIONPAGESMSTEXTEx1")), QStringLiteral("%s%s%s"));
    EXPECT_FALSE(t.data(time3, Qt::DisplayRole).toString().isEmpty());
    // the fixed texts of the arming record no language file changes
    t.texts.set(t.texts.slotOf(QStringLiteral("TREECLIPTEXT")), QStringLiteral("X %s"));
    // The arming record's CLIP caption stays fixed, while input 4's caption takes the changed
    // TREECLIPTEXT with its input phrase.
    EXPECT_EQ(t.data(t.node(K::InputClip, 5), Qt::DisplayRole).toString(), "CLIP ");
    EXPECT_EQ(t.data(t.node(K::InputClip, 4), Qt::DisplayRole).toString(), "X Вход 4");
}

// An input node cannot be switched from the tree. Neither the Space key nor a context-menu event
// on the node's row changes anything.
TEST(SeriesTree, NoInputSwitchFromTheTree)
{
    SeriesTree t;
    t.pane->show();
    const int input2 = t.node(K::Input, 2);
    t.tree()->selectNode(input2);
    // Selecting a node stores its kind in the project.
    ASSERT_EQ(NodeKind(t.project.CurrentNodeKind), K::Input);
    const bool before = t.project.Info.input(2).Enabled;
    QTest::keyClick(t.tree(), Qt::Key_Space);
    // Space leaves input 2's Enabled flag alone, and the project is not marked modified.
    EXPECT_EQ(t.project.Info.input(2).Enabled, before);
    EXPECT_FALSE(t.project.ModifiedFlag);
    const QRect r = t.tree()->visualRect(t.model()->indexOfNode(input2));
    // The event position is the row's centre in viewport coordinates, and the global position is
    // mapped from it. The tree's popup must stay hidden.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, r.center(), t.tree()->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(t.tree()->viewport(), &menuEvent);
    EXPECT_FALSE(t.tree()->treePopup()->isVisible());
}

// Checks that registering the series pages ties the Series72 edition to the series layout. It also
// checks a few kind codes, and that four icons exist in the series icon set but not in the shared
// default set.
TEST(SeriesTree, KindBytesAndBitmaps)
{
    const TreeLayout& l = Series72TreeLayout();
    // registering the series pages brings the series tree with them
    PageRegistry registry;
    RegisterSeriesPages(registry);
    EXPECT_EQ(&TreeLayoutFor(Series72Edition()), &l);
    EXPECT_EQ(&TreeLayoutFor(MultilingualEdition()), &MultilingualTreeLayout());
    EXPECT_EQ(l.kindCode(K::Crow), 61);
    EXPECT_EQ(l.kindCode(K::RequestCodes), 57);
    EXPECT_EQ(l.kindCode(K::AudioSettings), 58);
    EXPECT_EQ(l.kindCode(K::InputReport), 7);
    // The series set is sized by kSeriesTreeIconCount. The default set has no pixmaps for these
    // four icons.
    TreeIconSet series(kSeriesTreeIconCount);
    TreeIconSet shared;
    QSet<QString> names;
    for (I icon : {I::InpDd, I::Zap, I::Aud, I::Post}) {
        EXPECT_FALSE(series.pixmap(icon).isNull());
        EXPECT_TRUE(shared.pixmap(icon).isNull()); // the multilingual tree composes 42
        names.insert(TreeIconName(icon));
    }
    EXPECT_EQ(names, (QSet<QString>{"INP_DDICON", "ZAP_ICON", "AUD_ICON", "POST_ICON"}));
}

// ExpandTreeForMode(true) opens the working-mode branch but not the arming report node under it.
// ExpandTreeForMode(false) folds both, even after the arming node was opened by hand.
TEST(SeriesTree, WorkingModeBranchFoldsByMode)
{
    SeriesTree t;
    t.pane->show();
    const QModelIndex mode = t.model()->indexOfNode(t.node(K::WorkMode));
    const QModelIndex arming = t.model()->indexOfNode(t.node(K::InputReport, 5));
    t.tree()->ExpandTreeForMode(true);
    EXPECT_TRUE(t.tree()->isExpanded(mode));
    EXPECT_FALSE(t.tree()->isExpanded(arming));
    t.tree()->expand(arming);
    t.tree()->ExpandTreeForMode(false);
    EXPECT_FALSE(t.tree()->isExpanded(mode));
    EXPECT_FALSE(t.tree()->isExpanded(arming));
}

// --- the dispatcher

TEST(SeriesDispatcher, EveryKindToItsPage)
{
    QHash<int, QString> filledOn; // kind -> page in front while its filler ran
    // The extra callback adds a filler for every kind in the series layout. Each filler records
    // the page that is current while it runs.
    SeriesTree t([&](PageRegistry& r) {
        for (const KindPage& row : Series72TreeLayout().kindPages)
            r.addFiller(row.kind, [&filledOn, &t](QWidget*, const PageContext& ctx) {
                filledOn[int(ctx.node.kind)] = t.dispatcher()->currentPageName();
            });
    });
    // Several kinds share a page. GsmTest and PeriodicTest both use TestInformation, and TestBlock
    // and VoltageTest both use TestBlockInfo. GsmData and VoltageClip go to the neutral page.
    const QHash<NodeKind, QString> expected = {
        {K::Info, "Info"}, {K::WorkMode, "CPanel_Mode"}, {K::Input, "Input"}, {K::Output, "Output"},
        {K::TestBlock, "TestBlockInfo"}, {K::InputTime, "Time"}, {K::InputReport, "InReport"}, {K::Pin, "Pin"},
        {K::Phones, "Phone"}, {K::InputSms, "SMS_Text"}, {K::InputAlarm, "ALARM_Set"},
        {K::InputDopParam, "DopParam234"}, {K::InputClip, "CLIP_Set"}, {K::InputData, "DATA_Set"},
        {K::InputSignal, "Signal"}, {K::GsmTest, "TestInformation"}, {K::PeriodicTest, "TestInformation"},
        {K::PeriodicTime, "TestTime"}, {K::PeriodicSms, "PerSMSText"}, {K::PeriodicClip, "PerCLIPSet"},
        {K::PeriodicData, "PerDATASet"}, {K::GsmLevel, "GSMSignal"}, {K::GsmReports, "GSM_Reports"},
        {K::GsmSms, "GSMSMS_Text"}, {K::GsmClip, "GSM_CLIP"}, {K::GsmData, kNeutralPageName},
        {K::GsmTime, "GSMNet_Time"}, {K::VoltageTest, "TestBlockInfo"}, {K::VoltageReports, "VoltageRep"},
        {K::VoltageSettings, "VoltageAC_DC_Set"}, {K::VoltageClip, kNeutralPageName}, {K::VoltageData, "VoltDATA"},
        {K::VoltageSms, "VoltSMS"}, {K::SmsCentre, "SMSCentre"}, {K::PrintInfo, "PrintInfo_Rep"},
        {K::PrintSerialNo, "PrintInfoSNum"}, {K::PrintComment, "PrintInfoComment"},
        {K::PrintSimPhone, "PrintInfoSIMPh"}, {K::PrintRegNo, "PrintInfoRegNum"},
        {K::PrintFirmware, "PrintFWareVersion"}, {K::OutputType, "OutputType"}, {K::OutputControlSms, "OutSMSControl"},
        {K::OutputAnswerSms, "OutSMSAnswer"}, {K::OutputStart, "OutStart"}, {K::OutputTime, "OUT_TIME"},
        {K::PeriodicReports, "PerReports"}, {K::RequestCodes, "zapros"}, {K::AudioSettings, "audioset"},
        {K::Crow, "CROW Adapter"},
    };
    // every node of the tree, selected as a user would (arriving from the
    // Info node so that each selection is a new one)
    controlPanelRecord(t.project.Info);
    t.project.Info.input(5).SignalType = 1; // nothing greyed but by masks
    // Every report mask and every input's mask is set to 15, and each output is put in mode 0.
    // Together with SignalType 1, every node is enabled, which the ASSERT in the loop relies on.
    t.project.Info.PerReportKinds = t.project.Info.GsmReportKinds = t.project.Info.VoltReportKinds = 15;
    for (int n = 1; n <= 5; ++n)
        t.project.Info.input(n).ReportKinds = 15;
    for (int o = 1; o <= 3; ++o)
        t.project.Info.output(o).OutputType = 0;
    // The record was changed directly, so one full update brings every node state in line before
    // any node is selected.
    t.tree()->UpdateAllNodeStates();
    t.pane->show();
    t.tree()->expandAll();
    QSet<NodeKind> seen;
    for (int n = 0; n < t.model()->nodeCount(); ++n) {
        const TreeNodeData d = t.model()->node(n);
        SCOPED_TRACE(testing::Message() << "node " << n << " kind " << int(d.kind));
        ASSERT_FALSE(t.model()->isDisabled(n));
        // Another node is selected first, node 0 or node 1 when n is 0. The next selectNode is
        // then a change of selection.
        t.tree()->selectNode(n == 0 ? 1 : 0);
        t.tree()->selectNode(n);
        ASSERT_TRUE(expected.contains(d.kind));
        EXPECT_EQ(t.dispatcher()->currentPageName(), expected[d.kind]);
        // Selecting a node copies both of its indexes into the project.
        EXPECT_EQ(t.project.CurrentIndex1, d.index1);
        EXPECT_EQ(t.project.CurrentIndex2, d.index2);
        seen.insert(d.kind);
    }
    // Every kind in the expected map is met by some node, so the map holds no entry the tree never
    // uses.
    EXPECT_EQ(seen.size(), expected.size());
    // the print-information sheet is written with its page in front
    EXPECT_EQ(filledOn.value(int(K::PrintInfo)), "PrintInfo_Rep");
    // the others are filled before their page turns to the front
    EXPECT_EQ(filledOn.value(int(K::PrintSerialNo)), "Info");
}

// Calling ShowPageForNode with a kind that has no row leaves the shown page as it was. Page names
// are matched regardless of letter case. Every widget in the stack is a series page and none is a
// placeholder.
TEST(SeriesDispatcher, UnknownKindLeavesThePageAndEveryPageIsASeriesPage)
{
    SeriesTree t;
    t.dispatcher()->ShowPageForNode(TreeNodeData{K::Phones, 0, 0});
    ASSERT_EQ(t.dispatcher()->currentPageName(), "Phone");
    // kinds without a node in the series tree have no row
    for (K k : {K::TestObject, K::PrintPowerSupply, K::SpecialOutputTable}) {
        // The page stays Phone, but the project's current kind and index1 still take the given
        // node's values.
        t.dispatcher()->ShowPageForNode(TreeNodeData{k, 1, 2});
        EXPECT_EQ(t.dispatcher()->currentPageName(), "Phone") << int(k);
        EXPECT_EQ(t.project.CurrentNodeKind, quint8(k));
        EXPECT_EQ(t.project.CurrentIndex1, 1);
    }
    // page names are found whatever their letter case
    EXPECT_EQ(t.dispatcher()->page("ZAPROS"), t.dispatcher()->page("zapros"));
    EXPECT_TRUE(t.dispatcher()->setCurrentPage("Audioset"));
    // every page name has a series page: one of the page families or, where
    // none is built yet, the series neutral page; never a placeholder
    QStackedWidget* stack = t.dispatcher()->stack();
    // The stack holds one widget per series page name plus one more.
    ASSERT_EQ(stack->count(), SeriesPageNames().size() + 1);
    for (int i = 0; i < stack->count(); ++i)
        EXPECT_FALSE(stack->widget(i)->property("placeholder").toBool())
            << stack->widget(i)->objectName().toStdString();
    // These two page names are built pages, not the neutral page.
    for (const char* built : {"zapros", "audioset"})
        EXPECT_FALSE(t.dispatcher()->page(QString::fromLatin1(built))->property(kSeriesNeutralPageProperty).toBool())
            << built;
    EXPECT_FALSE(t.dispatcher()->page(QStringLiteral("InReport"))->property(kSeriesNeutralPageProperty).toBool());
    // SMSCentre is at position 10 in SeriesPageNames.
    EXPECT_EQ(SeriesPageNames().indexOf("SMSCentre"), 10);
}

// While input 1's time page is shown, control-panel arming greys that node. The selection moves to
// an enabled node. The project's current kind and the shown page follow the new node, and keyboard
// navigation continues from it.
TEST(SeriesDispatcher, SelectedNodeThatBecomesDisabledHandsOverItsPage)
{
    SeriesTree t;
    t.pane->show();
    t.tree()->expandAll();
    const int time1 = t.node(K::InputTime, 1);
    t.tree()->selectNode(time1);
    ASSERT_EQ(t.dispatcher()->currentPageName(), "Time");
    // a preset greys input 1's nodes while its time page is shown
    controlPanelRecord(t.project.Info);
    // With the record's arming by input 1, this greys input 1's nodes, including the selected
    // InputTime node.
    t.tree()->UpdateArmingNodes(true);
    const int now = t.tree()->selectedNode();
    ASSERT_GE(now, 0);
    EXPECT_FALSE(t.model()->isDisabled(now));
    // The view's current index matches the new selection, so keyboard moves start from it.
    EXPECT_EQ(t.model()->nodeOf(t.tree()->currentIndex()), now);
    const TreeNodeData d = t.model()->node(now);
    EXPECT_EQ(NodeKind(t.project.CurrentNodeKind), d.kind);
    // The shown page is the layout's page for the kind of the node that now has the selection.
    EXPECT_EQ(t.dispatcher()->currentPageName(), Series72TreeLayout().pageFor(d.kind)->page);
    // the Read refresh shows an enabled node's page too
    t.tree()->ShowSelectedNodePage();
    EXPECT_EQ(t.tree()->selectedNode(), now);
    // the keyboard goes on from there
    QTest::keyClick(t.tree(), Qt::Key_Down);
    const int next = t.tree()->selectedNode();
    EXPECT_GT(next, now);
    EXPECT_FALSE(t.model()->isDisabled(next));
    EXPECT_EQ(t.project.CurrentIndex1, t.model()->node(next).index1);
}
