// TARVelon PRO 6.1x, the Russian-language configurator for the transmitter
// 3470 with firmware 5.10-5.19, 6.10-6.19 and 7.10-7.19.
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw61x/series61_program.h"
#include "shell/start_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return StartProgram(Series61Edition(), Series61WindowHooks());
}
