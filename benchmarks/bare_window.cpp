// The yardstick of the start-up benchmark: a bare QMainWindow with one line
// of text (a label in the central area and a status message, so that it
// loads the fonts as every program showing text does), shown and activated
// the way the configurators show their main window, reporting when it has
// become the active window (as TARVELON_STARTUP_PROBE makes the programs do),
// then leaving.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("TARVelon PRO 3470 parameters")));
    window.statusBar()->showMessage(QStringLiteral("ttyS0, 9600, 8, N, 1"));
    window.resize(712, 480);
    const auto report = [] {
        static bool reported = false;
        if (reported)
            return;
        reported = true;
        std::fprintf(stderr, "TARVELON_SHOWN_MS %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        QCoreApplication::quit();
    };
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &window, [&window, report](QWindow* focus) {
        if (focus && focus == window.windowHandle())
            report();
    });
    window.show();
    window.raise();
    window.activateWindow();
    if (QGuiApplication::focusWindow() == window.windowHandle())
        QTimer::singleShot(0, report);
    QTimer::singleShot(10000, [] {
        std::fprintf(stderr, "TARVELON_NOT_ACTIVATED\n");
        QCoreApplication::exit(1);
    });
    return QApplication::exec();
}
