#pragma once
// How the device dialogs and commands show a message box. The default shows a
// QMessageBox; tests put a recorder in its place.

#include "core/exchange_engine.h"

#include <QString>

#include <functional>

class QWidget;

using DeviceMessagePresenter =
    std::function<void(QWidget* parent, ExchangeIcon icon, const QString& title, const QString& text)>;

// A modal message box with the icon and one OK button.
void ShowDeviceMessageBox(QWidget* parent, ExchangeIcon icon, const QString& title, const QString& text);
