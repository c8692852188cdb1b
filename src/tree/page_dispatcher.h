#pragma once
// The page dispatcher: one settings page per node kind in a QStackedWidget,
// found by page name, filled from the record when its node is shown.
//
// How a page plugs in (code in src/pages or above; see pages/page_catalogue.cpp):
//
//     void RegisterSignalPage(PageRegistry& r)
//     {
//         // the widget, built once; its objectName becomes the page name
//         r.addPage<SignalPage>(QStringLiteral("Signal"));
//         // the filler of a kind shown on that page
//         r.addFiller<SignalPage>(NodeKind::InputSignal, &SignalPage::showSignalPage);
//     }
//
// where SignalPage is a QWidget with a constructor
// `SignalPage(const PageEnvironment& env, QWidget* parent = nullptr)` and a
// member `void showSignalPage(const PageContext& ctx)`. Plain functions work
// too: addPage(name, factory) and addFiller(kind, filler).
//
// Filling protocol (every filler):
//  1. captions from the text table on every fill (ctx.texts(); templates
//     through SafeFormat), so that a language switch shows on the next fill;
//  2. ctx.env.DisableClipboardActions() on a page with text edits: the
//     clipboard commands stay off until one of them has the focus (the main
//     window's timer enables them then);
//  3. the record into the controls under `UpdatingGuard guard(ctx.project())`
//     (restores the flag it found; a filler that must skip while updating
//     tests ctx.project().UpdatingFlag first);
//  4. repairs the page needs are written to the record explicitly and do not
//     set ModifiedFlag; showing a page twice leaves the record as once did.
// A filler never runs the event loop. The dispatcher itself does not set the
// updating flag. Until a page name is registered a placeholder page (empty,
// property "placeholder" true) stands in for it; a kind without a filler
// turns to its page without filling it.
//
// A page is built in one place, when it is first needed: looked up by name,
// turned to, shown by the notebook, or earlier in the event loop's idle time
// once buildInIdleTime() was called. Until then an empty stand-in holds its
// place in the stack. pageBuilt() tells the window, which puts the texts in
// force on the new page's controls; a page must need nothing else to be the
// same page whether it was built at the start or later (its filler copies
// the record on every show). A node's page is filled and shown in one place
// too, ShowPageForNode; ShowPageForNodeWhenNeeded only puts that off.

#include "tree/node_kind.h"
#include "tree/tree_layout.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class PhoneBookController;
class Project;
class QAction;
class QWidget;
class TLanguageMenu;
class TLanguageText;
class TreeUpdates;
struct Edition;

// What a page may use for the main window's whole life.
struct PageEnvironment {
    Project* project = nullptr;
    const TLanguageText* texts = nullptr;
    const TLanguageMenu* menu = nullptr;
    const Edition* edition = nullptr;
    // The navigation tree's updaters; may be null (a page shown alone).
    TreeUpdates* tree = nullptr;
    // The phone book with its dialog, popup menu and grids (pages that host a
    // phone grid create it here); may be null (a page shown alone).
    PhoneBookController* phoneBook = nullptr;
    // Selects and shows the phone-book node (entering a phone combo whose
    // choice list is empty); may be empty.
    std::function<void()> selectPhoneBookNode;
    // A page of the same notebook by name, built if it was not yet (a filler
    // that also sets controls of another page); may be empty.
    std::function<QWidget*(const QString&)> pageByName;
    // Main-window actions the dispatcher and fillers switch; each may be null.
    QAction* actPrint = nullptr;
    QAction* actCut = nullptr;
    QAction* actCopy = nullptr;
    QAction* actDelete = nullptr;
    QAction* actPaste = nullptr;

    // Disables Cut, Copy, Delete and Paste; the main window's timer enables
    // them again for a focused edit.
    void DisableClipboardActions() const;
};

// What one fill gets: the environment and the node being shown.
struct PageContext {
    const PageEnvironment& env;
    TreeNodeData node;

    Project& project() const { return *env.project; }
    const TLanguageText& texts() const { return *env.texts; }
    const TLanguageMenu& menu() const { return *env.menu; }
    const Edition& edition() const { return *env.edition; }
};

class PageRegistry {
public:
    using Factory = std::function<QWidget*(const PageEnvironment&)>;
    using Filler = std::function<void(QWidget* page, const PageContext&)>;

    // The widget of a page name (built by the dispatcher when it is first
    // needed). A later registration of the same name replaces the earlier one.
    void addPage(const QString& pageName, Factory create) { m_pages.insert(pageName, std::move(create)); }
    // The filler of a node kind; it gets the widget of the kind's page.
    void addFiller(NodeKind kind, Filler fill) { m_fillers.insert(quint8(kind), std::move(fill)); }
    // A step after the page is shown that replaces the table's own focus step.
    void addAfterShown(NodeKind kind, Filler step) { m_steps.insert(quint8(kind), std::move(step)); }

