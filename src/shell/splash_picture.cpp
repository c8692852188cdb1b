#include "shell/splash_picture.h"

#include "core/edition.h"
#include "core/program_texts.h"

#include <QLinearGradient>
#include <QPainter>

SplashTexts SplashTextsOf(const Edition& edition)
{
    return {edition.applicationTitle, ProgramText(edition, ProgramTextKey::SplashSubtitle),
            edition.versionLabel + QStringLiteral("  -  ") + ProgramText(edition, ProgramTextKey::SplashLoading)};
}

void PaintSplashPicture(QPainter& p, const SplashTexts& texts)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect all(0, 0, kSplashPictureWidth, kSplashPictureHeight);
    p.setClipRect(all);
    p.fillRect(all, Qt::white);
    QLinearGradient band(all.topLeft(), all.bottomLeft());
    band.setColorAt(0, QColor(22, 58, 110));
    band.setColorAt(1, QColor(46, 110, 190));
    p.fillRect(all.adjusted(0, 0, 0, -70), band);

    // The picture was laid out two pixels inside the splash window's bevel;
    // its shapes keep their places in the window.
    p.translate(-2, -2);
    // the transmitter: a box with an antenna and signal arcs
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(40, 40, 60, 80), 6, 6);
    p.drawLine(QPointF(88, 40), QPointF(88, 28));
    p.setBrush(Qt::NoBrush);
    for (int r = 8; r <= 24; r += 8)
        p.drawArc(QRectF(88 - r, 28 - r, 2 * r, 2 * r), 20 * 16, 60 * 16);
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(52, 60 + i * 16), QPointF(88, 60 + i * 16));

    QFont title;
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(130, 30, 400, 60), Qt::AlignLeft | Qt::AlignVCenter, texts.title);
    // what the program is, smaller where it would not fit beside the box
    const QRect subRect(132, 86, kSplashPictureWidth - 132 - 8, 30);
    QFont sub;
    sub.setPixelSize(16);
    while (sub.pixelSize() > 11 && QFontMetrics(sub).horizontalAdvance(texts.subtitle) > subRect.width())
        sub.setPixelSize(sub.pixelSize() - 1);
    p.setFont(sub);
    p.drawText(subRect, Qt::AlignLeft | Qt::AlignVCenter, texts.subtitle);
    p.translate(2, 2);

    QFont small;
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(70, 78, 90));
    p.drawText(all.adjusted(8, 0, -8, -6), Qt::AlignRight | Qt::AlignBottom, texts.versionLine);
    p.restore();
}
