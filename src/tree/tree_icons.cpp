/*
 * Draws the navigation tree's 16 x 16 bitmaps with QPainter instead of loading pictures. Each
 * TreeIcon value indexes a row of kSpecs that names a glyph, a variant and a resource-style name.
 * DrawTreeIcon paints the glyph on a transparent image, greys it for the disabled variant, then
 * lays it over the palette's base or highlight colour. TreeIconSet draws each bitmap on first
 * request and keeps it, so an icon shows the palette as it was when that icon was first drawn.
 */
#include "tree/tree_icons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {

// One glyph per distinct picture. The normal, disabled and highlight icons of one subject share a
// glyph, so 33 glyphs serve 46 icons.
enum class Glyph {
    Time, Input, Output, DInp, Report, Signal, Gsm, Cid, Pin, Phone, Sms, Alarm, Clip, Data, PrInf,
    PrepSel, PrintI, SerN, RegN, Accum, Comme, FwVer, InOutOn, InOutOff, Temperature, OutType,
    OutTime, Crow, MWork, InpDd, Zap, Aud, Post,
};

// Disabled greys the finished picture; Highlight only changes the background the picture is laid
// on.
enum class Variant { Normal, Disabled, Highlight };

// kSpecs is indexed by int(TreeIcon), so its rows must stay in the same order as the TreeIcon
// enum. A row inserted in only one of the two shifts every later icon onto the wrong picture.
struct IconSpec {
    Glyph glyph;
    Variant variant;
    // Highlight rows repeat the normal row's name, so the name alone does not tell them apart;
    // IsHighlightIcon does.
    const char* name;
};

// In the order the bitmaps are composed.
constexpr IconSpec kSpecs[kSeriesTreeIconCount] = {
    {Glyph::Time, Variant::Normal, "TIME_ICON"},
    {Glyph::Input, Variant::Normal, "INPUT_ICON"},
    {Glyph::Output, Variant::Normal, "OUTPUT_ICON"},
    {Glyph::DInp, Variant::Normal, "DINP_ICON"},
    {Glyph::Report, Variant::Normal, "REPORT_ICON"},
    {Glyph::Signal, Variant::Normal, "SIGNAL_ICON"},
    {Glyph::Gsm, Variant::Normal, "GSM_ICON"},
    {Glyph::Cid, Variant::Normal, "CID_ICON"},
    {Glyph::Cid, Variant::Disabled, "CID_DICON"},
    {Glyph::Pin, Variant::Normal, "PIN_ICON"},
    {Glyph::Phone, Variant::Normal, "PHONE_ICON"},
    {Glyph::Sms, Variant::Normal, "SMS_ICON"},
    {Glyph::Sms, Variant::Highlight, "SMS_ICON"},
    {Glyph::Sms, Variant::Disabled, "SMS_D_ICON"},
    {Glyph::Alarm, Variant::Normal, "ALARM_ICON"},
    {Glyph::Alarm, Variant::Highlight, "ALARM_ICON"},
    {Glyph::Alarm, Variant::Disabled, "ALARM_D_ICON"},
    {Glyph::Clip, Variant::Normal, "CLIP_ICON"},
    {Glyph::Clip, Variant::Highlight, "CLIP_ICON"},
    {Glyph::Clip, Variant::Disabled, "CLIP_D_ICON"},
    {Glyph::Data, Variant::Normal, "DATA_ICON"},
    {Glyph::Data, Variant::Highlight, "DATA_ICON"},
    {Glyph::Data, Variant::Disabled, "DATA_D_ICON"},
    {Glyph::PrInf, Variant::Normal, "PR_INF_ICON"},
    {Glyph::PrepSel, Variant::Normal, "PREPSEL_ICON"},
    {Glyph::PrepSel, Variant::Highlight, "PREPSEL_ICON"},
    {Glyph::PrintI, Variant::Normal, "PRINT_I_ICON"},
    {Glyph::SerN, Variant::Normal, "SER_N_ICON"},
    {Glyph::RegN, Variant::Normal, "REG_N_ICON"},
    {Glyph::Accum, Variant::Normal, "ACCUM_ICON"},
    {Glyph::Comme, Variant::Normal, "COMME_ICON"},
    {Glyph::FwVer, Variant::Normal, "FWVER_ICON"},
    {Glyph::InOutOn, Variant::Normal, "IN_OUT_ON_ICON"},
    {Glyph::InOutOn, Variant::Highlight, "IN_OUT_ON_ICON"},
    {Glyph::InOutOff, Variant::Normal, "IN_OUT_OFF_ICON"},
    {Glyph::InOutOff, Variant::Highlight, "IN_OUT_OFF_ICON"},
    {Glyph::Temperature, Variant::Normal, "TEMPERATURE_ICON"},
    {Glyph::OutType, Variant::Normal, "OUTTYPE_ICON"},
    {Glyph::OutTime, Variant::Normal, "OUTTIME_ICON"},
    {Glyph::OutTime, Variant::Disabled, "OUTTIME_D_ICON"},
    {Glyph::Crow, Variant::Normal, "CROW_ICON"},
    {Glyph::MWork, Variant::Normal, "MWORK_ICON"},
    {Glyph::InpDd, Variant::Normal, "INP_DDICON"},
    {Glyph::Zap, Variant::Normal, "ZAP_ICON"},
    {Glyph::Aud, Variant::Normal, "AUD_ICON"},
    {Glyph::Post, Variant::Normal, "POST_ICON"},
};