    template <class Page>
    void addPage(const QString& pageName)
    {
        addPage(pageName, [](const PageEnvironment& env) -> QWidget* { return new Page(env); });
    }
    template <class Page>
    void addFiller(NodeKind kind, void (Page::*fill)(const PageContext&))
    {
        addFiller(kind, [fill](QWidget* page, const PageContext& ctx) {
            if (auto* p = qobject_cast<Page*>(page))
                (p->*fill)(ctx);
        });
    }

    const Factory* page(const QString& pageName) const
    {
        auto it = m_pages.constFind(pageName);
        return it == m_pages.constEnd() ? nullptr : &it.value();
    }
    const Filler* filler(NodeKind kind) const
    {
        auto it = m_fillers.constFind(quint8(kind));
        return it == m_fillers.constEnd() ? nullptr : &it.value();
    }
    const Filler* afterShown(NodeKind kind) const
    {
        auto it = m_steps.constFind(quint8(kind));
        return it == m_steps.constEnd() ? nullptr : &it.value();
    }

private:
    QHash<QString, Factory> m_pages;
    QHash<quint8, Filler> m_fillers;
    QHash<quint8, Filler> m_steps;
};

// Owns the page stack: the edition's pages in order plus the neutral page,
// each a registered widget or a placeholder, built on first need. Shows a
// node's page.
class PageDispatcher : public QObject {
    Q_OBJECT
public:
    PageDispatcher(const PageRegistry& registry, const TreeLayout& layout, const PageEnvironment& env,
                   QObject* parent = nullptr);
    ~PageDispatcher() override;

    // The notebook; put it into a layout (it then belongs to that widget).
    QStackedWidget* stack() const { return m_stack; }
    const PageEnvironment& environment() const { return m_env; }
    const TreeLayout& layout() const { return m_layout; }

    // The widget of a page name (letter case ignored), built now if it was
    // not yet, or nullptr for a name the notebook does not hold. It is filled
    // only when a node shows it.
    QWidget* page(const QString& pageName);
    // Whether the page of a name has been built (false for an unknown name).
    bool isBuilt(const QString& pageName) const;
    // How many of the notebook's pages have been built.
    int builtCount() const;
    // Builds the pages not built yet one by one whenever the event loop has
    // nothing else to do (the main window starts it while its splash is up):
    // by the time all are built the opening layout of the navigation pane
    // has left every page its room, so that the tree's border is placed once
    // rather than again whenever a larger page is first shown.
    void buildInIdleTime();
    // True while ShowPageForNode fills and shows a page.
    bool isShowing() const { return m_showDepth > 0; }
    QString currentPageName() const;
    // Turns the notebook to a page by name, built now if it was not yet;
    // false for an unknown name.
    bool setCurrentPage(const QString& pageName);

    // Records the node as the current one, fills its page and shows it, then
    // runs its step. A kind without a row changes nothing but the current node.
    // When another node's page is shown meanwhile (entering an empty phone box
    // of the page just shown selects the phone book), that node has the last
    // word: this one stops where it is and is not announced.
    void ShowPageForNode(const TreeNodeData& node);
    // ShowPageForNode, at once while the notebook is on screen. Otherwise the
    // node becomes the current one now, and its page is shown in the next
    // turn of the event loop or when the notebook shows, whichever comes
    // first; a show asked for before then takes its place.
    void ShowPageForNodeWhenNeeded(const TreeNodeData& node);

signals:
    // A page was built and has taken its place in the stack (before it is
    // filled or shown).
    void pageBuilt(QWidget* page);
    // After a filler ran for a node (before the page is turned to, or after
    // it for the kinds whose page is shown first).
    void pageFilled(const TreeNodeData& node, const QString& pageName);
    // After a node's page was shown (the tree sets its popup items here);
    // once per show, for the node whose page ends up shown.
    void nodeShown(const TreeNodeData& node);

private:
    struct Slot {
        QString name;
        QWidget* widget = nullptr; // the page, or its stand-in until built
        bool built = false;
    };
    int slotOf(const QString& pageName) const;
    QWidget* build(int slot);
    void buildNextInIdleTime();
    void makeCurrent(const TreeNodeData& node); // the record's current node
    void showWaitingNode();
    void runStep(const KindPage& row, QWidget* page, const PageContext& ctx);
    int currentSlot() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    PageRegistry m_registry;
    const TreeLayout& m_layout;
    PageEnvironment m_env;
    QPointer<QStackedWidget> m_stack;
    std::vector<Slot> m_slots;             // in stack order
    QHash<QString, int> m_slotByName;       // exact name -> slot
    QHash<QString, int> m_slotByFoldedName; // lower-case name -> slot
    QTimer* m_idleBuild = nullptr;
    int m_showDepth = 0;     // shows under way (one inside another)
    quint64 m_showCount = 0; // shows begun
    std::optional<TreeNodeData> m_waitingShow; // ShowPageForNodeWhenNeeded
};
