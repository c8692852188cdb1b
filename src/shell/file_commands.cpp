/*
 * Carries out the File menu of the main window: New, Open, Close, Save, Save As, Exit, the
 * recent-file list and a project named on the command line. Loads and saves go through
 * ProjectFileIO, questions and errors through ShellPrompter with captions from the text table.
 * Each path keeps ProjectFileName, the open and save folders, the modified flag and the window
 * caption in step, and a failed or declined save restores the previous name. Results reach the
 * window by signals: projectLoaded, projectReset, captionChanged and exitConfirmed.
 */
#include "shell/file_commands.h"

#include "core/edition.h"
#include "core/program_texts.h"
#include "core/project.h"
#include "core/safe_format.h"
#include "core/text_table.h"
#include "shell/app_settings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace {
// The name a project carries until it is first saved; Save asks for a file name only while the
// name equals this.
const QString kUntitled = QStringLiteral("Untitled");
}

FileCommands::FileCommands(Project& project, const Edition& edition, const TLanguageText& texts,
                           ShellPrompter& prompter, ProjectFileIO& files, RecentFileList& recent,
                           RegistryState& registry, QWidget* window, QObject* parent)
    : QObject(parent), m_project(project), m_edition(edition), m_texts(texts), m_prompter(prompter), m_files(files),
      m_recent(recent), m_registry(registry), m_window(window)
{
}

void FileCommands::setDeviceEntries(TOptionForm* optionForm, TPluginInfo* deviceEntry)
{
    m_optionForm = optionForm;
    m_deviceEntry = deviceEntry;
}

void FileCommands::SetFileDialogFilters()
{
    const QString ext = m_edition.fileExtension;
    // Filter 0 is the project files of the edition's extension, filter 1 all files.
    m_filters = {QStringLiteral("Tarvelon Files(3470) (*%1)").arg(ext), QStringLiteral("All Files (*)")};
}

QString FileCommands::captionFor(const QString& fileName, bool withVersion) const
{
    QString caption = m_edition.applicationTitle + QStringLiteral(" [") + QFileInfo(fileName).fileName()
                      + QStringLiteral("]");
    if (withVersion)
        caption += m_edition.captionTag;
    return caption;
}

QString FileCommands::text(const char* key) const
{
    return m_texts.t(key);
}

// --- messages ----------------------------------------------------------------

ShellPrompter::Answer FileCommands::ask(ShellPrompter::Icon icon, ShellPrompter::Buttons buttons,
                                        const QString& message)
{
    return m_prompter.ask(m_window, icon, buttons, text("MESSAGE_MEGA_CAPTION_QWEST"), message);
}

void FileCommands::showError(const QString& message)
{
    m_prompter.message(m_window, ShellPrompter::Icon::Error, text("MESSAGE_MEGA_CAPTION_ERR"), message);
}

void FileCommands::showFileResult(ProjectFileIO::Result result, const QString& path, const QString& error)
{
    switch (result) {
    case ProjectFileIO::Result::Accepted: break;
    case ProjectFileIO::Result::NotFound:
        showError(SafeFormat(text("MESSAGE_NOT_FIND_F"), {QDir::toNativeSeparators(path)}));
        break;
    case ProjectFileIO::Result::FalseFormat: showError(text("MESSAGE_FALSE_FORMAT_F")); break;
    case ProjectFileIO::Result::StructureError: showError(text("MESSAGE_ERR_FILE_STRC")); break;
    case ProjectFileIO::Result::IoError:
        showError(QDir::toNativeSeparators(path) + QStringLiteral("\n") + error);
        break;
    }
}

// --- loading and saving ------------------------------------------------------

bool FileCommands::querySaveChanges(SaveQuestion form)
{
    if (!m_project.ModifiedFlag)
        return true;
    const QString question = text("MESSAGE_SAVE_FILE1") + m_project.ProjectFileName
                             + (form == SaveQuestion::WithBlank ? QStringLiteral(" ") : QString())
                             + text("MESSAGE_SAVE_FILE2");
    switch (ask(ShellPrompter::Icon::Question, ShellPrompter::Buttons::YesNoCancel, question)) {
    case ShellPrompter::Answer::Yes:
    // Saving decides the result: a failed or cancelled save keeps the current project.
    case ShellPrompter::Answer::Ok: return ActSaveExecute();
    case ShellPrompter::Answer::No: return true;
    // Cancel and any other answer stop the command.
    default: return false;
    }
}

void FileCommands::setFolders(const QString& path)
{
    // A chosen or opened file makes its folder the start of both the open and the save dialogs.
    const QString folder = QFileInfo(path).absolutePath();
    m_registry.openFolder = folder;
    m_registry.saveFolder = folder;
}

