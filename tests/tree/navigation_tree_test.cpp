// The tree widget: updaters, selection to page, Space toggle, drawing.
#include "core/edition.h"
#include "core/project.h"
#include "core/text_table.h"
#include "pages/input_page_widgets.h"
#include "tree/navigation_tree.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>

namespace {

// Counts fills per kind; holds an "InputCheck" box whose handler would write
// the record if it ran outside the updating flag.
class CountingPage : public QWidget {
    Q_OBJECT
public:
    // The environment is kept in m_env, so the toggle handler can read the project's UpdatingFlag
    // on any later toggle; the fixture's project outlives the page because the pane holding it is
    // destroyed first.
    explicit CountingPage(const PageEnvironment& env, QWidget* parent = nullptr) : QWidget(parent), m_env(env)
    {
        check = new QCheckBox(this);
        check->setObjectName(QStringLiteral("InputCheck"));
        // Counts only toggles made while UpdatingFlag is clear, so a nonzero handlerWrites means
        // the check box was set outside a guarded fill and its handler would have written the
        // record.
        connect(check, &QCheckBox::toggled, this, [this](bool) {
            if (!m_env.project->UpdatingFlag)
                ++handlerWrites;
        });
    }
    // Counts are keyed by the node kind as an int; the InputTime kind is 5, so fills[5] counts how
    // often the Time page was filled for an input time node.
    void fill(const PageContext& ctx) { ++fills[int(ctx.node.kind)]; }
    QCheckBox* check;
    QHash<int, int> fills;
    int handlerWrites = 0;

private:
    PageEnvironment m_env;
};

// Members are destroyed in reverse order, so pane goes first, before the project, texts and menu
// that its environment points to.
struct TreeFixture {
    Project project{MultilingualEdition()};
    TLanguageText texts{MultilingualEdition().textTableSize};
    TLanguageMenu menu{MultilingualEdition().menuTableSize};
    std::unique_ptr<NavigationPane> pane;

    // An empty reg leaves the registry empty, so every page the pane builds is one the registry
    // does not supply.
    explicit TreeFixture(const std::function<void(PageRegistry&)>& reg = {})
    {
        SetDefaultTexts(texts, MultilingualEdition());
        SetDefaultMenuTexts(menu, MultilingualEdition());
        // The record is reset before the pane exists, so the tree's first states come from a
        // default project.
        ResetProject(project.Info, MultilingualEdition());
        PageEnvironment env;
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &MultilingualEdition();
        PageRegistry registry;
        if (reg)
            reg(registry);
        // env only holds pointers to the fixture's members, so it stays valid for as long as the
        // fixture does.
        pane = std::make_unique<NavigationPane>(MultilingualTreeLayout(), registry, env);
        pane->resize(800, 600);
    }
    NavigationTree* tree() const { return pane->tree(); }
    NavigationTreeModel* model() const { return pane->tree()->treeModel(); }
    // Finds a node's index in the model from its kind and two indexes; i2 defaults to 0, as input
    // nodes use it.
    int node(NodeKind k, int i1, int i2 = 0) const { return model()->findNode(k, i1, i2); }
    bool disabled(NodeKind k, int i1, int i2 = 0) const { return model()->isDisabled(node(k, i1, i2)); }
};

// Every kind from 0 to 57 gets CountingPage::fill, so whichever named counting page a kind turns
// to counts that kind in its fills.
std::function<void(PageRegistry&)> countingPages(const QStringList& names)
{
    return [names](PageRegistry& r) {
        for (const QString& name : names)
            r.addPage<CountingPage>(name);
        for (int k = 0; k <= 57; ++k)
            r.addFiller<CountingPage>(NodeKind(k), &CountingPage::fill);
    };
}

} // namespace

