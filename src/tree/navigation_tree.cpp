#include "tree/navigation_tree.h"

#include "core/project.h"
#include "editors/phone_book_controller.h"
#include "language/text_bindings.h"
#include "tree/page_scroll_area.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QHeaderView>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

// ---------------------------------------------------------------- model

NavigationTreeModel::NavigationTreeModel(const TreeLayout& layout, const Project& project,
                                         const TLanguageText& texts, const TreeIconSet& icons, QObject* parent)
    : QAbstractItemModel(parent), m_layout(layout), m_project(project), m_texts(texts), m_icons(icons)
{
    // parents from the depths of the tree-order list
    std::vector<int> lastAtDepth;
    m_items.reserve(layout.nodes.size());
    for (const TreeNodeSpec& spec : layout.nodes) {
        Item item;
        item.data = spec.data;
        const int depth = qBound(0, spec.depth, int(lastAtDepth.size()));
        item.parent = depth == 0 ? -1 : lastAtDepth[std::size_t(depth - 1)];
        const int self = int(m_items.size());
        std::vector<int>& siblings = item.parent < 0 ? m_roots : m_items[std::size_t(item.parent)].children;
        item.row = int(siblings.size());
        siblings.push_back(self);
        m_items.push_back(item);
        lastAtDepth.resize(std::size_t(depth + 1));
        lastAtDepth[std::size_t(depth)] = self;
    }
}

QModelIndex NavigationTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const std::vector<int>& list = parent.isValid() ? childrenOf(nodeOf(parent)) : m_roots;
    if (row >= int(list.size()))
        return {};
    return createIndex(row, 0, quintptr(list[std::size_t(row)]));
}

QModelIndex NavigationTreeModel::parent(const QModelIndex& child) const
{
    const int n = nodeOf(child);
    if (n < 0)
        return {};
    return indexOfNode(parentOf(n));
}

int NavigationTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_roots.size());
    if (parent.column() != 0)
        return 0;
    return int(childrenOf(nodeOf(parent)).size());
}

int NavigationTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QModelIndex NavigationTreeModel::indexOfNode(int i) const
{
    if (i < 0 || i >= nodeCount())
        return {};
    return createIndex(m_items[std::size_t(i)].row, 0, quintptr(i));
}

int NavigationTreeModel::nodeOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    const int n = int(index.internalId());
    return n >= 0 && n < nodeCount() ? n : -1;
}

int NavigationTreeModel::findNode(NodeKind kind, std::optional<int> index1, std::optional<int> index2) const
{
    for (int i = 0; i < nodeCount(); ++i) {
        const TreeNodeData& d = node(i);
        if (d.kind == kind && (!index1 || d.index1 == *index1) && (!index2 || d.index2 == *index2))
            return i;
    }
    return -1;
}

QVariant NavigationTreeModel::data(const QModelIndex& index, int role) const
{
    const int n = nodeOf(index);
    if (n < 0)
        return {};
    const TreeNodeData& d = node(n);
    switch (role) {
    case Qt::DisplayRole:
        return m_layout.caption ? m_layout.caption(d, m_texts, m_project.Info) : QString();
    case Qt::DecorationRole: {
        const TreeIcon icon = m_layout.icon ? m_layout.icon(d, m_project.Info) : TreeIcon::None;
        return icon == TreeIcon::None ? QVariant() : QVariant(m_icons.pixmap(icon));
    }
    case IconRole:
        return int(m_layout.icon ? m_layout.icon(d, m_project.Info) : TreeIcon::None);
    case NodeIndexRole:
        return n;
    case DisabledRole:
        return isDisabled(n);
    default:
        return {};
    }
}

