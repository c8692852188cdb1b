#include "tree/page_dispatcher.h"

#include "core/project.h"

#include <QAbstractButton>
#include <QAction>
#include <QMetaMethod>
#include <QStackedWidget>
#include <QWidget>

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
    QStringList names = m_layout.pageNames;
    names.append(kNeutralPageName);
    for (const QString& name : std::as_const(names)) {
        QWidget* w = nullptr;
        if (const PageRegistry::Factory* f = m_registry.page(name))
            w = (*f)(m_env);
        if (!w)
            w = makePlaceholder();
        w->setObjectName(name);
        m_stack->addWidget(w);
        m_pages.insert(name, w);
        if (!m_pagesByFoldedName.contains(name.toLower()))
            m_pagesByFoldedName.insert(name.toLower(), w);
    }
    setCurrentPage(m_layout.initialPage);
}

PageDispatcher::~PageDispatcher()
{
    // Not put into a window: the stack is still ours.
    if (m_stack && !m_stack->parent())
        delete m_stack;
}

QWidget* PageDispatcher::page(const QString& pageName) const
{
    if (QWidget* w = m_pages.value(pageName, nullptr))
        return w;
    return m_pagesByFoldedName.value(pageName.toLower(), nullptr);
}

QString PageDispatcher::currentPageName() const
{
    QWidget* w = m_stack ? m_stack->currentWidget() : nullptr;
    return w ? w->objectName() : QString();
}

bool PageDispatcher::setCurrentPage(const QString& pageName)
{
    QWidget* w = page(pageName);
    if (!w || !m_stack)
        return false;
    m_stack->setCurrentWidget(w);
    return true;
}

void PageDispatcher::ShowPageForNode(const TreeNodeData& node)
{
    const quint64 show = ++m_showCount;
    const auto overtaken = [this, show] { return m_showCount != show; };
    if (m_env.actPrint)
        m_env.actPrint->setEnabled(false);
    Project& project = *m_env.project;
    project.CurrentIndex1 = node.index1;
    project.CurrentIndex2 = node.index2;
    project.CurrentNodeKind = quint8(node.kind);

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
        if (QWidget* phonePage = this->page(QStringLiteral("Phone")))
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
