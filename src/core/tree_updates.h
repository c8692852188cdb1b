#pragma once
// What the editors and commands may ask of the navigation tree after they
// changed the record: the node-state updaters and the page refresh. The tree
// implements it (src/tree/navigation_tree.h); code below the tree layer (the
// editors) holds a pointer to this interface only. A null pointer means "no
// tree" (tests, dialogs shown alone): callers skip the call.

#include <QtGlobal>

enum class NodeKind : quint8; // tree/node_kind.h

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
    // The children of output m by its operation mode, as the edition rules
    // (multilingual: the switching-time node disabled for type 1; series:
    // time for 1 and 3, start state, control and answer SMS for 3); false
    // when the output has no switching-time node.
    virtual bool SetNodeDisabledByIndex(int output, int outputType) = 0;
    // The series services below do nothing unless the tree implements them
    // (stand-ins in tests and dialogs shown alone need not).
    // The first node (tree order) of `kind` with `index1`: disabled when the
    // record is in control-panel mode and `flag` is set, else enabled (by
    // `flag` alone in an edition whose tree nodes follow it in every mode);
    // false when there is no such node (nothing changes).
    virtual bool FindTreeNodeAndEnable(int /*index1*/, NodeKind /*kind*/, bool /*flag*/) { return false; }
    // The working-mode branch: with `flag` fully open with its first child
    // (the arming record's report node) folded, else fully folded.
    virtual void ExpandTreeForMode(bool /*flag*/) {}
    // Input 1's nodes by the arming method (`flag`: arming by input 1; the
    // additional-parameter node in control-panel mode only, or in every mode
    // where the edition's nodes follow their flag alone), then input 1's
    // report nodes by its mask; nothing in an edition without an arming record.
    virtual void UpdateArmingNodes(bool /*flag*/) {}
    // The refresh the main window runs once its start-up is done.
    virtual void RefreshAfterStartUp() {}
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
