#pragma once
// The project-file commands of the main window: New, Open, Close, Save,
// Save As, Exit and the recent files, the save question asked before a
// modified project is dropped, and the loading and saving behind them. The
// main window owns one FileCommands and wires its File actions and recent-file
// entries to it; what the window itself does after a command (the tree
// refresh, the edition's steps, the caption, closing) it learns from the
// signals below.

#include "shell/option_form.h"
#include "shell/shell_prompter.h"
#include "shell/window_hooks.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class Project;
class QAction;
class QWidget;
class RecentFileList;
class TLanguageText;
struct Edition;
struct RegistryState;

// Reading and writing project files, behind a seam the tests can replace.
class ProjectFileIO {
public:
    enum class Result { Accepted, NotFound, FalseFormat, StructureError, IoError };
    virtual ~ProjectFileIO() = default;
    // On any result but Accepted the project is unchanged. `error` gets the
    // system's reason for IoError.
    virtual Result load(const QString& path, Project& project, QString* error) = 0;
    virtual Result save(const QString& path, Project& project, QString* error) = 0;
};

class FileCommands : public QObject {
    Q_OBJECT
public:
    // The save question's two wordings (New puts a blank before the tail).
    enum class SaveQuestion { WithBlank, WithoutBlank };

    // `window` is the parent of the questions and file choosers (may be
    // null); the recent files and the working folders are the window's.
    FileCommands(Project& project, const Edition& edition, const TLanguageText& texts, ShellPrompter& prompter,
                 ProjectFileIO& files, RecentFileList& recent, RegistryState& registry, QWidget* window,
                 QObject* parent = nullptr);

    // The settings dialog, which knows the device entries whose extensions
    // Open also accepts, and the window's device entry that Open sets and
    // the save chooser's filter follows. Without them only project files open.
    void setDeviceEntries(TOptionForm* optionForm, TPluginInfo* deviceEntry);

    // The file choosers' filters: empty until the first activation sets them.
    void SetFileDialogFilters();
    QStringList fileDialogFilters() const { return m_filters; }
    // The window caption for a project name, with or without the version.
    QString captionFor(const QString& fileName, bool withVersion) const;

    // The commands. The bool ones tell whether the command went through.
    void ActNewExecute();
    void ActOpenExecute();
    bool ActCloseExecute();
    bool ActSaveExecute();
    bool ActSaveAsExecute();
    void ActExitExecute();
    void TBMRUList1Click(const QString& path);
    // The project named on the command line at start-up; true when loaded.
    bool OpenCommandLineProject(const QString& argument);

    // Asks the save question for a modified project: true to go on (saved,
    // or the user chose not to save), false to stop.
    bool querySaveChanges(SaveQuestion form);
    // The File menu's recent-file entries, newest first, each opening its file.
    QList<QAction*> recentFileActions(QObject* parent);

signals:
    // The window caption to show now.
    void captionChanged(const QString& caption);
    // A project file replaced the project (before its name is taken).
    void projectLoaded(ProjectOrigin origin);
    // New or Close put a fresh project in place.
    void projectReset();
    // Exit went through: the window closes without asking again.
    void exitConfirmed();

private:
    bool loadProject(const QString& path, ProjectOrigin origin);
    bool saveProject(bool newNameChosen, const QString& previousName);
    void resetProject();
    QString chooseSaveName();
    void setFolders(const QString& path);
    QString text(const char* key) const;
    ShellPrompter::Answer ask(ShellPrompter::Icon icon, ShellPrompter::Buttons buttons, const QString& message);
    void showError(const QString& message);
    void showFileResult(ProjectFileIO::Result result, const QString& path, const QString& error);

    Project& m_project;
    const Edition& m_edition;
    const TLanguageText& m_texts;
    ShellPrompter& m_prompter;
    ProjectFileIO& m_files;
    RecentFileList& m_recent;
    RegistryState& m_registry;
    QWidget* m_window;
    QPointer<TOptionForm> m_optionForm;
    TPluginInfo* m_deviceEntry = nullptr;
    QStringList m_filters;
};
