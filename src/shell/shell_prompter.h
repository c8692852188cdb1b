#pragma once
// Questions, messages and file choosers of the shell behind one small
// interface, so that the commands run headless in tests with scripted answers.

#include <QString>
#include <QStringList>

class QWidget;

class ShellPrompter {
public:
    enum class Icon { Information, Question, Warning, Error };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~ShellPrompter() = default;
    virtual Answer ask(QWidget* parent, Icon icon, Buttons buttons, const QString& title,
                       const QString& text) = 0;
    // A modal box with one OK button.
    virtual void message(QWidget* parent, Icon icon, const QString& title, const QString& text) = 0;
    // Empty result: the user cancelled. `filters` as Qt name filters,
    // `selectedFilter` the index of the one selected at start.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QStringList& filters, int selectedFilter) = 0;
    // The chooser does not ask its own overwrite question; the caller does.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QStringList& filters, int selectedFilter) = 0;
    virtual QString folderName(QWidget* parent, const QString& title, const QString& folder) = 0;
};

// QMessageBox and QFileDialog.
class WidgetPrompter : public ShellPrompter {
public:
    Answer ask(QWidget* parent, Icon icon, Buttons buttons, const QString& title,
               const QString& text) override;
    void message(QWidget* parent, Icon icon, const QString& title, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QStringList& filters, int selectedFilter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QStringList& filters, int selectedFilter) override;
    QString folderName(QWidget* parent, const QString& title, const QString& folder) override;
};
