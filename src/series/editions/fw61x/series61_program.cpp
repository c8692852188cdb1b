/*
 * Builds the 6.1x window hooks: registers the 6.1x tree layout, then uses the 6.1x page
 * registration.
 */
#include "series/editions/fw61x/series61_program.h"

#include "series/editions/fw61x/series61_tree.h"
#include "series/pages/series61_pages.h"
#include "series/series_window.h"

WindowHooks Series61WindowHooks()
{
    RegisterSeries61TreeLayout();
    WindowHooks hooks = SeriesWindowHooks();
    hooks.registerPages = &RegisterSeries61Pages;
    return hooks;
}
