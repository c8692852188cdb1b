/*
 * Gathers the registrations of the shared page classes the series programs use into one call, so a
 * series program fills its page registry with all of them at once.
 */
#include "series/pages/series_output_pages.h"

#include "pages/device_page_widgets.h"
#include "pages/gsm_page_widgets.h"
#include "pages/output_page_widgets.h"
#include "tree/page_dispatcher.h"
#include "pages/periodic_page_widgets.h"
#include "pages/summary_page_widgets.h"
#include "pages/voltage_page_widgets.h"

void RegisterSeriesOutputPages(PageRegistry& registry)
{
    RegisterInfoPage(registry);
    RegisterSummaryPages(registry);
    RegisterOutputPages(registry);
    RegisterPeriodicPages(registry);
    RegisterGsmPages(registry);
    RegisterVoltagePages(registry);
    RegisterSmsCentrePage(registry);
    RegisterPrintInfoPages(registry);
}
