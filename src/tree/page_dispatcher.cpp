#include "tree/page_dispatcher.h"

#include "core/project.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMetaMethod>
#include <QStackedWidget>
#include <QWidget>

#include <algorithm>

void PageEnvironment::DisableClipboardActions() const
{
    for (QAction* a : {actCut, actCopy, actDelete, actPaste})
        if (a)
            a->setEnabled(false);
}

namespace {

QWidget* makePlaceholder()
{
    auto* w = new QWidget;
    w->setProperty("placeholder", true);
    return w;
}

// A page's style and size, which the window asks for when it is first shown,
// worked out in idle time rather than then.
void prepareForShow(QWidget* page)
{
    if (page) {
        page->ensurePolished();
        page->sizeHint();
        page->minimumSizeHint();
    }
}

void focusAndSelect(QWidget* w)
{
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    // QLineEdit, QTextEdit and QPlainTextEdit all have a selectAll slot
    const int slot = w->metaObject()->indexOfMethod("selectAll()");
    if (slot >= 0)
        w->metaObject()->method(slot).invoke(w, Qt::DirectConnection);
}

} // namespace

PageDispatcher::PageDispatcher(const PageRegistry& registry, const TreeLayout& layout, const PageEnvironment& env,
                               QObject* parent)
    : QObject(parent), m_registry(registry), m_layout(layout), m_env(env), m_stack(new QStackedWidget)
{
    m_stack->setObjectName(QStringLiteral("Notebook1"));
    m_env.pageByName = [this](const QString& name) { return page(name); };
    QStringList names = m_layout.pageNames;
    names.append(kNeutralPageName);
    m_slots.reserve(std::size_t(names.size()));
    for (const QString& name : std::as_const(names)) {
        // an empty stand-in keeps the page's place until the page is needed
        auto* standIn = new QWidget;
        m_stack->addWidget(standIn);
        m_slotByName.insert(name, int(m_slots.size()));
        if (!m_slotByFoldedName.contains(name.toLower()))
            m_slotByFoldedName.insert(name.toLower(), int(m_slots.size()));
        m_slots.push_back(Slot{name, standIn, false});
    }
    // the layout's first page, built when the notebook first shows it
    const int initial = slotOf(m_layout.initialPage);
    if (!m_slots.empty())
        m_stack->setCurrentWidget(m_slots[std::size_t(initial >= 0 ? initial : 0)].widget);
    m_stack->installEventFilter(this);
}

PageDispatcher::~PageDispatcher()
{
    // Not put into a window: the stack is still ours.
    if (m_stack && !m_stack->parent())
        delete m_stack;
}

int PageDispatcher::slotOf(const QString& pageName) const
{
    const int exact = m_slotByName.value(pageName, -1);
    return exact >= 0 ? exact : m_slotByFoldedName.value(pageName.toLower(), -1);
}

QWidget* PageDispatcher::build(int slot)
{
    Slot& s = m_slots[std::size_t(slot)];
    if (s.built || !m_stack)
        return s.widget;
    QWidget* w = nullptr;
    if (const PageRegistry::Factory* f = m_registry.page(s.name))
        w = (*f)(m_env);
    if (!w)
        w = makePlaceholder();
    w->setObjectName(s.name);
    QWidget* standIn = s.widget;
    const bool current = m_stack->currentWidget() == standIn;
    m_stack->insertWidget(m_stack->indexOf(standIn), w);
    if (current)
        m_stack->setCurrentWidget(w);
    m_stack->removeWidget(standIn);
    delete standIn;
    s.widget = w;
    s.built = true;
    emit pageBuilt(w);
    return w;
}

void PageDispatcher::buildInIdleTime()
{
    if (m_idleBuild)
        return;
    m_idleBuild = new QTimer(this);
    m_idleBuild->setInterval(0);
    connect(m_idleBuild, &QTimer::timeout, this, &PageDispatcher::buildNextInIdleTime);
    m_idleBuild->start();
}

void PageDispatcher::buildNextInIdleTime()
{
    // one page a turn, so that the events waiting are never held up long
    for (int slot = 0; slot < int(m_slots.size()); ++slot) {
        if (!m_slots[std::size_t(slot)].built) {
            prepareForShow(build(slot));
            return;
        }
    }
    m_idleBuild->stop();
}

QWidget* PageDispatcher::page(const QString& pageName)
{
    const int slot = slotOf(pageName);
    return slot < 0 ? nullptr : build(slot);
}

bool PageDispatcher::isBuilt(const QString& pageName) const
{
    const int slot = slotOf(pageName);
    return slot >= 0 && m_slots[std::size_t(slot)].built;
}

int PageDispatcher::builtCount() const
{
    return int(std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.built; }));
}

int PageDispatcher::currentSlot() const
{
    QWidget* w = m_stack ? m_stack->currentWidget() : nullptr;
    const int index = w ? m_stack->indexOf(w) : -1;
    return index >= 0 && index < int(m_slots.size()) ? index : -1;
}

QString PageDispatcher::currentPageName() const
{
    const int slot = currentSlot();
    return slot < 0 ? QString() : m_slots[std::size_t(slot)].name;
}

