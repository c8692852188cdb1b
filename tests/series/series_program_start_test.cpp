// A program as StartProgram runs it: the name it gives itself, the caption of
// its window, the settings file it keeps, and the language of Qt's own
// dialogs (message-box buttons, file dialog, print preview and print dialog)
// that its commands bring up. The series programs are Russian; the
// multilingual one keeps its English.
#include "core/device_credential.h"
#include "core/edition.h"
#include "series/series_edition.h"
#include "series/series_pages.h"
#include "series/series_window.h"
#include "shell/app_settings.h"
#include "shell/application_form.h"
#include "shell/shell_icons.h"
#include "shell/start_program.h"
#include "support/exchange_fixture.h" // readable texts in failures
#include "support/stored_settings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

struct ProgramCase {
    const char* name;
    const Edition* edition;
    WindowHooks hooks;
    QString programName;
    QString caption;
    QStringList closeQuestionButtons; // Yes, No, Cancel
    QStringList fileDialogLabels;     // "Look in:", "File name:", "Files of type:"
    QString fileDialogOpen;
    QString previewTitle;
    QString previewZoomIn;
    QString printPdfPrinter; // the print dialog's "Print to File (PDF)"
};

WindowHooks series72Hooks()
{
    WindowHooks hooks = SeriesWindowHooks();
    hooks.registerPages = &RegisterSeriesPages;
    return hooks;
}

// What a run of the program showed.
struct Seen {
    bool windowShown = false;
    QString programName;
    QString displayName;
    QString caption;
    QString workCode;
    QString settingsFile;
    QStringList closeQuestionButtons;
    bool stillOpenAfterCancel = false;
    QStringList fileDialogLabels;
    QString fileDialogOpen;
    QString fileDialogCancel;
    QString previewTitle;
    QStringList previewActions;
    QStringList printers;
    // the overflow arrows of the menu bar and of the first toolbar
    QImage menuBarMore;
    QImage toolBarMore;
};

template <class T>
T* shownTopLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// Runs `act` once a visible top-level T comes up (polled while a modal loop runs).
template <class T>
void whenShown(std::function<void(T*)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (T* t = shownTopLevel<T>()) {
            poll->stop();
            poll->deleteLater();
            act(t);
        }
    });
    poll->start();
}

QString labelText(QWidget* dialog, const char* name)
{
    auto* l = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// What the user meets in the started program, step by step.
void tour(TApplicationForm& w, const Edition& edition, Seen& seen)
{
    seen.windowShown = true;
    seen.programName = QCoreApplication::applicationName();
    seen.displayName = QGuiApplication::applicationDisplayName();
    seen.caption = w.windowTitle();
    seen.workCode = DefaultWorkCodeFromSettings();
    seen.settingsFile = StoredSettings(edition)->fileName();
    const auto overflowArrow = [](QWidget* bar, const char* name) {
        auto* button = bar ? bar->findChild<QToolButton*>(QString::fromLatin1(name)) : nullptr;
        return button ? button->icon().pixmap(16, 16).toImage() : QImage();
    };
    seen.menuBarMore = overflowArrow(w.menuBar(), "qt_menubar_ext_button");
    seen.toolBarMore = overflowArrow(w.findChild<QToolBar*>(QStringLiteral("TBToolbar2")), "qt_toolbar_ext_button");

    // closing a changed project asks Yes / No / Cancel; Cancel keeps the window
    w.project().setModified(true);
    whenShown<QMessageBox>([&seen](QMessageBox* box) {
        for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            seen.closeQuestionButtons << (box->button(b) ? box->button(b)->text() : QStringLiteral("<none>"));
        if (QAbstractButton* cancel = box->button(QMessageBox::Cancel))
            cancel->click();
        else
            box->reject();
    });
    w.close();
    seen.stillOpenAfterCancel = w.isVisible();
    w.project().setModified(false);

    // Open: the file dialog
    whenShown<QFileDialog>([&seen](QFileDialog* dialog) {
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            seen.fileDialogLabels << labelText(dialog, name);
        if (auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
            if (QPushButton* open = box->button(QDialogButtonBox::Open))
                seen.fileDialogOpen = open->text();
            if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
                seen.fileDialogCancel = cancel->text();
        }
        dialog->reject();
    });
    w.action(QStringLiteral("ActOpen"))->trigger();

    // Print Preview, and the print dialog its Print brings up
    whenShown<QPrintPreviewDialog>([&seen](QPrintPreviewDialog* preview) {
        seen.previewTitle = preview->windowTitle();
        QAction* print = nullptr;
        for (QAction* a : preview->findChildren<QAction*>()) {
            seen.previewActions << a->text();
            if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
                print = a;
        }
        if (print) {
            whenShown<QPrintDialog>([&seen](QPrintDialog* dialog) {
                if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
                    for (int i = 0; i < printers->count(); ++i)
                        seen.printers << printers->itemText(i);
                dialog->reject();
            });
            print->trigger();
        }
        preview->reject();
    });
    w.action(QStringLiteral("ActPrntPrev"))->trigger();

    w.close();
}

Seen run(const ProgramCase& c)
{
    Seen seen;
    // the settings the program keeps: a value of its [Device] group
    QSettings(c.edition->settingsOrganization, c.edition->settingsApplication)
        .setValue(QStringLiteral("Device/DefaultWorkCode"), QStringLiteral("4711"));

    auto* wait = new QTimer;
    wait->setInterval(20);
    QObject::connect(wait, &QTimer::timeout, wait, [wait, &seen, &c] {
        auto* w = shownTopLevel<TApplicationForm>();
        if (!w)
            return;
        wait->stop();
        wait->deleteLater();
        tour(*w, *c.edition, seen);
    });
    wait->start();
    // a run that hangs in a dialog ends here with what it saw
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the program did not finish its tour";
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        QCoreApplication::exit(1);
    });
    watchdog.start(120000);

    const int code = StartProgram(*c.edition, c.hooks);
    EXPECT_EQ(code, 0);
    QSettings(c.edition->settingsOrganization, c.edition->settingsApplication).remove(QStringLiteral("Device"));
    return seen;
}

} // namespace

