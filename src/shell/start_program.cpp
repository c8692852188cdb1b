#include "shell/start_program.h"

#include "core/edition.h"
#include "shell/application_form.h"
#include "shell/splash_form.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <cstdio>

#include <memory>

int StartProgram(const Edition& edition, const WindowHooks& hooks)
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
    ShellServices services;
    services.hooks = hooks;
    auto window = std::make_unique<TApplicationForm>(edition, arguments, services);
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
    // For the start-up benchmark: report when the window is up and its
    // activation steps (port list, settings, language) have run, then leave.
    if (qEnvironmentVariableIsSet("TARVELON_STARTUP_PROBE")) {
        const auto report = [] {
            static bool reported = false;
            if (reported)
                return;
            reported = true;
            std::fprintf(stderr, "TARVELON_SHOWN_MS %lld\n",
                         static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            QCoreApplication::quit();
        };
        if (window->activationCount() > 0)
            QTimer::singleShot(0, report);
        else
            QObject::connect(window.get(), &TApplicationForm::activated, report);
        // a platform that never activates the window ends the probe unreported
        QTimer::singleShot(10000, [] {
            std::fprintf(stderr, "TARVELON_NOT_ACTIVATED\n");
            QCoreApplication::exit(1);
        });
    }
    const int code = QApplication::exec();
    window.reset();
    return code;
}
