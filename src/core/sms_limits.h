#pragma once
// How many characters each SMS text of the record may hold, by edition: the
// output control and query SMS 10, every other text the edition's SMS width
// (20; 13 in the 8.2x edition). Editors cut typed and pasted texts to it.

#include "core/edition.h"

enum class SmsMemo {
    InputEvent,     // Memo1
    InputRestore,   // Memo2
    ArmWord,
    DisarmWord,
    OutputControl,  // Memo3
    OutputQuery,    // Memo5
    OutputEnabled,  // Memo6
    OutputDisabled, // Memo7
    GsmEvent,       // Memo8
    GsmRestore,     // Memo9
    PeriodicText,   // PerSMSMemo
};

inline constexpr int kOutputCommandLimit = 10;
inline constexpr int kDefaultSmsLimit = 20;

inline int SmsMemoLimit(const Edition& edition, SmsMemo memo)
{
    if (memo == SmsMemo::OutputControl || memo == SmsMemo::OutputQuery)
        return kOutputCommandLimit;
    return edition.smsTextWidth > 0 ? edition.smsTextWidth : kDefaultSmsLimit;
}
