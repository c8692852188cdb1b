// A series configurator's main window as its program starts it: the shared
// window with an edition, its tree and its pages, driven offscreen the way a
// technician uses it (tree selections, clicks, typing).
#pragma once

#include "shell/shell_fakes.h"

#include "series/series_window.h"
#include "tree/navigation_tree.h"
#include "tree/page_dispatcher.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

struct SeriesProgramShell {
    FakePrompter prompter;
    FakeHelp help;
    std::unique_ptr<TApplicationForm> window;

    SeriesProgramShell(const Edition& edition, void (*registerTree)(), void (*registerPages)(PageRegistry&),
                       const QStringList& args = {})
    {
        registerTree();
        ShellServices services;
        services.prompter = &prompter;
        services.help = &help;
        services.portLister = [] { return QStringList{QStringLiteral("ttyS0")}; };
        services.hooks = SeriesWindowHooks();
        services.hooks.registerPages = registerPages;
        window = std::make_unique<TApplicationForm>(edition, args, services);
        window->CreateDialogs();
    }
    ~SeriesProgramShell()
    {
        if (window)
            window->project().setModified(false);
    }
    Project& project() { return window->project(); }
    TProjectInfo& record() { return window->project().Info; }
    NavigationTree& tree() { return *window->navigationTree(); }
    NavigationTreeModel& model() { return *tree().treeModel(); }
    int find(NodeKind kind, int index1 = 0) { return model().findNode(kind, index1); }
    // Selects the node as a click on it does; returns its page.
    QWidget* select(NodeKind kind, int index1 = 0)
    {
        const int n = find(kind, index1);
        EXPECT_GE(n, 0);
        if (n < 0)
            return nullptr;
        EXPECT_FALSE(model().isDisabled(n));
        tree().selectNode(n);
        QApplication::processEvents();
        PageDispatcher* d = tree().dispatcher();
        return d->page(d->currentPageName());
    }
    template <class W>
    W* control(QWidget* page, const char* name)
    {
        W* w = page ? page->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};
