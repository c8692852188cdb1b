#include "shell/device_messages.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

namespace {

// Keeps a message box as wide as its title needs. The box rebuilds its
// layout whenever its icon or buttons are set, which drops anything added to
// the old one; so the room goes into the layout the box has when it is shown.
class TitleRoom : public QObject {
public:
    TitleRoom(QMessageBox& box, int width) : QObject(&box), m_width(width) { box.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            reserve(static_cast<QMessageBox*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    void reserve(QMessageBox* box)
    {
        auto* grid = qobject_cast<QGridLayout*>(box->layout());
        if (!grid || grid == m_grid)
            return;
        m_grid = grid;
        grid->addItem(new QSpacerItem(m_width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }

    int m_width;
    QPointer<QGridLayout> m_grid;
};

// The width a box needs to show `title` whole: the title bar adds its icon
// and buttons to the caption's own width.
int TitleBarWidth(const QString& title)
{
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    return QFontMetrics(titleFont).horizontalAdvance(title) * 6 / 5 + 160;
}

} // namespace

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
    new TitleRoom(box, TitleBarWidth(title));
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