TEST(ProgramStart, NamesItselfByItsTitleAndQtDialogsSpeakItsLanguage)
{
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    const ProgramCase cases[] = {
        {"7.2x", &Series72Edition(), series72Hooks(), QStringLiteral("TARVelonPro"),
         QStringLiteral("TARVelon PRO [Untitled]  v7.2x"),
         {QStringLiteral("&Да"), QStringLiteral("&Нет"), QStringLiteral("Отмена")},
         {QStringLiteral("Перейти к:"), QStringLiteral("&Имя файла:"), QStringLiteral("Типы файлов:")},
         QStringLiteral("&Открыть"), QStringLiteral("Просмотр печати"), QStringLiteral("Увеличить"),
         QStringLiteral("Печать в файл (PDF)")},
        {"multilingual", &MultilingualEdition(), WindowHooks(), QStringLiteral("Tarvelon"),
         QStringLiteral("TARVelon PRO [Untitled]  V.4.0.4"),
         {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")},
         {QStringLiteral("Look in:"), QStringLiteral("File &name:"), QStringLiteral("Files of type:")},
         QStringLiteral("&Open"), QStringLiteral("Print Preview"), QStringLiteral("Zoom in"),
         QStringLiteral("Print to File (PDF)")},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen = run(c);
        ASSERT_TRUE(seen.windowShown);
        // the desktop and accessibility tools name the program by its title;
        // the window caption and the settings file stay the program's own
        EXPECT_EQ(seen.programName, c.programName);
        EXPECT_EQ(seen.displayName, c.programName);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.workCode, QStringLiteral("4711")) << "the [Device] values come from the program's settings";
        EXPECT_TRUE(seen.settingsFile.endsWith(c.edition->settingsOrganization + QLatin1Char('/') +
                                               c.edition->settingsApplication + QStringLiteral(".conf")))
            << seen.settingsFile.toStdString();

        EXPECT_EQ(seen.closeQuestionButtons, c.closeQuestionButtons);
        EXPECT_TRUE(seen.stillOpenAfterCancel);
        EXPECT_EQ(seen.fileDialogLabels, c.fileDialogLabels);
        EXPECT_EQ(seen.fileDialogOpen, c.fileDialogOpen);
        EXPECT_EQ(seen.fileDialogCancel, c.closeQuestionButtons.last());
        EXPECT_EQ(seen.previewTitle, c.previewTitle);
        EXPECT_TRUE(seen.previewActions.contains(c.previewZoomIn)) << seen.previewActions.join(", ").toStdString();
        EXPECT_TRUE(seen.printers.contains(c.printPdfPrinter)) << seen.printers.join(", ").toStdString();
        // the bars' overflow arrows are drawn like the other command icons
        // (start-up reads no image file)
        const QImage drawnMore = ShellIcon(QStringLiteral("more-right")).pixmap(16, 16).toImage();
        ASSERT_FALSE(drawnMore.isNull());
        EXPECT_EQ(seen.menuBarMore, drawnMore);
        EXPECT_EQ(seen.toolBarMore, drawnMore);

        // the run leaves the process as it found it
        EXPECT_EQ(QCoreApplication::applicationName(), application);
        EXPECT_EQ(QCoreApplication::organizationName(), organization);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
}
