#pragma once
// What the 7.2x program hands the shared main window: the series window
// hooks with the series pages (the reference series tree is the edition's
// own).

#include "shell/window_hooks.h"

WindowHooks Series72WindowHooks();
