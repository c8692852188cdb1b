#include "pages/page_catalogue.h"
#include "tree/page_dispatcher.h"
#include "pages/device_page_widgets.h"
#include "pages/phone_page.h"

#include "pages/gsm_page_widgets.h"
#include "pages/input_page_widgets.h"
#include "pages/periodic_page_widgets.h"
#include "pages/output_page_widgets.h"
#include "pages/summary_page_widgets.h"
#include "pages/voltage_page_widgets.h"

// Every page that exists registers here: add one call per page family.
// Pages not registered show a placeholder.
void RegisterMultilingualPages(PageRegistry& registry)
{
    RegisterPhonePage(registry);
    RegisterInputPages(registry);
    RegisterDevicePages(registry);
    RegisterSummaryPages(registry);
    RegisterPeriodicPages(registry);
    RegisterVoltagePages(registry);
    RegisterGsmPages(registry);
    RegisterOutputPages(registry);
}
