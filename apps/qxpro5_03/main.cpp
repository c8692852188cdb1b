// TARVelon PRO 5.03, the Russian-language configurator for the transmitter
// 3470 with firmware 5.03.
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw503/series503_tree.h"
#include "series/pages/series503_pages.h"
#include "series/series_window.h"
#include "shell/start_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Edition& edition = Series503Edition();
    // Four inputs without an arming record, the test object first under the
    // tests, the CROW adapter node; the audio settings are a dialog.
    RegisterSeries503TreeLayout();
    WindowHooks hooks = SeriesWindowHooks();
    hooks.registerPages = &RegisterSeries503Pages;
    return StartProgram(edition, hooks);
}
