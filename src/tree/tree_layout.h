#pragma once
// The navigation tree and the kind-to-page table of an edition, as data.
// Nothing here creates a widget: node list, captions, icon choice, node
// states and the page table are pure functions of the record, the texts and
// the edition, so they are tested without a display.

#include "core/project_info.h"
#include "core/text_table.h"
#include "tree/node_kind.h"
#include "tree/tree_icons.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

struct Edition;
class TreeUpdates;

// One node in tree order; depth 0 is a top-level node.
struct TreeNodeSpec {
    TreeNodeData data;
    int depth = 0;
};

// The step that follows showing a page (it acts only while that page is the
// active one, except the phone-grid repaint).
enum class FocusStep : quint8 {
    None,
    FocusPin,          // focus EditPin, select its text
    RepaintPhoneGrid,  // repaint VirtualDrawTree4
    FocusSmsMemo,      // focus Memo1, select its text
    FocusSignal,       // RButtonSignal1 / RButtonSignal2 by the input's signal type
    FocusEdit,         // focus `focusControl` and select its whole text
    FocusPowerSupply,  // Edit3 when the power-supply kind is 2 (other text)
};

// One row of the kind table.
struct KindPage {
    NodeKind kind;
    QString page;                 // page name; empty: the notebook stays
    FocusStep step = FocusStep::None;
    QString focusControl = {};    // objectName for FocusEdit
    bool showBeforeFill = false;  // turn the page first, then fill it
};

// Name of the neutral page: no editors, shown for a node without a page of
// its own so that the previous node's editors never stay live under it.
inline const QString kNeutralPageName = QStringLiteral("NeutralPage");

// Whether a child node of an output is disabled for the output's operation
// mode; nullopt for a child the mode does not govern.
using OutputNodeRule = std::optional<bool> (*)(NodeKind child, int outputType);

struct TreeLayout {
    std::vector<TreeNodeSpec> nodes;   // tree order
    QStringList pageNames;             // the notebook's pages in order
    std::vector<KindPage> kindPages;   // kinds without a row leave the page as it is
    QString initialPage;               // shown until the first node is
    // caption and bitmap of a node from the record and the texts (both
    // recomputed at every paint)
    std::function<QString(const TreeNodeData&, const TLanguageText&, const TProjectInfo&)> caption;
    std::function<TreeIcon(const TreeNodeData&, const TProjectInfo&)> icon;
    // The byte the edition gives a kind (help contexts); CurrentNodeKind
    // itself holds the NodeKind value in every edition.
    std::function<quint8(NodeKind)> kindCode;
    // Bitmaps the tree composes: the shared ones, or with the series four.
    int iconCount = kTreeIconCount;
    // The Enable/Disable popup of an input node and the Space toggle.
    bool inputSwitchFromTree = true;
    // Output children by the output's operation mode (SetNodeDisabledByIndex).
    OutputNodeRule outputNodeDisabled = nullptr;
    // The arming record (input 5) and its services: input 1's nodes follow
    // the arming method in control-panel mode (UpdateArmingNodes).
    bool armingRecord = false;
    // Start-up refresh: every node state from the record (series), or the
    // multilingual closing steps (periodic, GSM and mode nodes).
    bool startUpRefreshesAll = false;

    const KindPage* pageFor(NodeKind kind) const;
    // Whether the notebook holds a page of that name, ignoring letter case.
    bool hasPage(const QString& pageName) const;
};

// The multilingual configurator's tree: 78 nodes, 46 pages.
const TreeLayout& MultilingualTreeLayout();
// The layout of an edition (the multilingual one until a series edition
// registers its own).
const TreeLayout& TreeLayoutFor(const Edition& edition);
// Series editions register their layout here at start-up.
void RegisterTreeLayout(const QString& editionId, const TreeLayout* layout);

// --- node-list pieces, usable by other editions' layouts ---

TreeNodeSpec TreeNode(int depth, NodeKind kind, int index1 = 0, int index2 = 0);
// An input's report channels (CLIP, DATA, ALARM, SMS) at `depth`.
void AppendInputReportChannels(std::vector<TreeNodeSpec>& nodes, int depth, int input);
// An input node with its signal, time, additional-parameter and report
// children, the report's channels below it.
void AppendInputNodes(std::vector<TreeNodeSpec>& nodes, int input);
// An output's children: start state, type, time, control SMS, answer SMS.
void AppendOutputChildren(std::vector<TreeNodeSpec>& nodes, int output);
// The test block: (the test object,) the power-supply, GSM and periodic
// tests with their settings and report channels.
void AppendTestBlockNodes(std::vector<TreeNodeSpec>& nodes, bool withTestObject);

// --- the multilingual rules, usable by other editions' layouts ---

QString MultilingualNodeCaption(const TreeNodeData& node, const TLanguageText& texts, const TProjectInfo& record);
TreeIcon MultilingualNodeIcon(const TreeNodeData& node, const TProjectInfo& record);

// Report-channel nodes: the kind of the parent whose children a mask sets,
// and for a child kind the channel bit (1 ALARM, 2 SMS, 4 CLIP, 8 DATA).
std::optional<quint8> ReportChannelBit(NodeKind child);
// Disabled exactly when the mask does not hold the child's channel; nullopt
// for a child that is not a report-channel node.
std::optional<bool> ReportNodeDisabled(NodeKind child, quint8 mask);

// The multilingual output rule: the switching-time node is disabled for
// type 1 (Bistable); the other children are not governed.
std::optional<bool> MultilingualOutputNodeDisabled(NodeKind child, int outputType);

// The kinds of input 1's nodes that the arming method governs in
// control-panel mode (with InputDopParam only there), in the order the
// arming service visits them.
inline constexpr NodeKind kArmingNodeKinds[] = {NodeKind::Input, NodeKind::InputReport, NodeKind::InputTime,
                                                NodeKind::InputSignal, NodeKind::InputDopParam};
// Whether input 1's nodes are greyed: control-panel mode with arming by
// input 1 (the arming record's method 0).
bool ArmedByInput1(const TProjectInfo& record);
// The disabled state FindTreeNodeAndEnable gives the node it finds: the flag
// in control-panel mode only, or the flag alone where the edition says so.
bool FoundNodeDisabled(const Edition& edition, const TProjectInfo& record, bool flag);
// Whether UpdateArmingNodes visits input 1's node of `kind` (the additional
// parameters in control-panel mode only, unless the edition says every mode).
bool ArmingServiceVisits(const Edition& edition, const TProjectInfo& record, NodeKind kind);

// The disabled state of every node (same order as layout.nodes) as the
// updaters leave it for this record: report-channel nodes by their masks,
// additional-parameter nodes by the working mode, output children by the
// layout's output rule, and with an arming record input 1's nodes by the
// arming method. Other nodes are enabled, except, in an edition whose tree
// nodes follow their flag alone, the arming record's report node in own mode.
std::vector<bool> ComputeNodeDisabledStates(const TreeLayout& layout, const TProjectInfo& record,
                                            const Edition* edition = nullptr);

// Space on an input node: the new Enabled value (on becomes off, off on).
bool ToggledInputEnabled(bool enabled);
