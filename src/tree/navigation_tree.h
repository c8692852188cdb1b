#pragma once
// The navigation tree: a QTreeView over NavigationTreeModel (the edition's
// nodes, captions and icons from the record), painted by NavigationTreeDelegate,
// with the node-state updaters. Selecting a node shows its page through the
// PageDispatcher once per new selection. NavigationPane puts tree and page
// stack side by side for the main window.

#include "core/tree_updates.h"
#include "tree/page_dispatcher.h"
#include "tree/tree_icons.h"
#include "tree/tree_layout.h"

#include <QAbstractItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <memory>
#include <optional>
#include <vector>

class Project;
class QAction;
class QMenu;
class PageScrollArea;
class QSplitter;
class QTimer;

class NavigationTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Roles {
        NodeIndexRole = Qt::UserRole + 1, // int: position in tree order
        DisabledRole,                     // bool: the node's disabled state
        IconRole,                         // int: TreeIcon
    };

    NavigationTreeModel(const TreeLayout& layout, const Project& project, const TLanguageText& texts,
                        const TreeIconSet& icons, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // nodes by their position in tree order
    int nodeCount() const { return int(m_items.size()); }
    const TreeNodeData& node(int i) const { return m_items[std::size_t(i)].data; }
    int parentOf(int i) const { return m_items[std::size_t(i)].parent; }
    const std::vector<int>& childrenOf(int i) const { return m_items[std::size_t(i)].children; }
    QModelIndex indexOfNode(int i) const;
    int nodeOf(const QModelIndex& index) const; // -1 for none
    // first node of a kind (and indexes when given) in tree order; -1 if none
    int findNode(NodeKind kind, std::optional<int> index1 = {}, std::optional<int> index2 = {}) const;

    bool isDisabled(int i) const { return m_items[std::size_t(i)].disabled; }
    void setDisabled(int i, bool disabled);
    // Captions and icons follow the record and the texts: repaint them.
    void refreshAll();

private:
    struct Item {
        TreeNodeData data;
        int parent = -1;
        int row = 0;
        std::vector<int> children;
        bool disabled = false;
    };
    const TreeLayout& m_layout;
    const Project& m_project;
    const TLanguageText& m_texts;
    const TreeIconSet& m_icons;
    std::vector<Item> m_items;
    std::vector<int> m_roots;
};

// Paints a node: bitmap, then the caption on the selection colour when the
// node is selected. A disabled node looks like an enabled one (its look comes
// from the bitmap the record chooses).
class NavigationTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class NavigationTree : public QTreeView, public TreeUpdates {
    Q_OBJECT
public:
    NavigationTree(const TreeLayout& layout, Project& project, const TLanguageText& texts,
                   const TLanguageMenu& menu, QWidget* parent = nullptr);
    ~NavigationTree() override;

    // The dispatcher that shows the pages (set once, before the first show).
    void setDispatcher(PageDispatcher* dispatcher);
    PageDispatcher* dispatcher() const { return m_dispatcher; }
    NavigationTreeModel* treeModel() const { return m_model; }
    const TreeIconSet& icons() const { return *m_icons; }

    // Selects a node (position in tree order), which shows its page when it
    // is not the node last shown.
    void selectNode(int node);
    // New project: the first top-level node becomes the selected one without
    // a page of its own being shown; then ShowSelectedNodePage. `whenNeeded`:
    // in a window not shown yet the page is shown in the next turn of the
    // event loop or when the window shows, whichever comes first
    // (PageDispatcher::ShowPageForNodeWhenNeeded).
    void selectFirstNodeAndShow(bool whenNeeded = false);
    int selectedNode() const; // -1 for none
    // The width that shows the names of the shown nodes whole, without a
    // sideways scroll bar of the tree's own: a page that needs more room
    // pushes the border between tree and pages no further left.
    int namesWidth() const;

