#pragma once
// The multilingual program's pages: each page family registers its widgets
// and fillers with the dispatcher's registry (see tree/page_dispatcher.h).

class PageRegistry;

// Registers every page that exists so far (page_catalogue.cpp).
void RegisterMultilingualPages(PageRegistry& registry);
