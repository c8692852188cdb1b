#include "shell/application_form.h"

#include "editors/phone_book_controller.h"
#include "editors/report_preview.h"
#include "serial/port_list.h"
#include "serial/serial_transport.h"
#include "shell/device_commands.h"
#include "shell/edit_commands.h"
#include "shell/file_commands.h"
#include "shell/help_commands.h"
#include "tree/navigation_tree.h"
#include "tree/node_kind.h"

#include "core/edition.h"
#include "core/program_texts.h"
#include "core/settings_file.h"
#include "language/language_switch.h"
#include "language/text_bindings.h"
#include "shell/about_form.h"
#include "shell/audio_form.h"
#include "shell/help_service.h"
#include "shell/in_volt_lib.h"
#include "shell/phone_dialog.h"
#include "shell/project_file_io.h"
#include "shell/shell_icons.h"
#include "shell/shell_prompter.h"
#include "shell/shell_texts.h"
#include "tree/navigation_tree.h"
#include "pages/page_catalogue.h"
#include "tree/page_dispatcher.h"
#include "tree/tree_layout.h"

#include "components/edit_command_target.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kMinimumWidth = 660;
constexpr int kNormalHeight = 480;
const QString kUntitled = QStringLiteral("Untitled");

// The multilingual language switch behind the window's interface.
class MultilingualWindowLanguage : public WindowLanguage {
public:
    MultilingualWindowLanguage(const Edition& edition, TLanguageText& texts, TLanguageMenu& menu)
        : m_switch(edition, texts, menu)
    {
    }
    // The tables at once; the export of the modem-dialog texts, which reads
    // the settings file, in the first idle turn (while the splash waits),
    // unless a switch exports them first.
    void startUp() override
    {
        m_switch.startUpTexts();
        m_exportPending = true;
        QTimer::singleShot(0, &m_switch, [this] {
            if (m_exportPending) {
                m_exportPending = false;
                m_switch.exportStartUpTexts();
            }
        });
    }
    bool load(const TLanguageInfo& selected) override
    {
        m_exportPending = false;
        return m_switch.LoadLanguage(selected) != LanguageSwitch::Outcome::FileMissing;
    }
    QString settingsError() const override { return m_switch.settingsError(); }

private:
    LanguageSwitch m_switch;
    bool m_exportPending = false;
};

// A series edition whose tree is not registered yet gets no tree rather than
// the multilingual one.
const TreeLayout& emptyTreeLayout()
{
    static const TreeLayout layout = [] {
        TreeLayout l;
        l.caption = &MultilingualNodeCaption;
        l.icon = &MultilingualNodeIcon;
        l.kindCode = MultilingualTreeLayout().kindCode;
        return l;
    }();
    return layout;
}

// The phone dialog as the phone book sees it, created when first asked for.
class PhoneDialogOnDemand : public PhoneDialogService {
public:
    explicit PhoneDialogOnDemand(std::function<TPhoneDialog*()> dialog) : m_dialog(std::move(dialog)) {}
    void setDialogTexts(const QString& caption, const QString& prompt) override
    {
        m_dialog()->setDialogTexts(caption, prompt);
    }
    std::optional<QString> execPhoneDialog(const QString& number, bool strict) override
    {
        return m_dialog()->execPhoneDialog(number, strict);
    }

private:
    std::function<TPhoneDialog*()> m_dialog;
};

QStringList systemPortNames()
{
    QStringList names = SystemPortNames();
    names.sort();
    return names;
}

} // namespace

// --- creation ----------------------------------------------------------------

TApplicationForm::TApplicationForm(const Edition& edition, const QStringList& arguments, Services services,
                                   QWidget* parent)
    : QMainWindow(parent), m_edition(edition), m_project(edition), m_optionTexts(new TextBindingRegistry)
{
    setObjectName(QStringLiteral("ApplicationForm"));
    m_hooks = services.hooks;
    if (m_hooks.languageSwitch)
        m_language = m_hooks.languageSwitch(edition, m_texts, m_menuTexts);
    if (!m_language)
        m_language = std::make_unique<MultilingualWindowLanguage>(edition, m_texts, m_menuTexts);
    m_prompter = services.prompter;
    if (!m_prompter) {
        m_ownPrompter = std::make_unique<WidgetPrompter>();
        m_prompter = m_ownPrompter.get();
    }
    m_help = services.help;
    if (!m_help) {
        m_ownHelp = std::make_unique<DesktopHelpService>();
        m_help = m_ownHelp.get();
    }
    m_files = services.files;
    if (!m_files) {
        m_ownFiles = CreateProjectFileIO();
        m_files = m_ownFiles.get();
    }
    m_portLister = services.portLister ? services.portLister : systemPortNames;
    m_registry.helpFile = QCoreApplication::applicationDirPath() + QStringLiteral("/Help/HelpPro.hlp");

    m_cpuPort.setObjectName(QStringLiteral("CommPortCPU"));
    m_extPort.setObjectName(QStringLiteral("ExtCommPort"));
    connect(&m_recent, &RecentFileList::changed, this, &TApplicationForm::rebuildRecentMenu);

    buildActions();
    buildCommands();
    buildMenus();
    buildToolbars();
    buildStatusBar();

    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TApplicationForm::onFocusWindowChanged);
    connect(qApp, &QApplication::focusChanged, this, &TApplicationForm::onFocusChanged);

    setMinimumSize(kMinimumWidth, kNormalHeight);
    resize(712, kNormalHeight);
    FormCreate(arguments);
}

