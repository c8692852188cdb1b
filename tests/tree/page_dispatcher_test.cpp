// The dispatcher: kind table, current node, filling protocol, focus steps.
#include "core/edition.h"
#include "core/project.h"
#include "core/text_table.h"
#include "tree/page_dispatcher.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The actions have no parent and live in the fixture, so each case can see whether the dispatcher
// switched them off.
struct Fixture {
    Project project{MultilingualEdition()};
    TLanguageText texts{MultilingualEdition().textTableSize};
    TLanguageMenu menu{MultilingualEdition().menuTableSize};
    QAction actPrint{nullptr};
    QAction actCut{nullptr};
    PageEnvironment env;
    Fixture()
    {
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &MultilingualEdition();
        env.actPrint = &actPrint;
        env.actCut = &actCut;
    }
};

// A page with one line edit; records which kinds filled it and what the
// notebook showed while it filled.
class ProbePage : public QWidget {
    Q_OBJECT
public:
    // The line edit's name and its text "12345" let isProbe recognise a registered page and let
    // the focus case check what was selected.
    explicit ProbePage(const PageEnvironment&, QWidget* parent = nullptr) : QWidget(parent)
    {
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("EditSMSCentre"));
        edit->setText(QStringLiteral("12345"));
    }
    void fill(const PageContext& ctx)
    {
        // The guard is held for the whole fill, so updatingWhileFilling shows the flag as the page
        // sees it during a fill.
        UpdatingGuard guard(ctx.project());
        fills.append(int(ctx.node.kind));
        auto* stack = qobject_cast<QStackedWidget*>(parentWidget());
        // True only when the stack was already turned to this page while it was being filled.
        shownWhileFilling = stack && stack->currentWidget() == this;
        updatingWhileFilling = ctx.project().UpdatingFlag;
    }
    QLineEdit* edit;
    QList<int> fills;
    bool shownWhileFilling = false;
    bool updatingWhileFilling = false;
};

} // namespace

TEST(PageDispatcher, EveryKindShowsItsPageAndBecomesTheCurrentNode)
{
    Fixture f;
    PageRegistry registry;
    PageDispatcher d(registry, MultilingualTreeLayout(), f.env);
    // With an empty registry the stack still holds one widget per page name plus the neutral page.
    EXPECT_EQ(d.stack()->count(), 47); // 46 pages and the neutral page
    EXPECT_EQ(d.currentPageName(), "SMSCentre");

    struct Case {
        int kind;
        const char* page;
    };
    const Case cases[] = {
        {0, "Info"},           {1, "CPanel_Mode"},      {2, "Input"},           {3, "Output"},
        {4, "TestBlockInfo"},  {5, "Time"},             {6, "OutputTable"},     {7, "InReport"},
        {8, "Pin"},            {9, "Phone"},            {10, "SMS_Text"},       {11, "ALARM_Set"},
        {12, "DopParam234"},   {13, "CLIP_Set"},        {14, "DATA_Set"},       {15, "Signal"},
        {16, "Test_Object"},   {17, "TestInformation"}, {18, "TestInformation"}, {19, "TestTime"},
        {20, "PerSMSText"},    {21, "PerCLIPSet"},      {22, "PerDATASet"},     {23, "GSMSignal"},
        {24, "GSM_Reports"},   {25, "GSMSMS_Text"},     {26, "GSM_CLIP"},       {27, "NeutralPage"},
        {28, "OutputTable"},   {29, "GSMNet_Time"},     {35, "TestBlockInfo"},  {36, "VoltageRep"},
        {37, "VoltageAC_DC_Set"}, {38, "NeutralPage"},  {39, "VoltDATA"},       {40, "VoltSMS"},
        {43, "SMSCentre"},     {44, "PrintInfo_Rep"},   {45, "PrintInfoSNum"},  {46, "PrintInfoPwSuppl"},
        {47, "PrintInfoComment"}, {48, "PrintInfoSIMPh"}, {49, "PrintInfoRegNum"}, {50, "PrintFWareVersion"},
        {51, "OutputType"},    {52, "OutSMSControl"},   {53, "OutSMSAnswer"},   {54, "OutStart"},
        {55, "OUT_TIME"},      {56, "PerReports"},      {57, "CROW Adapter"},
    };
    int i = 0;
    for (const Case& c : cases) {
        ++i;
        // The print action is enabled before each show, so the check below proves that every show
        // switches it off.
        f.actPrint.setEnabled(true);
        // i makes both indexes differ from case to case, so a stale current index would fail; e.g.
        // the first case expects 1 and 101.
        const TreeNodeData node{NodeKind(c.kind), i, i + 100};
        d.ShowPageForNode(node);
        EXPECT_EQ(d.currentPageName(), QString::fromLatin1(c.page)) << c.kind;
        EXPECT_EQ(f.project.CurrentNodeKind, c.kind);
        EXPECT_EQ(f.project.CurrentIndex1, i);
        EXPECT_EQ(f.project.CurrentIndex2, i + 100);
        EXPECT_FALSE(f.actPrint.isEnabled());
        EXPECT_FALSE(f.project.UpdatingFlag);
        EXPECT_FALSE(f.project.ModifiedFlag);
    }
    // the unregistered pages are placeholders; the neutral page has no editors
    EXPECT_TRUE(d.page("Signal")->property("placeholder").toBool());
    EXPECT_TRUE(d.page(kNeutralPageName)->findChildren<QWidget*>().isEmpty());
}

