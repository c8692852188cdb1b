/*
 * Connects the phone-book service to its grids and commands. QtPhoneClipboard adapts the system
 * clipboard, and PhoneListView passes the main window's Cut, Copy, Paste and Delete to the
 * controller. The controller builds the shared popup menu, creates the grid panels and sends every
 * command through run to PhoneBook, after which all grids are refreshed and the actions are
 * enabled again. A user change marks the project modified and is passed on as a signal. While the
 * popup runs, m_popupEntry holds its row, so commands act on that row and not on the selection.
 */
#include "editors/phone_book_controller.h"

#include "core/project.h"
#include "core/text_table.h"
#include "language/text_bindings.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

bool QtPhoneClipboard::hasText() const
{
    // A clipboard without MIME data counts as empty, so Paste stays disabled.
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    return m != nullptr && m->hasText();
}

QString QtPhoneClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void QtPhoneClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

PhoneListView::PhoneListView(PhoneGridModel* model, PhoneBookController* controller, QWidget* parent)
    : PhoneGridView(model, parent), m_controller(controller)
{
}

bool PhoneListView::editCanPaste() const
{
    return m_controller->clipboardHasText();
}

void PhoneListView::editCut()
{
    // Each edit command goes through the controller's run, which picks the entry with
    // commandEntry.
    m_controller->cutSelected();
}

void PhoneListView::editCopy()
{
    m_controller->copySelected();
}

void PhoneListView::editPaste()
{
    m_controller->pasteSelected();
}

void PhoneListView::editDelete()
{
    m_controller->deleteSelected();
}

namespace {

struct GridNames {
    const char* grid;
    int firstButton;
    const char* bar;
};

// Gives each grid its object names and its first speed-button number. The panel numbers its four
// buttons from firstButton, so the input CLIP grid gets SpeedButton13..16; an unknown kind gets
// empty names.
GridNames namesOf(PhoneGridKind kind)
{
    switch (kind) {
    case PhoneGridKind::PhoneBook: return {"VirtualDrawTree4", 1, "ProgressBar1"};
    case PhoneGridKind::InputClip: return {"VirtualDrawTree3", 13, "ProgressBar4"};
    case PhoneGridKind::PeriodicClip: return {"VirtualDrawTree5", 9, "ProgressBar3"};
    case PhoneGridKind::GsmClip: return {"VirtualDrawTree6", 5, "ProgressBar2"};
    }
    return {"", 0, ""};
}

} // namespace

PhoneBookController::PhoneBookController(Project& project, const TLanguageText& texts, PhoneDialogService* dialog,
                                         PhoneClipboard* clipboard, QObject* parent)
    : QObject(parent), m_project(&project), m_texts(&texts),
      m_book(project.Info, project.edition(), texts, dialog, clipboard ? clipboard : &m_systemClipboard)
{
    // The clipboard given to m_book is the caller's or m_systemClipboard, which is declared before
    // m_book and so is built first. Every user change marks the project modified before
    // phoneBookChanged is emitted.
    m_book.setOnUserChange([this] {
        m_project->setModified(true);
        emit phoneBookChanged();
    });
    m_book.setOnReportKindsChange([this](const ReportKindsChange& change) { emit reportKindsChanged(change); });

    m_menu = std::make_unique<QMenu>();
    m_menu->setObjectName(QStringLiteral("PhonePopupMenu"));
    const struct {
        const char* name;
        const char* caption;
        const char* key;
    } defs[ActionCount] = {
        {"ActPhEdit", "Edit", "LM_PHONE_A_PHEDIT"},    {"ActPhInfo", "Info", "LM_PHONE_A_PHINFO"},
        {"ActPhCut", "Cut", "LM_PHONE_A_PHCUT"},       {"ActPhCopy", "Copy", "LM_PHONE_A_PHCOPY"},
        {"ActPhPaste", "Paste", "LM_PHONE_A_PHPASTE"}, {"ActPhDelete", "Delete", "LM_PHONE_A_PHDELETE"},
    };
    // The six actions start disabled. updatePhoneActions enables them when the menu is about to
    // show or when the phone list gets the focus. Their captions follow the language keys, and a
    // separator goes between Info and Cut.
    for (int i = 0; i < ActionCount; ++i) {
        auto* a = new QAction(QString::fromLatin1(defs[i].caption), this);
        a->setObjectName(QString::fromLatin1(defs[i].name));
        a->setEnabled(false);
        BindText(a, "text", TextRef::menu(QString::fromLatin1(defs[i].key)));
        connect(a, &QAction::triggered, this, [this, i] { run(Action(i)); });
        m_actions[std::size_t(i)] = a;
        m_menu->addAction(a);
        if (i == ActPhInfo)
            m_menu->addSeparator();
    }
    // The Delete key acts only in a widget that holds the action, which createGrid makes the
    // phone-book view.
    m_actions[ActPhDelete]->setShortcut(QKeySequence(Qt::Key_Delete));
    m_actions[ActPhDelete]->setShortcutContext(Qt::WidgetShortcut);
    connect(m_menu.get(), &QMenu::aboutToShow, this, &PhoneBookController::updatePhoneActions);
    // A new, opened or read record is drawn at once.
    connect(&project, &Project::changed, this, &PhoneBookController::repaintGrids);
}

