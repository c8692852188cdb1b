#pragma once
// The five programs as their main() composes them: the edition and the
// window hooks the program hands the shared main window. Window tests that
// go through every program take them from here, so that they build the
// window the technician gets.

#include "core/edition.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw503/series503_program.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw61x/series61_program.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/editions/fw82x/series82_program.h"
#include "series/series72_program.h"
#include "series/series_edition.h"
#include "shell/window_hooks.h"

#include <ostream>

struct DeliveredProgram {
    const char* name;
    const Edition& (*edition)();
    WindowHooks (*hooks)();
};

inline WindowHooks MultilingualWindowHooks()
{
    return WindowHooks();
}

inline const DeliveredProgram kDeliveredPrograms[] = {
    {"TARVelon_Pro_3470", &MultilingualEdition, &MultilingualWindowHooks},
    {"TARVelonPro7_2x", &Series72Edition, &Series72WindowHooks},
    {"TARVelonPro6_1x", &Series61Edition, &Series61WindowHooks},
    {"qxpro5_03", &Series503Edition, &Series503WindowHooks},
    {"QXPro8_2x", &Series82Edition, &Series82WindowHooks},
};

inline void PrintTo(const DeliveredProgram& program, std::ostream* os)
{
    *os << program.name;
}
