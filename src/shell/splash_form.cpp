#include "shell/splash_form.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

TSplashForm::TSplashForm(const Edition& edition, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_texts(SplashTextsOf(edition))
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(548, 204);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QStringList TSplashForm::shownTexts() const
{
    return {m_texts.title, m_texts.subtitle, m_texts.versionLine};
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
    // lowered bevel around a white panel holding the picture
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    // painted here rather than kept as an image: a screen with more pixels
    // than points gets the picture at its own resolution
    p.translate(2, 2);
    PaintSplashPicture(p, m_texts);
}