Qt::ItemFlags NavigationTreeModel::flags(const QModelIndex& index) const
{
    const int n = nodeOf(index);
    if (n < 0)
        return Qt::NoItemFlags;
    // a disabled node cannot be selected; it is drawn like an enabled one
    return isDisabled(n) ? Qt::NoItemFlags : (Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void NavigationTreeModel::setDisabled(int i, bool disabled)
{
    if (i < 0 || i >= nodeCount() || m_items[std::size_t(i)].disabled == disabled)
        return;
    m_items[std::size_t(i)].disabled = disabled;
    const QModelIndex idx = indexOfNode(i);
    emit dataChanged(idx, idx);
}

void NavigationTreeModel::refreshAll()
{
    // every node's caption and icon may follow the record or the texts
    for (int i = 0; i < nodeCount(); ++i) {
        if (!childrenOf(i).empty()) {
            const QModelIndex first = indexOfNode(childrenOf(i).front());
            const QModelIndex last = indexOfNode(childrenOf(i).back());
            emit dataChanged(first, last, {Qt::DisplayRole, Qt::DecorationRole});
        }
    }
    if (!m_roots.empty())
        emit dataChanged(indexOfNode(m_roots.front()), indexOfNode(m_roots.back()),
                         {Qt::DisplayRole, Qt::DecorationRole});
}

// ---------------------------------------------------------------- delegate

void NavigationTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const QString caption = index.data(Qt::DisplayRole).toString();
    const QVariant deco = index.data(Qt::DecorationRole);
    const QPalette pal = QApplication::palette();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QRect r = option.rect;
    const int x = r.left() + 1;

    painter->save();
    painter->setFont(option.font);
    const int textWidth = option.fontMetrics.horizontalAdvance(caption);
    if (selected)
        painter->fillRect(QRect(x + 18, r.top(), textWidth + 4, r.height()), pal.color(QPalette::Highlight));
    if (deco.canConvert<QPixmap>()) {
        const QPixmap pm = deco.value<QPixmap>();
        painter->drawPixmap(QPoint(x, r.bottom() + 1 - kTreeIconSize), pm);
    }
    // enabled colours whatever the node's state
    painter->setPen(pal.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::WindowText));
    painter->drawText(QRect(x + 19, r.top() + 2, r.width() - 19, r.height() - 2),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    painter->restore();
}

QSize NavigationTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString caption = index.data(Qt::DisplayRole).toString();
    return QSize(option.fontMetrics.horizontalAdvance(caption) + 26,
                 qMax(kTreeIconSize + 4, option.fontMetrics.height() + 4));
}

// ---------------------------------------------------------------- view

NavigationTree::NavigationTree(const TreeLayout& layout, Project& project, const TLanguageText& texts,
                               const TLanguageMenu& menu, QWidget* parent)
    : QTreeView(parent), m_layout(layout), m_project(project), m_icons(std::make_unique<TreeIconSet>(layout.iconCount))
{
    setObjectName(QStringLiteral("VirtualDrawTree1"));
    m_model = new NavigationTreeModel(layout, project, texts, *m_icons, this);
    setModel(m_model);
    setItemDelegate(new NavigationTreeDelegate(this));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIndentation(19);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The pane's splitter sets the width; a caption wider than the tree
    // scrolls instead of being cut.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // only the delegate marks the selected node
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, pal.color(QPalette::Base));
    pal.setColor(QPalette::HighlightedText, pal.color(QPalette::Text));
    setPalette(pal);

    // The Enable/Disable popup of an input node exists where the edition
    // switches inputs from the tree.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("TreePopup"));
    m_trEnable = m_popup->addAction(QStringLiteral("Enable"));
    m_trEnable->setObjectName(QStringLiteral("TrEnable1"));
    m_trDisable = m_popup->addAction(QStringLiteral("Disable"));
    m_trDisable->setObjectName(QStringLiteral("TrDisable1"));
    BindText(m_trEnable, "text", TextRef::menu(QStringLiteral("SUB1_ENABLE")));
    BindText(m_trDisable, "text", TextRef::menu(QStringLiteral("SUB1_DISABLE")));
    TextBindingRegistry::global().applyTo(m_trEnable, texts, menu);
    TextBindingRegistry::global().applyTo(m_trDisable, texts, menu);
    connect(m_trEnable, &QAction::triggered, this, &NavigationTree::TrEnable1Click);
    connect(m_trDisable, &QAction::triggered, this, &NavigationTree::TrDisable1Click);

    connect(this, &QTreeView::expanded, this, &NavigationTree::onExpanded);
    connect(this, &QTreeView::expanded, this, &NavigationTree::namesChanged);
    connect(this, &QTreeView::collapsed, this, &NavigationTree::namesChanged);
    // captions and icons follow the record when it changes as a whole
    connect(&m_project, &Project::changed, this, &NavigationTree::RepaintTree);
}

