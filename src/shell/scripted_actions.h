#pragma once
// Commands run without a user, for tests that start a program as it is
// delivered: the environment variable TARVELON_TEST_ACTIONS names actions of
// the main window (object names separated by ",", e.g. "ActSave"). Once the
// window is shown and active (its activation steps have run) they are
// triggered one after another, as from the menu;
// every message box that opens from the start of the program on (also one
// shown while the window is being made, such as the refusal of a project
// named on the command line) is written to standard error
// ("TARVELON_MESSAGE: " and its text, line breaks as "\n") and answered with
// its default button. After the last action the program ends as by its Exit
// command. Without the variable nothing happens.

#include <memory>

class QObject;
class QWidget;

inline constexpr char kTestActionsVariable[] = "TARVELON_TEST_ACTIONS";

// Starts answering message boxes, before the main window is made; they are
// answered as long as the returned object lives (nothing without the
// variable).
std::unique_ptr<QObject> StartAnsweringMessageBoxes();

// Runs the actions on the window once it is shown and active, then ends the
// program.
void StartScriptedActions(QWidget& window);
