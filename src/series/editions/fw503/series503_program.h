#pragma once
// What the 5.03 program hands the shared main window: the 5.03 tree (four
// inputs without an arming record, the test object first under the tests,
// the CROW adapter node; the audio settings are a dialog), registered under
// the edition's id, and the series window hooks with the 5.03 pages.

#include "shell/window_hooks.h"

WindowHooks Series503WindowHooks();
