// Time from selecting a tree node to its page being shown, for every node
// kind of the multilingual tree and of the 7.2x series tree (offscreen).
// Goal: under one frame (16 ms).
#include "core/edition.h"
#include "core/project.h"
#include "core/text_table.h"
#include "series/series_edition.h"
#include "series/series_pages.h"
#include "series/series_tree_layout.h"
#include "tree/navigation_tree.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSet>

#include <memory>

namespace {

struct Host {
    const Edition& edition;
    Project project;
    TLanguageText texts;
    TLanguageMenu menu;
    std::unique_ptr<NavigationPane> pane;

    explicit Host(const Edition& e)
        : edition(e), project(e), texts(e.textTableSize), menu(e.menuTableSize)
    {
        SetDefaultTexts(texts, edition);
        SetDefaultMenuTexts(menu, edition);
        project.resetProject();
        // every report node reachable (opening a report node sets its
        // children's states from the record)
        for (int n = 1; n <= edition.inputCount; ++n)
            project.Info.input(n).ReportKinds = RkAlarm | RkSms | RkClip | RkData;
        project.Info.PerReportKinds = project.Info.GsmReportKinds = project.Info.VoltReportKinds = RkSms | RkClip | RkData;
        for (int o = 1; o <= edition.outputCount; ++o)
            project.Info.output(o).OutputType = 0;
        PageEnvironment env;
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &edition;
        PageRegistry registry;
        if (&edition == &MultilingualEdition())
            RegisterMultilingualPages(registry);
        else
            RegisterSeriesPages(registry);
        pane = std::make_unique<NavigationPane>(TreeLayoutFor(edition), registry, env);
        pane->resize(1000, 700);
        pane->show();
        pane->tree()->UpdateAllNodeStates();
        QApplication::processEvents();
        // every node reachable, as after a user opened the branches
        pane->tree()->expandAll();
    }
};

Host* g_multilingual = nullptr;
Host* g_series = nullptr;

void SelectNodeShowsPage(benchmark::State& state, Host& h)
{
    NavigationTree* tree = h.pane->tree();
    const NodeKind kind = NodeKind(state.range(0));
    const int target = tree->treeModel()->findNode(kind);
    // come from the neighbouring node, as a user stepping through the tree
    int other = target > 0 ? target - 1 : target + 1;
    while (other > 0 && tree->treeModel()->isDisabled(other))
        --other;
    for (auto _ : state) {
        state.PauseTiming();
        tree->selectNode(other);
        QApplication::processEvents();
        state.ResumeTiming();
        tree->selectNode(target);
        // let the new page lay out and paint
        QApplication::processEvents();
    }
    state.SetLabel(h.pane->dispatcher()->currentPageName().toStdString());
}

void BM_SelectNodeShowsPage(benchmark::State& state)
{
    SelectNodeShowsPage(state, *g_multilingual);
}

void BM_SeriesSelectNodeShowsPage(benchmark::State& state)
{
    SelectNodeShowsPage(state, *g_series);
}

void KindsOf(benchmark::internal::Benchmark* b, const TreeLayout& layout)
{
    QSet<int> seen;
    for (const TreeNodeSpec& s : layout.nodes) {
        if (!seen.contains(int(s.data.kind))) {
            seen.insert(int(s.data.kind));
            b->Arg(int(s.data.kind));
        }
    }
}

void AllKinds(benchmark::internal::Benchmark* b)
{
    KindsOf(b, MultilingualTreeLayout());
}

void AllSeriesKinds(benchmark::internal::Benchmark* b)
{
    KindsOf(b, Series72TreeLayout());
}

} // namespace

BENCHMARK(BM_SelectNodeShowsPage)->Apply(AllKinds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeriesSelectNodeShowsPage)->Apply(AllSeriesKinds)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterSeriesTreeLayouts();
    g_multilingual = new Host(MultilingualEdition());
    g_series = new Host(Series72Edition());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_series;
    delete g_multilingual;
    return 0;
}
