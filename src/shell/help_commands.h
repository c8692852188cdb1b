#pragma once
// The help commands of the main window: Contents (F1, at the help context of
// the selected tree node when the tree has the focus), the program's help
// file, the edition's own help files (contents and what's new) and About.
// The main window owns one HelpCommands and wires its Help actions to it.
// A help file that cannot be shown is named in a message with the place it
// was looked for and the setting that names it.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class HelpService;
class NavigationTree;
class Project;
class QWidget;
class ShellPrompter;
class TLanguageText;
struct Edition;
struct RegistryState;

class HelpCommands : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of the messages and the window whose focus
    // Contents looks at; the help file setting is the window's.
    HelpCommands(Project& project, const Edition& edition, const TLanguageText& texts, ShellPrompter& prompter,
                 HelpService& help, RegistryState& registry, QWidget* window, QObject* parent = nullptr);

    // The tree whose selected node gives the help context (none: the
    // project's current node kind).
    void setNavigationTree(NavigationTree* tree);
    // What About shows.
    void setAboutDialog(std::function<void()> showAbout) { m_showAbout = std::move(showAbout); }

    void ActContentsExecute();
    void ShowNodeHelp();
    void ActHelpExecute();
    // The what's-new file of editions that have one (menu item TBItem3).
    void TBItem3Click();
    void ActAboutExecute();

    // The message of a help file that could not be opened: which file, where
    // it was looked for and the setting that names it.
    QString helpNotOpenedText(const QString& file, const QString& settingName) const;

private:
    bool showEditionHelpFile(const QString& fileName);
    void showError(const QString& message);
    QString text(const char* key) const;

    Project& m_project;
    const Edition& m_edition;
    const TLanguageText& m_texts;
    ShellPrompter& m_prompter;
    HelpService& m_help;
    RegistryState& m_registry;
    QWidget* m_window;
    QPointer<NavigationTree> m_tree;
    std::function<void()> m_showAbout;
};
