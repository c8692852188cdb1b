#pragma once

#include <vector>
// What the four phone grids show and do, without widgets: the "Use" flags of
// the phone-book grid, the cells of the three CLIP grids, the cell actions
// with their swap rules, the header double-clicks and the position bar.

#include "core/phone_book.h"

#include <functional>

struct Edition;

// Column codes of a grid click: 0 outside every column, 1 "Phone Number",
// 2 "Ev1"/"Event", 3 "Res1"/"Event 2", 4 "Ev2", 5 "Res2".
enum PhoneGridColumn { ColNone = 0, ColNumber = 1, ColEv1 = 2, ColRes1 = 3, ColEv2 = 4, ColRes2 = 5 };

enum class ClipGridKind {
    InputClip,    // "CLIP_Set": an input's Clip
    GsmClip,      // "GSM_CLIP": GsmClip
    PeriodicClip, // "PerCLIPSet": PerClip ("Event", hidden "Event 2")
};

// Reports that name entry k, in the order the "Use" strip draws them.
struct PhoneUse {
    bool sms = false;
    bool alarm = false;
    bool clip = false;
    bool data = false;
    int count() const { return int(sms) + int(alarm) + int(clip) + int(data); }
    bool operator==(const PhoneUse&) const = default;
};
PhoneUse PhoneUseFlags(const TProjectInfo& info, const Edition& edition, int entry);
// The set flags as report-kind bits (RkSms, RkAlarm, RkClip, RkData) in the
// order the edition draws them.
std::vector<quint8> PhoneUseStrip(const PhoneUse& use, const Edition& edition);

// A receiver column drawn grey (switched off).
bool ClipColumnOff(const ClipSettings& clip, ClipGridKind kind, int column);
// A receiver column that marks row k as its receiver.
bool ClipColumnMarks(const ClipSettings& clip, ClipGridKind kind, int column, int entry);

// Grids show eight rows at a time; the position bar runs Max..Min.
inline constexpr int kPhoneGridVisibleRows = 8;
inline constexpr int kPhoneGridBarMin = 0;
inline constexpr int kPhoneGridBarMax = 30;
// Bar position for the top row index (0-based) of a grid of `rows` rows:
// Max - (t + 1) * (Max - Min) / |rows - 8|, kept within Min..Max.
int PhoneGridBarPosition(int topIndex, int rows, int barMin = kPhoneGridBarMin, int barMax = kPhoneGridBarMax);
// Highest top row index of a grid of `rows` rows.
int PhoneGridMaxTop(int rows);

// What the grid repaints after a cell action.
enum class ClipRepaint { Nothing, Grid, ReceiverColumns };

// Click on row k (1-based entry), column code c of a CLIP grid. `editFromGrid`
// selects row k of the phone-book grid and runs its Edit command.
// `cycleEveryHolder` (GSM_CLIP only): the swap runs round the cycle Ev1,
// Res1, Ev2, Res2, and a neighbouring slot that held the entry gives it up
// whether it is switched on or not.
ClipRepaint ClipCellAction(PhoneBook& book, ClipSettings& clip, ClipGridKind kind, int entry, int column,
                           const std::function<void(int)>& editFromGrid, bool cycleEveryHolder = false);

// Double-click on the "Res1" (column 3) or "Res2" (column 5) header of
// "CLIP_Set" or "GSM_CLIP". Returns whether the column needs repainting.
// `keepUsedRestore`: switching "Res1" on keeps a restore phone that names a
// used entry even when it equals an event phone.
bool ClipHeaderDoubleClick(PhoneBook& book, ClipSettings& clip, int column, bool keepUsedRestore = false);
