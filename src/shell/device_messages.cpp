#include "shell/device_messages.h"

#include <QMessageBox>

void ShowDeviceMessageBox(QWidget* parent, ExchangeIcon icon, const QString& title, const QString& text)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case ExchangeIcon::Information: box.setIcon(QMessageBox::Information); break;
    case ExchangeIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case ExchangeIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