bool FileCommands::loadProject(const QString& path, ProjectOrigin origin)
{
    QString error;
    const ProjectFileIO::Result result = m_files.load(path, m_project, &error);
    if (result != ProjectFileIO::Result::Accepted) {
        showFileResult(result, path, error);
        return false;
    }
    emit projectLoaded(origin);
    return true;
}

void FileCommands::resetProject()
{
    m_project.resetProject();
    m_project.setModified(false);
    emit projectReset();
}

bool FileCommands::saveProject(bool newNameChosen, const QString& previousName)
{
    QString path = m_project.ProjectFileName;
    const QFileInfo fi(path);
    // The extension is compared case-insensitively and replaced when different: with extension
    // ".prj", "a.txt" becomes "a.prj", "a" becomes "a.prj", and "a.tar.gz" becomes "a.tar.prj".
    if (QStringLiteral(".") + fi.suffix().toUpper() != m_edition.fileExtension.toUpper()) {
        const QString base = fi.suffix().isEmpty() ? fi.fileName() : fi.completeBaseName();
        path = QDir(fi.path()).filePath(base + m_edition.fileExtension);
        m_project.ProjectFileName = path;
    }
    const QString folder = QFileInfo(path).path();
    // An empty or missing folder stops the save before anything is written; a newly chosen name is
    // then undone.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        showError(text("MESSAGE_ERR_FILE_PATH"));
        if (newNameChosen)
            m_project.ProjectFileName = previousName;
        return false;
    }
    // Only a newly chosen name asks about replacing an existing file; saving under the current
    // name writes over it silently.
    if (newNameChosen && QFileInfo::exists(path)) {
        const QString question = text("MESSAGE_OVERRIDE_FILE1") + QDir::toNativeSeparators(path)
                                 + text("MESSAGE_OVERRIDE_FILE2");
        const auto answer = ask(ShellPrompter::Icon::Question, ShellPrompter::Buttons::OkCancel, question);
        // Either OK or Yes goes on.
        if (answer != ShellPrompter::Answer::Ok && answer != ShellPrompter::Answer::Yes) {
            // A declined override keeps the name the project had.
            m_project.ProjectFileName = previousName;
            return false;
        }
    }
    QString error;
    const ProjectFileIO::Result result = m_files.save(path, m_project, &error);
    if (result != ProjectFileIO::Result::Accepted) {
        showFileResult(result, path, error);
        // Nothing was written under the new name: the project keeps its own.
        if (newNameChosen)
            m_project.ProjectFileName = previousName;
        return false;
    }
    // The flag is cleared and the caption updated only after the file was written.
    m_project.setModified(false);
    emit captionChanged(captionFor(path, true));
    return true;
}

QString FileCommands::chooseSaveName()
{
    // The chooser starts at the filter of the window's device entry.
    const int index = m_optionForm && m_deviceEntry ? m_optionForm->PluginIndexOfExtension(m_deviceEntry->Extension)
                                                    : -1;
    // The filter index is the device entry's index plus one, limited to the last filter: with the
    // two filters here, −1 gives 0, and 0 or 3 give 1.
    return m_prompter.saveFileName(m_window, QString(), m_registry.saveFolder, m_filters,
                                   index < 0 ? 0 : qMin(index + 1, int(m_filters.size()) - 1));
}

// --- the commands ------------------------------------------------------------

void FileCommands::ActNewExecute()
{
    // A cancelled save question keeps the project and its caption.
    if (!querySaveChanges(SaveQuestion::WithBlank))
        return;
    resetProject();
    emit captionChanged(captionFor(m_project.ProjectFileName, m_edition.versionCaptionAfterReset));
}

void FileCommands::ActOpenExecute()
{
    if (!querySaveChanges(SaveQuestion::WithoutBlank))
        return;
    const QString path = m_prompter.openFileName(m_window, ProgramText(m_edition, ProgramTextKey::OpenProjectCaption),
                                                 m_registry.openFolder, m_filters, 0);
    if (path.isEmpty())
        return;
    // The extension is compared upper-case with a leading dot; a file of another extension is
    // accepted only when the option form has a device entry for it and selects it.
    const QString ext = QStringLiteral(".") + QFileInfo(path).suffix().toUpper();
    const bool projectExt = ext == m_edition.fileExtension.toUpper();
    const bool deviceExt = !projectExt && m_optionForm && m_optionForm->SelectPluginByExtension(ext);
    if (!projectExt && !deviceExt) {
        showError(text("MESSAGE_FALSE_FORMAT_F"));
        return;
    }
    if (!loadProject(path, ProjectOrigin::Opened))
        return;
    // Name, folders, caption and flag change only after a load succeeded.
    m_project.ProjectFileName = path;
    setFolders(path);
    emit captionChanged(captionFor(path, true));
    m_project.setModified(false);
    if (deviceExt && m_optionForm && m_deviceEntry && m_edition.deviceEntryInWindow) {
        const TPluginInfo entry = m_optionForm->GetPluginInfo();
        // The window's entry takes the selected entry's settings but keeps its own extension.
        const QString keepExt = m_deviceEntry->Extension;
        *m_deviceEntry = entry;
        m_deviceEntry->Extension = keepExt;
    }
}

