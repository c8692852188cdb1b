/*
 * Measures and paints list items whose text is a markup line, and keeps the list's derived data in
 * step with its lines. For each row the delegate asks the list for the row's height and for the
 * frame pen colour the rows above leave. It passes the line, the item rect and a
 * QtMarkupFontMetrics to LayoutMarkupLine, then replays the text and line operations it returns
 * with a QPainter. The list caches that pen chain and the widest line's extent. Model changes,
 * font changes and palette changes drop both caches, and the extent feeds the minimum size hint.
 */
#include "components/extension_list.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

// A base font whose pointSize() is -1, as Qt reports for pixel-sized fonts, is treated as
// pixel-sized, so markup sizes are read and written in the same unit as the base font.
QtMarkupFontMetrics::QtMarkupFontMetrics(const QFont& base) : m_base(base), m_pixelSized(base.pointSize() <= 0) {}

QFont QtMarkupFontMetrics::fontFor(const MarkupFont& f) const
{
    QFont font = m_base;
    // Sizes below 1 are raised to 1, since size tags can take a size to zero or below; a base of 3
    // followed by two /D2 tags gives -1.
    const int size = std::max(1, f.size);
    if (m_pixelSized)
        font.setPixelSize(size);
    else
        font.setPointSize(size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

MarkupFont QtMarkupFontMetrics::baseMarkupFont() const
{
    MarkupFont f;
    f.size = m_pixelSized ? m_base.pixelSize() : m_base.pointSize();
    f.bold = m_base.bold();
    f.italic = m_base.italic();
    f.underline = m_base.underline();
    return f;
}

QtMarkupFontMetrics::Measured& QtMarkupFontMetrics::measured(const MarkupFont& font) const
{
    // Fonts already measured are searched one by one; a font not yet seen gets its QFontMetrics
    // built once, with an empty width hash.
    for (Measured& m : m_measured)
        if (m.font == font)
            return m;
    m_measured.push_back(Measured{font, QFontMetrics(fontFor(font)), {}});
    return m_measured.back();
}

int QtMarkupFontMetrics::textWidth(const QString& text, const MarkupFont& font) const
{
    Measured& m = measured(font);
    // Widths are kept per text within each font's entry, so a piece measured again in the same
    // font is read from the hash instead of being measured again.
    auto it = m.widths.constFind(text);
    if (it == m.widths.constEnd())
        it = m.widths.insert(text, m.metrics.horizontalAdvance(text));
    return it.value();
}

int QtMarkupFontMetrics::textHeight(const MarkupFont& font) const
{
    return measured(font).metrics.height();
}

MarkupItemDelegate::MarkupItemDelegate(TCustomExtensionList* list) : QStyledItemDelegate(list), m_list(list) {}

// The option is ignored: height depends only on the row's markup and the list's item height, and
// width on the viewport.
QSize MarkupItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Items span the visible width, like the rows of a list box.
    return QSize(std::max(1, m_list->viewport()->width()), m_list->MeasureMarkupItem(index.row()));
}

void MarkupItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The display data is the raw markup line with its tags, which the delegate interprets itself
    // instead of letting the style draw the item.
    const QString line = index.data(Qt::DisplayRole).toString();
    const QRect rect = option.rect;
    // The background is the list's Base colour, and the highlight replaces it only while
    // SelColorEn is on; with it off, a selected row looks like any other.
    QColor background = m_list->palette().color(QPalette::Base);
    if (m_list->selColorEn() && (option.state & QStyle::State_Selected))
        background = option.palette.color(QPalette::Highlight);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Clipping keeps text and frame lines that the layout places past the item rect from painting
    // into neighbouring rows, such as a cell run still too wide at the smallest size.
    painter->setClipRect(rect);
    painter->fillRect(rect, background);

    // The metrics are built anew for each paint, so their width cache lasts only for this item;
    // the list font gives the base size and style of the markup.
    const QtMarkupFontMetrics metrics(m_list->font());
    MarkupBase base;
    base.font = metrics.baseMarkupFont();
    base.colour = m_list->fontColour();
    const MarkupLayout layout =
        LayoutMarkupLine(line, rect, base, m_list->penColourBefore(index.row()), metrics);
    for (const MarkupOp& op : layout.ops) {
        if (op.kind == MarkupOp::Line) {
            QPen pen(op.pen);
            // A zero-width pen draws cosmetic one-pixel lines.
            pen.setWidth(0);
            pen.setCapStyle(Qt::SquareCap);
            painter->setPen(pen);
            // A line whose ends coincide, such as an edge where x equals r, is drawn as a single
            // point.
            if (op.from == op.to)
                painter->drawPoint(op.from);
            else
                painter->drawLine(op.from, op.to);
        } else {
            const QFont font = metrics.fontFor(op.font);
            painter->setFont(font);
            painter->setPen(op.colour);
            // The layout gives the top of the text, while drawText takes a baseline, so the ascent
            // of the font actually used is added.
            painter->drawText(op.x, op.y + QFontMetrics(font).ascent(), op.text);
        }
    }
    // With SelColorEn on, the focused row gets a dotted rectangle that is pulled in by one pixel
    // on the right and bottom so it stays inside the clip.
    if (m_list->selColorEn() && (option.state & QStyle::State_HasFocus)) {
        painter->setPen(QPen(option.palette.color(QPalette::Text), 0, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

TCustomExtensionList::TCustomExtensionList(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new MarkupItemDelegate(this));
    setFrameShape(QFrame::StyledPanel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Item width follows the viewport, so items must be laid out again on resize; heights vary
    // with each line's markup, so sizes cannot be uniform.
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSpacing(0);
    // Any change to the rows or their data can change the pen chain and the widest line, so each
    // of these model signals drops both caches.
    auto invalidate = [this] { invalidatePens(); };
    connect(model(), &QAbstractItemModel::rowsInserted, this, invalidate);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, invalidate);
    connect(model(), &QAbstractItemModel::rowsMoved, this, invalidate);
    connect(model(), &QAbstractItemModel::dataChanged, this, invalidate);
    connect(model(), &QAbstractItemModel::modelReset, this, invalidate);
    connect(model(), &QAbstractItemModel::layoutChanged, this, invalidate);
}

// Disconnecting here keeps the model's signals from calling invalidatePens once this part of the
// object is gone.
TCustomExtensionList::~TCustomExtensionList()
{
    // the list widget clears its model after this part is gone
    disconnect(model(), nullptr, this, nullptr);
}

static QListWidgetItem* MakeMarkupItem(const QString& line)
{
    auto* item = new QListWidgetItem(line);
    item->setData(Qt::AccessibleTextRole, MarkupPlainText(line));
    // Items are enabled and selectable but not editable, so the raw markup cannot be changed in
    // place.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

void TCustomExtensionList::setLines(const QStringList& lines)
{
    // Updates stay off during the rebuild so the half-built states are not repainted; the caches
    // are dropped once more afterwards, whatever signals the rebuild sent.
    setUpdatesEnabled(false);
    clear();
    for (const QString& line : lines)
        addItem(MakeMarkupItem(line));
    setUpdatesEnabled(true);
    invalidatePens();
}

void TCustomExtensionList::addLine(const QString& line)
{
    // The rowsInserted connection drops the caches, so nothing more is needed here.
    addItem(MakeMarkupItem(line));
}

QStringList TCustomExtensionList::lines() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out.append(line(i));
    return out;
}

QString TCustomExtensionList::line(int row) const
{
    const QListWidgetItem* it = item(row);
    // A row out of range gives an empty string, which lays out as an empty line.
    return it ? it->data(Qt::DisplayRole).toString() : QString();
}

int TCustomExtensionList::itemHeight() const
{
    // Both 0 and -1 fall back to the height of the list font.
    return m_itemHeight > 0 ? m_itemHeight : QFontMetrics(font()).height();
}

void TCustomExtensionList::setItemHeight(int height)
{
    if (height == m_itemHeight)
        return;
    m_itemHeight = height;
    // doItemsLayout makes the view ask the delegate for every row's height again.
    doItemsLayout();
    viewport()->update();
}

void TCustomExtensionList::SetSelColorEn(bool on)
{
    if (on == m_selColorEn)
        return;
    m_selColorEn = on;
    viewport()->update();
}

QColor TCustomExtensionList::fontColour() const
{
    return palette().color(QPalette::Text);
}

int TCustomExtensionList::MeasureMarkupItem(int row) const
{
    return MarkupItemHeight(line(row), itemHeight());
}

QColor TCustomExtensionList::penColourBefore(int row) const
{
    // A row outside the list gets black, the same colour the chain starts from.
    if (row < 0 || row >= count())
        return QColor(Qt::black);
    // The cache counts as stale whenever its size differs from the row count, and invalidatePens
    // empties it. The rebuild walks down from the top: each row stores the pen in force before it,
    // and that row's colour tags then move the pen on. For example, a pen-colour tag in row 0
    // colours the frames of rows 1 and below until another row changes the pen.
    if (m_penBefore.size() != count()) {
        m_penBefore.resize(count());
        const QColor base = fontColour();
        QColor pen(Qt::black);
        for (int i = 0; i < count(); ++i) {
            m_penBefore[i] = pen;
            pen = MarkupPenAfter(line(i), base, pen);
        }
    }
    return m_penBefore[row];
}

int TCustomExtensionList::linesWidth() const
{
    // -1 marks the value stale. The extent counts frame lines and positioned text as well as plain
    // text width.
    if (m_linesWidth < 0) {
        const QtMarkupFontMetrics metrics(font());
        MarkupBase base;
        base.font = metrics.baseMarkupFont();
        int widest = 0;
        for (int row = 0; row < count(); ++row)
            widest = std::max(widest, MarkupLineExtent(line(row), base, metrics));
        m_linesWidth = widest;
    }
    return m_linesWidth;
}

QSize TCustomExtensionList::minimumSizeHint() const
{
    QSize size = QListWidget::minimumSizeHint();
    // The frame is counted on both sides.
    int width = linesWidth() + 2 * frameWidth();
    // room for the scroll bar a long sheet shows
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += verticalScrollBar()->sizeHint().width();
    size.setWidth(std::max(size.width(), width));
    return size;
}

QSize TCustomExtensionList::sizeHint() const
{
    // sizeHint is never smaller than the minimum, so layouts always offer room for the widest
    // line.
    return QListWidget::sizeHint().expandedTo(minimumSizeHint());
}

void TCustomExtensionList::invalidatePens()
{
    m_penBefore.clear();
    // The width is reset, and geometry announced, only when it has already been computed;
    // updateGeometry makes layouts ask for the size hint again.
    if (m_linesWidth >= 0) {
        m_linesWidth = -1;
        updateGeometry();
    }
}

void TCustomExtensionList::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    // A font change alters widths and heights. A palette change alters the base colour that
    // list-colour tags restore in the pen chain. Both need the caches dropped and the items
    // measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        invalidatePens();
        doItemsLayout();
    }
}
