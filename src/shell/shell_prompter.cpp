/*
 * Puts the shell's prompter interface on Qt's standard message boxes and file dialogs. Every box
 * and dialog is created on the stack, run modally with exec() and destroyed on return, so nothing
 * is kept between calls. The two file choosers share one helper that differs only in accept mode.
 * Their results come back as a path, or as an empty string when the user cancels. A question's
 * answer comes back as one of the interface's four answers.
 */
#include "shell/shell_prompter.h"

#include "shell/device_messages.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon toIcon(ShellPrompter::Icon icon)
{
    switch (icon) {
    case ShellPrompter::Icon::Question: return QMessageBox::Question;
    case ShellPrompter::Icon::Warning: return QMessageBox::Warning;
    case ShellPrompter::Icon::Error: return QMessageBox::Critical;
    // Information, and any value not listed, gets the information icon.
    default: return QMessageBox::Information;
    }
}

QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title,
                      const QString& folder, const QStringList& filters, int selectedFilter)
{
    QFileDialog dlg(parent, title, folder);
    dlg.setAcceptMode(mode);
    // Open needs an existing file; save accepts a name that does not exist yet.
    dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The overwrite question is left to the caller, as the interface requires.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setNameFilters(filters);
    // An out-of-range index, such as -1 or filters.size(), leaves the dialog's own default filter
    // selected.
    if (selectedFilter >= 0 && selectedFilter < filters.size())
        dlg.selectNameFilter(filters[selectedFilter]);
    // Closing the dialog or accepting with no file both give an empty string, which callers read
    // as cancel.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

} // namespace

ShellPrompter::Answer WidgetPrompter::ask(QWidget* parent, Icon icon, Buttons buttons,
                                          const QString& title, const QString& text)
{
    // Title and text are left empty here because they are passed to PrepareMessageBox.
    QMessageBox box(toIcon(icon), QString(), QString(), QMessageBox::NoButton, parent);
    PrepareMessageBox(box, title, text);
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Cancel, Escape or closing the box all give Cancel. So does any button the chosen set does
    // not contain.
    default: return Answer::Cancel;
    }
}

void WidgetPrompter::message(QWidget* parent, Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(toIcon(icon), QString(), QString(), QMessageBox::Ok, parent);
    PrepareMessageBox(box, title, text);
    box.exec();
}

QString WidgetPrompter::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                     const QStringList& filters, int selectedFilter)
{
    return runFileDialog(parent, QFileDialog::AcceptOpen, title, folder, filters, selectedFilter);
}

QString WidgetPrompter::saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                     const QStringList& filters, int selectedFilter)
{
    return runFileDialog(parent, QFileDialog::AcceptSave, title, folder, filters, selectedFilter);
}

QString WidgetPrompter::folderName(QWidget* parent, const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent, title, folder, QFileDialog::ShowDirsOnly);
}