TEST(NavigationTree, ModelHoldsTheLayoutWithItsParents)
{
    TreeFixture f;
    NavigationTreeModel* m = f.model();
    // 78 nodes in all, 15 of them at the top level.
    EXPECT_EQ(m->nodeCount(), 78);
    EXPECT_EQ(m->rowCount(), 15);
    // outputs 1 and 2 have no children, output 3 five
    EXPECT_EQ(m->rowCount(m->indexOfNode(f.node(NodeKind::Output, 0, 1))), 0);
    EXPECT_EQ(m->rowCount(m->indexOfNode(f.node(NodeKind::Output, 0, 3))), 5);
    const int sms = f.node(NodeKind::InputSms, 2);
    EXPECT_EQ(m->node(m->parentOf(sms)).kind, NodeKind::InputReport);
    // The grandparent of "SMS Input 2" is Input 2 itself, whose second index is 0.
    EXPECT_EQ(m->node(m->parentOf(m->parentOf(sms))), (TreeNodeData{NodeKind::Input, 2, 0}));
    // Qt's parent() of the model index and the model's own parentOf must name the same node.
    EXPECT_EQ(m->nodeOf(m->parent(m->indexOfNode(sms))), m->parentOf(sms));
    EXPECT_EQ(m->indexOfNode(sms).data().toString(), "SMS Input 2");
}

TEST(NavigationTree, InputUpdaterSetsOnlyThatInputsReportNodes)
{
    TreeFixture f;
    // Every report kind is first switched on for all four inputs, so afterwards a disabled node
    // can only come from the second call for input 2.
    for (int n = 1; n <= 4; ++n)
        f.tree()->UpdateInputNodes(n, RkAlarm | RkSms | RkClip | RkData);
    f.project.Info.input(2).ReportKinds = RkAlarm;
    // The updater takes the kinds as an argument; with only RkAlarm, input 2 keeps Alarm and loses
    // SMS, CLIP and DATA.
    f.tree()->UpdateInputNodes(2, RkAlarm);
    EXPECT_FALSE(f.disabled(NodeKind::InputAlarm, 2));
    EXPECT_TRUE(f.disabled(NodeKind::InputSms, 2));
    EXPECT_TRUE(f.disabled(NodeKind::InputClip, 2));
    EXPECT_TRUE(f.disabled(NodeKind::InputData, 2));
    for (NodeKind k : {NodeKind::InputAlarm, NodeKind::InputSms, NodeKind::InputClip, NodeKind::InputData})
        EXPECT_FALSE(f.disabled(k, 1)) << int(k);
    // The report node itself stays enabled even when most of its children are disabled.
    EXPECT_FALSE(f.disabled(NodeKind::InputReport, 2));
    // Input 9 does not exist, so input 1's nodes keep the states they were given.
    f.tree()->UpdateInputNodes(9, 0); // no such input: nothing
    EXPECT_FALSE(f.disabled(NodeKind::InputAlarm, 1));
}

TEST(NavigationTree, TestModeAndOutputUpdaters)
{
    TreeFixture f;
    TProjectInfo& r = f.project.Info;
    r.PerReportKinds = RkSms;
    r.GsmReportKinds = RkClip | RkData;
    r.VoltReportKinds = RkData;
    // Each updater reads its own record field: periodic reports sit under (2, 2), GSM reports
    // under (1, 1), voltage reports under (3, 3).
    f.tree()->UpdatePeriodicReportNodes();
    f.tree()->UpdateGsmReportNodes();
    f.tree()->UpdateVoltageReportNodes();
    EXPECT_FALSE(f.disabled(NodeKind::PeriodicSms, 2, 2));
    EXPECT_TRUE(f.disabled(NodeKind::PeriodicClip, 2, 2));
    EXPECT_TRUE(f.disabled(NodeKind::PeriodicData, 2, 2));
    EXPECT_TRUE(f.disabled(NodeKind::GsmSms, 1, 1));
    EXPECT_FALSE(f.disabled(NodeKind::GsmClip, 1, 1));
    EXPECT_FALSE(f.disabled(NodeKind::GsmData, 1, 1));
    EXPECT_TRUE(f.disabled(NodeKind::VoltageClip, 3, 3));
    EXPECT_FALSE(f.disabled(NodeKind::VoltageData, 3, 3));
    EXPECT_TRUE(f.disabled(NodeKind::VoltageSms, 3, 3));

    // false disables the DopParam node of each of the four inputs; true enables them again.
    f.tree()->UpdateModeNodes(false);
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(f.disabled(NodeKind::InputDopParam, n));
    f.tree()->UpdateModeNodes(true);
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(f.disabled(NodeKind::InputDopParam, n));

    // Outputs 1 and 2 have no children, so nothing is changed and false comes back; output 3's
    // OutputTime child is disabled by 1 and enabled by 0, both returning true.
    EXPECT_FALSE(f.tree()->SetNodeDisabledByIndex(1, 1));
    EXPECT_FALSE(f.tree()->SetNodeDisabledByIndex(2, 1));
    EXPECT_TRUE(f.tree()->SetNodeDisabledByIndex(3, 1));
    EXPECT_TRUE(f.disabled(NodeKind::OutputTime, 3, 3));
    EXPECT_TRUE(f.tree()->SetNodeDisabledByIndex(3, 0));
    EXPECT_FALSE(f.disabled(NodeKind::OutputTime, 3, 3));

    // all at once, from the record
    r.output(3).OutputType = 1;
    r.WorkMode = 1;
    // With OutputType 1 on output 3 and WorkMode 1, the full refresh disables OutputTime and
    // enables DopParam, the same states the separate updaters gave above.
    f.tree()->UpdateAllNodeStates();
    EXPECT_TRUE(f.disabled(NodeKind::OutputTime, 3, 3));
    EXPECT_FALSE(f.disabled(NodeKind::InputDopParam, 1));
}

