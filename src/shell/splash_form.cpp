#include "shell/splash_form.h"

#include "core/edition.h"
#include "core/program_texts.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

TSplashForm::TSplashForm(const Edition& edition, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_title(edition.applicationTitle), m_version(edition.versionLabel),
      m_subtitle(ProgramText(edition, ProgramTextKey::SplashSubtitle)),
      m_loading(ProgramText(edition, ProgramTextKey::SplashLoading))
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(548, 204);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QStringList TSplashForm::shownTexts() const
{
    return {m_title, m_subtitle, versionLine()};
}

QString TSplashForm::versionLine() const
{
    return m_version + QStringLiteral("  -  ") + m_loading;
}

void TSplashForm::hideEvent(QHideEvent* event)
{
    m_painted = false;
    QWidget::hideEvent(event);
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    m_painted = true;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // lowered bevel around a white panel holding the picture
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    const QRect picture(2, 2, 544, 200);
    p.fillRect(picture, Qt::white);
    QLinearGradient band(picture.topLeft(), picture.bottomLeft());
    band.setColorAt(0, QColor(22, 58, 110));
    band.setColorAt(1, QColor(46, 110, 190));
    p.fillRect(picture.adjusted(0, 0, 0, -70), band);

    // the transmitter: a box with an antenna and signal arcs
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(40, 40, 60, 80), 6, 6);
    p.drawLine(QPointF(88, 40), QPointF(88, 14));
    p.setBrush(Qt::NoBrush);
    for (int r = 10; r <= 30; r += 10)
        p.drawArc(QRectF(88 - r, 14 - r, 2 * r, 2 * r), 20 * 16, 60 * 16);
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(52, 60 + i * 16), QPointF(88, 60 + i * 16));

    QFont title = font();
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(130, 30, 400, 60), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    QFont sub = font();
    sub.setPixelSize(16);
    p.setFont(sub);
    p.drawText(QRect(132, 86, 400, 30), Qt::AlignLeft | Qt::AlignVCenter, m_subtitle);

    QFont small = font();
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(70, 78, 90));
    p.drawText(picture.adjusted(8, 0, -8, -6), Qt::AlignRight | Qt::AlignBottom,
               versionLine());
}
