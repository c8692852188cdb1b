#pragma once
// The series record's new-project defaults. The series record is the shared
// TProjectInfo with five input records (the fifth is the arming record), six
// audio parameters and the CROW report channels.

#include "core/project_info.h"

struct Edition;
class TLanguageText;

// Record index of the arming record.
inline constexpr int kArmingRecord = 5;

// Text-table slots of the default input SMS texts ("Тревога вход " and
// "Восст. вход "); the input number follows them.
inline constexpr int kSlotInputAlarmSms = 533;
inline constexpr int kSlotInputRestoreSms = 534;

// Series factory defaults: the multilingual ones with the series differences.
// `texts` gives the input SMS texts (nullptr: the edition's built-in texts).
// Reached through Edition::resetProject, so ResetProject(p, edition) gives them.
void ResetSeriesProject(TProjectInfo& p, const Edition& edition, const TLanguageText* texts);

// Input 1 in control-panel mode, when the panel is armed by input 1, arms and
// disarms it: the input stays on when its last report kind goes.
bool SeriesInputOnWithoutReports(const TProjectInfo& record, int input);
