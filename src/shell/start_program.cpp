#include "shell/start_program.h"

#include "core/device_settings.h"
#include "core/edition.h"
#include "core/file_size_limit.h"
#include "shell/application_form.h"
#include "shell/program_style.h"
#include "shell/scripted_actions.h"
#include "shell/splash_form.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

#include <memory>

namespace {

// The program's name to the desktop and the accessibility tools is its
// title. The settings file keeps its own name: every reader names it.
class ProgramIdentity {
public:
    explicit ProgramIdentity(const Edition& edition)
        : m_organization(QCoreApplication::organizationName()), m_application(QCoreApplication::applicationName())
    {
        SetDeviceSettingsFile(edition.settingsOrganization, edition.settingsApplication);
        QCoreApplication::setOrganizationName(edition.settingsOrganization);
        QCoreApplication::setApplicationName(edition.processTitle.isEmpty() ? edition.applicationTitle
                                                                            : edition.processTitle);
    }
    ~ProgramIdentity()
    {
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setApplicationName(m_application);
        SetDeviceSettingsFile(QString(), QString());
    }
    ProgramIdentity(const ProgramIdentity&) = delete;
    ProgramIdentity& operator=(const ProgramIdentity&) = delete;

private:
    QString m_organization;
    QString m_application;
};

// Qt's own dialogs (message-box buttons, file dialogs, print preview and
// print dialog) in the edition's language, from Qt's translations. Without
// the translation file they keep Qt's English.
void LoadQtTranslation(const Edition& edition, QTranslator& translator)
{
    if (edition.qtTranslationLocale.isEmpty())
        return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator.load(QStringLiteral("qtbase_") + edition.qtTranslationLocale, folder))
        QCoreApplication::installTranslator(&translator);
    else
        qWarning("Qt's translation qtbase_%s was not found in %s; Qt's dialogs stay English.",
                 qPrintable(edition.qtTranslationLocale), qPrintable(folder));
}

} // namespace

int StartProgram(const Edition& edition, const WindowHooks& hooks)
{
    const ProgramIdentity identity(edition);
    QTranslator qtTexts;
    LoadQtTranslation(edition, qtTexts);

    QApplication::setStyle(new ProgramStyle); // owned by the application
    auto splash = std::make_unique<TSplashForm>(edition);
    splash->show(); // painted here already where the platform paints at once
    if (!splash->painted())
        splash->repaint();
    QCoreApplication::processEvents();

    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    ShellServices services;
    services.hooks = hooks;
    KeepRunningPastFileSizeLimit(); // before the window writes its settings
    const std::unique_ptr<QObject> boxes = StartAnsweringMessageBoxes(); // also those of the window's making
    auto window = std::make_unique<TApplicationForm>(edition, arguments, services);
    window->CreateDialogs();
    StartScriptedActions(*window);

    QElapsedTimer wait;
    wait.start();
    // Keep the splash up a moment while the event queue runs; neither the
    // events nor the naps between them reach far past the end of the wait.
    constexpr qint64 kSplashWait = 200;
    for (qint64 left = kSplashWait - wait.elapsed(); left > 0; left = kSplashWait - wait.elapsed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(qMin<qint64>(20, left)));
        left = kSplashWait - wait.elapsed();
        if (left > 0)
            QThread::msleep(static_cast<unsigned long>(qMin<qint64>(5, left)));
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