TApplicationForm::~TApplicationForm()
{
    FormDestroy();
}

void TApplicationForm::FormCreate(const QStringList& arguments)
{
    {
        UpdatingGuard updating(m_project);
        m_project.ModifiedFlag = false;
        m_extPort.setBaudRate(9600);
        m_project.DualPortMode = 0;
        m_connectionMode = 1;
        // Qt's PDF printer is always there, so a preview can always be made.
        action(QStringLiteral("ActPrntPrev"))->setEnabled(true);
        action(QStringLiteral("ActPrint"))->setEnabled(false);
        action(QStringLiteral("ActPrintSet"))->setEnabled(false);
        m_project.CurrentNodeKind = 0;
        m_project.CurrentIndex1 = 0;
    }
    m_project.UpdatingFlag = false;

    // Built-in texts (the menu table stays empty until the first language
    // switch) and the export of the modem-dialog texts.
    m_language->startUp();
    m_project.resetProject();
    buildCentralArea();
    NavigationTree* tree = navigationTree();
    if (tree) {
        for (int input = 1; input <= m_edition.inputCount; ++input)
            tree->UpdateInputNodes(input, m_project.Info.Inputs[std::size_t(input - 1)].ReportKinds);
    }
    m_project.ProjectFileName = kUntitled;
    setWindowTitle(m_fileCommands->captionFor(kUntitled, true));
    // The Info page, built and filled while the splash waits (or when the
    // window or a command needs it first).
    if (tree)
        tree->selectFirstNodeAndShow(true);

    // A project named on the command line.
    const bool loaded = m_fileCommands->OpenCommandLineProject(arguments.isEmpty() ? QString() : arguments.constFirst());
    if (tree)
        tree->RefreshAfterStartUp(); // the edition's closing refresh of the node states
    // The edition's closing steps; a project from the command line has had
    // its own after the load.
    if (!loaded)
        runAfterProjectReplaced(ProjectOrigin::Fresh);
    m_project.setModified(false);
    // the other pages while the event loop is idle (the splash's wait)
    if (m_pane)
        m_pane->dispatcher()->buildInIdleTime();
}

NavigationTree* TApplicationForm::navigationTree() const
{
    return m_pane ? m_pane->tree() : nullptr;
}

void TApplicationForm::CreateDialogs()
{
    // The dialogs live until the window goes, and go before it.
    if (!m_optionForm) {
        m_optionForm = new TOptionForm(m_edition, *m_prompter, this);
        m_optionForm->setFileListLength(m_recent.maxItems());
        m_fileCommands->setDeviceEntries(m_optionForm, &m_deviceEntry);
    }
}

TPhoneDialog* TApplicationForm::phoneDialog()
{
    if (!m_phoneDialog && !m_destroyed)
        m_phoneDialog = new TPhoneDialog(this);
    return m_phoneDialog;
}

TAboutForm* TApplicationForm::aboutForm()
{
    if (!m_aboutForm && !m_destroyed) {
        m_aboutForm = new TAboutForm(this);
        m_aboutForm->setVersionText(m_edition.versionLabel);
        m_aboutForm->setFirmwareNote(m_edition.firmwareNote);
        m_aboutForm->setWindowTitle(ProgramText(m_edition, ProgramTextKey::AboutCaption));
        m_aboutForm->setRightsText(ProgramText(m_edition, ProgramTextKey::AboutRights));
    }
    return m_aboutForm;
}

TInVoltLib* TApplicationForm::inVoltLib()
{
    if (!m_inVoltLib && !m_destroyed)
        m_inVoltLib = new TInVoltLib(this);
    return m_inVoltLib;
}

TAudioForm* TApplicationForm::audioForm()
{
    if (!m_audioForm && !m_destroyed && m_edition.audioDialog)
        m_audioForm = new TAudioForm(this, m_edition.audioDataProtocol ? TAudioForm::Values::WithDataProtocol
                                                                      : TAudioForm::Values::Four);
    return m_audioForm;
}