    // TreeUpdates
    void UpdateInputNodes(int input, quint8 mask) override;
    void UpdateVoltageReportNodes() override;
    void UpdatePeriodicReportNodes() override;
    void UpdateGsmReportNodes() override;
    void UpdateModeNodes(bool controlPanelMode) override;
    bool SetNodeDisabledByIndex(int output, int outputType) override;
    bool FindTreeNodeAndEnable(int index1, NodeKind kind, bool flag) override;
    void ExpandTreeForMode(bool flag) override;
    void UpdateArmingNodes(bool flag) override;
    void RefreshAfterStartUp() override;
    void UpdateAllNodeStates() override;
    void RepaintTree() override;
    bool ShowSelectedNodePage() override;

    // Hooks the voltage-limit up-downs and the periodic DATA object box call.
    void VoltageLimitChanged() {}
    void PerDataObjectClicked() {}

    // The input popup: "Enable" and "Disable" the current input.
    QAction* trEnable() const { return m_trEnable; }
    QAction* trDisable() const { return m_trDisable; }
    QMenu* treePopup() const { return m_popup; }
    void TrEnable1Click();
    void TrDisable1Click();
    // "Enable" for a disabled input, "Disable" for an enabled one.
    void setPopupForInput(bool inputOn) override;

signals:
    // An input was switched on or off from the tree (Space or the popup).
    void inputEnabledChanged(int input, bool enabled);
    // The names shown may need another width: a branch was opened or
    // closed, or the captions were repainted.
    void namesChanged();

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // ShowSelectedNodePage, the page built and filled at once or when needed.
    void showSelectedNode(bool whenNeeded);
    void onNodeShown(const TreeNodeData& node);
    void onExpanded(const QModelIndex& index);
    void setChildrenByMask(int parentNode, quint8 mask);
    void setInputEnabled(int input, bool enabled);
    void collapseRecursively(const QModelIndex& index);
    // A node whose page is shown may become disabled (a preset, a Read): the
    // selection moves to the nearest enabled node and its page is shown, so
    // that no page stays live for a node that cannot be selected.
    void keepSelectionUsable();
    int enabledReplacement(int node) const;

    const TreeLayout& m_layout;
    Project& m_project;
    std::unique_ptr<TreeIconSet> m_icons;
    NavigationTreeModel* m_model = nullptr;
    PageDispatcher* m_dispatcher = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_trEnable = nullptr;
    QAction* m_trDisable = nullptr;
    int m_lastShown = -1;     // node whose page the selection last showed
    int m_lastReported = -1;  // node last seen by the change and expand handlers
    bool m_suppressShow = false;
};

// Tree (left) and page stack (right) in one widget; builds the dispatcher
// with the given registry. The environment's `tree` is set to the tree.
//
// The border between them stays where the opening layout or the technician
// put it. A page that needs more room than that leaves it pushes the border
// left while it is shown, never further than the width the tree's shown
// names need (nor at all when the tree is already narrower); past that the
// page scrolls sideways. The next page that fits has the border back where
// it was.
class NavigationPane : public QWidget {
    Q_OBJECT
public:
    NavigationPane(const TreeLayout& layout, const PageRegistry& registry, PageEnvironment env,
                   QWidget* parent = nullptr);

    NavigationTree* tree() const { return m_tree; }
    PageDispatcher* dispatcher() const { return m_dispatcher; }
    QStackedWidget* pages() const { return m_dispatcher->stack(); }
    // Tree and pages side by side; the technician drags the border.
    QSplitter* splitter() const { return m_splitter; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tree's width for the page shown, from the width put and the room
    // the page needs.
    void placeBorder();
    void borderDragged();

    QSplitter* m_splitter = nullptr;
    NavigationTree* m_tree = nullptr;
    PageDispatcher* m_dispatcher = nullptr;
    PageScrollArea* m_pageArea = nullptr;
    QTimer* m_placeSoon = nullptr;
    // The tree's width as put; -1 until the opening layout is settled.
    int m_treeWidth = -1;
    bool m_placing = false;
};
