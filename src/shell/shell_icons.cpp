/*
 * Draws the shell's icons with QPainter from code rather than from image files. ShellIcon gives
 * each name one cached QIcon backed by DrawnIconEngine. The engine draws a pixmap the first time a
 * pixel size and mode are requested, scaling a 24 by 24 design space, and keeps the result. draw
 * chooses the picture by name and builds it from small helpers for pages, arrows and chips; a name
 * it does not know leaves the pixmap transparent.
 */
#include "shell/shell_icons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

namespace {

// Shared palette: kInk for outlines, kPaper for page fills, and the others for accents.
const QColor kInk(40, 48, 64);
const QColor kPaper(250, 250, 246);
const QColor kBlue(46, 110, 190);
const QColor kYellow(236, 190, 70);
const QColor kRed(196, 52, 46);
const QColor kGreen(48, 150, 72);
const QColor kGrey(120, 128, 140);

// Outlines a sheet with a folded top-right corner. The fold is 30% of the width, so a 14-wide page
// has a 4.2 corner, drawn with its two crease lines.
void page(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    const qreal fold = r.width() * 0.3;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// Draws a round-capped shaft and a filled head at the end point. u is the unit direction and n its
// perpendicular, so the head tip reaches 2.5 past the end and its base is 8 wide, 4 behind it.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c)
{
    p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    // Equal end points give zero length; returning here avoids dividing by it, so only the capped
    // dot is drawn.
    if (len <= 0)
        return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPolygonF head;
    head << to + u * 2.5 << to - u * 4 + n * 4 << to - u * 4 - n * 4;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head);
}

// A dark rounded body with three 2-unit pins on each side, at a quarter, a half and three quarters
// of its height.
void chip(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(70, 80, 96));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < 3; ++i) {
        const qreal y = r.top() + r.height() * (i + 1) / 4.0;
        p.drawLine(QPointF(r.left() - 2, y), QPointF(r.left(), y));
        p.drawLine(QPointF(r.right(), y), QPointF(r.right() + 2, y));
    }
}

void draw(QPainter& p, const QString& name)
{
    // Every coordinate is in the 24 by 24 space that the engine scales to the pixmap.
    if (name == QLatin1String("new")) {
        page(p, QRectF(5, 2.5, 14, 19));
        p.setPen(QPen(kGreen, 2.2));
        p.drawLine(QPointF(17, 15), QPointF(17, 23));
        p.drawLine(QPointF(13, 19), QPointF(21, 19));
    } else if (name == QLatin1String("open")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kYellow.darker(115));
        p.drawRect(QRectF(2.5, 5.5, 17, 14));
        p.setBrush(kYellow);
        QPolygonF front;
        front << QPointF(5.5, 10.5) << QPointF(22.5, 10.5) << QPointF(19.5, 19.5) << QPointF(2.5, 19.5);
        p.drawPolygon(front);
    } else if (name == QLatin1String("save")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(6.5, 3.5, 11, 7));
        p.setBrush(QColor(200, 206, 214));
        p.drawRect(QRectF(7.5, 13.5, 9, 7));
    } else if (name == QLatin1String("preview")) {
        page(p, QRectF(3.5, 2.5, 13, 17));
        p.setPen(QPen(kInk, 2));
        p.setBrush(QColor(200, 225, 250, 200));
        p.drawEllipse(QPointF(14, 14), 4.5, 4.5);
        p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17.5, 17.5), QPointF(21.5, 21.5));
    } else if (name == QLatin1String("print")) {
        page(p, QRectF(7.5, 2.5, 10, 8));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(190, 196, 206));
        p.drawRoundedRect(QRectF(3.5, 9.5, 17, 8), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(7.5, 15.5, 10, 6));
        p.setPen(kGreen);
        p.drawPoint(QPointF(18, 12));
    } else if (name == QLatin1String("undo") || name == QLatin1String("redo")) {
        // Redo is undo mirrored about x = 12: each x becomes 24 - x. For example, the start 19
        // becomes 5 and the head tip 3 becomes 21.
        const bool undo = name == QLatin1String("undo");
        QPainterPath path;
        if (undo) {
            path.moveTo(19, 18);
            path.cubicTo(19, 9, 13, 7, 7, 9);
        } else {
            path.moveTo(5, 18);
            path.cubicTo(5, 9, 11, 7, 17, 9);
        }
        p.setPen(QPen(kBlue, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        QPolygonF head;
        if (undo)
            head << QPointF(3, 9.5) << QPointF(9, 5) << QPointF(9.5, 13);
        else
            head << QPointF(21, 9.5) << QPointF(15, 5) << QPointF(14.5, 13);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPolygon(head);
    } else if (name == QLatin1String("cut")) {
        p.setPen(QPen(kGrey, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 3), QPointF(15, 15));
        p.drawLine(QPointF(16, 3), QPointF(9, 15));
        p.setPen(QPen(kRed, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(7, 18), 3.3, 3.3);
        p.drawEllipse(QPointF(17, 18), 3.3, 3.3);
    } else if (name == QLatin1String("copy")) {
        page(p, QRectF(3.5, 2.5, 11, 14));
        page(p, QRectF(9.5, 8.5, 11, 14));
    } else if (name == QLatin1String("paste")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(176, 128, 80));
        p.drawRoundedRect(QRectF(3.5, 4.5, 14, 17), 1.5, 1.5);
        p.setBrush(QColor(200, 206, 214));
        p.drawRect(QRectF(7.5, 2.5, 6, 4));
        page(p, QRectF(10.5, 9.5, 10, 12));
    } else if (name == QLatin1String("delete")) {
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    } else if (name == QLatin1String("read")) {
        // The read and write icons share the chip and the tray. Only the arrow differs: green
        // toward the tray for read, red toward the chip for write.
        chip(p, QRectF(6.5, 2.5, 11, 7));
        arrow(p, QPointF(12, 10), QPointF(12, 17), kGreen);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(200, 206, 214));
        p.drawRect(QRectF(4.5, 19.5, 15, 3));
    } else if (name == QLatin1String("write")) {
        chip(p, QRectF(6.5, 2.5, 11, 7));
        arrow(p, QPointF(12, 19), QPointF(12, 12.5), kRed);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(200, 206, 214));
        p.drawRect(QRectF(4.5, 19.5, 15, 3));
    } else if (name == QLatin1String("code")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(8, 12), 5, 5);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(7, 12), 1.6, 1.6);
        p.setPen(QPen(kYellow.darker(140), 2.6));
        p.drawLine(QPointF(13, 12), QPointF(22, 12));
        p.drawLine(QPointF(19, 12), QPointF(19, 16));
        p.drawLine(QPointF(22, 12), QPointF(22, 15));
    } else if (name == QLatin1String("language")) {
        p.setPen(QPen(kBlue.darker(120), 1.3));
        p.setBrush(QColor(210, 230, 250));
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 4, 9);
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
    } else if (name == QLatin1String("settings")) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGrey);
        // Eight teeth at 45-degree steps, each a 3.6 by 5 bar from radius 5 to radius 10 around
        // (12, 12), partly covered by the 6.5 body.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(12, 12);
            p.rotate(i * 45);
            p.drawRect(QRectF(-1.8, -10, 3.6, 5));
            p.restore();
        }
        p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(12, 12), 2.6, 2.6);
    } else if (name == QLatin1String("more-right") || name == QLatin1String("more-down")) {
        // two chevrons: more commands than the bar has room for
        if (name == QLatin1String("more-down")) {
            // The transform maps (x, y) to (24 - y, x), turning the right-pointing chevrons
            // downward inside the same box. For example, the first tip (11.5, 12) lands at (12,
            // 11.5).
            p.translate(24, 0);
            p.rotate(90);
        }
        p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // Two chevrons 6.5 apart, each 5.5 deep and 12 high.
        for (const qreal x : {6.0, 12.5}) {
            QPolygonF chevron;
            chevron << QPointF(x, 6) << QPointF(x + 5.5, 12) << QPointF(x, 18);
            p.drawPolyline(chevron);
        }
    } else if (name == QLatin1String("help") || name == QLatin1String("about")) {
        const bool help = name == QLatin1String("help");
        p.setPen(QPen(help ? kBlue.darker(120) : kGreen.darker(120), 1.3));
        p.setBrush(help ? kBlue : kGreen);
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        QFont f;
        f.setBold(true);
        f.setPixelSize(14);
        p.setFont(f);
        p.setPen(Qt::white);
        // The letter is centred in the 20 by 20 square around the circle's centre (12, 12).
        p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, help ? QStringLiteral("?") : QStringLiteral("i"));
    }
}

} // namespace

