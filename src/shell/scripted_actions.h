#pragma once
// Commands run without a user, for tests that start a program as it is
// delivered: the environment variable TARVELON_TEST_ACTIONS names actions of
// the main window (object names separated by ",", e.g. "ActSave"). Once the
// window is shown they are triggered one after another, as from the menu;
// every message box that opens meanwhile is written to standard error
// ("TARVELON_MESSAGE: " and its text, line breaks as "\n") and answered with
// its default button. After the last one the program ends as by its Exit
// command. Without the variable nothing happens.

class QWidget;

inline constexpr char kTestActionsVariable[] = "TARVELON_TEST_ACTIONS";

void StartScriptedActions(QWidget& window);
