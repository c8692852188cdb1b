// TARVelon PRO 5.03, the Russian-language configurator for the transmitter
// 3470 with firmware 5.03.
#include "series/editions/fw503/series503_edition.h"
#include "series/series_pages.h"
#include "series/series_tree_layout.h"
#include "series/series_window.h"
#include "shell/start_program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Edition& edition = Series503Edition();
    // The reference tree without the arming record's nodes and the audio
    // page: this firmware has four inputs and sets its audio in a dialog.
    static const TreeLayout tree = SeriesTreeLayoutFor(edition, [&edition](const TreeNodeSpec& n) {
        return n.data.kind == NodeKind::AudioSettings || n.data.index1 > edition.inputCount;
    });
    RegisterTreeLayout(edition.id, &tree);
    WindowHooks hooks = SeriesWindowHooks();
    hooks.registerPages = &RegisterSeriesPages;
    return StartProgram(edition, hooks);
}
