#pragma once
// The navigation tree of the 6.1x configurator: the reference series tree
// without the audio settings node (the audio values are a dialog on the
// status bar), the external control panel node "Внешняя КП" with kind byte 60.

#include "tree/tree_layout.h"

// The layout (nodes, captions, bitmaps, kind bytes and kind-to-page table).
const TreeLayout& Series61TreeLayout();
// Registers the layout under the 6.1x edition's id (idempotent).
void RegisterSeries61TreeLayout();
// The byte the 6.1x tree gives a kind: the external control panel is 60, the
// request codes 57, every other kind its own value.
quint8 Series61KindCode(NodeKind kind);
