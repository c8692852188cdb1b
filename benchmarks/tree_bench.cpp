// Time from selecting a tree node to its page being shown, for every node
// kind of the multilingual tree (offscreen). Goal: under one frame (16 ms).
#include "core/edition.h"
#include "core/project.h"
#include "core/text_table.h"
#include "tree/navigation_tree.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSet>

#include <memory>

namespace {

struct Host {
    Project project{MultilingualEdition()};
    TLanguageText texts{MultilingualEdition().textTableSize};
    TLanguageMenu menu{MultilingualEdition().menuTableSize};
    std::unique_ptr<NavigationPane> pane;

    Host()
    {
        SetDefaultTexts(texts, MultilingualEdition());
        SetDefaultMenuTexts(menu, MultilingualEdition());
        ResetProject(project.Info, MultilingualEdition());
        // every report node reachable (opening a report node sets its
        // children's states from the record)
        for (int n = 1; n <= 4; ++n)
            project.Info.input(n).ReportKinds = RkAlarm | RkSms | RkClip | RkData;
        project.Info.PerReportKinds = project.Info.GsmReportKinds = project.Info.VoltReportKinds = RkSms | RkClip | RkData;
        PageEnvironment env;
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &MultilingualEdition();
        PageRegistry registry;
        RegisterMultilingualPages(registry);
        pane = std::make_unique<NavigationPane>(MultilingualTreeLayout(), registry, env);
        pane->resize(1000, 700);
        pane->show();
        QApplication::processEvents();
        // every node reachable, as after a user opened the branches
        pane->tree()->expandAll();
    }
};

Host* g_host = nullptr;

Host& host()
{
    return *g_host;
}

void BM_SelectNodeShowsPage(benchmark::State& state)
{
    Host& h = host();
    NavigationTree* tree = h.pane->tree();
    const NodeKind kind = NodeKind(state.range(0));
    const int target = tree->treeModel()->findNode(kind);
    // come from the neighbouring node, as a user stepping through the tree
    const int other = target > 0 ? target - 1 : target + 1;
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

void AllKinds(benchmark::internal::Benchmark* b)
{
    for (const TreeNodeSpec& s : MultilingualTreeLayout().nodes) {
        static QSet<int> seen;
        if (!seen.contains(int(s.data.kind))) {
            seen.insert(int(s.data.kind));
            b->Arg(int(s.data.kind));
        }
    }
}

} // namespace

BENCHMARK(BM_SelectNodeShowsPage)->Apply(AllKinds)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_host = new Host;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_host;
    return 0;
}
