// Time from selecting a tree node to its page being shown (laid out and
// painted), for every node of every program, in the program's real main
// window (offscreen), as the program composes it.
//
//   tree_bench [program-name-part ...] [--repeats N] [--all]
//
// Every node is visited in tree order, each time coming from the enabled
// node before it, as a user stepping through the tree: first once (the first visit of a
// page builds it), then N more times (default 5; the median counts). The
// record is set up so that as many nodes as possible can be selected; a node
// that stays disabled is shown through the dispatcher instead and marked.
// Printed per program: the number of nodes, the worst first visit and the
// worst repeated visit with their nodes; --all prints every node.
// Goal: every page under 10 ms.
#include "core/edition.h"
#include "core/project.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw503/series503_program.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw61x/series61_program.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/editions/fw82x/series82_program.h"
#include "series/series72_program.h"
#include "series/series_edition.h"
#include "series/series_record.h"
#include "shell/application_form.h"
#include "tree/navigation_tree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Program {
    const char* name;
    std::function<const Edition&()> edition;
    std::function<WindowHooks()> hooks;
};

const std::vector<Program>& Programs()
{
    static const std::vector<Program> programs = {
        {"TARVelon_Pro_3470", &MultilingualEdition, [] { return WindowHooks(); }},
        {"TARVelonPro7_2x", &Series72Edition, &Series72WindowHooks},
        {"TARVelonPro6_1x", &Series61Edition, &Series61WindowHooks},
        {"qxpro5_03", &Series503Edition, &Series503WindowHooks},
        {"QXPro8_2x", &Series82Edition, &Series82WindowHooks},
    };
    return programs;
}

struct NodeTime {
    int node = -1;
    QString caption;
    QString page;
    bool viaDispatcher = false;
    std::vector<double> first;    // one per window
    std::vector<double> repeated; // every later visit
    double firstMs = 0;           // medians
    double medianMs = 0;
};

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every report kind on, every output switching, the control-panel mode: as
// many nodes as the record lets a user select. A phone book with numbers, so
// that every phone box has choices (an empty one would send the focus on to
// the phone book).
void OpenEveryNode(TApplicationForm& window)
{
    Project& project = window.project();
    const Edition& edition = window.edition();
    for (int e = 1; e <= kMaxPhones; ++e) {
        TPhoneInfo* entry = project.Info.phoneEntry(e, kMaxPhones);
        entry->Number = "+7900000" + QByteArray::number(1000 + e);
        entry->Empty = 0;
    }
    for (int n = 1; n <= edition.inputCount; ++n) {
        project.Info.input(n).Enabled = 1;
        project.Info.input(n).ReportKinds = RkAlarm | RkSms | RkClip | RkData;
    }
    project.Info.PerReportKinds = project.Info.GsmReportKinds = project.Info.VoltReportKinds =
        RkSms | RkClip | RkData;
    for (int o = 1; o <= edition.outputCount; ++o)
        project.Info.output(o).OutputType = 0;
    project.Info.WorkMode = 1;
    // a series device armed otherwise than through input 1 keeps input 1's nodes
    if (edition.inputCount >= kArmingRecord)
        project.Info.input(kArmingRecord).SignalType = 1;
    NavigationTree* tree = window.navigationTree();
    tree->UpdateAllNodeStates();
    window.navigationTree()->UpdateArmingNodes(false);
    for (int o = 1; o <= edition.outputCount; ++o)
        tree->SetNodeDisabledByIndex(o, project.Info.output(o).OutputType);
    tree->expandAll();
    QApplication::processEvents();
}

// Shows a node's page: a selection for an enabled node, the dispatcher for
// a disabled one.
void Show(NavigationTree& tree, int node)
{
    NavigationTreeModel* model = tree.treeModel();
    if (model->isDisabled(node))
        tree.dispatcher()->ShowPageForNode(model->node(node));
    else
        tree.selectNode(node);
}

