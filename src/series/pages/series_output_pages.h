#pragma once
// The output, test, power-supply, SMS-centre, print-information and summary
// pages of the series programs: the shared page classes, which vary by the
// edition they are shown with (texts, role-named captions, the system-mode
// button of the output type page, the sheets' rules).

class PageRegistry;

// Registers the Info page, the output sheet and the five output pages, the
// test-block, GSM and periodic sheets, the periodic, GSM and power-supply
// test pages, the SMS centre and the print-information pages.
void RegisterSeriesOutputPages(PageRegistry& registry);
