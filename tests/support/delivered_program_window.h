#pragma once
// The main window of one of the five programs as its main builds it (the
// edition and the window hooks the program hands the shared window), with a
// scripted prompter, a recording help service and one serial port present.
// Window tests drive it offscreen the way a technician does: tree
// selections, clicks, typing, the Open command.

#include "support/delivered_programs.h"

#include "shell/shell_fakes.h"

#include "core/edition.h"
#include "shell/application_form.h"
#include "shell/window_hooks.h"
#include "tree/navigation_tree.h"
#include "tree/page_dispatcher.h"

#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

// Clears the settings a program's window writes (recent files, folders):
// the program's own and those all programs share.
inline void ClearProgramSettings(const Edition& edition)
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, edition.settingsOrganization,
                edition.settingsApplication);
    s.clear();
    s.sync();
    ClearShellSettings();
}

struct DeliveredProgramWindow {
    FakePrompter prompter;
    FakeHelp help;
    std::unique_ptr<TApplicationForm> window;

    DeliveredProgramWindow(const Edition& edition, WindowHooks hooks, const QStringList& args = {})
    {
        ShellServices services;
        services.prompter = &prompter;
        services.help = &help;
        services.portLister = [] { return QStringList{QStringLiteral("ttyS0")}; };
        services.hooks = std::move(hooks);
        window = std::make_unique<TApplicationForm>(edition, args, services);
        window->CreateDialogs();
    }
    explicit DeliveredProgramWindow(const DeliveredProgram& program, const QStringList& args = {})
        : DeliveredProgramWindow(program.edition(), program.hooks(), args)
    {
    }
    DeliveredProgramWindow(const DeliveredProgramWindow&) = delete;
    DeliveredProgramWindow& operator=(const DeliveredProgramWindow&) = delete;
    virtual ~DeliveredProgramWindow()
    {
        if (window)
            window->project().setModified(false);
    }

    Project& project() { return window->project(); }
    TProjectInfo& record() { return project().Info; }
    NavigationTree& tree() { return *window->navigationTree(); }
    NavigationTreeModel& model() { return *tree().treeModel(); }
    int find(NodeKind kind, int index1 = 0) { return model().findNode(kind, index1); }
    QWidget* currentPage()
    {
        PageDispatcher* d = tree().dispatcher();
        return d->page(d->currentPageName());
    }

    // Lets the window handle what a step posted before the test looks.
    virtual void settle() { QApplication::processEvents(); }

    // Selects the node as a click on it does; returns its page.
    QWidget* select(int node)
    {
        tree().selectNode(node);
        settle();
        return currentPage();
    }
    // The same for the node of `kind`, which has to be there and enabled.
    QWidget* select(NodeKind kind, int index1 = 0)
    {
        const int n = find(kind, index1);
        EXPECT_GE(n, 0) << int(kind);
        if (n < 0)
            return nullptr;
        EXPECT_FALSE(model().isDisabled(n)) << int(kind);
        return select(n);
    }

    template <class W>
    W* control(QWidget* page, const char* name)
    {
        W* w = page ? page->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Opens a project file as the Open command does.
    void open(const QString& path)
    {
        project().setModified(false);
        prompter.files.push_back(path);
        window->fileCommands().ActOpenExecute();
        QApplication::processEvents();
    }
};
