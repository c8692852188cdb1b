// TARVelon PRO 6.1x, the Russian-language configurator for the transmitter
// 3470 with firmware 5.10-5.19, 6.10-6.19 and 7.10-7.19.
#include "series/editions/fw61x/series61_edition.h"
#include "series/series_pages.h"
#include "series/series_tree_layout.h"
#include "series/series_window.h"
#include "shell/start_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Edition& edition = Series61Edition();
    // The reference tree; the audio settings are a dialog in this edition.
    static const TreeLayout tree = SeriesTreeLayoutFor(
        edition, [](const TreeNodeSpec& n) { return n.data.kind == NodeKind::AudioSettings; });
    RegisterTreeLayout(edition.id, &tree);
    WindowHooks hooks = SeriesWindowHooks();
    hooks.registerPages = &RegisterSeriesPages;
    return StartProgram(edition, hooks);
}
