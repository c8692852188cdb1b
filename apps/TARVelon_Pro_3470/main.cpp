// TARVelon PRO, the multilingual configurator for the GSM alarm transmitter 3470.
#include "core/edition.h"
#include "shell/start_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return StartProgram(MultilingualEdition());
}