void TApplicationForm::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    disconnect(qApp, nullptr, this, nullptr);
    m_editCommands->stop();
    // The dialogs go first: the settings dialog's own saving reaches the
    // settings before the window's recent files and working folder.
    delete m_audioForm;
    m_audioForm = nullptr;
    delete m_inVoltLib;
    m_inVoltLib = nullptr;
    delete m_aboutForm;
    m_aboutForm = nullptr;
    if (m_phoneBook)
        m_phoneBook->book().setDialog(nullptr);
    delete m_phoneDialog;
    m_phoneDialog = nullptr;
    delete m_optionForm;
    m_optionForm = nullptr;
    {
        // The recent files and the working folder are read at the first
        // activation; a window closed before it reads them now, so that its
        // save keeps them.
        if (!m_activatedOnce) {
            auto s = OpenSettings(m_edition);
            LoadRegistrySettings(*s, m_recent, m_registry);
        }
        // At exit there is no one to tell: a failed write keeps the old file.
        SettingsFile file(m_edition);
        SaveRegistrySettings(file, m_recent, m_registry, m_project.ProjectFileName);
        if (!file.commit())
            qWarning("%s", qPrintable(SettingsNotSavedText(file)));
    }
    m_project.resetProject();
    if (m_extPort.isOpen())
        m_extPort.close();
    if (m_cpuPort.isOpen())
        m_cpuPort.close();
}

QString TApplicationForm::text(const char* key) const
{
    return m_texts.t(key);
}

// --- actions, menus, toolbars ------------------------------------------------

QAction* TApplicationForm::makeAction(const char* name, const QString& caption, const QString& icon,
                                      const QKeySequence& shortcut)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    if (!icon.isEmpty())
        a->setIcon(ShellIcon(icon));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    a->setToolTip(QString(caption).remove(QLatin1Char('&')));
    m_actions.insert(a->objectName(), a);
    const QString key = a->objectName();
    connect(a, &QAction::triggered, this, [this, key] {
        // A copy: a command may replace handlers while it runs.
        const std::function<void()> handler = m_handlers.value(key);
        if (handler)
            handler();
    });
    return a;
}

QAction* TApplicationForm::action(const QString& objectName) const
{
    return m_actions.value(objectName, nullptr);
}

QToolBar* TApplicationForm::toolbar(const QString& objectName) const
{
    return m_toolbars.value(objectName, nullptr);
}

void TApplicationForm::setCommandHandler(const QString& actionName, std::function<void()> handler)
{
    m_handlers.insert(actionName, std::move(handler));
}

