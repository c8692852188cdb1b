#pragma once
// The navigation tree of the 5.03 configurator: the series tree for a record
// of four inputs without an arming record. The working mode has no children,
// the tests begin with the test object, the external control panel is the
// "CROW" adapter node and the audio settings are a dialog, not a node.

#include "tree/tree_layout.h"

#include <vector>

// The node list in tree order.
std::vector<TreeNodeSpec> Series503TreeNodes();
// The layout (nodes, captions, bitmaps, kind bytes and kind-to-page table).
const TreeLayout& Series503TreeLayout();
// Registers the layout under the 5.03 edition's id (idempotent).
void RegisterSeries503TreeLayout();
