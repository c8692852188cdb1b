#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TARVelon PRO"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("TARVelon PRO [Untitled]  V.4.0.4"));
    w.resize(800, 600);
    w.show();
    return app.exec();
}
