#pragma once
// The navigation tree of the series editions as data for the shared tree code
// (tree/tree_layout.h): the node list, captions, icons, the output rule, the
// kind bytes and the kind-to-page table. Nothing here creates a widget.

#include "tree/tree_layout.h"

#include <functional>
#include <optional>

struct Edition;

// The 5.2x/6.2x/7.2x tree: 93 nodes, 17 of them top-level.
const TreeLayout& Series72TreeLayout();
// Registers the series layouts under their editions' ids (idempotent); the
// series page registration runs it too.
void RegisterSeriesTreeLayouts();
// The reference tree for a sister edition, captioned with that edition's
// texts and record sizes, less the nodes `drop` names.
TreeLayout SeriesTreeLayoutFor(const Edition& edition, const std::function<bool(const TreeNodeSpec&)>& drop);

// --- the series rules, for the sister editions' layouts ---

// The 5.2x/6.2x/7.2x node list in tree order.
std::vector<TreeNodeSpec> Series72TreeNodes();
// The notebook's page names; "SMSCentre" is page 10, the first shown.
QStringList SeriesPageNames();
// The kind table of the series dispatcher.
std::vector<KindPage> SeriesKindPages();

// Caption of a node: the multilingual captions, with the fixed texts of the
// arming record's report channels, the request, audio and external control
// panel nodes. Templates go through the safe substitution.
QString SeriesNodeCaption(const TreeNodeData& node, const TLanguageText& texts, const TProjectInfo& record,
                          const Edition& edition);
// Bitmap of a node: the multilingual rules, with INP_DD for input 1 when
// input 1 arms the panel, ZAP, AUD and CROW for the series-only nodes.
TreeIcon SeriesNodeIcon(const TreeNodeData& node, const TProjectInfo& record);
// Output children: time disabled in modes 1 and 3; start state, control SMS
// and answer SMS disabled in mode 3; the operation-mode node never.
std::optional<bool> SeriesOutputNodeDisabled(NodeKind child, int outputType);
// The byte the series gives a kind: the external control panel is 61, the
// request codes 57, the audio settings 58, every other kind its own value.
quint8 SeriesKindCode(NodeKind kind);