TEST(PageDispatcher, KindWithoutARowKeepsThePageButBecomesCurrent)
{
    Fixture f;
    PageDispatcher d(PageRegistry{}, MultilingualTreeLayout(), f.env);
    // Pin is shown first so there is a page to keep when kind 31, which has no row, is shown.
    d.ShowPageForNode({NodeKind::Pin, 0, 0});
    d.ShowPageForNode({NodeKind(31), 4, 5});
    EXPECT_EQ(d.currentPageName(), "Pin");
    // The project's current node still becomes kind 31 with its indexes 4 and 5.
    EXPECT_EQ(f.project.CurrentNodeKind, 31);
    EXPECT_EQ(f.project.CurrentIndex1, 4);
}

// The notebook starts on the layout's first page; whichever page it shows or
// is turned to is the registered page, never a stand-in.
TEST(PageDispatcher, TheNotebookShowsRealPagesFromItsFirstOn)
{
    Fixture f;
    PageRegistry registry;
    registry.addPage<ProbePage>(QStringLiteral("SMSCentre"));
    registry.addPage<ProbePage>(QStringLiteral("Pin"));
    // A widget counts as a probe page only if it holds the line edit that ProbePage creates.
    const auto isProbe = [](QWidget* w) { return w && w->findChild<QLineEdit*>(QStringLiteral("EditSMSCentre")); };
    {
        PageDispatcher d(registry, MultilingualTreeLayout(), f.env);
        EXPECT_EQ(d.currentPageName(), "SMSCentre");
        d.stack()->show();
        EXPECT_EQ(d.stack()->currentWidget()->objectName(), "SMSCentre");
        EXPECT_TRUE(isProbe(d.stack()->currentWidget()));
        EXPECT_TRUE(d.stack()->currentWidget()->isVisible());
    }
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        PageDispatcher d(registry, MultilingualTreeLayout(), f.env);
        if (shown)
            d.stack()->show();
        // The name is given in lower case and still turns to "Pin"; the hidden and the shown
        // notebook must behave alike.
        ASSERT_TRUE(d.setCurrentPage(QStringLiteral("pin")));
        EXPECT_EQ(d.currentPageName(), "Pin");
        EXPECT_TRUE(isProbe(d.stack()->currentWidget()));
        EXPECT_EQ(d.stack()->currentWidget(), d.page(QStringLiteral("Pin")));
        // An unknown name returns false and leaves the current page as it was.
        EXPECT_FALSE(d.setCurrentPage(QStringLiteral("NoSuchPage")));
        EXPECT_EQ(d.currentPageName(), "Pin");
        d.stack()->show();
        EXPECT_TRUE(d.stack()->currentWidget()->isVisible());
    }
}

