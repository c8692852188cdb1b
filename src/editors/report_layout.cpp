/*
 * Lays out the two-page base report as a list of positioned text items in page units, then paints
 * them onto a paged device. LayoutBaseReport walks each page from top to bottom with a Flow
 * cursor. It asks BaseReportValue for each named variable's text and appends one ReportItem per
 * block or table cell. PaintReportPage draws the items of one page, and PaintReport runs it for
 * every page on an A4 device. Measuring and drawing both break text with FlowText and build fonts
 * with ReportFont, so drawn text lands inside the heights that were measured.
 */
#include "editors/report_layout.h"

#include "core/edition.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace {

// Page units are the report's own coordinates; a 200-unit margin is 20 mm, which makes 10 units a
// millimetre.
constexpr qreal kMargin = 200;                  // 20 mm
constexpr qreal kWidth = ReportDocument::kPageWidth - 2 * kMargin;
constexpr qreal kBottom = ReportDocument::kPageHeight - kMargin;
constexpr qreal kGap = 30;                      // between blocks
constexpr qreal kPad = 15;                      // text inside a frame
// Font sizes are pixel sizes in page units, which the painter's window later maps onto the device.
constexpr int kBody = 38;
constexpr int kSmall = 34;
constexpr int kHeading = 48;
constexpr int kTitle = 62;

// Breaks a text into lines as wide as `width`: at blanks where it can, and
// inside a word that is wider than a whole line (a long code typed without
// blanks), so that nothing runs past the edge. Draws the lines with their top
// at `origin` when a painter is given; returns the height of the text. The
// same breaks serve the measuring and the drawing.
qreal FlowText(const QString& text, const QFont& font, qreal width, Qt::Alignment align, QPainter* painter = nullptr,
               QPointF origin = QPointF())
{
    // QTextOption uses only the horizontal part of the alignment; vertical placement inside a
    // frame is done in PaintReportPage.
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal y = 0;
    // Each paragraph gets its own layout, but y keeps growing across them, so every paragraph can
    // be drawn at the same origin and still land below the one before.
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width is kept at least 1, so a zero or negative column width still yields lines.
            line.setLineWidth(qMax<qreal>(width, 1));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        if (painter)
            layout.draw(painter, origin);
    }
    // At least one font line is returned, so a block with empty or blank text still has the height
    // of one line.
    return qMax(y, QFontMetricsF(font).height());
}

qreal textHeight(const QString& text, int fontSize, bool bold, qreal width)
{
    return FlowText(text, ReportFont(fontSize, bold), width, Qt::AlignLeft);
}

// A cursor that moves down one page. It starts at the top margin, appends items to the document,
// and caps each item's height at what is left above the bottom margin.
class Flow {
public:
    Flow(ReportDocument& doc, int page) : m_doc(doc), m_page(page) {}

    qreal y() const { return m_y; }
    void skip(qreal dy) { m_y += dy; }
    qreal remaining() const { return kBottom - m_y; }

    // A block of text across the given column; grows with its text, clipped to the page.
    ReportItem text(const QString& variable, const QString& value, int size, bool bold, qreal x, qreal w,
                     bool framed = false, qreal minHeight = 0, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
    {
        // The item is appended before it is returned, and the cursor is not moved; the caller
        // chooses between advance() and an explicit skip().
        ReportItem it;
        it.page = m_page;
        it.text = ReportLineBreaks(value);
        it.fontSize = size;
        it.bold = bold;
        it.framed = framed;
        it.align = align;
        it.variable = variable;
        // A framed block pads its text by kPad on each side, both in width and in height, matching
        // the inset used when painting.
        const qreal pad = framed ? 2 * kPad : 0;
        qreal h = qMax(textHeight(it.text, size, bold, w - pad) + pad, minHeight);
        h = qMin(h, remaining());
        it.rect = QRectF(kMargin + x, m_y, w, h);
        m_doc.items.append(it);
        return it;
    }
    // A row of cells side by side; every cell gets the height of the tallest.
    void row(const QVector<std::tuple<QString, QString, qreal>>& cells, int size, bool bold, bool shaded)
    {
        qreal h = 0;
        // For example, cells whose text measures 40 and 80 both become 80 + 30 = 110 tall, so the
        // frames of a row line up.
        for (const auto& [var, value, w] : cells)
            h = qMax(h, textHeight(ReportLineBreaks(value), size, bold, w - 2 * kPad) + 2 * kPad);
        h = qMin(h, remaining());
        qreal x = kMargin;
        for (const auto& [var, value, w] : cells) {
            ReportItem it;
            it.page = m_page;
            it.text = ReportLineBreaks(value);
            it.fontSize = size;
            it.bold = bold;
            it.framed = true;
            it.shaded = shaded;
            it.variable = var;
            it.align = Qt::AlignLeft | Qt::AlignVCenter;
            it.rect = QRectF(x, m_y, w, h);
            m_doc.items.append(it);
            x += w;
        }
        // Rows advance by exactly their height with no gap, so consecutive table rows share frame
        // edges.
        m_y += h;
    }
    // Moves the cursor below the given item plus one block gap, whatever the cursor's position was
    // before.
    void advance(const ReportItem& it) { m_y = it.rect.bottom() + kGap; }

private:
    ReportDocument& m_doc;
    int m_page;
    qreal m_y = kMargin;
};

} // namespace

