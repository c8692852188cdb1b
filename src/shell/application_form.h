#pragma once
// TApplicationForm, the main window: it holds the project, the text tables,
// the CPU port and the settings, and offers the File, Edit, View, Tools,
// Options and Help commands through one set of actions, a menu bar, five
// toolbars and a status bar.

#include "core/project.h"
#include "core/text_table.h"
#include "shell/app_settings.h"
#include "shell/option_form.h"
#include "shell/window_hooks.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSerialPort>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QToolBar;
class QWindow;
class EditCommandTarget;
class LanguageSwitch;
class NavigationPane;
class PhoneBookController;
class DeviceCommands;
class NavigationTree;
class HelpService;
class ShellPrompter;
class TextBindingRegistry;
class TAboutForm;
class TAudioForm;
class TInVoltLib;
class TPhoneDialog;
class PhoneDialogService;
struct Edition;
struct ReportContext;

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

// What the main window asks the outside world; tests pass fakes.
struct ShellServices {
    ShellPrompter* prompter = nullptr;          // nullptr: message boxes and file dialogs
    HelpService* help = nullptr;                // nullptr: the desktop's viewer
    ProjectFileIO* files = nullptr;             // nullptr: the project-file reader and writer
    std::function<QStringList()> portLister;    // empty: the system's serial ports
    WindowHooks hooks;                          // what the program plugs in (shell/window_hooks.h)
};

class TApplicationForm : public QMainWindow {
    Q_OBJECT
public:
    using Services = ShellServices;

    // Runs the creation steps; `arguments` are the command-line arguments
    // after the program name (the first names a project file to open).
    TApplicationForm(const Edition& edition, const QStringList& arguments, Services services = Services(),
                     QWidget* parent = nullptr);
    ~TApplicationForm() override;

    // Creates the settings dialog, which every activation fills; the
    // start-up calls it right after the window exists. The other dialogs are
    // created when first needed and then live until the window goes.
    void CreateDialogs();

    const Edition& edition() const { return m_edition; }
    Project& project() { return m_project; }
    TLanguageText& texts() { return m_texts; }
    TLanguageMenu& menuTexts() { return m_menuTexts; }
    TOptionForm* optionForm() const { return m_optionForm; }
    // The dialogs below, created by the first call.
    TPhoneDialog* phoneDialog();
    TAboutForm* aboutForm();
    TInVoltLib* inVoltLib();
    // nullptr in editions without an audio dialog
    TAudioForm* audioForm();
    RecentFileList& recentFiles() { return m_recent; }
    RegistryState& registryState() { return m_registry; }
    QSerialPort& cpuPort() { return m_cpuPort; }
    DeviceCommands* deviceCommands() const { return m_deviceCommands; }
    QSerialPort& extPort() { return m_extPort; }
    QAction* action(const QString& objectName) const;
    QToolBar* toolbar(const QString& objectName) const;
    QMenu* basePopup() const { return m_basePopup; }
    QString statusLine() const;
    QStringList fileDialogFilters() const { return m_filters; }
    int connectionMode() const { return m_connectionMode; }
    int activationCount() const { return m_activationCount; }
    EditCommandTarget* focusedControl() const { return m_focusedTarget; }
    QTimer& editTimer() { return m_timer1; }
    TPluginInfo deviceEntry() const { return m_deviceEntry; }
    // The page area: tree and pages live here.
    QWidget* pagePanel() const { return m_panel1; }
    NavigationTree* navigationTree() const;
    NavigationPane* navigationPane() const { return m_pane; }
    WindowLanguage& language() { return *m_language; }
    const WindowHooks& hooks() const { return m_hooks; }
    // The Read, Write and Code commands of the window.

    // The window caption for a project name, with or without the version.
    QString captionFor(const QString& fileName, bool withVersion) const;
    // The message of a help file that could not be opened: which file, where
    // it was looked for and the setting that names it.
    QString helpNotOpenedText(const QString& file, const QString& settingName) const;

    // Life cycle
    void FormActivate();
    void SetConnectionMode(int mode);
    void SetPortMode(int mode);
    void ShowPortSettingsInStatusBar();
    void RefreshPortStatus() { ShowPortSettingsInStatusBar(); }
    void SetFileDialogFilters();
    void LoadLanguage();
    // After a settings or language command: a language export that could
    // not be saved, named to the user.
    void ReportLanguageSettingsError();
    void PortSettingsToOptionForm();
    void OptionFormToPorts();

    // File commands. The bool ones tell whether the command went through.
    void ActNewExecute();
    void ActOpenExecute();
    bool ActCloseExecute();
    bool ActSaveExecute();
    bool ActSaveAsExecute();
    void ActExitExecute();
    void TBMRUList1Click(const QString& path);

    // Options
    void ActSettingExecute();
    void ActLanguageExecute();

    // Edit
    void ActCutExecute();
    void ActCopyExecute();
    void ActPasteExecute();
    void ActDeleteExecute();
    void Timer1Timer();
    // Starts tracking a control for the edit commands (focus gained) or stops
    // (nullptr, focus lost).
    void TrackEditTarget(EditCommandTarget* target);
    // Page fillers call this when they show their page.
    void DisableEditCommands();

    // Help
    void ActContentsExecute();
    void ShowNodeHelp();
    void ActHelpExecute();
    // The what's-new file of editions that have one (menu item TBItem3).
    void TBItem3Click();
    void ActAboutExecute();
    void StatusBar1DblClick();