void TApplicationForm::buildActions()
{
    // File
    makeAction("ActNew", QStringLiteral("&New"), QStringLiteral("new"), QKeySequence(Qt::CTRL | Qt::Key_N));
    makeAction("ActOpen", QStringLiteral("&Open"), QStringLiteral("open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    makeAction("ActClose", QStringLiteral("Close"));
    makeAction("ActSave", QStringLiteral("&Save"), QStringLiteral("save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    makeAction("ActSaveAs", QStringLiteral("Save &As ..."), QString(), QKeySequence(Qt::CTRL | Qt::Key_A));
    // Ctrl+X belongs to Cut; Exit keeps its menu entry only.
    makeAction("ActExit", QStringLiteral("E&xit"));
    makeAction("ActPrint", QStringLiteral("&Print"), QStringLiteral("print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    makeAction("ActPrintSet", QStringLiteral("Printer Setup"));
    makeAction("ActPrntPrev", QStringLiteral("Print Preview"), QStringLiteral("preview"));
    // Edit
    makeAction("ActUndo", QStringLiteral("Undo"), QStringLiteral("undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    makeAction("ActRedo", QStringLiteral("Redo"), QStringLiteral("redo"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    makeAction("ActCut", QStringLiteral("Cu&t"), QStringLiteral("cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    makeAction("ActCopy", QStringLiteral("&Copy"), QStringLiteral("copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    makeAction("ActPaste", QStringLiteral("&Paste"), QStringLiteral("paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    makeAction("ActDelete", QStringLiteral("Delete"), QStringLiteral("delete"),
               QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (const char* n : {"ActUndo", "ActRedo", "ActCut", "ActCopy", "ActPaste", "ActDelete"})
        action(QLatin1String(n))->setEnabled(false);
    // View
    makeAction("ActPanelFile", QStringLiteral("Panel File"));
    makeAction("ActPanelEdit", QStringLiteral("Panel Edit"));
    makeAction("ActPanelTools", QStringLiteral("Panel Tools"));
    makeAction("ActPanelOptions", QStringLiteral("Panel Options"));
    makeAction("ActPanelHelp", QStringLiteral("Panel Help"));
    // Tools
    makeAction("ActRead", QStringLiteral("Read"), QStringLiteral("read"));
    makeAction("ActWrite", QStringLiteral("Write"), QStringLiteral("write"));
    makeAction("ActCode", ProgramText(m_edition, ProgramTextKey::CodeCommand), QStringLiteral("code"));
    // Options
    makeAction("ActLanguage", QStringLiteral("Language ..."), QStringLiteral("language"));
    makeAction("ActSetting", QStringLiteral("Settings ..."), QStringLiteral("settings"));
    makeAction("ActModel", QStringLiteral("Model"));
    // Help
    makeAction("ActContents", QStringLiteral("Contents"), QString(), QKeySequence(Qt::Key_F1));
    makeAction("ActHelp", QStringLiteral("Tarvelon Help"), QStringLiteral("help"));
    makeAction("ActAbout", QStringLiteral("&About"), QStringLiteral("about"), QKeySequence(Qt::CTRL | Qt::Key_E));
    // Report-mode commands: named and worded by the language, without a
    // function in this edition and on no menu.
    makeAction("ActANDMode", QStringLiteral("AND Mode"));
    makeAction("ActORMode", QStringLiteral("OR Mode"));
    makeAction("ActRepMode", QStringLiteral("Mode"));
    makeAction("ActRepAdd", QStringLiteral("Add"));
    makeAction("ActRepDelete", QStringLiteral("Delete"));
    makeAction("ActRepProperty", QStringLiteral("Property"));

    // The File, Edit and Help commands (their objects come right after the
    // actions, in buildCommands).
    setCommandHandler(QStringLiteral("ActNew"), [this] { m_fileCommands->ActNewExecute(); });
    setCommandHandler(QStringLiteral("ActOpen"), [this] { m_fileCommands->ActOpenExecute(); });
    setCommandHandler(QStringLiteral("ActClose"), [this] { m_fileCommands->ActCloseExecute(); });
    setCommandHandler(QStringLiteral("ActSave"), [this] { m_fileCommands->ActSaveExecute(); });
    setCommandHandler(QStringLiteral("ActSaveAs"), [this] { m_fileCommands->ActSaveAsExecute(); });
    setCommandHandler(QStringLiteral("ActExit"), [this] { m_fileCommands->ActExitExecute(); });
    setCommandHandler(QStringLiteral("ActCut"), [this] { m_editCommands->ActCutExecute(); });
    setCommandHandler(QStringLiteral("ActCopy"), [this] { m_editCommands->ActCopyExecute(); });
    setCommandHandler(QStringLiteral("ActPaste"), [this] { m_editCommands->ActPasteExecute(); });
    setCommandHandler(QStringLiteral("ActDelete"), [this] { m_editCommands->ActDeleteExecute(); });
    setCommandHandler(QStringLiteral("ActSetting"), [this] { ActSettingExecute(); });
    setCommandHandler(QStringLiteral("ActLanguage"), [this] { ActLanguageExecute(); });
    setCommandHandler(QStringLiteral("ActContents"), [this] { m_helpCommands->ActContentsExecute(); });
    setCommandHandler(QStringLiteral("ActHelp"), [this] { m_helpCommands->ActHelpExecute(); });
    setCommandHandler(QStringLiteral("ActAbout"), [this] { m_helpCommands->ActAboutExecute(); });

    // Read, Write and Code: the exchange opens the CPU port itself and closes
    // it at its end; the window's port object holds the chosen settings.
    m_deviceCommands = new DeviceCommands(m_project, this, this);
    connect(m_deviceCommands, &DeviceCommands::recordRead, this,
            [this] { runAfterProjectReplaced(ProjectOrigin::Read); });
    setCommandHandler(QStringLiteral("ActRead"), [this] { runDeviceCommand(&DeviceCommands::ActReadExecute); });
    setCommandHandler(QStringLiteral("ActWrite"), [this] { runDeviceCommand(&DeviceCommands::ActWriteExecute); });
    setCommandHandler(QStringLiteral("ActCode"), [this] { runDeviceCommand(&DeviceCommands::ActCodeExecute); });

    // Print Preview of the device profile; printing is done from the preview.
    setCommandHandler(QStringLiteral("ActPrntPrev"), [this] {
        ReportContext ctx;
        ctx.info = &m_project.Info;
        ctx.printInfo = &m_project.PrintInfo;
        ctx.texts = &m_texts;
        ctx.edition = &m_edition;
        ctx.deviceName = m_deviceEntry.Type; // the report's heading names the device
        if (m_reportPreview)
            m_reportPreview(this, ctx);
        else
            ActPrntPrevExecute(this, ctx);
    });

    // The edit popup of the pages' edits.
    m_basePopup = new QMenu(this);
    m_basePopup->setObjectName(QStringLiteral("BasePopup"));
    const std::pair<const char*, const char*> popupItems[] = {
        {"Cut2", "ActCut"}, {"Copy2", "ActCopy"}, {"Paste1", "ActPaste"}, {"Delete2", "ActDelete"}};
    for (const auto& [itemName, actionName] : popupItems) {
        QAction* target = action(QLatin1String(actionName));
        auto* item = m_basePopup->addAction(QString(target->text()).remove(QLatin1Char('&')));
        item->setObjectName(QLatin1String(itemName));
        item->setIcon(target->icon());
        item->setEnabled(false);
        connect(target, &QAction::enabledChanged, item, &QAction::setEnabled);
        connect(item, &QAction::triggered, target, &QAction::trigger);
    }
}

void TApplicationForm::buildCommands()
{
    // The File, Edit and Help commands, over the window's project, texts,
    // settings and actions; what follows a command in the window is wired here.
    m_fileCommands = std::make_unique<FileCommands>(m_project, m_edition, m_texts, *m_prompter, *m_files, m_recent,
                                                    m_registry, this);
    connect(m_fileCommands.get(), &FileCommands::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_fileCommands.get(), &FileCommands::projectLoaded, this, &TApplicationForm::afterProjectLoaded);
    connect(m_fileCommands.get(), &FileCommands::projectReset, this, &TApplicationForm::afterProjectReset);
    connect(m_fileCommands.get(), &FileCommands::exitConfirmed, this, [this] {
        m_closeConfirmed = true;
        close();
    });

    EditCommands::Actions edit;
    edit.cut = action(QStringLiteral("ActCut"));
    edit.copy = action(QStringLiteral("ActCopy"));
    edit.paste = action(QStringLiteral("ActPaste"));
    edit.del = action(QStringLiteral("ActDelete"));
    m_editCommands = std::make_unique<EditCommands>(m_project, this, edit);

    m_helpCommands =
        std::make_unique<HelpCommands>(m_project, m_edition, m_texts, *m_prompter, *m_help, m_registry, this);
    setAboutDialog(nullptr);
}

void TApplicationForm::setAboutDialog(std::function<void()> showAbout)
{
    // empty: the window's About box
    if (!showAbout) {
        showAbout = [this] {
            if (TAboutForm* about = aboutForm())
                about->exec();
        };
    }
    m_helpCommands->setAboutDialog(std::move(showAbout));
}

void TApplicationForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto submenu = [this, bar](const char* name, const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    m_fileMenu = submenu("TBSubmenuItem1", QStringLiteral("File"));
    for (const char* n : {"ActNew", "ActOpen", "ActSave", "ActSaveAs", "ActClose"})
        m_fileMenu->addAction(action(QLatin1String(n)));
    m_fileMenu->addSeparator();
    for (const char* n : {"ActPrintSet", "ActPrntPrev", "ActPrint"})
        m_fileMenu->addAction(action(QLatin1String(n)));
    m_fileMenu->addSeparator();
    m_recentSeparatorEnd = m_fileMenu->addSeparator();
    m_fileMenu->addAction(action(QStringLiteral("ActExit")));

    if (m_edition.editAndViewMenus) {
        QMenu* edit = submenu("TBSubmenuItem2", QStringLiteral("Edit"));
        edit->addAction(action(QStringLiteral("ActUndo")));
        edit->addAction(action(QStringLiteral("ActRedo")));
        edit->addSeparator();
        for (const char* n : {"ActCut", "ActCopy", "ActPaste", "ActDelete"})
            edit->addAction(action(QLatin1String(n)));

        QMenu* view = submenu("TBSubmenuItem5", QStringLiteral("View"));
        for (const char* n : {"ActPanelFile", "ActPanelEdit", "ActPanelTools", "ActPanelOptions", "ActPanelHelp"})
            view->addAction(action(QLatin1String(n)));
    }

    QMenu* tools = submenu("TBSubmenuItem3", QStringLiteral("Tools"));
    for (const char* n : {"ActRead", "ActWrite", "ActCode"})
        tools->addAction(action(QLatin1String(n)));

    QMenu* options = submenu("TBSubmenuItem6", QStringLiteral("Options"));
    options->addAction(action(QStringLiteral("ActLanguage")));
    options->addSeparator();
    options->addAction(action(QStringLiteral("ActSetting")));

    QMenu* help = submenu("TBSubmenuItem4", QStringLiteral("Help"));
    help->addAction(action(QStringLiteral("ActContents")));
    help->addAction(action(QStringLiteral("ActHelp")));
    if (!m_edition.whatsNewFile.isEmpty()) {
        QAction* news = help->addAction(QStringLiteral("Что нового"));
        news->setObjectName(QStringLiteral("TBItem3"));
        connect(news, &QAction::triggered, this, [this] { m_helpCommands->TBItem3Click(); });
    }
    help->addSeparator();
    help->addAction(action(QStringLiteral("ActAbout")));
}

void TApplicationForm::buildToolbars()
{
    struct Bar {
        const char* name;
        const char* title;
        const char* panelAction;
        std::vector<const char*> actions; // nullptr: separator
    };
    const Bar bars[] = {
        {"TBToolbar2", "File", "ActPanelFile", {"ActNew", "ActOpen", "ActSave", nullptr, "ActPrntPrev", "ActPrint"}},
        {"TBToolbar3", "Edit", "ActPanelEdit",
         {"ActUndo", "ActRedo", nullptr, "ActCut", "ActCopy", "ActPaste", "ActDelete"}},
        {"TBToolbar4", "Tools", "ActPanelTools", {"ActRead", "ActWrite", "ActCode"}},
        {"TBToolbar5", "Options", "ActPanelOptions", {"ActLanguage", "ActSetting"}},
        {"TBToolbar6", "Help", "ActPanelHelp", {"ActHelp", "ActAbout"}},
    };
    for (const Bar& b : bars) {
        QToolBar* tb = addToolBar(QLatin1String(b.title));
        tb->setObjectName(QLatin1String(b.name));
        tb->setIconSize(QSize(20, 20));
        tb->setFloatable(false);
        for (const char* a : b.actions) {
            if (a)
                tb->addAction(action(QLatin1String(a)));
            else
                tb->addSeparator();
        }
        m_toolbars.insert(tb->objectName(), tb);
        QAction* panel = action(QLatin1String(b.panelAction));
        panel->setCheckable(true);
        panel->setChecked(true);
        // Triggering toggles the checked state; the toolbar follows it.
        connect(panel, &QAction::toggled, tb, &QToolBar::setVisible);
    }
}

QMenu* TApplicationForm::createPopupMenu()
{
    // The dock's context menu offers the five panel commands.
    auto* menu = new QMenu(this);
    for (const char* n : {"ActPanelFile", "ActPanelEdit", "ActPanelTools", "ActPanelOptions", "ActPanelHelp"})
        menu->addAction(action(QLatin1String(n)));
    return menu;
}

void TApplicationForm::buildCentralArea()
{
    m_panel1 = new QWidget(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QVBoxLayout(m_panel1);
    layout->setContentsMargins(2, 2, 2, 2);
    PageEnvironment env;
    env.project = &m_project;
    env.texts = &m_texts;
    env.menu = &m_menuTexts;
    env.edition = &m_edition;
    env.actPrint = action(QStringLiteral("ActPrint"));
    env.actCut = action(QStringLiteral("ActCut"));
    env.actCopy = action(QStringLiteral("ActCopy"));
    env.actDelete = action(QStringLiteral("ActDelete"));
    env.actPaste = action(QStringLiteral("ActPaste"));
    // The phone book and the CLIP grids share one service, which asks for
    // numbers through the phone dialog.
    m_phoneDialogService = std::make_unique<PhoneDialogOnDemand>([this] { return phoneDialog(); });
    m_phoneBook = new PhoneBookController(m_project, m_texts, m_phoneDialogService.get(), nullptr, this);
    env.phoneBook = m_phoneBook;
    env.selectPhoneBookNode = [this] {
        if (NavigationTree* tree = navigationTree())
            tree->selectNode(tree->treeModel()->findNode(NodeKind::Phones));
    };
    PageRegistry registry;
    if (m_hooks.registerPages)
        m_hooks.registerPages(registry);
    else
        RegisterMultilingualPages(registry);
    // Another edition's tree never stands in for the edition's own.
    const TreeLayout* treeLayout = &TreeLayoutFor(m_edition);
    if (treeLayout == &MultilingualTreeLayout() && m_edition.id != MultilingualEdition().id)
        treeLayout = &emptyTreeLayout();
    m_pane = new NavigationPane(*treeLayout, registry, env, m_panel1);
    m_pane->setObjectName(QStringLiteral("NavigationPane"));
    connect(m_pane->dispatcher(), &PageDispatcher::pageBuilt, this, &TApplicationForm::onPageBuilt);
    layout->addWidget(m_pane);
    setCentralWidget(m_panel1);
    m_helpCommands->setNavigationTree(navigationTree());
}

void TApplicationForm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    m_statusPort = new QLabel(bar);
    m_statusPort->setObjectName(QStringLiteral("StatusPanel0"));
    m_statusPort->setTextInteractionFlags(Qt::NoTextInteraction);
    bar->addWidget(m_statusPort, 1);
    bar->installEventFilter(this);
    m_statusPort->installEventFilter(this);
}

bool TApplicationForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == statusBar() || watched == m_statusPort)) {
        StatusBar1DblClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TApplicationForm::rebuildRecentMenu()
{
    if (!m_fileMenu)
        return;
    for (QAction* a : m_recentActions) {
        m_fileMenu->removeAction(a);
        a->deleteLater();
    }
    m_recentActions = m_fileCommands->recentFileActions(m_fileMenu);
    for (QAction* a : m_recentActions)
        m_fileMenu->insertAction(m_recentSeparatorEnd, a);
}

QString TApplicationForm::statusLine() const
{
    return m_statusPort->text();
}

// --- activation --------------------------------------------------------------

void TApplicationForm::onFocusWindowChanged(QWindow* window)
{
    if (!window || m_destroyed)
        return;
    QWindow* mine = windowHandle();
    if (window == mine) {
        // The steps run when the window first becomes the focused window, and
        // again only when the focus comes from a window of the program that
        // was not shown modally (not after a dialog or a message box, not
        // when switching back from another application).
        const bool run = !m_activatedOnce || (m_lastOtherWindow && !m_lastOtherModal);
        m_lastOtherWindow = nullptr;
        if (run)
            FormActivate();
        return;
    }
    bool modal = window->modality() != Qt::NonModal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window && (w->isModal() || w->inherits("QDialog")))
            modal = modal || w->isModal();
    // menus and tips are not windows of the program in this sense
    if (window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return;
    m_lastOtherWindow = window;
    m_lastOtherModal = modal;
}

void TApplicationForm::runDeviceCommand(void (DeviceCommands::*command)())
{
    // every line setting (DTR kept off, RTS held on) and the name as chosen
    const SerialLineSettings line = PortLineSettings(m_cpuPort);
    const QString name = ChosenPortName(m_cpuPort);
    if (m_cpuPort.isOpen())
        m_cpuPort.close();
    m_deviceCommands->setPortName(name);
    m_deviceCommands->setLineSettings(line);
    m_deviceCommands->setTexts(&m_texts);
    m_deviceCommands->setTreeUpdates(navigationTree());
    (m_deviceCommands->*command)();
    ShowPortSettingsInStatusBar();
}

void TApplicationForm::FormActivate()
{
    m_activatedOnce = true;
    ++m_activationCount;
    m_cpuPort.setBaudRate(9600);
    if (m_optionForm) {
        m_optionForm->ClearComPortNames();
        if (m_hooks.portList) {
            const QString open = m_cpuPort.isOpen() ? m_cpuPort.portName() : QString();
            for (const QString& name : m_hooks.portList(open, m_portLister()))
                m_optionForm->AddComPortName(name);
        } else {
            for (const QString& name : m_portLister())
                m_optionForm->AddComPortName(name);
            if (m_cpuPort.isOpen())
                m_optionForm->AddComPortName(m_cpuPort.portName());
        }
        m_optionForm->ShowComPortList();
        m_optionForm->LoadPortSettings();
        // after the stored port: a chosen port the system does not list counts
        SetConnectionMode(m_optionForm->portListState());
        m_optionForm->ApplyPortSettings(m_cpuPort, 0);
    }
    {
        auto s = OpenSettings(m_edition);
        LoadRegistrySettings(*s, m_recent, m_registry);
    }
    SetFileDialogFilters();
    LoadLanguage();
    m_project.UpdatingFlag = false;
    ShowPortSettingsInStatusBar();
    if (NavigationTree* tree = navigationTree()) {
        for (int output = 1; output <= m_edition.outputCount; ++output)
            tree->SetNodeDisabledByIndex(output, m_project.Info.Outputs[std::size_t(output - 1)].OutputType);
    }
    emit activated();
    // told once the activation is through, not from within it
    QTimer::singleShot(0, this, [this] { TellUntoldSettingsLock(); });
}

void TApplicationForm::SetConnectionMode(int mode)
{
    if (mode == m_connectionMode)
        return;
    UpdatingGuard updating(m_project);
    m_connectionMode = mode;
    if (mode >= 0 && mode <= 2) {
        action(QStringLiteral("ActRead"))->setEnabled(mode != 0);
        action(QStringLiteral("ActWrite"))->setEnabled(mode != 0);
    }
}

void TApplicationForm::SetPortMode(int mode)
{
    if (mode == m_project.DualPortMode)
        return;
    UpdatingGuard updating(m_project);
    m_project.DualPortMode = quint8(mode);
}

void TApplicationForm::ShowPortSettingsInStatusBar()
{
    m_statusPort->setText(PortStatusLine(text("STATUSHEADER_1"), m_cpuPort));
}

void TApplicationForm::LoadLanguage()
{
    TLanguageInfo selected =
        m_optionForm ? m_optionForm->GetSelectedLanguage() : BuiltInLanguageInfo(m_edition);
    // The start-up switch takes the bytes the language list read a moment
    // before; every later one reads the file again, so that a file changed
    // while the program runs is what the switch shows.
    if (m_languageSwitches++ > 0)
        selected.FileBytes.clear();
    if (m_language->load(selected))
        onLanguageLoaded();
}

void TApplicationForm::bindTexts(QWidget* root)
{
    if (m_hooks.bindTexts)
        m_hooks.bindTexts(root, TextBindingRegistry::global());
    else
        BindActionTexts(root, TextBindingRegistry::global());
}

void TApplicationForm::onLanguageLoaded()
{
    // every live binding, so that the tree's and the pages' controls follow
    bindTexts(this);
    TextBindingRegistry::global().apply(m_texts, m_menuTexts);
    if (NavigationTree* tree = navigationTree()) {
        tree->ShowSelectedNodePage();
        tree->RepaintTree();
    }
    ShowPortSettingsInStatusBar();
    emit languageApplied();
}

void TApplicationForm::onPageBuilt(QWidget* page)
{
    // A page takes the texts in force when it is built, as it would have at
    // the last switch had it been built then (before the first switch, the
    // built-in texts the window starts with). Pages built while the splash
    // waits are then ready for the switch at the first activation, which
    // writes only what differs.
    bindTexts(page);
    TextBindingRegistry::global().applyWithin(page, m_texts, m_menuTexts);
}

// --- window size and closing -------------------------------------------------

int TApplicationForm::FormCanResize(int newWidth) const
{
    // A window as wide as the screen (within nine pixels) is as high as the
    // screen; any other width gives the normal height. The width is free.
    if (const QScreen* s = screen()) {
        const QSize screenSize = s->geometry().size();
        if (newWidth > screenSize.width() - 10 && newWidth < screenSize.width() + 10)
            return screenSize.height();
    }
    return kNormalHeight;
}

void TApplicationForm::applyHeight()
{
    // A maximised or full-screen window is sized by the window manager.
    if (m_adjustingHeight || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const int wanted = FormCanResize(width());
    if (height() != wanted) {
        m_adjustingHeight = true;
        resize(width(), wanted);
        m_adjustingHeight = false;
    }
}

void TApplicationForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applyHeight();
}

void TApplicationForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        applyHeight();
}

void TApplicationForm::closeEvent(QCloseEvent* event)
{
    if (m_closeConfirmed || FormCloseQuery()) {
        m_closeConfirmed = true;
        event->accept();
    } else {
        event->ignore();
    }
}

bool TApplicationForm::FormCloseQuery()
{
    return m_fileCommands->querySaveChanges(FileCommands::SaveQuestion::WithoutBlank);
}

// --- after a file command ------------------------------------------------------

void TApplicationForm::runAfterProjectReplaced(ProjectOrigin origin)
{
    if (m_hooks.afterProjectReplaced)
        m_hooks.afterProjectReplaced(*this, origin);
}

void TApplicationForm::afterProjectLoaded(ProjectOrigin origin)
{
    if (NavigationTree* tree = navigationTree()) {
        tree->UpdateAllNodeStates();
        tree->ShowSelectedNodePage();
    }
    runAfterProjectReplaced(origin);
    emit projectReplaced();
}

void TApplicationForm::afterProjectReset()
{
    if (NavigationTree* tree = navigationTree()) {
        tree->UpdateAllNodeStates();
        tree->selectFirstNodeAndShow();
    }
    runAfterProjectReplaced(ProjectOrigin::Fresh);
    emit projectReplaced();
}

// --- options -----------------------------------------------------------------

void TApplicationForm::PortSettingsToOptionForm()
{
    if (!m_optionForm)
        return;
    m_optionForm->setOptSetComm(0, PortToOptSetComm(m_cpuPort));
    m_optionForm->setOptSetComm(1, PortToOptSetComm(m_extPort));
    // The dialog shows the list's real length until the settings hold one.
    m_optionForm->setFileListLength(m_recent.maxItems());
}

void TApplicationForm::OptionFormToPorts()
{
    if (!m_optionForm)
        return;
    m_optionForm->ApplyPortSettings(m_cpuPort, 0);
    m_optionForm->ApplyPortSettings(m_extPort, 1);
    SetConnectionMode(m_optionForm->portListState()); // a port typed in is usable at once
    if (m_optionForm->fileListLength() != m_recent.maxItems())
        m_recent.setMaxItems(m_optionForm->fileListLength());
}

bool TApplicationForm::TellUntoldSettingsLock()
{
    if (m_destroyed)
        return false;
    const QString why = TakeUntoldSettingsLockText(m_edition);
    if (why.isEmpty())
        return false;
    m_prompter->message(this, ShellPrompter::Icon::Error, text("MESSAGE_MEGA_CAPTION_ERR"), why);
    return true;
}

void TApplicationForm::ReportLanguageSettingsError()
{
    if (TellUntoldSettingsLock())
        return;
    // One message per command: the dialog has named its own failed save.
    const QString why = m_language->settingsError();
    if (why.isEmpty() || (m_optionForm && !m_optionForm->settingsError().isEmpty()))
        return;
    m_prompter->message(this, ShellPrompter::Icon::Error, text("MESSAGE_MEGA_CAPTION_ERR"), why);
}

void TApplicationForm::ActSettingExecute()
{
    if (!m_optionForm)
        return;
    ApplyTextsToOptionForm(*m_optionForm, *m_optionTexts, m_texts, m_menuTexts);
    PortSettingsToOptionForm();
    m_optionForm->selectPage(TOptionForm::GeneralPage);
    if (m_optionForm->exec() == QDialog::Accepted) {
        OptionFormToPorts();
        LoadLanguage();
        ReportLanguageSettingsError();
    }
    SetFileDialogFilters();
    if (m_edition.deviceEntryInWindow)
        m_deviceEntry = m_optionForm->GetPluginInfo();
    RefreshPortStatus();
}

void TApplicationForm::ActLanguageExecute()
{
    if (!m_optionForm)
        return;
    if (m_edition.languageCommandCaptionsDialog)
        ApplyTextsToOptionForm(*m_optionForm, *m_optionTexts, m_texts, m_menuTexts);
    PortSettingsToOptionForm();
    m_optionForm->selectPage(TOptionForm::LanguagePage);
    if (m_optionForm->exec() == QDialog::Accepted) {
        OptionFormToPorts();
        LoadLanguage();
        ReportLanguageSettingsError();
    }
    if (!m_edition.deviceEntryInWindow)
        return; // nothing else: no device entry, no status-bar refresh
    m_deviceEntry = m_optionForm->GetPluginInfo();
    RefreshPortStatus();
}

// --- edit commands -----------------------------------------------------------

void TApplicationForm::onFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old);
    if (!m_destroyed)
        m_editCommands->focusChanged(now);
}

// --- audio dialog ------------------------------------------------------------

void TApplicationForm::StatusBar1DblClick()
{
    // The audio parameters of the record. A value changed and taken with OK
    // is part of the project: it marks the project modified, so that the
    // commands that drop the project ask to save it first.
    if (m_showAudio) {
        m_showAudio(m_project);
    } else if (TAudioForm* audio = audioForm()) {
        const TProjectInfo before = m_project.Info;
        if (audio->execFor(m_project.Info) && !(m_project.Info == before))
            m_project.setModified(true);
    }
}
