#include "tree/page_dispatcher.h"
#include "tree/device_page_widgets.h"
#include "tree/phone_page.h"

#include "tree/gsm_page_widgets.h"
#include "tree/input_page_widgets.h"
#include "tree/periodic_page_widgets.h"
#include "tree/output_page_widgets.h"
#include "tree/summary_page_widgets.h"
#include "tree/voltage_page_widgets.h"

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