TEST(NavigationTree, APageIsShownOncePerNewSelection)
{
    // Only these four names are registered; the fixture's fillers count each fill on whichever
    // counting page a kind turns to.
    TreeFixture f(countingPages({"Info", "Time", "InReport", "TestInformation"}));
    auto* time = qobject_cast<CountingPage*>(f.pane->dispatcher()->page("Time"));
    ASSERT_NE(time, nullptr);
    const int t1 = f.node(NodeKind::InputTime, 1);
    const int t2 = f.node(NodeKind::InputTime, 2);
    // The first selection fills the Time page once and makes input 1 the project's current index.
    f.tree()->selectNode(t1);
    EXPECT_EQ(time->fills[5], 1);
    EXPECT_EQ(f.project.CurrentIndex1, 1);
    EXPECT_EQ(f.pane->dispatcher()->currentPageName(), "Time");
    f.tree()->selectNode(t1); // again: no refill
    f.pane->show();
    // Showing the pane and processing its paint events must not fill the page again.
    QApplication::processEvents(); // painting does not show pages either
    EXPECT_EQ(time->fills[5], 1);
    f.tree()->selectNode(t2);
    f.tree()->selectNode(t1);
    // Moving to t2 and back to t1 fills the page once for each selection: 1 + 1 + 1 = 3.
    EXPECT_EQ(time->fills[5], 3);
    EXPECT_EQ(f.project.CurrentIndex1, 1);

    // ShowSelectedNodePage refills the selected node's page
    EXPECT_TRUE(f.tree()->ShowSelectedNodePage());
    EXPECT_EQ(time->fills[5], 4);
}

TEST(NavigationTree, ShowSelectedNodePageWithoutSelectionShowsInfo)
{
    TreeFixture f(countingPages({"Info"}));
    auto* info = qobject_cast<CountingPage*>(f.pane->dispatcher()->page("Info"));
    // Before any selection the notebook is on SMSCentre.
    EXPECT_EQ(f.pane->dispatcher()->currentPageName(), "SMSCentre");
    // With nothing selected the Info page (kind 0) is shown and filled.
    f.tree()->ShowSelectedNodePage();
    EXPECT_EQ(f.pane->dispatcher()->currentPageName(), "Info");
    EXPECT_EQ(info->fills[0], 1);
    // New: the first node is selected and shown once
    f.tree()->selectNode(f.node(NodeKind::Pin, 0));
    // From the Pin node, node 0 is selected and Info is filled once more, so its count goes from 1
    // to 2.
    f.tree()->selectFirstNodeAndShow();
    EXPECT_EQ(f.tree()->selectedNode(), 0);
    EXPECT_EQ(info->fills[0], 2);
}

