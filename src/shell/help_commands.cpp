/*
 * Runs the Help menu's commands. Each command first checks whether the edition names its own help
 * files; if it does, that file is opened from the program's folder and the shared help setting is
 * left alone. Otherwise the help file named in the settings file is read, stored in
 * `m_registry.helpFile` and handed to the `HelpService`. `ShowNodeHelp` reads that stored name, so
 * it depends on a command having stored it first. Every failure ends in one error message naming
 * the file, where it was looked for and the setting that names it.
 */
#include "shell/help_commands.h"

#include "core/edition.h"
#include "core/program_texts.h"
#include "core/project.h"
#include "core/safe_format.h"
#include "core/settings_file.h"
#include "core/text_table.h"
#include "shell/app_settings.h"
#include "shell/help_service.h"
#include "shell/shell_prompter.h"
#include "tree/navigation_tree.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

HelpCommands::HelpCommands(Project& project, const Edition& edition, const TLanguageText& texts,
                           ShellPrompter& prompter, HelpService& help, RegistryState& registry, QWidget* window,
                           QObject* parent)
    : QObject(parent), m_project(project), m_edition(edition), m_texts(texts), m_prompter(prompter), m_help(help),
      m_registry(registry), m_window(window)
{
}

void HelpCommands::setNavigationTree(NavigationTree* tree)
{
    m_tree = tree;
}

QString HelpCommands::text(const char* key) const
{
    return m_texts.t(key);
}

void HelpCommands::showError(const QString& message)
{
    m_prompter.message(m_window, ShellPrompter::Icon::Error, text("MESSAGE_MEGA_CAPTION_ERR"), message);
}

bool HelpCommands::showEditionHelpFile(const QString& fileName)
{
    // The edition's help files sit in the program's folder; the desktop opens
    // them. A missing file is named with the place it was looked for.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (!QFileInfo(path).isFile()) {
        // Not found: the message gives the full native path that was checked.
        showError(SafeFormat(text("MESSAGE_NOT_FIND_F"), {QDir::toNativeSeparators(path)}));
        return false;
    }
    if (!m_help.showContents(path)) {
        // The file exists but the service could not open it; the path is still named.
        showError(SafeFormat(ProgramText(m_edition, ProgramTextKey::HelpNotOpened), {QDir::toNativeSeparators(path)}));
        return false;
    }
    return true;
}

void HelpCommands::TBItem3Click()
{
    // Editions without a what's-new file do nothing, and show no message.
    if (!m_edition.whatsNewFile.isEmpty())
        showEditionHelpFile(m_edition.whatsNewFile);
}

QString HelpCommands::helpNotOpenedText(const QString& file, const QString& settingName) const
{
    // The settings file's own name goes into the message so the user can find the setting.
    const QString settingsFile = OpenSettings(m_edition)->fileName();
    // Two cases: no name is set at all, or a name is set but cannot be opened. For "help.html" the
    // second form gives the name, its absolute path against the current folder, the setting name
    // and the settings file.
    if (file.trimmed().isEmpty())
        return SafeFormat(ProgramText(m_edition, ProgramTextKey::HelpNotNamed), {settingName, settingsFile});
    return SafeFormat(ProgramText(m_edition, ProgramTextKey::HelpNotFound),
                      {file, QFileInfo(file).absoluteFilePath(), settingName, settingsFile});
}

void HelpCommands::ActContentsExecute()
{
    if (!m_edition.helpContentsFile.isEmpty()) {
        showEditionHelpFile(m_edition.helpContentsFile);
        return;
    }
    {
        // The setting is read again on every F1 and stored before the focus checks, so a later
        // `ShowNodeHelp` uses the current value.
        auto s = OpenSettings(m_edition);
        QString file;
        SettingsString(*s, QStringLiteral("BaseHelpFile"), file);
        m_registry.helpFile = file;
    }
    QWidget* focus = QApplication::focusWidget();
    // F1 acts only when the focus is inside this window; with no focus widget, or focus in another
    // window, nothing happens.
    if (!focus || focus->window() != m_window)
        return;
    // The tree is recognised by its object name, compared without regard to case.
    if (focus->objectName().compare(QLatin1String("VirtualDrawTree1"), Qt::CaseInsensitive) == 0) {
        ShowNodeHelp();
        return;
    }
    if (!m_help.showTopicFinder(m_registry.helpFile))
        showError(helpNotOpenedText(m_registry.helpFile, QStringLiteral("BaseHelpFile")));
}

void HelpCommands::ShowNodeHelp()
{
    // Without a tree, the project's current node kind is used. With a tree and no selected node,
    // no help is shown.
    int kind = m_project.CurrentNodeKind;
    if (m_tree) {
        const int node = m_tree->selectedNode();
        if (node < 0)
            return;
        kind = int(m_tree->treeModel()->node(node).kind);
    }
    // Kinds with a context open the file there; a result of -1 falls back to the topic finder.
    const int context = HelpContextForNodeKind(kind);
    const bool shown = context >= 0 ? m_help.showContext(m_registry.helpFile, context)
                                    : m_help.showTopicFinder(m_registry.helpFile);
    if (!shown)
        showError(helpNotOpenedText(m_registry.helpFile, QStringLiteral("BaseHelpFile")));
}

void HelpCommands::ActHelpExecute()
{
    // Editions with their own help files: the toolbar's Help opens the contents.
    if (!m_edition.helpContentsFile.isEmpty()) {
        showEditionHelpFile(m_edition.helpContentsFile);
        return;
    }
    auto s = OpenSettings(m_edition);
    QString file;
    // This command reads its own setting but stores the file in the same `helpFile` slot that F1
    // uses, until the next Contents command reads `BaseHelpFile` again.
    SettingsString(*s, QStringLiteral("TARVelonHelp"), file);
    m_registry.helpFile = file;
    if (!m_help.showContents(file))
        showError(helpNotOpenedText(file, QStringLiteral("TARVelonHelp")));
}

void HelpCommands::ActAboutExecute()
{
    // If no About dialog was set, the command does nothing.
    if (m_showAbout)
        m_showAbout();
}
