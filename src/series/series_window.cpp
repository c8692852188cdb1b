#include "series/series_window.h"

#include "core/project.h"
#include "series/series_language.h"
#include "series/series_record.h"
#include "series/series_settings.h"
#include "series/series_text_application.h"
#include "shell/application_form.h"
#include "tree/navigation_tree.h"
#include "tree/node_kind.h"
#include "tree/tree_layout.h"

namespace {

class SeriesWindowLanguage : public WindowLanguage {
public:
    SeriesWindowLanguage(const Edition& edition, TLanguageText& texts, TLanguageMenu& menu)
        : m_switch(edition, texts, menu)
    {
    }
    void startUp() override { m_switch.startUp(); }
    bool load(const TLanguageInfo& selected) override
    {
        const auto outcome = m_switch.LoadLanguage(selected);
        return outcome != SeriesLanguageSwitch::Outcome::FileMissing
               && outcome != SeriesLanguageSwitch::Outcome::FileUnreadable;
    }

private:
    SeriesLanguageSwitch m_switch;
};

// The first node of a kind and input: disabled by `flag` as the edition's
// tree services rule (in control-panel mode only, or by the flag alone).
// False when there is no such node.
bool findTreeNodeAndEnable(NavigationTree& tree, const Edition& edition, const TProjectInfo& record, NodeKind kind,
                           int index1, bool flag)
{
    NavigationTreeModel* model = tree.treeModel();
    const int node = model->findNode(kind, index1);
    if (node < 0)
        return false;
    model->setDisabled(node, FoundNodeDisabled(edition, record, flag));
    return true;
}

void updateArmingNodes(NavigationTree& tree, const Edition& edition, const TProjectInfo& record, bool flag)
{
    for (NodeKind kind : kArmingNodeKinds)
        if (ArmingServiceVisits(edition, record, kind))
            findTreeNodeAndEnable(tree, edition, record, kind, 1, flag);
    tree.UpdateInputNodes(1, record.Inputs[0].ReportKinds);
}

} // namespace

void SeriesAfterProjectReplaced(TApplicationForm& window, ProjectOrigin origin)
{
    Project& project = window.project();
    TProjectInfo& record = project.Info;
    if (window.edition().inputCount < kArmingRecord)
        return;
    InputRecord& arming = record.input(kArmingRecord);
    if (origin == ProjectOrigin::Fresh)
        arming.ReportKinds = 0; // a fresh project starts without arming reports
    NavigationTree* tree = window.navigationTree();
    if (!tree)
        return;
    // A read refreshes what the decoder touched (inputs, periodic test,
    // outputs): every node state at once, as after a load.
    if (origin == ProjectOrigin::Read)
        tree->UpdateAllNodeStates();
    const Edition& edition = window.edition();
    if (edition.treeNodesByFlagAlone) {
        // The mode nodes first. With a control panel the arming record's
        // report node is enabled and input 1's nodes follow the arming method.
        // In own mode the states the program starts with: that report node
        // disabled, input 1's nodes enabled and every additional-parameter
        // node disabled, whatever the project before left in the tree.
        const bool panel = record.WorkMode == 1;
        tree->UpdateModeNodes(panel);
        findTreeNodeAndEnable(*tree, edition, record, NodeKind::InputReport, kArmingRecord, !panel);
        updateArmingNodes(*tree, edition, record, panel && arming.SignalType == 0);
        if (!panel)
            tree->UpdateModeNodes(false);
    } else {
        findTreeNodeAndEnable(*tree, edition, record, NodeKind::InputReport, kArmingRecord, record.WorkMode == 0);
        tree->UpdateModeNodes(record.WorkMode != 0);
        // also after New and Close, so that no node stays greyed from before
        updateArmingNodes(*tree, edition, record, arming.SignalType == 0);
    }
    tree->UpdateInputNodes(kArmingRecord, arming.ReportKinds);
    tree->RepaintTree();
}

WindowHooks SeriesWindowHooks()
{
    WindowHooks hooks;
    hooks.languageSwitch = [](const Edition& edition, TLanguageText& texts, TLanguageMenu& menu) {
        return std::unique_ptr<WindowLanguage>(new SeriesWindowLanguage(edition, texts, menu));
    };
    hooks.bindTexts = &BindSeriesActionTexts;
    hooks.portList = &SeriesComPortList;
    hooks.afterProjectReplaced = &SeriesAfterProjectReplaced;
    return hooks;
}