TEST(NavigationTree, ReportNodesOpenWhenSelected)
{
    TreeFixture f;
    for (auto [k, i] : {std::pair{NodeKind::InputReport, 3}, {NodeKind::GsmReports, 1}, {NodeKind::PeriodicReports, 2}}) {
        // Input report nodes use a second index of 0; the GSM and periodic report nodes repeat the
        // first index.
        const int n = f.node(k, i, k == NodeKind::InputReport ? 0 : i);
        const QModelIndex idx = f.model()->indexOfNode(n);
        EXPECT_FALSE(f.tree()->isExpanded(idx));
        f.tree()->selectNode(n);
        EXPECT_TRUE(f.tree()->isExpanded(idx)) << int(k);
    }
    // opening a report node with its button refreshes its children's states
    f.project.Info.input(4).ReportKinds = RkData;
    const QModelIndex rep4 = f.model()->indexOfNode(f.node(NodeKind::InputReport, 4));
    // The input node is expanded first, as a user has to do to reach its report node.
    f.tree()->expand(rep4.parent());
    // Expanding rep4 by its button, with no selection, takes the states from the record: RkData
    // alone disables SMS and keeps DATA enabled.
    f.tree()->expand(rep4);
    EXPECT_TRUE(f.disabled(NodeKind::InputSms, 4));
    EXPECT_FALSE(f.disabled(NodeKind::InputData, 4));
}

TEST(NavigationTree, SpaceTogglesTheShownInput)
{
    TreeFixture f(countingPages({"Input", "Info"}));
    auto* inputPage = qobject_cast<CountingPage*>(f.pane->dispatcher()->page("Input"));
    f.project.Info.input(2).Enabled = true;
    f.project.Info.input(1).Enabled = true;

    // on the Info node Space does nothing
    f.tree()->selectNode(0);
    QTest::keyClick(f.tree(), Qt::Key_Space);
    EXPECT_FALSE(f.project.ModifiedFlag);

    f.tree()->selectNode(f.node(NodeKind::Input, 2));
    // The input is enabled, so only the Disable action is offered.
    EXPECT_FALSE(f.tree()->trEnable()->isEnabled());
    EXPECT_TRUE(f.tree()->trDisable()->isEnabled());
    QTest::keyClick(f.tree(), Qt::Key_A); // another key: nothing
    EXPECT_TRUE(f.project.Info.input(2).Enabled);
    EXPECT_FALSE(f.project.ModifiedFlag);

    // Space flips input 2's Enabled, sets ModifiedFlag, leaves UpdatingFlag clear, swaps the two
    // actions, refills the page's check box and gives the node the DInp icon.
    QTest::keyClick(f.tree(), Qt::Key_Space);
    EXPECT_FALSE(f.project.Info.input(2).Enabled);
    EXPECT_TRUE(f.project.ModifiedFlag);
    EXPECT_FALSE(f.project.UpdatingFlag);
    EXPECT_TRUE(f.tree()->trEnable()->isEnabled());
    EXPECT_FALSE(f.tree()->trDisable()->isEnabled());
    EXPECT_FALSE(inputPage->check->isChecked());
    EXPECT_EQ(f.model()->indexOfNode(f.node(NodeKind::Input, 2)).data(NavigationTreeModel::IconRole).toInt(),
              int(TreeIcon::DInp));
    QTest::keyClick(f.tree(), Qt::Key_Space);
    EXPECT_TRUE(f.project.Info.input(2).Enabled);
    EXPECT_TRUE(inputPage->check->isChecked());
    // The check box was set back to checked only under the updating flag, so its handler never
    // counted a write.
    EXPECT_EQ(inputPage->handlerWrites, 0);
    // Input 1 is untouched by toggling input 2.
    EXPECT_TRUE(f.project.Info.input(1).Enabled);

    // the popup items do the same
    f.tree()->trDisable()->trigger();
    EXPECT_FALSE(f.project.Info.input(2).Enabled);
    f.tree()->trEnable()->trigger();
    EXPECT_TRUE(f.project.Info.input(2).Enabled);
}

TEST(NavigationTree, DisabledNodeIsDrawnLikeAnEnabledOne)
{
    TreeFixture f;
    f.pane->show();
    const int n = f.node(NodeKind::InputClip, 1);
    const QModelIndex idx = f.model()->indexOfNode(n);
    // The clip node sits two levels down; both ancestors must be open and the events processed
    // before visualRect returns a valid rectangle.
    f.tree()->expand(idx.parent().parent());
    f.tree()->expand(idx.parent());
    QApplication::processEvents();
    const QRect r = f.tree()->visualRect(idx);
    ASSERT_TRUE(r.isValid());
    f.model()->setDisabled(n, false);
    // The same rectangle is grabbed in both states, so equal images mean the disabled state
    // changes nothing drawn there.
    const QImage enabled = f.tree()->viewport()->grab(r).toImage();
    f.model()->setDisabled(n, true);
    const QImage disabled = f.tree()->viewport()->grab(r).toImage();
    EXPECT_EQ(enabled, disabled);
}