// A show put off while the notebook is not on screen makes the node the
// current one at once; its page is filled and shown once, in the next turn of
// the event loop or when the notebook shows, unless a later show takes its
// place. On screen it is shown at once.
TEST(PageDispatcher, AShowWhenNeededIsMadeOnceInTheNextTurnOrWhenTheNotebookShows)
{
    enum class Need { NotebookShows, EventLoopTurn, LaterShow, OnScreen };
    for (const Need need : {Need::NotebookShows, Need::EventLoopTurn, Need::LaterShow, Need::OnScreen}) {
        SCOPED_TRACE(int(need));
        Fixture f;
        PageRegistry registry;
        registry.addPage<ProbePage>(QStringLiteral("TestInformation"));
        registry.addFiller<ProbePage>(NodeKind::GsmTest, &ProbePage::fill);
        registry.addFiller<ProbePage>(NodeKind::PeriodicTest, &ProbePage::fill);
        PageDispatcher d(registry, MultilingualTreeLayout(), f.env);
        QList<int> announced;
        QObject::connect(&d, &PageDispatcher::nodeShown,
                         [&announced](const TreeNodeData& node) { announced.append(int(node.kind)); });
        // Only in the OnScreen case is the notebook visible before the deferred show, so it is
        // made at once.
        if (need == Need::OnScreen)
            d.stack()->show();

        d.ShowPageForNodeWhenNeeded({NodeKind::GsmTest, 1, 1});
        // The current node is set at the call itself, before the page is filled in any of the
        // cases.
        EXPECT_EQ(f.project.CurrentNodeKind, quint8(NodeKind::GsmTest));
        EXPECT_EQ(f.project.CurrentIndex1, 1);
        QList<int> fills{int(NodeKind::GsmTest)};
        switch (need) {
        case Need::NotebookShows:
            EXPECT_TRUE(announced.isEmpty());
            d.stack()->show();
            break;
        case Need::EventLoopTurn:
            EXPECT_TRUE(announced.isEmpty());
            QCoreApplication::processEvents();
            break;
        case Need::LaterShow:
            d.ShowPageForNode({NodeKind::PeriodicTest, 2, 2});
            // The later show takes the deferred one's place, so only PeriodicTest is filled and
            // announced.
            fills = {int(NodeKind::PeriodicTest)};
            break;
        case Need::OnScreen:
            break;
        }
        auto* page = qobject_cast<ProbePage*>(d.stack()->currentWidget());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(d.currentPageName(), "TestInformation");
        EXPECT_EQ(page->fills, fills);
        EXPECT_EQ(announced, fills);
        // nothing more comes later: not when the notebook shows, nor when idle
        d.stack()->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(page->fills, fills);
        EXPECT_EQ(announced, fills);
        // The current node is the one whose page was last filled, so a dropped deferred show does
        // not reclaim it.
        EXPECT_EQ(f.project.CurrentNodeKind, quint8(fills.constFirst()));
        EXPECT_EQ(d.currentPageName(), "TestInformation");
    }
}

TEST(PageDispatcher, VoltageClipNodeLeavesNoEditorsOfTheLastPageLive)
{
    Fixture f;
    PageRegistry registry;
    registry.addPage<ProbePage>(QStringLiteral("VoltSMS"));
    PageDispatcher d(registry, MultilingualTreeLayout(), f.env);
    d.ShowPageForNode({NodeKind::VoltageSms, 3, 3});
    EXPECT_EQ(d.currentPageName(), "VoltSMS");
    // Kind 38 turns to the neutral page, which has no editors, instead of keeping VoltSMS up.
    d.ShowPageForNode({NodeKind::VoltageClip, 3, 3});
    EXPECT_EQ(d.currentPageName(), kNeutralPageName);
    EXPECT_EQ(f.project.CurrentNodeKind, 38);
}

