#include "shell/start_program.h"

#include "core/edition.h"
#include "shell/application_form.h"
#include "shell/splash_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <memory>

int StartProgram(const Edition& edition)
{
    QCoreApplication::setOrganizationName(edition.settingsOrganization);
    QCoreApplication::setApplicationName(edition.settingsApplication);

    auto splash = std::make_unique<TSplashForm>(edition);
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    auto window = std::make_unique<TApplicationForm>(edition, arguments);
    window->CreateDialogs();

    // Keep the splash up a moment while the event queue runs.
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 200) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    splash->hide();
    splash.reset();

    window->show();
    window->raise();
    window->activateWindow();
    const int code = QApplication::exec();
    window.reset();
    return code;
}
