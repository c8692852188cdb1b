#pragma once
// The start-up of a configurator: splash, main window and dialogs, the short
// wait that keeps the splash visible, then the message loop.

struct Edition;

// Runs the program inside an existing QApplication; returns its exit code.
int StartProgram(const Edition& edition);