NavigationTree::~NavigationTree()
{
    // the model's data refers to the icons: let it go first
    setModel(nullptr);
    delete m_model;
    m_model = nullptr;
}

void NavigationTree::setDispatcher(PageDispatcher* dispatcher)
{
    if (m_dispatcher)
        disconnect(m_dispatcher, nullptr, this, nullptr);
    m_dispatcher = dispatcher;
    if (m_dispatcher)
        connect(m_dispatcher, &PageDispatcher::nodeShown, this, &NavigationTree::onNodeShown);
}

void NavigationTree::selectNode(int node)
{
    const QModelIndex idx = m_model->indexOfNode(node);
    if (!idx.isValid())
        return;
    // The cursor first, then one selection: showing the node's page may
    // select another node (the phone book), which must then stay selected.
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect);
}

int NavigationTree::selectedNode() const
{
    // the first selected node in tree order
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    int best = -1;
    for (const QModelIndex& i : rows) {
        const int n = m_model->nodeOf(i);
        if (n >= 0 && (best < 0 || n < best))
            best = n;
    }
    return best;
}

void NavigationTree::selectFirstNodeAndShow(bool whenNeeded)
{
    m_suppressShow = true;
    selectionModel()->clearSelection();
    selectNode(0);
    m_lastShown = 0;
    m_suppressShow = false;
    showSelectedNode(whenNeeded);
}

void NavigationTree::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    const int n = selectedNode();
    if (n < 0 || m_suppressShow)
        return;
    // change handler: report nodes open fully when they are selected
    if (n != m_lastReported) {
        m_lastReported = n;
        const NodeKind k = m_model->node(n).kind;
        if (k == NodeKind::InputReport || k == NodeKind::GsmReports || k == NodeKind::PeriodicReports)
            expandRecursively(m_model->indexOfNode(n));
    }
    // a newly selected node shows its page once
    if (n != m_lastShown) {
        m_lastShown = n;
        if (m_dispatcher)
            m_dispatcher->ShowPageForNode(m_model->node(n));
    }
}

void NavigationTree::onExpanded(const QModelIndex& index)
{
    const int n = m_model->nodeOf(index);
    if (n < 0 || n == m_lastReported)
        return;
    m_lastReported = n;
    const TreeNodeData& d = m_model->node(n);
    if (d.kind == NodeKind::InputReport && d.index1 >= 1 && d.index1 <= m_project.edition().inputCount)
        setChildrenByMask(n, m_project.Info.input(d.index1).ReportKinds);
}

void NavigationTree::setChildrenByMask(int parentNode, quint8 mask)
{
    for (int c : m_model->childrenOf(parentNode))
        if (const std::optional<bool> off = ReportNodeDisabled(m_model->node(c).kind, mask))
            m_model->setDisabled(c, *off);
}

void NavigationTree::UpdateInputNodes(int input, quint8 mask)
{
    const int n = m_model->findNode(NodeKind::InputReport, input);
    if (n < 0)
        return;
    setChildrenByMask(n, mask);
    RepaintTree();
    keepSelectionUsable();
}

void NavigationTree::UpdateVoltageReportNodes()
{
    const int n = m_model->findNode(NodeKind::VoltageReports);
    if (n >= 0)
        setChildrenByMask(n, m_project.Info.VoltReportKinds);
    keepSelectionUsable();
}

void NavigationTree::UpdatePeriodicReportNodes()
{
    const int n = m_model->findNode(NodeKind::PeriodicReports);
    if (n >= 0)
        setChildrenByMask(n, m_project.Info.PerReportKinds);
    keepSelectionUsable();
}

void NavigationTree::UpdateGsmReportNodes()
{
    const int n = m_model->findNode(NodeKind::GsmReports);
    if (n >= 0)
        setChildrenByMask(n, m_project.Info.GsmReportKinds);
    keepSelectionUsable();
}

void NavigationTree::UpdateModeNodes(bool controlPanelMode)
{
    for (int i = 0; i < m_model->nodeCount(); ++i)
        if (m_model->node(i).kind == NodeKind::InputDopParam)
            m_model->setDisabled(i, !controlPanelMode);
    RepaintTree();
    keepSelectionUsable();
}