// Shared colours. kInk is the outline pen set at the top of drawGlyph.
const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 190);
const QColor kGreen(30, 150, 60);
const QColor kRed(200, 40, 40);
const QColor kYellow(230, 180, 20);

// Coordinates are in the 16 x 16 pixel grid. Outlines sit on half-pixel positions such as 1.5, so
// a one-pixel pen covers whole pixels under antialiasing. Each case sets its own brush before it
// fills, and shapes drawn later cover earlier ones.
void drawGlyph(QPainter& p, Glyph g)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(kInk, 1.2);
    p.setPen(pen);
    switch (g) {
    case Glyph::Time:
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(kBlue, 1.5));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    case Glyph::Input:
    case Glyph::DInp:
        // Input and DInp share one disc; DInp is grey and gets a red slash drawn over it.
        p.setBrush(g == Glyph::Input ? kGreen : QColor(160, 160, 160));
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        if (g == Glyph::DInp) {
            p.setPen(QPen(kRed, 1.8));
            p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
        }
        break;
    case Glyph::Output:
        p.setBrush(QColor(220, 230, 250));
        p.drawRect(QRectF(1.5, 3.5, 7, 9));
        p.setPen(QPen(kBlue, 1.8));
        p.drawLine(QPointF(6, 8), QPointF(14, 8));
        p.drawLine(QPointF(11, 5), QPointF(14, 8));
        p.drawLine(QPointF(11, 11), QPointF(14, 8));
        break;
    case Glyph::Report:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.setPen(QPen(kBlue, 1));
        // y runs 4, 6, 8, 10, 12: five ruled lines, each offset by half a pixel.
        for (int y = 4; y <= 12; y += 2)
            p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
        break;
    case Glyph::Signal: {
        p.setPen(QPen(kBlue, 1.5));
        QPainterPath path(QPointF(1, 11));
        path.lineTo(4, 11);
        path.lineTo(4, 4);
        path.lineTo(8, 4);
        path.lineTo(8, 11);
        path.lineTo(12, 11);
        path.lineTo(12, 4);
        path.lineTo(15, 4);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        break;
    }
    case Glyph::Gsm:
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(1.5 + i * 3.5, 13 - (i + 1) * 3, 2.5, (i + 1) * 3));
        break;
    case Glyph::Cid:
        p.setBrush(QColor(250, 240, 200));
        p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 1.5, 1.5);
        p.setBrush(kBlue);
        p.setPen(Qt::NoPen);
        // The pen is off only for the dot and is set again for the two text lines.
        p.drawEllipse(QRectF(3, 5.5, 4, 4));
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(8.5, 6.5), QPointF(13, 6.5));
        p.drawLine(QPointF(8.5, 9.5), QPointF(12, 9.5));
        break;
    case Glyph::Pin:
        p.setBrush(kYellow);
        p.drawEllipse(QRectF(1.5, 4.5, 6, 6));
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(7.5, 7.5), QPointF(14.5, 7.5));
        p.drawLine(QPointF(12.5, 7.5), QPointF(12.5, 10.5));
        p.drawLine(QPointF(10, 7.5), QPointF(10, 10));
        break;
    case Glyph::Phone:
        p.setBrush(QColor(70, 70, 80));
        p.drawRoundedRect(QRectF(4.5, 1.5, 7, 13), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 220, 250));
        p.drawRect(QRectF(5.5, 3, 5, 4));
        p.setBrush(Qt::white);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawRect(QRectF(6 + c * 2.5, 9 + r * 2.2, 1.5, 1.3));
        break;
    case Glyph::Sms:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.setPen(QPen(kBlue, 1.2));
        p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
        p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
        break;
    case Glyph::Alarm: {
        p.setBrush(kYellow);
        QPainterPath bell(QPointF(3, 12));
        bell.cubicTo(4.5, 10, 3.5, 3, 8, 3);
        bell.cubicTo(12.5, 3, 11.5, 10, 13, 12);
        bell.closeSubpath();
        p.drawPath(bell);
        p.setBrush(kRed);
        p.drawEllipse(QRectF(6.5, 12, 3, 3));
        break;
    }
    case Glyph::Clip: {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kGreen);
        QPainterPath h(QPointF(2, 5));
        h.cubicTo(2, 12, 5, 14, 11, 14);
        h.lineTo(13, 11.5);
        h.lineTo(10.5, 9.5);
        h.lineTo(8.5, 11);
        h.cubicTo(6.5, 10, 6, 9, 5, 7.5);
        h.lineTo(6.5, 5.5);
        h.lineTo(4.5, 3);
        h.closeSubpath();
        p.drawPath(h);
        p.setPen(QPen(kBlue, 1));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree, so 0 to 90*16 is a quarter arc above the
        // handset.
        p.drawArc(QRectF(8, 1, 6, 6), 0, 90 * 16);
        break;
    }
    case Glyph::Data:
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // (r + c) % 2 alternates the colours into a 3 x 3 checkerboard, with green in the
                // corners and the centre.
                p.setBrush((r + c) % 2 ? kBlue : kGreen);
                p.drawRect(QRectF(2 + c * 4.2, 2 + r * 4.2, 3.3, 3.3));
            }
        break;
    case Glyph::PrInf:
        p.setBrush(QColor(150, 160, 180));
        p.setPen(QPen(kInk, 2.2));
        // Four strokes through the centre at 0, 45, 90 and 135 degrees give eight teeth. save and
        // restore keep each rotation from adding onto the last one. The disc drawn afterwards
        // covers the middle of the strokes.
        for (int a = 0; a < 4; ++a) {
            p.save();
            p.translate(8, 8);
            p.rotate(45 * a);
            p.drawLine(QPointF(-6.5, 0), QPointF(6.5, 0));
            p.restore();
        }
        p.setPen(QPen(kInk, 1));
        p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6, 6, 4, 4));
        break;
    case Glyph::PrepSel:
        p.setPen(QPen(kGreen, 2.2));
        p.drawLine(QPointF(2.5, 8.5), QPointF(6.5, 12.5));
        p.drawLine(QPointF(6.5, 12.5), QPointF(13.5, 3.5));
        break;
    case Glyph::PrintI:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(1.5, 6.5, 13, 5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case Glyph::SerN:
        p.setPen(QPen(kBlue, 1.4));
        p.drawLine(QPointF(6, 2), QPointF(4.5, 14));
        p.drawLine(QPointF(11.5, 2), QPointF(10, 14));
        p.drawLine(QPointF(2, 6), QPointF(14, 6));
        p.drawLine(QPointF(2, 10.5), QPointF(14, 10.5));
        break;
    case Glyph::RegN: {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(kRed, 1.5));
        QPainterPath r(QPointF(5, 12.5));
        r.lineTo(5, 3.5);
        r.lineTo(9, 3.5);
        r.cubicTo(12, 3.5, 12, 8, 9, 8);
        r.lineTo(5, 8);
        // moveTo starts a separate stroke, so the leg of the letter is not joined to the bowl.
        r.moveTo(8.5, 8);
        r.lineTo(11.5, 12.5);
        p.setBrush(Qt::NoBrush);
        p.drawPath(r);
        break;
    }
    case Glyph::Accum:
        p.setBrush(kGreen);
        p.drawRect(QRectF(1.5, 4.5, 12, 7));
        p.setBrush(kInk);
        p.drawRect(QRectF(13.5, 6.5, 1.5, 3));
        p.setPen(QPen(Qt::white, 1.2));
        p.drawLine(QPointF(4, 8), QPointF(7, 8));
        p.drawLine(QPointF(9, 8), QPointF(12, 8));
        p.drawLine(QPointF(10.5, 6.5), QPointF(10.5, 9.5));
        break;
    case Glyph::Comme: {
        p.setBrush(QColor(255, 255, 210));
        QPainterPath b;
        b.addRoundedRect(QRectF(1.5, 2.5, 13, 8), 2, 2);
        b.moveTo(4, 10.5);
        b.lineTo(4, 14);
        b.lineTo(7.5, 10.5);
        // simplified merges the tail triangle and the rounded box into one outline, so no seam is
        // stroked where they meet.
        p.drawPath(b.simplified());
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(4, 5.5), QPointF(12, 5.5));
        p.drawLine(QPointF(4, 7.8), QPointF(10, 7.8));
        break;
    }
    case Glyph::FwVer:
        p.setPen(QPen(kInk, 1));
        // Grid lines at 5, 8 and 11 are drawn before the chip body. The body covers their middles
        // and leaves only the pins showing around it.
        for (int i = 0; i < 3; ++i) {
            const double c = 5 + i * 3;
            p.drawLine(QPointF(c, 1), QPointF(c, 15));
            p.drawLine(QPointF(1, c), QPointF(15, c));
        }
        p.setBrush(QColor(60, 60, 70));
        p.drawRect(QRectF(3.5, 3.5, 9, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);
        p.drawEllipse(QRectF(5, 5, 2, 2));
        break;
    case Glyph::InOutOn:
    case Glyph::InOutOff: {
        const bool on = g == Glyph::InOutOn;
        p.setBrush(on ? kGreen : QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 7), 3.5, 3.5);
        p.setBrush(Qt::white);
        // The knob sits at the right end when on and at the left end when off.
        p.drawEllipse(on ? QRectF(8.5, 5, 6, 6) : QRectF(1.5, 5, 6, 6));
        break;
    }
    case Glyph::Temperature:
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(6, 1.5, 4, 10), 2, 2);
        p.setBrush(kRed);
        p.drawEllipse(QRectF(4.5, 9.5, 7, 5.5));
        // The pen is dropped so the red column joins the bulb with no outline between them; the
        // brush is still red.
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(7, 5, 2, 6));
        break;
    case Glyph::OutType: {
        p.setBrush(QColor(220, 230, 250));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(kBlue, 1.3));
        QPainterPath z(QPointF(3, 8));
        z.lineTo(5, 8);
        for (int i = 0; i < 4; ++i)
            z.lineTo(6 + i * 1.5, i % 2 ? 11 : 5);
        z.lineTo(11.5, 8);
        z.lineTo(13, 8);
        p.setBrush(Qt::NoBrush);
        p.drawPath(z);
        break;
    }
    case Glyph::OutTime: {
        p.setBrush(QColor(250, 230, 170));
        QPainterPath h(QPointF(3.5, 1.5));
        h.lineTo(12.5, 1.5);
        h.lineTo(8, 8);
        h.lineTo(12.5, 14.5);
        h.lineTo(3.5, 14.5);
        // The outline goes back through the waist at (8, 8), so the path forms two triangles that
        // meet at one point.
        h.lineTo(8, 8);
        h.closeSubpath();
        p.drawPath(h);
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow.darker(130));
        QPainterPath sand(QPointF(5, 14));
        sand.lineTo(11, 14);
        sand.lineTo(8, 10.5);
        sand.closeSubpath();
        p.drawPath(sand);
        break;
    }
    case Glyph::Crow:
        p.setBrush(QColor(60, 60, 70));
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.setPen(QPen(kGreen, 1.2));
        p.drawLine(QPointF(3.5, 6), QPointF(12.5, 6));
        p.setPen(QPen(kYellow, 1.2));
        p.drawLine(QPointF(3.5, 8.5), QPointF(9.5, 8.5));
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(4, 12.5), QPointF(4, 15));
        p.drawLine(QPointF(12, 12.5), QPointF(12, 15));
        break;
    case Glyph::MWork:
        p.setBrush(QColor(230, 230, 235));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // Only the top-left square of the 3 x 3 grid is red.
                p.setBrush(r == 0 && c == 0 ? kRed : kBlue);
                p.drawRect(QRectF(3.5 + c * 3.3, 3.5 + r * 3.3, 2.3, 2.3));
            }
        break;
    case Glyph::InpDd:
        // the input disc with a key: input 1 arms and disarms the panel
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
        p.setPen(QPen(kYellow.darker(120), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(9.5, 9.5, 4, 4));
        p.drawLine(QPointF(11.5, 13.5), QPointF(11.5, 15.5));
        break;
    case Glyph::Zap:
        // a question in a speech bubble: the request codes
        p.setBrush(QColor(220, 235, 255));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 10), 2, 2);
        p.setPen(QPen(kBlue, 1.6));
        // The arc starts at 180 degrees and sweeps 270 degrees clockwise (a negative span),
        // forming the hook of the question mark above the stem and the dot.
        p.drawArc(QRectF(5.5, 3, 5, 4), 180 * 16, -270 * 16);
        p.drawLine(QPointF(8, 7), QPointF(8, 8.5));
        p.drawPoint(QPointF(8, 10));
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(4, 11.5), QPointF(3, 14.5));
        break;
    case Glyph::Aud: {
        // a loudspeaker: the audio settings
        p.setBrush(QColor(90, 90, 100));
        QPainterPath cone(QPointF(2, 6));
        cone.lineTo(5, 6);
        cone.lineTo(9, 2.5);
        cone.lineTo(9, 13.5);
        cone.lineTo(5, 10);
        cone.lineTo(2, 10);
        cone.closeSubpath();
        p.drawPath(cone);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kBlue, 1.2));
        // Two arcs from -60 to +60 degrees, the sound waves to the right of the cone.
        p.drawArc(QRectF(7, 4.5, 5, 7), -60 * 16, 120 * 16);
        p.drawArc(QRectF(7, 2.5, 8, 11), -60 * 16, 120 * 16);
        break;
    }
    case Glyph::Post:
        // a padlock: arming
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 1.6));
        // The upper half of an ellipse forms the shackle. The two straight lines carry its ends
        // down into the body, which is drawn over them.
        p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 8));
        p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 8));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kYellow);
        p.drawRect(QRectF(2.5, 7.5, 11, 7));
        break;
    }
}

