#include "shell/device_messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

QString MessageBoxText(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

void PrepareMessageBox(QMessageBox& box, const QString& title, const QString& text)
{
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxText(text));
    // The title bar adds its icon and buttons to the caption's own width.
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(title) * 6 / 5 + 160;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

void ShowDeviceMessageBox(QWidget* parent, ExchangeIcon icon, const QString& title, const QString& text)
{
    QMessageBox box(parent);
    PrepareMessageBox(box, title, text);
    switch (icon) {
    case ExchangeIcon::Information: box.setIcon(QMessageBox::Information); break;
    case ExchangeIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case ExchangeIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
