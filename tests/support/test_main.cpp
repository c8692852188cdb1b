// Every test executable runs inside one QApplication on the offscreen platform,
// so widget tests and event-loop waits work without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings go to a private folder, never to the user's configuration.
    // Tests run in parallel: each process gets a folder of its own.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KELMARONT"));
    QApplication::setApplicationName(QStringLiteral("TARVELON640_347"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
