#include "series/pages/series_output_pages.h"

#include "tree/device_page_widgets.h"
#include "tree/gsm_page_widgets.h"
#include "tree/output_page_widgets.h"
#include "tree/page_dispatcher.h"
#include "tree/periodic_page_widgets.h"
#include "tree/summary_page_widgets.h"
#include "tree/voltage_page_widgets.h"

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
