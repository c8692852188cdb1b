#pragma once
// The start-up of a configurator: splash, main window and dialogs, the short
// wait that keeps the splash visible, then the message loop.

#include "shell/window_hooks.h"

struct Edition;

// Runs the program inside an existing QApplication; returns its exit code.
// `hooks` are what the program plugs into the main window (none: the
// multilingual configurator).
int StartProgram(const Edition& edition, const WindowHooks& hooks = WindowHooks());
