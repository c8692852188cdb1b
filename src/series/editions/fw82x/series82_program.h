#pragma once
// What the 8.2x program hands the shared main window: the reference tree
// captioned with the 8.2x texts, registered under the edition's id, and the
// series window hooks with the series pages.

#include "shell/window_hooks.h"

WindowHooks Series82WindowHooks();
