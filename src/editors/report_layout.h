#pragma once
// The device profile as pages of positioned items: a layout of our own that
// shows every value of the base report, and one painter that draws the items
// on any paged device (printer, preview, PDF).

#include "core/report_values.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>

class QPagedPaintDevice;
class QPainter;

struct ReportItem {
    int page = 0;          // 0-based
    QRectF rect;           // in tenths of a millimetre from the page's top-left corner
    QString text;          // line breaks as '\n'
    int fontSize = 35;     // character height in tenths of a millimetre
    bool bold = false;
    bool framed = false;   // draw the rectangle around the text
    bool shaded = false;   // header cells
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    QString variable;      // the report variable it shows (empty for fixed items)
};

struct ReportDocument {
    static constexpr qreal kPageWidth = 2100;  // A4, tenths of a millimetre
    static constexpr qreal kPageHeight = 2970;
    int pageCount = 0;
    QVector<ReportItem> items;
};

// Font family used for reports: one that covers Latin and Cyrillic.
QFont ReportFont(int fontSize, bool bold);

// Turns CR and CR-LF into line breaks.
QString ReportLineBreaks(QString text);

// Lays the base report out on two A4 pages.
ReportDocument LayoutBaseReport(const ReportContext& ctx);

// Draws the document; `device` gets a new page between pages.
void PaintReport(QPagedPaintDevice& device, const ReportDocument& doc);
// Draws one page with `painter`, whose window is the page in tenths of a millimetre.
void PaintReportPage(QPainter& painter, const ReportDocument& doc, int page);