namespace {

// Draws an icon when a size of it is first asked for, at that size, and
// keeps the pixmaps drawn: a window shows few of the sizes an icon offers.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(const QString& name) : m_name(name) {}

    QIconEngine* clone() const override { return new DrawnIconEngine(m_name); }
    QString key() const override { return QStringLiteral("DrawnIconEngine"); }
    // Any requested size is served as requested, because the drawing scales to it.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // These sizes are offered to callers that choose from a list; any other size is still
        // drawn on request.
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Goes through pixmap so that painting uses the same cache.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        // Pixel size is logical size times scale; for example, 16 by 16 at scale 1.5 is drawn at
        // 24 by 24.
        const QSize pixels = (QSizeF(size) * scale).toSize();
        if (pixels.isEmpty())
            return QPixmap();
        // The key holds pixel size and mode, for example "24x24/0" for a Normal 24-pixel icon.
        // State is not part of it because no drawing depends on it.
        const QString cacheKey =
            QStringLiteral("%1x%2/%3").arg(pixels.width()).arg(pixels.height()).arg(int(mode));
        if (const auto it = m_pixmaps.constFind(cacheKey); it != m_pixmaps.constEnd())
            return *it;
        QPixmap pm(pixels);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            // Scales the 24-unit design to the pixmap; at 48 pixels each unit is 2 pixels.
            p.scale(pixels.width() / 24.0, pixels.height() / 24.0);
            draw(p, m_name);
        }
        if (mode != QIcon::Normal) {
            // disabled, active and selected looks as the style makes them
            QStyleOption option;
            option.palette = QApplication::palette();
            // The style derives the disabled, active and selected looks from the Normal drawing.
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        // The ratio makes a 24-pixel drawing made for scale 1.5 take up 16 logical pixels.
        pm.setDevicePixelRatio(scale);
        m_pixmaps.insert(cacheKey, pm);
        return pm;
    }

private:
    QString m_name;
    QHash<QString, QPixmap> m_pixmaps;
};

} // namespace

QIcon ShellIcon(const QString& name)
{
    // Each name gets one QIcon. Copies of a QIcon share its engine, so later calls reuse that
    // engine's pixmap cache.
    static QHash<QString, QIcon> cache;
    auto it = cache.find(name);
    if (it != cache.end())
        return *it;
    const QIcon icon(new DrawnIconEngine(name));
    cache.insert(name, icon);
    return icon;
}
