#pragma once
// Pages of the output, test and power-supply summary sheets.
class PageRegistry;
void RegisterSummaryPages(PageRegistry& registry);