TEST(PageDispatcher, RegisteredFillersRunWithTheirPageAndUnderTheGuard)
{
    Fixture f;
    PageRegistry registry;
    registry.addPage<ProbePage>(QStringLiteral("TestInformation"));
    registry.addPage<ProbePage>(QStringLiteral("PrintInfo_Rep"));
    registry.addFiller<ProbePage>(NodeKind::GsmTest, &ProbePage::fill);
    registry.addFiller<ProbePage>(NodeKind::PeriodicTest, &ProbePage::fill);
    registry.addFiller<ProbePage>(NodeKind::PrintInfo, &ProbePage::fill);
    PageDispatcher d(registry, MultilingualTreeLayout(), f.env);
    auto* info = qobject_cast<ProbePage*>(d.page("TestInformation"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->objectName(), "TestInformation");

    d.ShowPageForNode({NodeKind::GsmTest, 1, 1});
    // Before this show the stack was on SMSCentre, so false here means the page was filled before
    // being turned to.
    EXPECT_FALSE(info->shownWhileFilling); // filled first, then shown
    d.ShowPageForNode({NodeKind::PeriodicTest, 2, 2});
    // GsmData has no filler, so the fills list stays at kinds 17 and 18.
    d.ShowPageForNode({NodeKind::GsmData, 1, 1}); // no filler: the page is not touched
    EXPECT_EQ(info->fills, (QList<int>{17, 18}));
    EXPECT_TRUE(info->updatingWhileFilling);
    // The guard in fill restored the flag it found, which was clear.
    EXPECT_FALSE(f.project.UpdatingFlag);

    // the print information page is turned first and filled after
    d.ShowPageForNode({NodeKind::PrintInfo, 0, 0});
    auto* print = qobject_cast<ProbePage*>(d.page("PrintInfo_Rep"));
    ASSERT_NE(print, nullptr);
    // For PrintInfo the order is reversed: the page is already current while it is filled.
    EXPECT_TRUE(print->shownWhileFilling);
}

TEST(PageDispatcher, UpdatingGuardRestoresTheFlagItFound)
{
    Project p(MultilingualEdition());
    for (bool before : {false, true}) {
        // Each guard saves the flag it finds; the inner guard must not clear it while the outer
        // one is alive, and at the end the value from before returns.
        p.UpdatingFlag = before;
        {
            UpdatingGuard outer(p);
            EXPECT_TRUE(p.UpdatingFlag);
            {
                UpdatingGuard inner(p);
                EXPECT_TRUE(p.UpdatingFlag);
            }
            EXPECT_TRUE(p.UpdatingFlag);
        }
        EXPECT_EQ(p.UpdatingFlag, before);
    }
}

TEST(PageDispatcher, FocusStepsActOnlyOnTheirActivePage)
{
    Fixture f;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    PageRegistry registry;
    registry.addPage<ProbePage>(QStringLiteral("SMSCentre"));
    registry.addPage(QStringLiteral("Signal"), [](const PageEnvironment&) {
        auto* w = new QWidget;
        for (const char* name : {"RButtonSignal1", "RButtonSignal2"}) {
            auto* b = new QRadioButton(w);
            b->setObjectName(QString::fromLatin1(name));
        }
        return w;
    });
    PageDispatcher d(registry, MultilingualTreeLayout(), f.env);
    layout->addWidget(d.stack());
    // The stack sits in a shown and activated window so that focusWidget reflects where the
    // dispatcher put focus.
    window.show();
    window.activateWindow();

    auto* centre = qobject_cast<ProbePage*>(d.page("SMSCentre"));
    d.ShowPageForNode({NodeKind::SmsCentre, 0, 0});
    // Showing SMSCentre selects the whole text of its "EditSMSCentre" edit.
    EXPECT_EQ(centre->edit->selectedText(), "12345");

    // With SignalType 1 for input 2, showing that input's signal node moves focus to the second
    // radio button.
    f.project.Info.input(2).SignalType = 1;
    d.ShowPageForNode({NodeKind::InputSignal, 2, 0});
    QWidget* b2 = d.page("Signal")->findChild<QWidget*>("RButtonSignal2");
    EXPECT_EQ(window.focusWidget(), b2);

    // SignalType 3 moves focus to neither button, so focus stays where the previous show put it.
    f.project.Info.input(3).SignalType = 3; // no focus change
    d.ShowPageForNode({NodeKind::InputSignal, 3, 0});
    EXPECT_EQ(window.focusWidget(), b2);
}

TEST(PageDispatcher, ClipboardActionsAreSwitchedOffByTheEnvironment)
{
    Fixture f;
    f.actCut.setEnabled(true);
    // The environment disables the cut action it was given.
    f.env.DisableClipboardActions();
    EXPECT_FALSE(f.actCut.isEnabled());
}

#include "page_dispatcher_test.moc"
