// Every test executable runs inside one QApplication on the offscreen platform,
// so widget tests and event-loop waits work without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings go to a private folder, never to the user's configuration.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // Test mode puts settings in one folder shared by every test process
    // (~/.qttest); tests run in parallel, so each process gets its own.
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, configHome.path());
    QApplication::setOrganizationName(QStringLiteral("KELMARONT"));
    QApplication::setApplicationName(QStringLiteral("TARVELON640_347"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
