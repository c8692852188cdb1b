/*
 * Builds the Output, TestBlockInfo and TestInformation pages, each a vertical layout around one
 * extension list, and registers fillers that write summary lines into them when a node of a
 * matching kind is shown. The page factories and the fillers meet only through object names: a
 * filler finds its list or check box by name, so a renamed widget leaves the page blank without
 * any error. VoltageTest writes into the TestBlockInfo list, and GsmTest and PeriodicTest share
 * the TestInformation page.
 */
#include "tree/summary_page_widgets.h"

#include "components/extension_list.h"
#include "core/project.h"
#include "tree/output_pages.h"
#include "tree/page_dispatcher.h"
#include "tree/test_summaries.h"
#include "tree/voltage_pages.h"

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
    // If the page holds no list of that name and type, the lines are dropped silently.
    if (auto* list = page->findChild<TCustomExtensionList*>(listName))
        list->setLines(lines);
}

void ShowTestSheet(QWidget* page, const TestInformationSheet& sheet)
{
    if (auto* check = page->findChild<QCheckBox*>(QStringLiteral("TestCheck"))) {
        check->setText(sheet.testCheckCaption);
        // When the sheet does not set the box, its checked state stays as the previous fill left
        // it.
        if (sheet.testCheckSet)
            check->setChecked(sheet.testCheckChecked);
    }
    ShowLines(page, QStringLiteral("ExtensionList8"), sheet.lines);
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
    r.addPage(QStringLiteral("TestInformation"), [](const PageEnvironment&) {
        return MakeSheetPage(QStringLiteral("TestInformation"), QStringLiteral("ExtensionList8"), true);
    });
    r.addFiller(NodeKind::Output, [](QWidget* page, const PageContext& ctx) {
        // Unlike the other fillers, this one runs even while the project's UpdatingFlag is set.
        // Lines are written only when the summary reports itself valid; otherwise the list keeps
        // its old text.
        UpdatingGuard guard(ctx.project());
        const OutputSummary s = ShowOutputSummary(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index2);
        if (s.valid)
            ShowLines(page, QStringLiteral("ExtensionList3"), s.lines);
    });
    r.addFiller(NodeKind::TestBlock, [](QWidget* page, const PageContext& ctx) {
        // A fill requested while UpdatingFlag is set is skipped, and the page keeps its previous
        // lines.
        if (ctx.project().UpdatingFlag)
            return;
        UpdatingGuard guard(ctx.project());
        ShowLines(page, QStringLiteral("ExtensionList4"), ShowTestBlockSummary(ctx.project().Info, ctx.texts(), ctx.edition()));
    });
    r.addFiller(NodeKind::VoltageTest, [](QWidget* page, const PageContext& ctx) {
        if (ctx.project().UpdatingFlag)
            return;
        UpdatingGuard guard(ctx.project());
        ShowLines(page, QStringLiteral("ExtensionList4"), ShowVoltageTestSummary(ctx.project().Info, ctx.texts()));
    });
    r.addFiller(NodeKind::GsmTest, [](QWidget* page, const PageContext& ctx) {
        // Only nodes whose two indices agree are filled. The test block builder gives the GSM test
        // node 1,1 and the periodic test node 2,2.
        if (ctx.project().UpdatingFlag || ctx.node.index1 != ctx.node.index2)
            return;
        UpdatingGuard guard(ctx.project());
        ShowTestSheet(page, ShowGsmMonitorSummary(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index2));
    });
    r.addFiller(NodeKind::PeriodicTest, [](QWidget* page, const PageContext& ctx) {
        if (ctx.project().UpdatingFlag || ctx.node.index1 != ctx.node.index2)
            return;
        UpdatingGuard guard(ctx.project());
        ShowTestSheet(page, ShowPeriodicTestSummary(ctx.project().Info, ctx.texts(), ctx.edition(), ctx.node.index2));
    });
}
