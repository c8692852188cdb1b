/*
 * Builds the 8.2x window hooks. The tree layout is made once for the edition and registered under
 * its id on each call, and the series hooks are returned with the series page registration.
 */
#include "series/editions/fw82x/series82_program.h"

#include "series/editions/fw82x/series82_edition.h"
#include "series/series_pages.h"
#include "series/series_tree_layout.h"
#include "series/series_window.h"

WindowHooks Series82WindowHooks()
{
    const Edition& edition = Series82Edition();
    static const TreeLayout tree = SeriesTreeLayoutFor(edition, nullptr);
    RegisterTreeLayout(edition.id, &tree);
    WindowHooks hooks = SeriesWindowHooks();
    hooks.registerPages = &RegisterSeriesPages;
    return hooks;
}
