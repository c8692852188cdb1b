// TARVelon PRO 8.2x, the Russian-language configurator for the transmitter
// 3470 with firmware 8.20-8.29.
#include "series/editions/fw82x/series82_edition.h"
#include "series/editions/fw82x/series82_program.h"
#include "shell/start_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return StartProgram(Series82Edition(), Series82WindowHooks());
}
