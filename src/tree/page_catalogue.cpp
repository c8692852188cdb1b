#include "tree/page_dispatcher.h"
#include "tree/phone_page.h"

// Every page that exists registers here: add one call per page family.
// Pages not registered show a placeholder.
void RegisterMultilingualPages(PageRegistry& registry)
{
    Q_UNUSED(registry);
    RegisterPhonePage(registry);
}
