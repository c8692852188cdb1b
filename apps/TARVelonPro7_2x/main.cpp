// TARVelon PRO 7.2x, the Russian-language configurator for the transmitter
// 3470 with firmware 5.20-5.29, 6.20-6.29 and 7.20-7.29.
#include "series/series72_program.h"
#include "series/series_edition.h"
#include "shell/start_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return StartProgram(Series72Edition(), Series72WindowHooks());
}
