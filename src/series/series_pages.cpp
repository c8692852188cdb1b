#include "series/series_pages.h"

#include "series/pages/series_input_pages.h"
#include "series/pages/series_only_pages.h"
#include "series/pages/series_output_pages.h"
#include "series/series_tree_layout.h"
#include "tree/page_dispatcher.h"

#include <QWidget>

namespace {

QWidget* makeNeutralPage(const PageEnvironment& /*env*/)
{
    auto* w = new QWidget;
    w->setProperty(kSeriesNeutralPageProperty, true);
    return w;
}

} // namespace

void RegisterSeriesPages(PageRegistry& registry)
{
    // the series tree goes with the series pages
    RegisterSeriesTreeLayouts();

    // Every page name first shows the neutral page; the page families below
    // replace the names they build (a later registration wins).
    for (const QString& name : SeriesPageNames())
        registry.addPage(name, &makeNeutralPage);
    registry.addPage(kNeutralPageName, &makeNeutralPage);

    // Page families of the series (each registers its pages and fillers).
    RegisterSeriesOutputPages(registry);
    RegisterSeriesInputPages(registry);
    RegisterSeriesOnlyPages(registry);
}
