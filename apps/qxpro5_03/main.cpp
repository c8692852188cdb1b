// TARVelon PRO 5.03, the Russian-language configurator for the transmitter
// 3470 with firmware 5.03.
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw503/series503_program.h"
#include "shell/start_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return StartProgram(Series503Edition(), Series503WindowHooks());
}