bool FileCommands::ActCloseExecute()
{
    // Close saves without asking; a save that was cancelled or failed keeps
    // the project.
    if (m_project.ModifiedFlag && !ActSaveExecute())
        return false;
    resetProject();
    // The reset project is no longer that file; a series caption keeps its
    // version tag.
    emit captionChanged(captionFor(m_project.ProjectFileName, m_edition.versionCaptionAfterReset));
    return true;
}

bool FileCommands::ActSaveExecute()
{
    const QString previous = m_project.ProjectFileName;
    bool newName = false;
    // Only an untitled project asks for a name; a cancelled chooser returns false with nothing
    // changed.
    if (m_project.ProjectFileName == kUntitled) {
        const QString path = chooseSaveName();
        if (path.isEmpty())
            return false;
        m_project.ProjectFileName = path;
        setFolders(path);
        newName = true;
    }
    return saveProject(newName, previous);
}

bool FileCommands::ActSaveAsExecute()
{
    const QString path = chooseSaveName();
    if (path.isEmpty())
        return false;
    // The previous name is taken after the chooser, so a cancelled chooser leaves everything as it
    // was.
    const QString previous = m_project.ProjectFileName;
    m_project.ProjectFileName = path;
    setFolders(path);
    return saveProject(true, previous);
}

void FileCommands::ActExitExecute()
{
    if (!m_project.ModifiedFlag) {
        // An unchanged project still asks whether to close; only Yes exits.
        if (ask(ShellPrompter::Icon::Question, ShellPrompter::Buttons::YesNo, text("MESSAGE_CLOSE_APPL"))
            != ShellPrompter::Answer::Yes)
            return;
    } else {
        const QString question = text("MESSAGE_SAVE_FILE1") + m_project.ProjectFileName + text("MESSAGE_SAVE_FILE2");
        const auto answer = ask(ShellPrompter::Icon::Information, ShellPrompter::Buttons::YesNoCancel, question);
        if (answer == ShellPrompter::Answer::Cancel)
            return;
        // No exits without saving; Yes exits only when the save succeeded.
        if (answer == ShellPrompter::Answer::Yes && !ActSaveExecute())
            return;
    }
    emit exitConfirmed();
}

void FileCommands::TBMRUList1Click(const QString& path)
{
    // A path that is no longer a file is ignored without a message.
    if (!QFileInfo(path).isFile())
        return;
    const QString ext = QStringLiteral(".") + QFileInfo(path).suffix().toUpper();
    // The extension is checked before the save question, so a wrong file never disturbs the
    // current project.
    if (ext != m_edition.fileExtension.toUpper()) {
        showError(text("MESSAGE_FALSE_FORMAT_F"));
        return;
    }
    if (!querySaveChanges(SaveQuestion::WithoutBlank))
        return;
    if (!loadProject(path, ProjectOrigin::Opened))
        return;
    m_project.ProjectFileName = path;
    setFolders(path);
    emit captionChanged(captionFor(path, true));
    m_project.setModified(false);
    if (m_optionForm)
        m_optionForm->SelectPluginByExtension(ext);
}

// Unlike the menu loads, this asks no save question, gives a caption without the version tag and
// leaves the modified flag unchanged.
bool FileCommands::OpenCommandLineProject(const QString& argument)
{
    if (argument.isEmpty())
        return false;
    const QFileInfo fi(argument);
    // A relative argument is made absolute, so the name and folders do not depend on the working
    // directory later.
    const QString path = fi.absoluteFilePath();
    if (QStringLiteral(".") + fi.suffix().toUpper() != m_edition.fileExtension.toUpper()) {
        showError(text("MESSAGE_FALSE_FORMAT_F"));
        return false;
    }
    if (!loadProject(path, ProjectOrigin::CommandLine))
        return false;
    m_project.ProjectFileName = path;
    setFolders(path);
    emit captionChanged(captionFor(path, false));
    return true;
}

QList<QAction*> FileCommands::recentFileActions(QObject* parent)
{
    QList<QAction*> actions;
    const QStringList& items = m_recent.items();
    for (int i = 0; i < items.size(); ++i) {
        const QString path = items[i];
        // Numbered from 1 with an ampersand, so the digit becomes the entry's keyboard shortcut.
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)), parent);
        a->setObjectName(QStringLiteral("TBMRUList1_%1").arg(i + 1));
        // The path is captured by value, so each action opens the file it was made for even if the
        // list changes later; the actions belong to the given parent.
        connect(a, &QAction::triggered, this, [this, path] { TBMRUList1Click(path); });
        actions.append(a);
    }
    return actions;
}