// The node a user comes from: the nearest enabled one before (or else after)
// the node.
int ComingFrom(const NavigationTreeModel& model, int node)
{
    for (int i = node - 1; i >= 0; --i)
        if (!model.isDisabled(i))
            return i;
    for (int i = node + 1; i < model.nodeCount(); ++i)
        if (!model.isDisabled(i))
            return i;
    return node;
}

double TimeShow(NavigationTree& tree, int from, int node)
{
    Show(tree, from);
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    Show(tree, node);
    // let the new page lay out and paint
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// One window of the program: every node's first visit, then `repeats` more
// visits of every node, added to `times` (one entry per node).
void TimeProgram(const Program& program, int repeats, std::vector<NodeTime>& times)
{
    ShellServices services;
    services.portLister = [] { return QStringList(); };
    services.hooks = program.hooks();
    TApplicationForm window(program.edition(), {}, services);
    window.CreateDialogs();
    window.show();
    window.activateWindow();
    QElapsedTimer wait;
    wait.start();
    while (window.activationCount() == 0 && wait.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    OpenEveryNode(window);

    NavigationTree& tree = *window.navigationTree();
    NavigationTreeModel* model = tree.treeModel();
    times.resize(std::size_t(model->nodeCount()));
    for (int node = 0; node < model->nodeCount(); ++node) {
        NodeTime& t = times[std::size_t(node)];
        t.node = node;
        t.caption = model->data(model->indexOfNode(node), Qt::DisplayRole).toString();
        t.viaDispatcher = model->isDisabled(node);
        t.first.push_back(TimeShow(tree, ComingFrom(*model, node), node));
        t.page = tree.dispatcher()->currentPageName();
    }
    for (NodeTime& t : times)
        for (int r = 0; r < repeats; ++r)
            t.repeated.push_back(TimeShow(tree, ComingFrom(*model, t.node), t.node));
    window.project().setModified(false);
}

void PrintNode(const char* label, const NodeTime& t, double ms)
{
    std::printf("  %-18s %7.2f ms  node %3d \"%s\" (page %s)%s\n", label, ms, t.node, qPrintable(t.caption),
                qPrintable(t.page), t.viaDispatcher ? ", disabled: shown through the dispatcher" : "");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // the windows read and write their settings: never the user's
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);

    int repeats = 5;
    int rounds = 3;
    bool all = false;
    QStringList filters;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc)
            repeats = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--all") == 0)
            all = true;
        else
            filters << QString::fromLocal8Bit(argv[i]);
    }

    for (const Program& program : Programs()) {
        const QString name = QString::fromLatin1(program.name);
        if (!filters.isEmpty()
            && std::none_of(filters.begin(), filters.end(),
                            [&](const QString& f) { return name.contains(f, Qt::CaseInsensitive); }))
            continue;
        std::vector<NodeTime> times;
        for (int r = 0; r < rounds; ++r)
            TimeProgram(program, repeats, times);
        if (times.empty())
            continue;
        for (NodeTime& t : times) {
            t.firstMs = Median(t.first);
            t.medianMs = Median(t.repeated);
        }
        const auto worstFirst = std::max_element(times.begin(), times.end(), [](auto& a, auto& b) {
            return a.firstMs < b.firstMs;
        });
        const auto worstMedian = std::max_element(times.begin(), times.end(), [](auto& a, auto& b) {
            return a.medianMs < b.medianMs;
        });
        const auto disabled = std::count_if(times.begin(), times.end(), [](auto& t) { return t.viaDispatcher; });
        std::printf("%s: %d nodes (%d shown through the dispatcher), %d windows, %d repeats each\n", program.name,
                    int(times.size()), int(disabled), rounds, repeats);
        PrintNode("worst first visit", *worstFirst, worstFirst->firstMs);
        PrintNode("worst later visit", *worstMedian, worstMedian->medianMs);
        if (all) {
            for (const NodeTime& t : times)
                std::printf("    %3d %-40s %-18s first %7.2f ms, median %7.2f ms%s\n", t.node, qPrintable(t.caption),
                            qPrintable(t.page), t.firstMs, t.medianMs, t.viaDispatcher ? " (dispatcher)" : "");
        }
        std::fflush(stdout);
    }
    return 0;
}
