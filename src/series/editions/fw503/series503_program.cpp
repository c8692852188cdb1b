/*
 * Builds the 5.03 window hooks: registers the 5.03 tree layout, then replaces the series page
 * registration with the 5.03 pages.
 */
#include "series/editions/fw503/series503_program.h"

#include "series/editions/fw503/series503_tree.h"
#include "series/pages/series503_pages.h"
#include "series/series_window.h"

WindowHooks Series503WindowHooks()
{
    RegisterSeries503TreeLayout();
    WindowHooks hooks = SeriesWindowHooks();
    hooks.registerPages = &RegisterSeries503Pages;
    return hooks;
}
