#pragma once
// What the 6.1x program hands the shared main window: the reference tree
// without the audio node, registered under the edition's id (the audio
// settings are a dialog on the status bar; the Cyrillic switch is on the
// arming record's SMS page), and the series window hooks with the 6.1x pages.

#include "shell/window_hooks.h"

WindowHooks Series61WindowHooks();
