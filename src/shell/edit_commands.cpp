/*
 * Routes Cut, Copy, Paste and Delete to the focused EditCommandTarget of one window. focusChanged
 * walks up from the new focus to find a target and hands it to TrackEditTarget, which starts a 120
 * ms timer. Each timer step re-reads the target's four abilities into the actions while the focus
 * stays inside its widget; otherwise it drops the target, disables the actions and stops. stop()
 * makes focus changes ignored.
 */
#include "shell/edit_commands.h"

#include "components/edit_command_target.h"
#include "core/project.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

EditCommands::EditCommands(Project& project, QWidget* window, Actions actions, QObject* parent)
    : QObject(parent), m_project(project), m_window(window), m_actions(actions)
{
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(120);
    connect(&m_timer1, &QTimer::timeout, this, &EditCommands::Timer1Timer);
}

void EditCommands::DisableEditCommands()
{
    for (QAction* a : {m_actions.cut, m_actions.copy, m_actions.paste, m_actions.del})
        if (a)
            a->setEnabled(false);
}

void EditCommands::updateEditCommands(EditCommandTarget* target)
{
    if (!target) {
        DisableEditCommands();
        return;
    }
    const std::pair<QAction*, bool> states[] = {{m_actions.cut, target->editCanCut()},
                                                {m_actions.copy, target->editCanCopy()},
                                                {m_actions.paste, target->editCanPaste()},
                                                {m_actions.del, target->editCanDelete()}};
    for (const auto& [a, enabled] : states)
        if (a)
            a->setEnabled(enabled);
}

void EditCommands::TrackEditTarget(EditCommandTarget* target)
{
    m_focusedTarget = target;
    // The widget is held in a QPointer, so its destruction clears it and hasTarget() turns false.
    m_focusedWidget = target ? target->editWidget() : nullptr;
    if (target) {
        m_timer1.start();
        updateEditCommands(target);
    } else {
        m_timer1.stop();
        DisableEditCommands();
    }
}

void EditCommands::focusChanged(QWidget* now)
{
    if (m_stopped)
        return;
    EditCommandTarget* target = nullptr;
    // Walks from the focused widget through its parents and stops at the first target, or when a
    // widget belongs to another window.
    for (QWidget* w = now; w && !target; w = w->parentWidget()) {
        if (w->window() != m_window)
            break;
        target = AsEditCommandTarget(w);
    }
    if (target) {
        TrackEditTarget(target);
    } else if (m_focusedTarget && now && now->window() == m_window) {
        // The focus moved to another control of the window.
        TrackEditTarget(nullptr);
    }
}

void EditCommands::Timer1Timer()
{
    QWidget* focus = QApplication::focusWidget();
    const bool hasFocus =
        hasTarget() && focus && (focus == m_focusedWidget || m_focusedWidget->isAncestorOf(focus));
    if (hasFocus) {
        updateEditCommands(m_focusedTarget);
    } else {
        m_focusedTarget = nullptr;
        DisableEditCommands();
        m_timer1.stop();
    }
}

void EditCommands::stop()
{
    m_stopped = true;
    m_timer1.stop();
}

void EditCommands::ActCutExecute()
{
    if (!hasTarget())
        return;
    // The project is marked modified before the target acts; Copy and Delete leave the flag
    // unchanged.
    m_project.setModified(true);
    m_focusedTarget->editCut();
}

void EditCommands::ActCopyExecute()
{
    if (!hasTarget())
        return;
    m_focusedTarget->editCopy();
}

void EditCommands::ActPasteExecute()
{
    if (!hasTarget())
        return;
    m_project.setModified(true);
    m_focusedTarget->editPaste();
}

void EditCommands::ActDeleteExecute()
{
    if (!hasTarget())
        return;
    m_focusedTarget->editDelete();
}