bool NavigationTree::SetNodeDisabledByIndex(int output, int outputType)
{
    const int n = m_model->findNode(NodeKind::OutputTime, std::nullopt, output);
    if (n < 0)
        return false;
    // the time node and its siblings under the output node, by the edition's rule
    const int parent = m_model->parentOf(n);
    const std::vector<int> alone{n};
    const std::vector<int>& siblings = parent >= 0 ? m_model->childrenOf(parent) : alone;
    for (int c : siblings) {
        if (!m_layout.outputNodeDisabled)
            break;
        if (const std::optional<bool> off = m_layout.outputNodeDisabled(m_model->node(c).kind, outputType)) {
            m_model->setDisabled(c, *off);
            viewport()->update(visualRect(m_model->indexOfNode(c)));
        }
    }
    keepSelectionUsable();
    return true;
}

bool NavigationTree::FindTreeNodeAndEnable(int index1, NodeKind kind, bool flag)
{
    const int n = m_model->findNode(kind, index1);
    if (n < 0)
        return false;
    m_model->setDisabled(n, FoundNodeDisabled(m_project.edition(), m_project.Info, flag));
    viewport()->update(visualRect(m_model->indexOfNode(n)));
    keepSelectionUsable();
    return true;
}

void NavigationTree::collapseRecursively(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    for (int r = 0; r < m_model->rowCount(index); ++r)
        collapseRecursively(m_model->index(r, 0, index));
    collapse(index);
}

void NavigationTree::ExpandTreeForMode(bool flag)
{
    // the working-mode node (the series' third top-level node)
    const QModelIndex mode = m_model->indexOfNode(m_model->findNode(NodeKind::WorkMode));
    if (!mode.isValid())
        return;
    if (flag) {
        expandRecursively(mode);
        collapseRecursively(m_model->index(0, 0, mode));
    } else {
        collapseRecursively(mode);
    }
    viewport()->update();
}

void NavigationTree::UpdateArmingNodes(bool flag)
{
    if (!m_layout.armingRecord)
        return;
    for (NodeKind k : kArmingNodeKinds)
        if (ArmingServiceVisits(m_project.edition(), m_project.Info, k))
            FindTreeNodeAndEnable(1, k, flag);
    UpdateInputNodes(1, m_project.Info.input(1).ReportKinds);
}

void NavigationTree::RefreshAfterStartUp()
{
    if (m_layout.startUpRefreshesAll) {
        UpdateAllNodeStates();
        return;
    }
    UpdatePeriodicReportNodes();
    UpdateGsmReportNodes();
    UpdateModeNodes(m_project.Info.WorkMode != 0);
}

void NavigationTree::UpdateAllNodeStates()
{
    const std::vector<bool> states = ComputeNodeDisabledStates(m_layout, m_project.Info, &m_project.edition());
    for (int i = 0; i < m_model->nodeCount() && i < int(states.size()); ++i)
        m_model->setDisabled(i, states[std::size_t(i)]);
    RepaintTree();
    keepSelectionUsable();
}

int NavigationTree::enabledReplacement(int node) const
{
    for (int p = m_model->parentOf(node); p >= 0; p = m_model->parentOf(p))
        if (!m_model->isDisabled(p))
            return p;
    for (int i = node - 1; i >= 0; --i)
        if (!m_model->isDisabled(i))
            return i;
    for (int i = node + 1; i < m_model->nodeCount(); ++i)
        if (!m_model->isDisabled(i))
            return i;
    return -1;
}

void NavigationTree::keepSelectionUsable()
{
    const int shown = m_lastShown;
    if (shown < 0 || shown >= m_model->nodeCount() || !m_model->isDisabled(shown))
        return;
    // not while a page is being filled: the move waits until the fill is done
    if (m_dispatcher && m_dispatcher->isShowing()) {
        QTimer::singleShot(0, this, [this] { keepSelectionUsable(); });
        return;
    }
    const int target = enabledReplacement(shown);
    if (target < 0)
        return;
    selectNode(target);
    scrollTo(m_model->indexOfNode(target));
}

