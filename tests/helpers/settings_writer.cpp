// A second program writing the same settings file: started by the settings
// tests, several at once.
//
//   settings_writer <organization> <application> <prefix> <count>
//
// Prints the settings file's name, waits for a line on its input (so that
// every writer starts at the same moment) and then commits the values
// <prefix>0 .. <prefix><count - 1>, one commit each, as the programs commit
// a changed setting. Ends with 1 and the reason when a commit fails.
#include "core/settings_file.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: settings_writer <organization> <application> <prefix> <count>\n");
        return 2;
    }
    const QString prefix = args.at(3);
    const int count = args.at(4).toInt();
    std::printf("%s\n", qPrintable(SettingsFile(args.at(1), args.at(2)).fileName()));
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 2;
    for (int i = 0; i < count; ++i) {
        SettingsFile file(args.at(1), args.at(2));
        file.setValue(prefix + QString::number(i), i);
        if (!file.commit()) {
            std::fprintf(stderr, "%s\n", qPrintable(SettingsNotSavedText(file)));
            return 1;
        }
    }
    return 0;
}
