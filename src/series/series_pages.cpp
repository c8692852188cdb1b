#include "series/series_pages.h"

#include "tree/page_dispatcher.h"

void RegisterSeriesPages(PageRegistry& registry)
{
    // No series page is built yet: every page name shows its placeholder.
    (void)registry;
}