void NavigationTree::RepaintTree()
{
    m_model->refreshAll();
    viewport()->update();
    // the captions may have followed new texts or a new record
    emit namesChanged();
}

int NavigationTree::namesWidth() const
{
    // The widest shown node with its indentation and the frame, and the
    // vertical scroll bar's room when the shown nodes are more than the tree
    // holds (the names would lose that room to it).
    int rows = 0;
    const QModelIndex first = m_model->index(0, 0);
    for (QModelIndex i = first; i.isValid(); i = indexBelow(i))
        ++rows;
    const int frame = 2 * frameWidth();
    const bool scrollsDown = rows > 0 && rows * rowHeight(first) > height() - frame;
    return sizeHintForColumn(0) + frame + (scrollsDown ? verticalScrollBar()->sizeHint().width() : 0);
}

bool NavigationTree::ShowSelectedNodePage()
{
    showSelectedNode(false);
    return true;
}

void NavigationTree::showSelectedNode(bool whenNeeded)
{
    keepSelectionUsable();
    int n = selectedNode();
    if (n < 0)
        n = 0; // the Info node
    if (m_dispatcher && n < m_model->nodeCount()) {
        if (whenNeeded)
            m_dispatcher->ShowPageForNodeWhenNeeded(m_model->node(n));
        else
            m_dispatcher->ShowPageForNode(m_model->node(n));
    }
    RepaintTree();
}

void NavigationTree::onNodeShown(const TreeNodeData& node)
{
    if (m_layout.inputSwitchFromTree && node.kind == NodeKind::Input) {
        const int n = node.index1;
        const bool on = n >= 1 && n <= m_project.edition().inputCount && m_project.Info.input(n).Enabled;
        setPopupForInput(on);
    }
}

void NavigationTree::setPopupForInput(bool inputOn)
{
    m_trEnable->setEnabled(!inputOn);
    m_trDisable->setEnabled(inputOn);
}

void NavigationTree::setInputEnabled(int input, bool enabled)
{
    if (input < 1 || input > m_project.edition().inputCount)
        return;
    m_project.Info.input(input).Enabled = enabled;
    setPopupForInput(enabled);
    RepaintTree();
    // (an input page not built yet takes the state when it is first filled)
    if (m_dispatcher && m_dispatcher->isBuilt(QStringLiteral("Input")))
        if (QWidget* page = m_dispatcher->page(QStringLiteral("Input")))
            if (auto* check = page->findChild<QAbstractButton*>(QStringLiteral("InputCheck"))) {
                UpdatingGuard guard(m_project);
                check->setChecked(enabled);
            }
    m_project.setModified(true);
    emit inputEnabledChanged(input, enabled);
}

void NavigationTree::TrEnable1Click()
{
    setInputEnabled(m_project.CurrentIndex1, true);
}

void NavigationTree::TrDisable1Click()
{
    setInputEnabled(m_project.CurrentIndex1, false);
}

void NavigationTree::keyPressEvent(QKeyEvent* event)
{
    if (m_layout.inputSwitchFromTree && event->key() == Qt::Key_Space
        && m_project.CurrentNodeKind == quint8(NodeKind::Input)) {
        const int n = m_project.CurrentIndex1;
        if (n >= 1 && n <= m_project.edition().inputCount)
            setInputEnabled(n, ToggledInputEnabled(m_project.Info.input(n).Enabled));
    }
    QTreeView::keyPressEvent(event);
}

void NavigationTree::contextMenuEvent(QContextMenuEvent* event)
{
    // the popup serves input nodes only, where the edition has it
    if (!m_layout.inputSwitchFromTree)
        return;
    const int n = m_model->nodeOf(indexAt(event->pos()));
    if (n < 0 || m_model->node(n).kind != NodeKind::Input || n != selectedNode())
        return;
    m_popup->popup(event->globalPos());
}

// ---------------------------------------------------------------- pane

namespace {

// The tree's width in a window that leaves the pages room for it.
constexpr int kOpeningTreeWidth = 300;

} // namespace

