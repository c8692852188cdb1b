/*
 * Starts from the shared series window hooks and makes RegisterSeriesPages the page registration.
 */
#include "series/series72_program.h"

#include "series/series_pages.h"
#include "series/series_window.h"

WindowHooks Series72WindowHooks()
{
    WindowHooks hooks = SeriesWindowHooks();
    hooks.registerPages = &RegisterSeriesPages;
    return hooks;
}