bool PageDispatcher::setCurrentPage(const QString& pageName)
{
    const int slot = slotOf(pageName);
    if (slot < 0 || !m_stack)
        return false;
    m_stack->setCurrentWidget(build(slot));
    return true;
}

bool PageDispatcher::eventFilter(QObject* watched, QEvent* event)
{
    // the notebook shows the page of a waiting show, or else the page it
    // starts with, built now
    if (event->type() == QEvent::Show && watched == m_stack.data()) {
        showWaitingNode();
        const int slot = currentSlot();
        if (slot >= 0 && !m_slots[std::size_t(slot)].built)
            build(slot);
    }
    return QObject::eventFilter(watched, event);
}

void PageDispatcher::ShowPageForNodeWhenNeeded(const TreeNodeData& node)
{
    if (!m_stack || m_stack->isVisible()) {
        ShowPageForNode(node);
        return;
    }
    ++m_showCount; // overtakes a show under way, as any show does
    makeCurrent(node);
    if (!m_waitingShow)
        QTimer::singleShot(0, this, &PageDispatcher::showWaitingNode);
    m_waitingShow = node;
}

void PageDispatcher::makeCurrent(const TreeNodeData& node)
{
    Project& project = *m_env.project;
    project.CurrentIndex1 = node.index1;
    project.CurrentIndex2 = node.index2;
    project.CurrentNodeKind = quint8(node.kind);
}

void PageDispatcher::showWaitingNode()
{
    if (!m_waitingShow)
        return;
    const TreeNodeData node = *m_waitingShow;
    ShowPageForNode(node);
    prepareForShow(m_stack ? m_stack->currentWidget() : nullptr);
}

void PageDispatcher::ShowPageForNode(const TreeNodeData& node)
{
    m_waitingShow.reset(); // a show asked for later has the last word
    const quint64 show = ++m_showCount;
    const auto overtaken = [this, show] { return m_showCount != show; };
    if (m_env.actPrint)
        m_env.actPrint->setEnabled(false);
    makeCurrent(node);

    const KindPage* row = m_layout.pageFor(node.kind);
    if (row && !row->page.isEmpty()) {
        ++m_showDepth;
        QWidget* w = page(row->page);
        const PageContext ctx{m_env, node};
        const PageRegistry::Filler* fill = m_registry.filler(node.kind);
        if (row->showBeforeFill)
            setCurrentPage(row->page);
        if (fill && w && !overtaken()) {
            (*fill)(w, ctx);
            emit pageFilled(node, row->page);
        }
        // Turning to the page may move the focus into it: an empty phone box
        // that takes it shows the phone book instead.
        if (!row->showBeforeFill && !overtaken())
            setCurrentPage(row->page);
        if (!overtaken())
            runStep(*row, w, ctx);
        --m_showDepth;
    }
    if (!overtaken())
        emit nodeShown(node);
}

void PageDispatcher::runStep(const KindPage& row, QWidget* page, const PageContext& ctx)
{
    if (!page)
        return;
    if (const PageRegistry::Filler* step = m_registry.afterShown(row.kind)) {
        (*step)(page, ctx);
        return;
    }
    if (row.step == FocusStep::None)
        return;
    if (row.step == FocusStep::RepaintPhoneGrid) {
        // the grid lives on the phone page; repainted whichever page is shown
        // (a phone page not built yet has no grid to repaint)
        if (QWidget* phonePage = isBuilt(QStringLiteral("Phone")) ? this->page(QStringLiteral("Phone")) : nullptr)
            if (auto* grid = phonePage->findChild<QWidget*>(QStringLiteral("VirtualDrawTree4")))
                grid->update();
        return;
    }
    // the other steps act only on their own page while it is the active one
    if (currentPageName().compare(row.page, Qt::CaseInsensitive) != 0)
        return;
    const Project& project = ctx.project();
    switch (row.step) {
    case FocusStep::FocusPin:
        focusAndSelect(page->findChild<QWidget*>(QStringLiteral("EditPin")));
        break;
    case FocusStep::FocusSmsMemo:
        focusAndSelect(page->findChild<QWidget*>(QStringLiteral("Memo1")));
        break;
    case FocusStep::FocusSignal: {
        const int n = project.CurrentIndex1;
        if (n < 1 || n > kMaxInputs)
            break;
        const quint8 type = project.Info.input(n).SignalType;
        const QString name = type == 0 ? QStringLiteral("RButtonSignal1")
                             : type == 1 ? QStringLiteral("RButtonSignal2")
                                         : QString();
        if (!name.isEmpty())
            if (auto* w = page->findChild<QWidget*>(name))
                w->setFocus(Qt::OtherFocusReason);
        break;
    }
    case FocusStep::FocusEdit:
        focusAndSelect(page->findChild<QWidget*>(row.focusControl));
        break;
    case FocusStep::FocusPowerSupply:
        if (project.PrintInfo.PowerSupply.Kind == 2)
            focusAndSelect(page->findChild<QWidget*>(row.focusControl));
        break;
    case FocusStep::None:
    case FocusStep::RepaintPhoneGrid:
        break;
    }
}