NavigationPane::NavigationPane(const TreeLayout& layout, const PageRegistry& registry, PageEnvironment env,
                               QWidget* parent)
    : QWidget(parent)
{
    m_tree = new NavigationTree(layout, *env.project, *env.texts, *env.menu, this);
    env.tree = m_tree;
    m_dispatcher = new PageDispatcher(registry, layout, env, this);
    m_tree->setDispatcher(m_dispatcher);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_tree);
    m_pageArea = new PageScrollArea(m_dispatcher->stack(), m_splitter);
    m_splitter->addWidget(m_pageArea);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kOpeningTreeWidth, 900});
    box->addWidget(m_splitter);
    m_splitter->installEventFilter(this);
    // The border follows the page shown, the names the tree shows and, until
    // the opening layout is settled, the pages as they are built. It is
    // placed once the tree is done with the step that changed them
    // (measuring the names lays the tree out, which must not happen in the
    // middle of opening a branch or of a selection), and once for all the
    // changes of one turn; after the window has put its texts on a new page.
    m_placeSoon = new QTimer(this);
    m_placeSoon->setSingleShot(true);
    m_placeSoon->setInterval(0);
    connect(m_placeSoon, &QTimer::timeout, this, &NavigationPane::placeBorder);
    connect(m_pageArea, &PageScrollArea::shownPageMinimumChanged, m_placeSoon, qOverload<>(&QTimer::start));
    connect(m_tree, &NavigationTree::namesChanged, m_placeSoon, qOverload<>(&QTimer::start));
    connect(m_dispatcher, &PageDispatcher::pageBuilt, m_placeSoon, qOverload<>(&QTimer::start));
    connect(m_splitter, &QSplitter::splitterMoved, this, &NavigationPane::borderDragged);
    // A phone-book command that switched a report off greys its nodes, as
    // unticking the report's box does (the repaint shows an input or test it
    // switched off with it).
    if (env.phoneBook)
        connect(env.phoneBook, &PhoneBookController::reportKindsChanged, this,
                [this, project = env.project](const ReportKindsChange& change) {
                    for (int n = 1; n <= kMaxInputs; ++n)
                        if (change.inputs[std::size_t(n - 1)])
                            m_tree->UpdateInputNodes(n, project->Info.input(n).ReportKinds);
                    if (change.gsm)
                        m_tree->UpdateGsmReportNodes();
                    if (change.periodic)
                        m_tree->UpdatePeriodicReportNodes();
                    if (change.power)
                        m_tree->UpdateVoltageReportNodes();
                    m_tree->RepaintTree();
                });
}

bool NavigationPane::eventFilter(QObject* watched, QEvent* event)
{
    // the window was shown or resized: the room beside the tree changed
    if (watched == m_splitter && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeBorder();
    return QWidget::eventFilter(watched, event);
}

void NavigationPane::placeBorder()
{
    if (m_placing)
        return;
    const int room = m_splitter->contentsRect().width() - m_splitter->handleWidth();
    if (room <= 0)
        return;
    // The opening layout leaves the pages behind the shown one (as first
    // built) their room, unless the tree's names need it; the shown page, as
    // any page, pushes the border for itself only. Once every page is built
    // and on screen, the border stays there.
    int put = m_treeWidth;
    if (put < 0) {
        put = std::min(kOpeningTreeWidth, std::max(room - m_pageArea->widthNeededBehind(), m_tree->namesWidth()));
        if (m_splitter->isVisible() && m_dispatcher->builtCount() == m_dispatcher->stack()->count())
            m_treeWidth = put;
    }
    int tree = put;
    const int needed = m_pageArea->widthNeeded();
    if (room - tree < needed)
        tree = std::max(room - needed, std::min(put, m_tree->namesWidth()));
    // within what the splitter allows either side
    tree = std::min(tree, room - m_pageArea->minimumSizeHint().width());
    tree = std::max(tree, m_tree->minimumSizeHint().width());
    if (m_splitter->sizes().value(0) != tree) {
        m_placing = true;
        m_splitter->setSizes({tree, room - tree});
        m_placing = false;
    }
}

void NavigationPane::borderDragged()
{
    // the technician put the border; the page shown may push it back left,
    // and where it then stands is where it was put
    m_treeWidth = m_splitter->sizes().value(0);
    placeBorder();
    m_treeWidth = m_splitter->sizes().value(0);
}
