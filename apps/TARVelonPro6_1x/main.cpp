// TARVelon PRO 6.1x, the Russian-language configurator for the transmitter
// 3470 with firmware 5.10-5.19, 6.10-6.19 and 7.10-7.19.
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw61x/series61_tree.h"
#include "series/pages/series61_pages.h"
#include "series/series_window.h"
#include "shell/start_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Edition& edition = Series61Edition();
    // The reference tree without the audio node: the audio settings are a
    // dialog on the status bar; the Cyrillic switch is on the arming
    // record's SMS page.
    RegisterSeries61TreeLayout();
    WindowHooks hooks = SeriesWindowHooks();
    hooks.registerPages = &RegisterSeries61Pages;
    return StartProgram(edition, hooks);
}
