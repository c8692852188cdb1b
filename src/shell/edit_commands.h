#pragma once
// The edit commands of the main window: Cut, Copy, Paste and Delete act on
// the control of the window that last took the focus (an EditCommandTarget).
// While such a control holds the focus a timer keeps the four actions'
// enabled states in step with it; when the focus leaves it, the commands are
// disabled. The main window owns one EditCommands, hands it the four actions
// and tells it where the application's focus went.

#include <QObject>
#include <QPointer>
#include <QTimer>

class EditCommandTarget;
class Project;
class QAction;
class QWidget;

class EditCommands : public QObject {
    Q_OBJECT
public:
    struct Actions {
        QAction* cut = nullptr;
        QAction* copy = nullptr;
        QAction* paste = nullptr;
        QAction* del = nullptr;
    };

    // `window`: only its own controls are tracked.
    EditCommands(Project& project, QWidget* window, Actions actions, QObject* parent = nullptr);

    EditCommandTarget* focusedControl() const { return m_focusedTarget; }
    QTimer& editTimer() { return m_timer1; }

    // The application's focus moved to `now` (may be null).
    void focusChanged(QWidget* now);
    // Starts tracking a control for the edit commands (focus gained) or stops
    // (nullptr, focus lost).
    void TrackEditTarget(EditCommandTarget* target);
    void DisableEditCommands();
    // The timer's step: follows the tracked control while it has the focus.
    void Timer1Timer();
    // At the window's end: no more tracking.
    void stop();

    // Cut and Paste mark the project modified.
    void ActCutExecute();
    void ActCopyExecute();
    void ActPasteExecute();
    void ActDeleteExecute();

private:
    void updateEditCommands(EditCommandTarget* target);
    bool hasTarget() const { return m_focusedTarget && m_focusedWidget; }

    Project& m_project;
    QWidget* m_window;
    Actions m_actions;
    QTimer m_timer1;
    EditCommandTarget* m_focusedTarget = nullptr;
    QPointer<QWidget> m_focusedWidget;
    bool m_stopped = false;
};
