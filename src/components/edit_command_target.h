#pragma once
// What the main window's Edit commands (Cut, Copy, Paste, Delete) act on: the
// control that last took the focus. The digit and character edits and the
// phone-book grid implement it; the shell keeps a pointer to the focused
// target, asks it whether each command is enabled and runs the command on it.
// The shell itself marks the project modified for Cut and Paste.

class QObject;
class QWidget;

class EditCommandTarget {
public:
    virtual ~EditCommandTarget() = default;

    // The widget that carries the target (for focus checks).
    virtual QWidget* editWidget() = 0;
    // True when the control has selected text (edits) or a selected row.
    virtual bool editHasSelection() const = 0;

    // Whether each command is enabled right now.
    virtual bool editCanCut() const = 0;
    virtual bool editCanCopy() const = 0;
    virtual bool editCanPaste() const = 0;
    virtual bool editCanDelete() const = 0;

    // The commands. Every text change they cause passes through the
    // control's own change filter and change event.
    virtual void editCut() = 0;
    virtual void editCopy() = 0;
    virtual void editPaste() = 0;
    virtual void editDelete() = 0;
};

// The edit-command target behind an object, or nullptr.
EditCommandTarget* AsEditCommandTarget(QObject* object);
