/*
 * Creates the Output, TestBlockInfo and TestInformation summary pages, each a markup list with a
 * TestCheck box on TestInformation, and registers fillers per node kind. Each filler computes
 * summary lines and writes them into the list it finds by objectName. Most fillers return early
 * while the project's UpdatingFlag is set, and the GSM and periodic ones also return unless the
 * node's two indices are equal. A click on the TestInformation check box builds a TestEditors
 * whose hooks go to the tree when there is one, or refill the sheet directly when there is none.
 */
#include "pages/summary_page_widgets.h"

#include "components/extension_list.h"
#include "core/project.h"
#include "core/tree_updates.h"
#include "editors/phone_book_controller.h"
#include "editors/test_editors.h"
#include "pages/output_pages.h"
#include "tree/page_dispatcher.h"
#include "pages/test_summaries.h"
#include "pages/voltage_pages.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

// A page holding one markup list (and, on "TestInformation", the TestCheck box).
QWidget* MakeSheetPage(const QString& name, const QString& listName, bool withTestCheck)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    if (withTestCheck) {
        auto* check = new QCheckBox(page);
        check->setObjectName(QStringLiteral("TestCheck"));
        layout->addWidget(check);
    }
    auto* list = new TExtensionList(page);
    list->setObjectName(listName);
    layout->addWidget(list);
    return page;
}

void ShowLines(QWidget* page, const QString& listName, const QStringList& lines)
{
    // Lookup is by objectName, so a page without that list is left untouched rather than failing.
    if (auto* list = page->findChild<TCustomExtensionList*>(listName))
        list->setLines(lines);
}

void ShowTestSheet(QWidget* page, const TestInformationSheet& sheet)
{
    if (auto* check = page->findChild<QCheckBox*>(QStringLiteral("TestCheck"))) {
        check->setText(sheet.testCheckCaption);
        // When the sheet does not set the check, only the caption changes and the box keeps its
        // previous state.
        if (sheet.testCheckSet)
            check->setChecked(sheet.testCheckChecked);
    }
    ShowLines(page, QStringLiteral("ExtensionList8"), sheet.lines);
}

void FillGsmSheet(QWidget* page, const PageContext& ctx)
{
    if (ctx.project().UpdatingFlag || ctx.node.index1 != ctx.node.index2)
        return;
    UpdatingGuard guard(ctx.project());
    ShowTestSheet(page, ShowGsmMonitorSummary(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index2));
}

void FillPeriodicSheet(QWidget* page, const PageContext& ctx)
{
    if (ctx.project().UpdatingFlag || ctx.node.index1 != ctx.node.index2)
        return;
    UpdatingGuard guard(ctx.project());
    ShowTestSheet(page, ShowPeriodicTestSummary(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index2));
}

// The TestInformation page: the sheet of the shown test and its switch.
QWidget* MakeTestInformationPage(const PageEnvironment& env)
{
    QWidget* page = MakeSheetPage(QStringLiteral("TestInformation"), QStringLiteral("ExtensionList8"), true);
    auto* check = page->findChild<QCheckBox*>(QStringLiteral("TestCheck"));
    // clicked fires only on user action and not on setChecked, so ShowTestSheet's setChecked
    // cannot loop back into TestCheckClick. env is captured by reference and must outlive the
    // page.
    QObject::connect(check, &QCheckBox::clicked, page, [page, &env](bool on) {
        Project& project = *env.project;
        // Clicks that arrive during an update are ignored.
        if (project.UpdatingFlag)
            return;
        TestEditorHooks hooks;
        hooks.repaintTree = [&env] {
            if (env.tree)
                env.tree->RepaintTree();
        };
        hooks.updatePeriodicReportNodes = [&env] {
            if (env.tree)
                env.tree->UpdatePeriodicReportNodes();
        };
        hooks.updateGsmReportNodes = [&env] {
            if (env.tree)
                env.tree->UpdateGsmReportNodes();
        };
        // Without a tree, a context is rebuilt from the project's current node and this same page
        // is refilled. Node kinds other than GSM and periodic tests leave the sheet as it is.
        hooks.showSelectedNodePage = [page, &env] {
            if (env.tree) {
                env.tree->ShowSelectedNodePage();
                return;
            }
            const Project& p = *env.project;
            const PageContext ctx{env, TreeNodeData{NodeKind(p.CurrentNodeKind), p.CurrentIndex1, p.CurrentIndex2}};
            if (ctx.node.kind == NodeKind::GsmTest)
                FillGsmSheet(page, ctx);
            else if (ctx.node.kind == NodeKind::PeriodicTest)
                FillPeriodicSheet(page, ctx);
        };
        // A fresh TestEditors is made per click. The phone book is passed only when the
        // environment has a controller, otherwise null.
        TestEditors editors(project, env.phoneBook ? &env.phoneBook->book() : nullptr, std::move(hooks));
        editors.TestCheckClick(on);
    });
    return page;
}

} // namespace

void RegisterSummaryPages(PageRegistry& r)
{
    r.addPage(QStringLiteral("Output"), [](const PageEnvironment&) {
        return MakeSheetPage(QStringLiteral("Output"), QStringLiteral("ExtensionList3"), false);
    });
    r.addPage(QStringLiteral("TestBlockInfo"), [](const PageEnvironment&) {
        return MakeSheetPage(QStringLiteral("TestBlockInfo"), QStringLiteral("ExtensionList4"), false);
    });
    r.addPage(QStringLiteral("TestInformation"), MakeTestInformationPage);
    // This filler has no UpdatingFlag check, and when the summary is not valid the list keeps its
    // previous lines.
    r.addFiller(NodeKind::Output, [](QWidget* page, const PageContext& ctx) {
        UpdatingGuard guard(ctx.project());
        const OutputSummary s = ShowOutputSummary(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index2);
        if (s.valid)
            ShowLines(page, QStringLiteral("ExtensionList3"), s.lines);
    });
    // TestBlock and VoltageTest both write to ExtensionList4, the list name of the TestBlockInfo
    // page.
    r.addFiller(NodeKind::TestBlock, [](QWidget* page, const PageContext& ctx) {
        if (ctx.project().UpdatingFlag)
            return;
        UpdatingGuard guard(ctx.project());
        ShowLines(page, QStringLiteral("ExtensionList4"), ShowTestBlockSummary(ctx.project().Info, ctx.texts(), ctx.edition()));
    });
    r.addFiller(NodeKind::VoltageTest, [](QWidget* page, const PageContext& ctx) {
        if (ctx.project().UpdatingFlag)
            return;
        UpdatingGuard guard(ctx.project());
        ShowLines(page, QStringLiteral("ExtensionList4"), ShowVoltageTestSummary(ctx.project().Info, ctx.texts(), ctx.edition()));
    });
    r.addFiller(NodeKind::GsmTest, FillGsmSheet);
    r.addFiller(NodeKind::PeriodicTest, FillPeriodicSheet);
}
