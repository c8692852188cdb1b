#pragma once
// What the series editions change in the shared summary sheets and captions:
// the role-named texts of their table (condition, AND, OR, priority) and the
// sheet rules (inputs 1..4 on the sheets, control-panel part on every input,
// whole output sheets, the power-supply row of the test-block sheet) and
// what their test and power-supply pages show.

struct Edition;

void ApplySeriesSheetRules(Edition& edition);

// The 8.2x pages on top of the series rules: power supply DC only, the
// SMS-centre number from the SIM card, DTMF periodic reports, no GSM DTMF box.
void ApplySeries82PageRules(Edition& edition);
