/*
 * Draws the phone-grid pictures with QPainter on transparent 16 x 16 pixmaps instead of loading
 * image files. The receiver mark and the use marks are drawn once, on first request, into
 * function-local statics and handed out by reference, so every caller shares one pixmap per
 * variant. The scroll-button icon is drawn anew on each call and returned by value. The helpers in
 * the anonymous namespace do the painting; the public functions only pick the variant.
 */
#include "editors/phone_grid_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>

namespace {

// A QPixmap's pixels start undefined, so it is filled with transparent first; anything the painter
// does not cover then stays see-through on the grid's background.
QPixmap blank(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

QPixmap drawReceiverMark(bool highlight)
{
    // The 13 x 13 disc starts at 1.5, so its centre falls at 8, the middle of the 16 x 16 pixmap.
    // The highlight variant swaps in a white ring and a lighter fill so it stands out on a
    // selected row.
    QPixmap pm = blank(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ring = highlight ? QColor(255, 255, 255) : QColor(0, 90, 0);
    const QColor fill = highlight ? QColor(120, 230, 120) : QColor(40, 170, 40);
    p.setPen(QPen(ring, 1.2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // a tick inside the disc
    QPainterPath tick;
    tick.moveTo(4.5, 8.5);
    tick.lineTo(7, 11);
    tick.lineTo(11.5, 5);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return pm;
}

QPixmap drawUseMark(PhoneUseIcon which, bool highlight)
{
    QPixmap pm = blank(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor base;
    switch (which) {
    case PhoneUseIcon::Sms: base = QColor(30, 110, 200); break;
    case PhoneUseIcon::Alarm: base = QColor(200, 40, 40); break;
    case PhoneUseIcon::Clip: base = QColor(30, 150, 60); break;
    case PhoneUseIcon::Data: base = QColor(150, 90, 20); break;
    }
    // The highlight variant inverts the colours: a white tile with the glyph in the base colour,
    // instead of a white glyph on a tile of the base colour.
    const QColor fg = highlight ? base : Qt::white;
    const QColor bg = highlight ? QColor(255, 255, 255) : base;
    p.setPen(QPen(highlight ? Qt::white : base.darker(140), 1));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(QPen(fg, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (which) {
    case PhoneUseIcon::Sms: // an envelope
        p.drawRect(QRectF(3, 4.5, 10, 7));
        p.drawPolyline(QPolygonF({QPointF(3, 4.5), QPointF(8, 8.5), QPointF(13, 4.5)}));
        break;
    case PhoneUseIcon::Alarm: // a bell
        p.drawPolyline(QPolygonF({QPointF(4, 11), QPointF(5, 6), QPointF(8, 3.5), QPointF(11, 6), QPointF(12, 11),
                                  QPointF(4, 11)}));
        p.drawPoint(QPointF(8, 13));
        break;
    case PhoneUseIcon::Clip: // a handset
        // Arc angles are in sixteenths of a degree, so this arc starts at 200 degrees and spans
        // 140 degrees.
        p.drawArc(QRectF(3, 3, 10, 10), 200 * 16, 140 * 16);
        p.drawLine(QPointF(3.5, 10), QPointF(5.5, 12));
        p.drawLine(QPointF(12.5, 10), QPointF(10.5, 12));
        break;
    case PhoneUseIcon::Data: // two arrows
        p.drawLine(QPointF(3, 6), QPointF(12, 6));
        p.drawPolyline(QPolygonF({QPointF(10, 4), QPointF(12.5, 6), QPointF(10, 8)}));
        p.drawLine(QPointF(4, 11), QPointF(13, 11));
        p.drawPolyline(QPolygonF({QPointF(6, 9), QPointF(3.5, 11), QPointF(6, 13)}));
        break;
    }
    return pm;
}

} // namespace

const QPixmap& PhoneReceiverMark(bool highlight)
{
    // Each variant is painted once, on the first call, and kept until the program exits.
    static const QPixmap normal = drawReceiverMark(false);
    static const QPixmap high = drawReceiverMark(true);
    return highlight ? high : normal;
}

const QPixmap& PhoneUseMark(PhoneUseIcon which, bool highlight)
{
    // Slots 0..3 hold the normal marks and 4..7 the highlight marks, in enum order. For example, a
    // highlighted Clip (value 2) is slot 6. This relies on the enum's four values running 0..3 as
    // declared.
    static const std::array<QPixmap, 8> marks = [] {
        std::array<QPixmap, 8> a;
        for (int i = 0; i < 4; ++i) {
            a[std::size_t(i)] = drawUseMark(PhoneUseIcon(i), false);
            a[std::size_t(i + 4)] = drawUseMark(PhoneUseIcon(i), true);
        }
        return a;
    }();
    return marks[std::size_t(int(which) + (highlight ? 4 : 0))];
}

QIcon PhoneScrollIcon(bool up, bool twoRows)
{
    QPixmap pm = blank(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    // Draws a triangle 5 units tall whose tip points in the arrow's direction. With up, the tip is
    // at y and the base at y + 5; for down they swap. Two arrows at 2.5 and 8.5 cover 2.5..13.5,
    // and a single arrow at 5.5 spans 5.5..10.5.
    auto arrow = [&](double y) {
        const double tip = up ? y : y + 5;
        const double base = up ? y + 5 : y;
        p.drawPolygon(QPolygonF({QPointF(8, tip), QPointF(3, base), QPointF(13, base)}));
    };
    if (twoRows) {
        arrow(2.5);
        arrow(8.5);
    } else {
        arrow(5.5);
    }
    // The painter must end before the pixmap is wrapped in the icon, so the icon holds the
    // finished drawing.
    p.end();
    return QIcon(pm);
}