PhoneBookController::~PhoneBookController() = default;

PhoneGridPanel* PhoneBookController::createGrid(PhoneGridKind kind, QWidget* parent)
{
    // The model is parented to the panel and goes with it. m_grids holds the panel as a QPointer,
    // which turns null if the panel is deleted.
    auto* model = new PhoneGridModel(kind, *m_project, *m_texts);
    const GridNames n = namesOf(kind);
    // Only the phone-book grid gets the PhoneListView that takes edit commands; for the other
    // grids the panel creates a plain view.
    PhoneGridView* view = kind == PhoneGridKind::PhoneBook ? new PhoneListView(model, this) : nullptr;
    auto* panel = new PhoneGridPanel(model, QString::fromLatin1(n.grid), n.firstButton, QString::fromLatin1(n.bar),
                                     parent, view);
    model->setParent(panel);
    m_grids[std::size_t(kind)] = panel;

    BindTextSetter(model, QStringLiteral("header0"), TextRef::text(QStringLiteral("LIST_REPORT_VAL1")),
                   [model](const QString& t) { model->setHeaderText(0, t); });
    if (kind == PhoneGridKind::PhoneBook) {
        BindTextSetter(model, QStringLiteral("header1"), TextRef::text(QStringLiteral("LIST_REPORT_VAL4")),
                       [model](const QString& t) { model->setHeaderText(1, t); });
        panel->view()->addAction(m_actions[ActPhDelete]);
    }

    PhoneGridView* v = panel->view();
    // Clicks, header double-clicks and popup requests carry the grid kind, so one controller
    // serves all four grids.
    connect(v, &PhoneGridView::cellActivated, this,
            [this, kind](int entry, int code) { cellAction(kind, entry, code); });
    connect(v, &PhoneGridView::headerDoubleClicked, this, [this, kind](int code) { headerAction(kind, code); });
    connect(v, &PhoneGridView::popupRequested, this,
            [this, panel](int entry, const QPoint& pos) { showPopup(panel, entry, pos); });
    if (kind == PhoneGridKind::PhoneBook) {
        connect(v, &PhoneGridView::focusEntered, this, [this] {
            updatePhoneActions();
            emit phoneListFocused();
        });
    }
    return panel;
}

PhoneGridPanel* PhoneBookController::grid(PhoneGridKind kind) const
{
    return m_grids[std::size_t(kind)];
}

int PhoneBookController::selectedEntry() const
{
    const PhoneGridPanel* g = grid(PhoneGridKind::PhoneBook);
    return g ? g->view()->selectedEntry() : 0;
}

int PhoneBookController::commandEntry(bool forDelete) const
{
    // The popup's row wins over the selection. With no row, Delete is given 0 and the other
    // commands fall back to entry 1.
    const int e = m_popupEntry >= 0 ? m_popupEntry : selectedEntry();
    if (e > 0)
        return e;
    return forDelete ? 0 : 1;
}

