#pragma once
// What the series editions change in the shared summary sheets and captions:
// the role-named texts of their table (condition, AND, OR, priority) and the
// sheet rules (inputs 1..4 on the sheets, control-panel part on every input,
// whole output sheets, the power-supply row of the test-block sheet).

struct Edition;

void ApplySeriesSheetRules(Edition& edition);