TEST(TreeIcons, FortyTwoDistinctBitmaps)
{
    TreeIconSet icons;
    QSet<QString> names;
    QList<QImage> images;
    // Each icon must be a 16 by 16 pixmap; a highlight icon's key gets "/h", so it counts apart
    // from a plain icon with the same name.
    for (int i = 0; i < kTreeIconCount; ++i) {
        const QPixmap& pm = icons.pixmap(TreeIcon(i));
        EXPECT_EQ(pm.size(), QSize(16, 16)) << i;
        names.insert(TreeIconName(TreeIcon(i)) + (IsHighlightIcon(TreeIcon(i)) ? "/h" : ""));
        images.append(pm.toImage());
    }
    EXPECT_EQ(names.size(), kTreeIconCount);
    EXPECT_EQ(TreeIconName(TreeIcon::CidDisabled), "CID_DICON");
    EXPECT_EQ(TreeIconName(TreeIcon::SmsDisabled), "SMS_D_ICON");
    EXPECT_TRUE(icons.pixmap(TreeIcon::None).isNull());
    // Every pair of bitmaps is compared, so two icons drawn alike fail with both of their numbers.
    for (int i = 0; i < images.size(); ++i)
        for (int j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << i << " " << j;
}

#include "navigation_tree_test.moc"

TEST(NavigationTree, LongCaptionsScrollAndTheTreeCanBeWidened)
{
    TreeFixture f;
    // A larger pane with every node expanded lays out all captions before their widths are
    // measured.
    f.pane->resize(1280, 900);
    f.pane->show();
    f.tree()->expandAll();
    QCoreApplication::processEvents();
    // the widest caption fits the tree's column: it scrolls, it is not cut
    int widest = 0;
    const QFontMetrics fm(f.tree()->font());
    for (int n = 0; n < f.model()->nodeCount(); ++n)
        widest = std::max(widest, fm.horizontalAdvance(f.model()->indexOfNode(n).data(Qt::DisplayRole).toString()));
    ASSERT_GT(widest, 0);
    // A column at least as wide as the widest caption means long captions scroll sideways instead
    // of being cut.
    EXPECT_GE(f.tree()->columnWidth(0), widest);

    // the border between tree and pages moves
    QSplitter* splitter = f.pane->splitter();
    ASSERT_NE(splitter, nullptr);
    const int before = f.tree()->width();
    // The tree is given 200 pixels more; at least 150 must arrive, leaving the splitter room for
    // its own rounding and limits.
    splitter->setSizes({before + 200, 1280 - before - 200});
    QCoreApplication::processEvents();
    EXPECT_GE(f.tree()->width(), before + 150);
}

TEST(NavigationTree, SwitchingTheInputOffOnItsPageOffersEnable)
{
    // The real input pages are registered, so the "InputCheck" box is the one the program uses.
    TreeFixture f([](PageRegistry& r) { RegisterInputPages(r); });
    f.project.Info.input(2).Enabled = true;
    f.tree()->selectNode(f.node(NodeKind::Input, 2));
    ASSERT_TRUE(f.tree()->trDisable()->isEnabled());
    auto* check = f.pane->dispatcher()->page("Input")->findChild<QCheckBox*>("InputCheck");
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->isChecked());
    // Clicking the page's box writes the record, and the tree's Enable and Disable actions follow
    // it in both directions.
    check->click();
    EXPECT_FALSE(f.project.Info.input(2).Enabled);
    EXPECT_TRUE(f.tree()->trEnable()->isEnabled());
    EXPECT_FALSE(f.tree()->trDisable()->isEnabled());
    check->click();
    EXPECT_TRUE(f.project.Info.input(2).Enabled);
    EXPECT_FALSE(f.tree()->trEnable()->isEnabled());
    EXPECT_TRUE(f.tree()->trDisable()->isEnabled());
}
