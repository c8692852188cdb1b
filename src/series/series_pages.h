#pragma once
// The pages of the series main window. Every page name of the series notebook
// is registered: a page not built yet is the neutral page (no editors), never
// a page of the multilingual program.

class PageRegistry;

void RegisterSeriesPages(PageRegistry& registry);

// The page a series page name shows until its own page is registered.
inline constexpr const char* kSeriesNeutralPageProperty = "seriesNeutral";