QFont ReportFont(int fontSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // With hinting off, glyph widths are not snapped to a device's pixel grid, so text measures
    // the same whatever the report is painted on.
    f.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: a copied or searched report reads as typed ("official", not a glyph for "ffi").
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPixelSize(fontSize);
    f.setBold(bold);
    return f;
}

QString ReportLineBreaks(QString text)
{
    // CRLF is replaced first; replacing lone CR first would turn "a\r\nb" into "a\n\nb", an extra
    // blank line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

ReportDocument LayoutBaseReport(const ReportContext& ctx)
{
    ReportDocument doc;
    doc.pageCount = 2;
    auto v = [&](const char* name) { return BaseReportValue(QString::fromLatin1(name), ctx); };
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;

    // Page 1: what the device is, where it is installed, and room for notes.
    {
        Flow f(doc, 0);
        f.advance(f.text("BCAPTION", v("BCAPTION"), kTitle, true, 0, kWidth, false, 0, centred));
        f.advance(f.text("TRVMODEL", v("TRVMODEL"), kHeading, false, 0, kWidth, false, 0, centred));
        f.skip(kGap);
        f.advance(f.text("SERIAL", v("SERIAL"), kBody, false, 0, kWidth));
        f.advance(f.text("PSUPPLY", v("PSUPPLY"), kBody, false, 0, kWidth));
        f.advance(f.text("FVERSION", v("FVERSION"), kBody, false, 0, kWidth));
        f.skip(kGap);
        const qreal capW = 620;
        // Each caption sits at the left in a 620-wide column. Its value is placed by a second
        // Flow, moved to the same top and offset 20 past the caption column. The main cursor then
        // skips to the lower of the two bottoms plus a gap. For example, with bottoms at 948 and
        // 1020 the next block starts at 1050.
        for (const auto& [cap, var] : {std::pair{"SIMPHONECAP", "SIMPHONEVAR"}, std::pair{"SIMREGNCAP", "SIMREGNVAL"}}) {
            const qreal top = f.y();
            const ReportItem c = f.text(cap, v(cap), kBody, true, 0, capW);
            Flow value(doc, 0);
            value.skip(top - value.y());
            const ReportItem val = value.text(var, v(var), kBody, false, capW + 20, kWidth - capW - 20);
            f.skip(qMax(c.rect.bottom(), val.rect.bottom()) + kGap - f.y());
        }
        f.skip(kGap);
        f.advance(f.text("COMMENT", v("COMMENT"), kBody, true, 0, kWidth));
        f.advance(f.text("BASECOM", v("BASECOM"), kBody, false, 0, kWidth, true, 400));
        // The office box fills what is left of the page, at least a sensible strip.
        const qreal boxH = qMax<qreal>(300, f.remaining());
        f.text("DSP_VAR", v("DSP_VAR"), kHeading, true, 0, kWidth, true, qMin(boxH, f.remaining()));
    }

    // Page 2: inputs, PIN, phone book and SMS centre.
    {
        Flow f(doc, 1);
        // The page-number block is 300 wide and flush with the right edge of the text area, with
        // its text right-aligned.
        const ReportItem pageNo = f.text("LISTNUM", v("LISTNUM"), kSmall, false, kWidth - 300, 300, false, 0,
                                    Qt::AlignRight | Qt::AlignTop);
        f.advance(pageNo);
        f.advance(f.text("BASECAPINP", v("BASECAPINP"), kHeading, true, 0, kWidth));
        // The inputs table splits the width 40/60 between the number column and the connection
        // column.
        const qreal c1 = kWidth * 0.4, c2 = kWidth - c1;
        f.row({{"BASEINTAB1", v("BASEINTAB1"), c1}, {"BASEINTAB2", v("BASEINTAB2"), c2}}, kBody, true, true);
        // A copy of the context carries the current input or phone row, which BaseReportValue
        // reads for the per-row variables.
        ReportContext row = ctx;
        for (int i = 0; i < BaseReportInputRows(*ctx.edition); ++i) {
            row.inputRow = i;
            f.row({{"INNUMBER", BaseReportValue("INNUMBER", row), c1}, {"INCON", BaseReportValue("INCON", row), c2}},
                  kBody, false, false);
        }
        f.skip(2 * kGap);
        // The PIN caption and value use the same side-by-side pattern as page 1, with an 800-wide
        // caption and the value 20 further right.
        const ReportItem pinCap = f.text("BASECAPPIN", v("BASECAPPIN"), kBody, true, 0, 800);
        const qreal pinTop = pinCap.rect.top();
        Flow pin(doc, 1);
        pin.skip(pinTop - pin.y());
        const ReportItem pinVal = pin.text("PINCODE", v("PINCODE"), kBody, false, 820, kWidth - 820);
        f.skip(qMax(pinCap.rect.bottom(), pinVal.rect.bottom()) + 2 * kGap - f.y());
        f.advance(f.text("BASECAPPHON", v("BASECAPPHON"), kHeading, true, 0, kWidth));
        const qreal p1 = 120, p3 = 380, p2 = kWidth - p1 - p3;
        // The first column header is a literal "#" with no variable name.
        f.row({{QString(), QStringLiteral("#"), p1}, {"BASEPHONTAB1", v("BASEPHONTAB1"), p2},
               {"BASEPHONTAB2", v("BASEPHONTAB2"), p3}},
              kBody, true, true);
        for (int i = 0; i < kBaseReportPhoneRows; ++i) {
            row.phoneRow = i;
            f.row({{"PHLINE", BaseReportValue("PHLINE", row), p1}, {"PHONE", BaseReportValue("PHONE", row), p2},
                   {"PHSTATUS", BaseReportValue("PHSTATUS", row), p3}},
                  kBody, false, false);
        }
        f.skip(2 * kGap);
        f.advance(f.text("SMSCENCAPPH", v("SMSCENCAPPH"), kBody, true, 0, kWidth));
        f.advance(f.text("SMSCENTPH", v("SMSCENTPH"), kBody, false, 0, kWidth));
    }
    return doc;
}

void PaintReportPage(QPainter& painter, const ReportDocument& doc, int page)
{
    QPen pen(Qt::black);
    pen.setWidthF(3);
    for (const ReportItem& it : doc.items) {
        if (it.page != page)
            continue;
        // The shading is filled before the frame is stroked, so the frame stays visible on top.
        if (it.shaded)
            painter.fillRect(it.rect, QColor(230, 230, 230));
        if (it.framed) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(it.rect);
        }
        // Framed items are inset by kPad, matching the padding added when their height was
        // measured.
        const QRectF inner = it.framed ? it.rect.adjusted(kPad, kPad, -kPad, -kPad) : it.rect;
        const QFont font = ReportFont(it.fontSize, it.bold);
        qreal top = inner.top();
        // The text is measured again to place it vertically. For example, an inner height of 100
        // with text 40 tall leaves room 60, so the text starts 30 down when centred and 60 down
        // when bottom-aligned.
        if (it.align & (Qt::AlignVCenter | Qt::AlignBottom)) {
            const qreal room = inner.height() - FlowText(it.text, font, inner.width(), it.align);
            top += (it.align & Qt::AlignBottom) ? room : room / 2;
        }
        painter.save();
        // The clip keeps text inside its item, because heights were capped at the bottom margin
        // and overflowing lines would otherwise spill onto other items.
        painter.setClipRect(it.rect);
        painter.setPen(Qt::black);
        painter.setFont(font);
        FlowText(it.text, font, inner.width(), it.align, &painter, QPointF(inner.left(), top));
        painter.restore();
    }
}

void PaintReport(QPagedPaintDevice& device, const ReportDocument& doc)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    // With zero margins the painter covers the whole sheet, and the layout's own 200-unit margin
    // is the only margin.
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&device);
    for (int page = 0; page < doc.pageCount; ++page) {
        if (page > 0)
            device.newPage();
        // The window maps the page-unit rectangle onto the device's full page, so every coordinate
        // and font size from the layout scales to the printer's resolution. It is set again for
        // each page.
        painter.setWindow(0, 0, int(ReportDocument::kPageWidth), int(ReportDocument::kPageHeight));
        painter.setViewport(0, 0, device.width(), device.height());
        PaintReportPage(painter, doc, page);
    }
}
