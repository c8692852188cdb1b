// TARVelon PRO 8.2x, the Russian-language configurator for the transmitter
// 3470 with firmware 8.20-8.29.
#include "series/editions/fw82x/series82_edition.h"
#include "series/series_pages.h"
#include "series/series_tree_layout.h"
#include "series/series_window.h"
#include "shell/start_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Edition& edition = Series82Edition();
    static const TreeLayout tree = SeriesTreeLayoutFor(edition, nullptr);
    RegisterTreeLayout(edition.id, &tree);
    WindowHooks hooks = SeriesWindowHooks();
    hooks.registerPages = &RegisterSeriesPages;
    return StartProgram(edition, hooks);
}
