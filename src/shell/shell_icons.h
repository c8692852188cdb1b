#pragma once
// The main window's command icons, drawn in code.

#include <QIcon>
#include <QString>

// Names: new, open, save, preview, print, undo, redo, cut, copy, paste,
// delete, read, write, code, language, settings, help, about, and the bars'
// overflow arrows more-right and more-down (an unknown name draws nothing).
QIcon ShellIcon(const QString& name);
