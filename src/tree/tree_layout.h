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

#include <optional>
#include <vector>

struct Edition;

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
    QString focusControl;         // objectName for FocusEdit
    bool showBeforeFill = false;  // turn the page first, then fill it
};

// Name of the neutral page: no editors, shown for a node without a page of
// its own so that the previous node's editors never stay live under it.
inline const QString kNeutralPageName = QStringLiteral("NeutralPage");

struct TreeLayout {
    std::vector<TreeNodeSpec> nodes;   // tree order
    QStringList pageNames;             // the notebook's pages in order
    std::vector<KindPage> kindPages;
    QString initialPage;               // shown until the first node is
    // caption and bitmap of a node from the record and the texts
    QString (*caption)(const TreeNodeData&, const TLanguageText&, const TProjectInfo&) = nullptr;
    TreeIcon (*icon)(const TreeNodeData&, const TProjectInfo&) = nullptr;

    const KindPage* pageFor(NodeKind kind) const;
    // The byte the edition gives a kind (CurrentNodeKind, help contexts).
    quint8 (*kindCode)(NodeKind) = nullptr;
};

// The multilingual configurator's tree: 78 nodes, 46 pages.
const TreeLayout& MultilingualTreeLayout();
// The layout of an edition (the multilingual one until a series edition
// registers its own).
const TreeLayout& TreeLayoutFor(const Edition& edition);
// Series editions register their layout here at start-up.
void RegisterTreeLayout(const QString& editionId, const TreeLayout* layout);

// --- the multilingual rules, usable by other editions' layouts ---

QString MultilingualNodeCaption(const TreeNodeData& node, const TLanguageText& texts, const TProjectInfo& record);
TreeIcon MultilingualNodeIcon(const TreeNodeData& node, const TProjectInfo& record);

// Report-channel nodes: the kind of the parent whose children a mask sets,
// and for a child kind the channel bit (1 ALARM, 2 SMS, 4 CLIP, 8 DATA).
std::optional<quint8> ReportChannelBit(NodeKind child);
// Disabled exactly when the mask does not hold the child's channel; nullopt
// for a child that is not a report-channel node.
std::optional<bool> ReportNodeDisabled(NodeKind child, quint8 mask);

// The disabled state of every node (same order as layout.nodes) as the
// updaters leave it for this record: report-channel nodes by their masks,
// additional-parameter nodes by the working mode, switching-time nodes by
// the output type. Other nodes are enabled.
std::vector<bool> ComputeNodeDisabledStates(const TreeLayout& layout, const TProjectInfo& record);

// Space on an input node: the new Enabled value (on becomes off, off on).
bool ToggledInputEnabled(bool enabled);
