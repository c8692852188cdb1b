#pragma once
// How the device dialogs and commands show a message box. The default shows a
// QMessageBox; tests put a recorder in its place.

#include "core/exchange_engine.h"

#include <QString>

#include <functional>

class QWidget;

using DeviceMessagePresenter =
    std::function<void(QWidget* parent, ExchangeIcon icon, const QString& title, const QString& text)>;

class QMessageBox;

// A message text as a box shows it: the text table breaks lines with a line
// feed and a carriage return (a language file's "/A"); each pair, and any
// other CR/LF pair or lone carriage return, is one line break.
QString MessageBoxText(const QString& text);
// Gives a message box its text (as above) and a width that shows its whole
// title: a box is otherwise only as wide as its text and cuts a short one's
// caption. The width holds whatever icon and buttons are set afterwards.
void PrepareMessageBox(QMessageBox& box, const QString& title, const QString& text);

// A modal message box with the icon and one OK button.
void ShowDeviceMessageBox(QWidget* parent, ExchangeIcon icon, const QString& title, const QString& text);
