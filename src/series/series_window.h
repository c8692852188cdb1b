#pragma once
// What the series configurators plug into the shared main window
// (shell/window_hooks.h): the series language switch and text application,
// the series port order and the series steps after a project was replaced.
// The program's main adds its page registration and hands the hooks to
// StartProgram together with its edition descriptor.

#include "shell/window_hooks.h"

class TApplicationForm;

WindowHooks SeriesWindowHooks();

// The series steps after a project was replaced (after the window's shared
// tree refresh):
//  - a fresh project (start-up without a project, New, Close): the arming
//    record's report mask is cleared and its report nodes follow;
//  - any project: the arming record's report node enabled by the working
//    mode, the control-panel nodes by the working mode, input 1's nodes by
//    the arming method (greyed while the device works with a control panel
//    and is armed through input 1), the arming record's report nodes by its
//    mask; after a read first every node state, as after a load.
// A project loaded from the command line keeps its arming reports.
void SeriesAfterProjectReplaced(TApplicationForm& window, ProjectOrigin origin);
