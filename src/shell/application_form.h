#pragma once
// TApplicationForm, the main window: it holds the project, the text tables,
// the CPU port and the settings, and offers the File, Edit, View, Tools,
// Options and Help commands through one set of actions, a menu bar, five
// toolbars and a status bar. The window creates itself, runs the activation
// steps and the settings and language commands; the File, Edit, Help and
// device commands live in command objects of their own (FileCommands,
// EditCommands, HelpCommands, DeviceCommands) that its actions are wired to.

#include "core/project.h"
#include "core/text_table.h"
#include "shell/app_settings.h"
#include "shell/edit_commands.h"
#include "shell/file_commands.h"
#include "shell/help_commands.h"
#include "shell/option_form.h"
#include "shell/window_hooks.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSerialPort>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QToolBar;
class QWindow;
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
    // The command objects the actions are wired to.
    DeviceCommands* deviceCommands() const { return m_deviceCommands; }
    FileCommands& fileCommands() const { return *m_fileCommands; }
    EditCommands& editCommands() const { return *m_editCommands; }
    HelpCommands& helpCommands() const { return *m_helpCommands; }
    QSerialPort& extPort() { return m_extPort; }
    QAction* action(const QString& objectName) const;
    QToolBar* toolbar(const QString& objectName) const;
    QMenu* basePopup() const { return m_basePopup; }
    QString statusLine() const;
    QStringList fileDialogFilters() const { return m_fileCommands->fileDialogFilters(); }
    int connectionMode() const { return m_connectionMode; }
    int activationCount() const { return m_activationCount; }
    TPluginInfo deviceEntry() const { return m_deviceEntry; }
    // The page area: tree and pages live here.
    QWidget* pagePanel() const { return m_panel1; }
    NavigationTree* navigationTree() const;
    NavigationPane* navigationPane() const { return m_pane; }
    WindowLanguage& language() { return *m_language; }
    const WindowHooks& hooks() const { return m_hooks; }
    // Life cycle
    void FormActivate();
    void SetConnectionMode(int mode);
    void SetPortMode(int mode);
    void ShowPortSettingsInStatusBar();
    void RefreshPortStatus() { ShowPortSettingsInStatusBar(); }
    void SetFileDialogFilters() { m_fileCommands->SetFileDialogFilters(); }
    void LoadLanguage();
    // After a settings or language command: a lock another program holds on
    // the settings file, not told yet in this run, or else a language export
    // that could not be saved, named to the user.
    void ReportLanguageSettingsError();
    // After the window's activation: a lock another program holds on the
    // settings file that the saves made while the window came up met, named
    // to the user once in a run. True when it was told now.
    bool TellUntoldSettingsLock();
    void PortSettingsToOptionForm();
    void OptionFormToPorts();

    // Options
    void ActSettingExecute();
    void ActLanguageExecute();

    // The audio parameters of the record (status bar double click).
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
    void setAboutDialog(std::function<void()> showAbout);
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
    void applyHeight();

    void buildCommands();
    void runAfterProjectReplaced(ProjectOrigin origin);
    void afterProjectLoaded(ProjectOrigin origin);
    void afterProjectReset();
    void onLanguageLoaded();
    void bindTexts(QWidget* root);
    void onPageBuilt(QWidget* page);
    QString text(const char* key) const;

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

    int m_activationCount = 0;
    bool m_activatedOnce = false;
    int m_languageSwitches = 0;
    QPointer<QWindow> m_lastOtherWindow;
    bool m_lastOtherModal = false;
    bool m_closeConfirmed = false;
    bool m_destroyed = false;
    bool m_adjustingHeight = false;

    // Last, so that they go first: they refer to the members above.
    std::unique_ptr<FileCommands> m_fileCommands;
    std::unique_ptr<EditCommands> m_editCommands;
    std::unique_ptr<HelpCommands> m_helpCommands;
};