void PhoneBookController::run(Action a)
{
    switch (a) {
    case ActPhEdit: m_book.ActPhEditExecute(commandEntry(false)); break;
    case ActPhInfo: m_book.ActPhInfoExecute(commandEntry(false)); break;
    case ActPhCut: m_book.ActPhCutExecute(commandEntry(false)); break;
    case ActPhCopy: m_book.ActPhCopyExecute(commandEntry(false)); break;
    case ActPhPaste: m_book.ActPhPasteExecute(commandEntry(false)); break;
    case ActPhDelete: m_book.ActPhDeleteExecute(commandEntry(true)); break;
    case ActionCount: break;
    }
    // A command may change any entry, so all grids are refreshed and the Paste state is checked
    // again.
    repaintGrids();
    updatePhoneActions();
}

void PhoneBookController::editSelected()
{
    run(ActPhEdit);
}

void PhoneBookController::infoSelected()
{
    run(ActPhInfo);
}

void PhoneBookController::cutSelected()
{
    run(ActPhCut);
}

void PhoneBookController::copySelected()
{
    run(ActPhCopy);
}

void PhoneBookController::pasteSelected()
{
    run(ActPhPaste);
}

void PhoneBookController::deleteSelected()
{
    run(ActPhDelete);
}

void PhoneBookController::editFromGrid(int entry)
{
    if (PhoneGridPanel* g = grid(PhoneGridKind::PhoneBook))
        g->view()->selectEntry(entry);
    // Nothing is repainted here; ClipCellAction tells cellAction what to repaint.
    m_book.ActPhEditExecute(entry);
}

void PhoneBookController::cellAction(PhoneGridKind kind, int entry, int code)
{
    // A click in the phone book always edits the entry. In a CLIP grid the grid's clip settings
    // decide, and the input CLIP grid has none while the current node names no input.
    if (kind == PhoneGridKind::PhoneBook) {
        m_book.ActPhEditExecute(entry);
        repaintGrids();
        return;
    }
    PhoneGridPanel* g = grid(kind);
    ClipSettings* clip = g ? g->model()->clip() : nullptr;
    if (clip == nullptr)
        return;
    const ClipRepaint r = ClipCellAction(m_book, *clip, g->model()->clipKind(), entry, code,
                                         [this](int k) { editFromGrid(k); },
                                         m_book.edition().sheets.gsmClipCycleEveryHolder);
    if (r != ClipRepaint::Nothing)
        repaintGrids();
}

void PhoneBookController::headerAction(PhoneGridKind kind, int code)
{
    if (kind != PhoneGridKind::InputClip && kind != PhoneGridKind::GsmClip)
        return;
    PhoneGridPanel* g = grid(kind);
    ClipSettings* clip = g ? g->model()->clip() : nullptr;
    if (clip == nullptr)
        return;
    // Only the GSM CLIP grid can keep used restore marks on a header double click, and only when
    // the edition asks for it.
    const bool keepUsedRestore =
        kind == PhoneGridKind::GsmClip && m_book.edition().sheets.gsmClipHeaderKeepsUsedRestore;
    if (ClipHeaderDoubleClick(m_book, *clip, code, keepUsedRestore))
        repaintGrids();
}

void PhoneBookController::showPhoneBookGrid()
{
    PhoneGridPanel* g = grid(PhoneGridKind::PhoneBook);
    if (g == nullptr)
        return;
    // The headers are set straight from the text table before the grid moves to its first row.
    g->model()->setHeaderText(0, m_texts->t("LIST_REPORT_VAL1"));
    g->model()->setHeaderText(1, m_texts->t("LIST_REPORT_VAL4"));
    g->resetPosition();
    g->model()->refresh();
}

void PhoneBookController::repaintGrids()
{
    // Grids never created, or already deleted, are null and are skipped.
    for (const auto& g : m_grids)
        if (g)
            g->model()->refresh();
}

bool PhoneBookController::clipboardHasText() const
{
    const PhoneClipboard* c = m_book.clipboard();
    return c != nullptr && c->hasText();
}

void PhoneBookController::updatePhoneActions()
{
    for (int i = 0; i < ActionCount; ++i)
        m_actions[std::size_t(i)]->setEnabled(i == ActPhPaste ? clipboardHasText() : true);
}

void PhoneBookController::showPopup(PhoneGridPanel* panel, int entry, const QPoint& globalPos)
{
    Q_UNUSED(panel);
    // exec blocks until the menu closes, so a triggered action runs while m_popupEntry still holds
    // the row. Setting it back to -1 lets later commands use the selection again.
    m_popupEntry = entry;
    m_menu->exec(globalPos);
    m_popupEntry = -1;
}