// Grey, lighter copy of a picture: the look of a report kind not chosen.
void greyOut(QImage& img)
{
    // Works on the premultiplied ARGB32 image that DrawTreeIcon makes; each scan line is read as
    // QRgb words.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            // Fully transparent pixels stay transparent, so the background shows through them.
            if (a == 0)
                continue;
            // Halves the grey and lifts it: black becomes 120 and white becomes 127 + 120 = 247,
            // so every visible pixel ends up a light grey.
            const int g = qMin(255, qGray(c) / 2 + 120);
            // The grey is built unpremultiplied with the pixel's own alpha, then premultiplied
            // again to match the image format.
            line[x] = qPremultiply(qRgba(g, g, g, a));
        }
    }
}

} // namespace

QString TreeIconName(TreeIcon icon)
{
    const int i = int(icon);
    // None, and any value past the series icons, gives an empty name.
    return i >= 0 && i < kSeriesTreeIconCount ? QString::fromLatin1(kSpecs[i].name) : QString();
}

bool IsHighlightIcon(TreeIcon icon)
{
    const int i = int(icon);
    // Only Highlight rows of kSpecs count; out-of-range values give false.
    return i >= 0 && i < kSeriesTreeIconCount && kSpecs[i].variant == Variant::Highlight;
}

QPixmap DrawTreeIcon(TreeIcon icon)
{
    const int i = int(icon);
    // Out-of-range values, None among them, give a null pixmap.
    if (i < 0 || i >= kSeriesTreeIconCount)
        return QPixmap();
    const IconSpec& spec = kSpecs[i];
    QImage picture(kTreeIconSize, kTreeIconSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The painter lives in its own block, so it has finished before greyOut edits the pixels.
        QPainter p(&picture);
        drawGlyph(p, spec.glyph);
    }
    if (spec.variant == Variant::Disabled)
        greyOut(picture);
    // The palette is read at draw time. A bitmap already kept in a TreeIconSet does not follow a
    // later palette change.
    const QPalette pal = QApplication::palette();
    QImage target(kTreeIconSize, kTreeIconSize, QImage::Format_ARGB32_Premultiplied);
    // The background uses the Base role, or Highlight for highlight rows. The glyph is then drawn
    // over it, so the glyph's transparent parts take that colour.
    target.fill(spec.variant == Variant::Highlight ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    {
        QPainter p(&target);
        p.drawImage(0, 0, picture);
    }
    return QPixmap::fromImage(target);
}

// count is clamped to 0..kSeriesTreeIconCount, so even a larger request fits the fixed-size
// arrays.
TreeIconSet::TreeIconSet(int count) : m_count(qBound(0, count, kSeriesTreeIconCount)) {}

const QPixmap& TreeIconSet::pixmap(TreeIcon icon) const
{
    const int i = int(icon);
    // Icons at or past count, None included, get the empty m_none. With the default count of 42,
    // the four series icons have no bitmap.
    if (i < 0 || i >= m_count)
        return m_none;
    // Each bitmap is drawn once, on first request. The arrays are mutable so this caching can
    // happen inside a const getter. The returned reference stays valid as long as the set does.
    if (!m_drawn[i]) {
        m_pixmaps[i] = DrawTreeIcon(icon);
        m_drawn[i] = true;
    }
    return m_pixmaps[i];
}
