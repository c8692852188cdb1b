#pragma once
// What the editors and commands may ask of the navigation tree after they
// changed the record: the node-state updaters and the page refresh. The tree
// implements it (src/tree/navigation_tree.h); code below the tree layer (the
// editors) holds a pointer to this interface only. A null pointer means "no
// tree" (tests, dialogs shown alone): callers skip the call.

#include <QtGlobal>

class TreeUpdates {
public:
    virtual ~TreeUpdates() = default;

    // Disabled states of input n's four report nodes from `mask`
    // (1 ALARM, 2 SMS, 4 CLIP, 8 DATA); no such input: nothing happens.
    virtual void UpdateInputNodes(int input, quint8 mask) = 0;
    // The report nodes of the three tests, from the record's masks.
    virtual void UpdateVoltageReportNodes() = 0;
    virtual void UpdatePeriodicReportNodes() = 0;
    virtual void UpdateGsmReportNodes() = 0;
    // Additional-parameter nodes enabled only in control-panel mode.
    virtual void UpdateModeNodes(bool controlPanelMode) = 0;
    // The switching-time node of output m, disabled for type 1 (Bistable);
    // false when the output has no such node.
    virtual bool SetNodeDisabledByIndex(int output, int outputType) = 0;
    // All of the above from the record as it is now.
    virtual void UpdateAllNodeStates() = 0;
    // Repaint captions and icons (they follow the record).
    virtual void RepaintTree() = 0;
    // Refill and show the page of the selected node (the Info page when
    // nothing is selected).
    virtual bool ShowSelectedNodePage() = 0;
    // The input popup offers "Enable" for a disabled input and "Disable" for
    // an enabled one.
    virtual void setPopupForInput(bool /*inputOn*/) {}
};