    // The toolbar dock's context menu: the five panel commands.
    QMenu* createPopupMenu() override;

    // The height the window takes for a new width: the screen's height when
    // the width is the screen's within nine pixels, else the normal 480.
    int FormCanResize(int newWidth) const;

    // Hooks for the dialogs and commands that other parts of the program
    // provide (about box, audio dialog, read / write / code, printing).
    void setCommandHandler(const QString& actionName, std::function<void()> handler);
    void setAudioDialog(std::function<void(Project&)> showAudio) { m_showAudio = std::move(showAudio); }
    void setAboutDialog(std::function<void()> showAbout) { m_showAbout = std::move(showAbout); }
    // What Print Preview shows the report in (tests look at the context).
    void setReportPreview(std::function<void(QWidget*, const ReportContext&)> preview)
    {
        m_reportPreview = std::move(preview);
    }

signals:
    // After the project was replaced as a whole (new, open, close, read).
    void projectReplaced();
    // After a language switch, so that pages refill with the new texts.
    void languageApplied();
    // After the activation steps ran (ports listed, settings and language
    // loaded).
    void activated();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class SaveQuestion { WithBlank, WithoutBlank };

    void FormCreate(const QStringList& arguments);
    void FormDestroy();
    bool FormCloseQuery();
    void buildActions();
    void buildMenus();
    void buildToolbars();
    void buildCentralArea();
    void buildStatusBar();
    QAction* makeAction(const char* name, const QString& caption, const QString& icon = QString(),
                        const QKeySequence& shortcut = QKeySequence());
    void rebuildRecentMenu();
    void onFocusWindowChanged(QWindow* window);
    void onFocusChanged(QWidget* old, QWidget* now);
    void updateEditCommands(EditCommandTarget* target);
    void applyHeight();

    // Asks the save question for a modified project: true to go on (saved,
    // or the user chose not to save), false to stop.
    bool querySaveChanges(SaveQuestion form);
    bool saveProject(bool newNameChosen, const QString& previousName);
    bool loadProject(const QString& path, ProjectOrigin origin);
    void runAfterProjectReplaced(ProjectOrigin origin);
    bool showEditionHelpFile(const QString& fileName);
    void afterProjectReset();
    void refreshTreeAfterLoad();
    void onLanguageLoaded();
    void bindTexts(QWidget* root);
    void onPageBuilt(QWidget* page);
    QString text(const char* key) const;
    void showError(const QString& message);
    void showFileResult(ProjectFileIO::Result result, const QString& path, const QString& error);
    void setFolders(const QString& path);
    int askQuestion(int icon, int buttons, const QString& message);

    const Edition& m_edition;
    Project m_project;
    TLanguageText m_texts;
    TLanguageMenu m_menuTexts;
    std::unique_ptr<ShellPrompter> m_ownPrompter;
    std::unique_ptr<HelpService> m_ownHelp;
    std::unique_ptr<ProjectFileIO> m_ownFiles;
    ShellPrompter* m_prompter = nullptr;
    HelpService* m_help = nullptr;
    ProjectFileIO* m_files = nullptr;
    std::function<QStringList()> m_portLister;
    std::unique_ptr<TextBindingRegistry> m_optionTexts;

    RecentFileList m_recent;
    RegistryState m_registry;
    QStringList m_filters;
    TPluginInfo m_deviceEntry;
    QSerialPort m_cpuPort;
    QSerialPort m_extPort;
    int m_connectionMode = 1;
    TOptionForm* m_optionForm = nullptr;
    TPhoneDialog* m_phoneDialog = nullptr;
    // The phone book's way to the phone dialog, which it creates when the
    // book first asks for a number.
    std::unique_ptr<PhoneDialogService> m_phoneDialogService;
    PhoneBookController* m_phoneBook = nullptr;
    DeviceCommands* m_deviceCommands = nullptr;
    TAboutForm* m_aboutForm = nullptr;
    TInVoltLib* m_inVoltLib = nullptr;
    TAudioForm* m_audioForm = nullptr;

    QHash<QString, QAction*> m_actions;
    QHash<QString, QToolBar*> m_toolbars;
    QHash<QString, std::function<void()>> m_handlers;
    // Read, Write and Code: the exchange opens the CPU port itself with the
    // window's port settings and closes it at its end.
    void runDeviceCommand(void (DeviceCommands::*command)());
    std::function<void(Project&)> m_showAudio;
    std::function<void()> m_showAbout;
    std::function<void(QWidget*, const ReportContext&)> m_reportPreview;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparatorEnd = nullptr;
    QList<QAction*> m_recentActions;
    QMenu* m_basePopup = nullptr;
    QWidget* m_panel1 = nullptr;
    NavigationPane* m_pane = nullptr;
    WindowHooks m_hooks;
    std::unique_ptr<WindowLanguage> m_language;
    QLabel* m_statusPort = nullptr;

    QTimer m_timer1;
    EditCommandTarget* m_focusedTarget = nullptr;
    QPointer<QWidget> m_focusedWidget;

    int m_activationCount = 0;
    bool m_activatedOnce = false;
    int m_languageSwitches = 0;
    QPointer<QWindow> m_lastOtherWindow;
    bool m_lastOtherModal = false;
    bool m_closeConfirmed = false;
    bool m_destroyed = false;
    bool m_adjustingHeight = false;
};
