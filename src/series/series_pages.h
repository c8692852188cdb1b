#pragma once
// The pages of the series configurators' notebook.

class PageRegistry;

// Registers the series pages under their page names. Names without a page
// show the dispatcher's placeholder, never a page of another edition.
void RegisterSeriesPages(PageRegistry& registry);
