/*
 * Draws the four phone grids and turns mouse, key and wheel input into grid commands.
 * PhoneGridModel has one row per phone-book entry (row r is entry r+1) and gives only column 0 a
 * text. PhoneGridDelegate paints the other columns straight from the project: use icons in the
 * phone book, CLIP marks in the CLIP grids. PhoneGridView keeps its own top row, moves it one row
 * per scroll or wheel step, and reports cells through cellActivated as column codes (column + 1).
 * PhoneGridPanel puts the view beside four scroll buttons and a vertical bar that follows the top
 * row.
 */
#include "editors/phone_grid.h"

#include "core/edition.h"
#include "core/project.h"
#include "core/text_table.h"
#include "editors/phone_grid_icons.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

struct ColumnSpec {
    int width;
    bool centred;
};

// Widths are in pixels, and the input and GSM CLIP grids share one layout. An unknown kind gets no
// columns.
std::vector<ColumnSpec> columnsOf(PhoneGridKind kind)
{
    switch (kind) {
    case PhoneGridKind::PhoneBook: return {{300, false}, {116, true}};
    case PhoneGridKind::PeriodicClip: return {{236, false}, {90, true}, {90, true}};
    case PhoneGridKind::InputClip:
    case PhoneGridKind::GsmClip: return {{236, false}, {45, true}, {45, true}, {45, true}, {45, true}};
    }
    return {};
}

// These captions stay until setHeaderText replaces them. Their count sets the model's column
// count.
QStringList defaultHeaders(PhoneGridKind kind)
{
    switch (kind) {
    case PhoneGridKind::PhoneBook: return {QStringLiteral("Phone Number"), QStringLiteral("Use")};
    case PhoneGridKind::PeriodicClip:
        return {QStringLiteral("Phone Number"), QStringLiteral("Event"), QStringLiteral("Event 2")};
    case PhoneGridKind::InputClip:
    case PhoneGridKind::GsmClip:
        return {QStringLiteral("Phone Number"), QStringLiteral("Ev1"), QStringLiteral("Res1"), QStringLiteral("Ev2"),
                QStringLiteral("Res2")};
    }
    return {};
}

// The inactive-caption colour of the classic desktop scheme: the selection of
// an empty row in a CLIP grid.
const QColor kEmptyRowSelection(191, 205, 219);

} // namespace

// ---- model ----------------------------------------------------------------

PhoneGridModel::PhoneGridModel(PhoneGridKind kind, Project& project, const TLanguageText& texts, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind), m_project(&project), m_texts(&texts), m_headers(defaultHeaders(kind))
{
}

// The phone-book grid falls to the default and answers InputClip, although its clip() is null.
ClipGridKind PhoneGridModel::clipKind() const
{
    switch (m_kind) {
    case PhoneGridKind::GsmClip: return ClipGridKind::GsmClip;
    case PhoneGridKind::PeriodicClip: return ClipGridKind::PeriodicClip;
    default: return ClipGridKind::InputClip;
    }
}

ClipSettings* PhoneGridModel::clip() const
{
    TProjectInfo& info = m_project->Info;
    switch (m_kind) {
    case PhoneGridKind::PhoneBook: return nullptr;
    case PhoneGridKind::GsmClip: return &info.GsmClip;
    case PhoneGridKind::PeriodicClip: return &info.PerClip;
    // The input CLIP grid edits the current node's input. With CurrentIndex1 outside
    // 1..min(inputCount, kMaxInputs) it has no settings and its CLIP columns stay blank.
    case PhoneGridKind::InputClip: {
        const int i = m_project->CurrentIndex1;
        const int inputs = std::min(m_project->edition().inputCount, kMaxInputs);
        return i >= 1 && i <= inputs ? &info.input(i).Clip : nullptr;
    }
    }
    return nullptr;
}

bool PhoneGridModel::isUsed(int entry) const
{
    return !m_project->Info.isPhoneEmpty(entry, m_project->edition().phoneBookSize);
}

int PhoneGridModel::rowCount(const QModelIndex& parent) const
{
    // There is one row per phone-book entry, the edition's book size clamped to 0..kMaxPhones; a
    // child index has no rows.
    return parent.isValid() ? 0 : std::clamp(m_project->edition().phoneBookSize, 0, kMaxPhones);
}

int PhoneGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant PhoneGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int entry = index.row() + 1;
    if (role == Qt::DisplayRole && index.column() == 0)
        return PhoneDisplayText(m_project->Info, m_project->edition(), *m_texts, entry);
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    return {};
}

QVariant PhoneGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_headers.size()) {
        if (role == Qt::DisplayRole)
            return m_headers[section];
        if (role == Qt::TextAlignmentRole)
            return section == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PhoneGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void PhoneGridModel::setHeaderText(int column, const QString& text)
{
    // An out-of-range column or an unchanged text emits nothing.
    if (column < 0 || column >= m_headers.size() || m_headers[column] == text)
        return;
    m_headers[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void PhoneGridModel::refresh()
{
    // Every cell is marked changed so that all icons are repainted. With no rows nothing is
    // emitted, since index(-1, ..) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---- delegate -------------------------------------------------------------

QSize PhoneGridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Only the height counts here, because the view fixes the column widths.
    return {45, PhoneGridView::kRowHeight};
}

void PhoneGridDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const PhoneGridModel*>(index.model());
    if (model == nullptr)
        return;
    const QPalette& pal = option.palette;
    const int entry = index.row() + 1;
    const bool selected = option.state & QStyle::State_Selected;
    const bool used = model->isUsed(entry);
    const QRect r = option.rect;
    const QRect inset = r.adjusted(0, 0, -1, -1); // the cell less its grid lines

    QColor selection = pal.color(QPalette::Active, QPalette::Highlight);
    // A selected empty row in a CLIP grid is drawn in kEmptyRowSelection instead of the highlight
    // colour.
    if (model->kind() != PhoneGridKind::PhoneBook && !used)
        selection = kEmptyRowSelection;
    p->save();
    p->fillRect(inset, selected ? selection : pal.color(QPalette::Base));

    const int column = index.column();
    if (column == 0) {
        p->setPen(selected ? pal.color(QPalette::Active, QPalette::HighlightedText) : pal.color(QPalette::Text));
        p->setFont(option.font);
        const QFontMetrics fm(option.font);
        // This is the baseline that centres one line vertically. For example, a row 20 high with a
        // font 16 high and ascent 13 gives y = top + 2 + 13.
        const int y = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
        p->drawText(QPoint(r.left() + 2, y), index.data(Qt::DisplayRole).toString());
    } else if (model->kind() == PhoneGridKind::PhoneBook) {
        const PhoneUse use = PhoneUseFlags(model->project().Info, model->project().edition(), entry);
        const int n = use.count();
        if (n > 0) {
            // Icons are placed 21 pixels apart and the strip counts 5 less than that. Three icons
            // take 21*3-5 = 58 pixels, centred in the column.
            const int w = 21 * n - 5;
            int x = r.left() + (r.width() - w) / 2;
            const int y = r.top() + (r.height() - 16) / 2;
            for (const quint8 kind : PhoneUseStrip(use, model->project().edition())) {
                const PhoneUseIcon which = kind == RkSms     ? PhoneUseIcon::Sms
                                           : kind == RkAlarm ? PhoneUseIcon::Alarm
                                           : kind == RkClip  ? PhoneUseIcon::Clip
                                                             : PhoneUseIcon::Data;
                p->drawPixmap(x, y, PhoneUseMark(which, selected));
                x += 21;
            }
        }
    } else if (const ClipSettings* clip = model->clip()) {
        // Cell codes are column + 1, as the view reports them. A column switched off for this clip
        // is filled grey, darker when selected; otherwise the receiver mark is centred where the
        // entry is marked.
        const int code = column + 1;
        if (ClipColumnOff(*clip, model->clipKind(), code)) {
            p->fillRect(inset, pal.color(selected ? QPalette::Dark : QPalette::Button));
        } else if (ClipColumnMarks(*clip, model->clipKind(), code, entry)) {
            const QPixmap& mark = PhoneReceiverMark(selected);
            const QSize s = mark.deviceIndependentSize().toSize();
            p->drawPixmap(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2, mark);
        }
    }

    // grid lines in the window-text colour
    p->setPen(pal.color(QPalette::WindowText));
    // Only the right and bottom edges are drawn, so neighbouring cells share one line;
    // setShowGrid(false) leaves the lines to this code.
    p->drawLine(r.topRight(), r.bottomRight());
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
}

// ---- view -----------------------------------------------------------------

PhoneGridView::PhoneGridView(PhoneGridModel* model, QWidget* parent) : QTableView(parent), m_model(model)
{
    setModel(model);
    setItemDelegate(new PhoneGridDelegate(this));
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The scroll bars are hidden but still drive the rows, because onScrollValue turns their moves
    // into one-row steps.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView* h = horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setHighlightSections(false);
    h->setSectionsMovable(false);
    h->setFixedHeight(kHeaderHeight);
    // Only the input and GSM CLIP grids take header clicks, the two kinds the controller handles
    // on a header double click.
    h->setSectionsClickable(model->kind() == PhoneGridKind::InputClip || model->kind() == PhoneGridKind::GsmClip);
    h->setStretchLastSection(false);

    const auto cols = columnsOf(model->kind());
    int width = 0;
    for (int c = 0; c < int(cols.size()); ++c) {
        setColumnWidth(c, cols[std::size_t(c)].width);
        width += cols[std::size_t(c)].width;
    }
    // The periodic grid's third column stays in the model but is hidden and taken off the width,
    // leaving 236 + 90 = 326 pixels plus the frame.
    if (model->kind() == PhoneGridKind::PeriodicClip) {
        setColumnHidden(2, true); // "Event 2": not shown
        width -= cols[2].width;
    }
    const int frame = 2 * frameWidth();
    // The size is fixed to the header plus kPhoneGridVisibleRows rows; further rows are reached
    // only by moving the top row.
    setFixedSize(width + frame, kHeaderHeight + kPhoneGridVisibleRows * kRowHeight + frame);

    // A selected row keeps its highlight when the grid loses the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PhoneGridView::onScrollValue);
    // Column codes count from 1, so a double click on section 1 sends 2.
    connect(h, &QHeaderView::sectionDoubleClicked, this, [this](int logical) {
        emit headerDoubleClicked(logical + 1);
    });
}

int PhoneGridView::topRow() const
{
    return m_top;
}

void PhoneGridView::setTopRow(int top)
{
    const int rows = m_model->rowCount();
    // The top row is clamped to 0..PhoneGridMaxTop(rows), and updateGeometries brings the scroll
    // range up to date first. The guard stops onScrollValue from reacting to the value set here,
    // and its old value is restored so that a nested call keeps it.
    top = std::clamp(top, 0, PhoneGridMaxTop(rows));
    const bool guard = m_scrollGuard;
    m_scrollGuard = true;
    updateGeometries();
    verticalScrollBar()->setValue(top);
    m_scrollGuard = guard;
    // The scroll bar's range may not know all rows yet (before the first
    // layout); the top row is ours either way.
    m_top = top;
    emit topRowChanged(m_top);
}

void PhoneGridView::onScrollValue(int value)
{
    if (m_scrollGuard)
        return;
    if (value == m_top)
        return;
    // Whatever moved the content (keys, a page step), the window moves one row.
    const int dir = value > m_top ? 1 : -1;
    setTopRow(m_top + dir);
}

void PhoneGridView::wheelEvent(QWheelEvent* e)
{
    const int dy = e->angleDelta().y();
    // Each wheel event moves exactly one row, whatever its size; a negative delta moves the window
    // down.
    if (dy != 0)
        setTopRow(m_top + (dy < 0 ? 1 : -1));
    e->accept();
}

int PhoneGridView::selectedEntry() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    // Returns the lowest selected row as an entry number. With no selection first stays -1, so 0
    // is returned.
    int first = -1;
    for (const QModelIndex& i : rows)
        if (first < 0 || i.row() < first)
            first = i.row();
    return first + 1;
}

void PhoneGridView::selectEntry(int entry)
{
    // An entry outside 1..rowCount clears the selection instead.
    if (entry < 1 || entry > m_model->rowCount()) {
        clearSelection();
        return;
    }
    const QModelIndex i = m_model->index(entry - 1, 0);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int PhoneGridView::columnCodeAt(int x) const
{
    const int c = columnAt(x);
    // A point outside every column, or on a hidden one, has no column code.
    if (c < 0 || isColumnHidden(c))
        return ColNone;
    return c + 1;
}

void PhoneGridView::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const int row = rowAt(pos.y());
    if (row >= 0) {
        // The cell is taken before the base class moves the selection. The release later acts on
        // this pressed cell, not on the cell where the button goes up.
        m_pressedEntry = row + 1;
        m_pressedColumn = ColNone;
        m_pressedColumn = columnCodeAt(pos.x());
        m_pressValid = true;
    } else {
        m_pressValid = false;
    }
    QTableView::mousePressEvent(e);
}

void PhoneGridView::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    // The input CLIP grid acts on a click.
    if (e->button() == Qt::LeftButton && m_pressValid && m_model->kind() == PhoneGridKind::InputClip) {
        m_pressValid = false;
        actOnce(m_pressedEntry, m_pressedColumn);
    }
}

void PhoneGridView::actOnce(int entry, int code)
{
    // The second click of a double click on the same cell does not act again.
    const bool repeat = m_lastAction.isValid() && m_lastEntry == entry && m_lastColumn == code
        && m_lastAction.elapsed() <= QApplication::doubleClickInterval();
    m_lastAction.invalidate();
    if (repeat)
        return;
    m_lastEntry = entry;
    m_lastColumn = code;
    emit cellActivated(entry, code);
    m_lastAction.start();
}

void PhoneGridView::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Taken here and not passed on, so no second press or click runs.
    const QPoint pos = e->position().toPoint();
    const int row = rowAt(pos.y());
    // Clearing the pending press keeps the release that follows from acting as well.
    m_pressValid = false;
    if (e->button() != Qt::LeftButton || row < 0)
        return;
    m_pressedEntry = row + 1;
    m_pressedColumn = columnCodeAt(pos.x());
    switch (m_model->kind()) {
    case PhoneGridKind::InputClip: actOnce(m_pressedEntry, m_pressedColumn); break;
    // The phone book selects the row and edits its number whichever column was hit. The periodic
    // and GSM CLIP grids act only here, on a double click.
    case PhoneGridKind::PhoneBook:
        if (selectedEntry() != m_pressedEntry)
            selectEntry(m_pressedEntry);
        emit cellActivated(m_pressedEntry, ColNumber);
        break;
    case PhoneGridKind::PeriodicClip:
    case PhoneGridKind::GsmClip: emit cellActivated(m_pressedEntry, m_pressedColumn); break;
    }
}

void PhoneGridView::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    emit focusEntered();
}

void PhoneGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // focusEntered also fires when the current row moves while the grid has the focus, so the
    // controller's actions follow the selection.
    if (hasFocus())
        emit focusEntered();
}

void PhoneGridView::contextMenuEvent(QContextMenuEvent* e)
{
    int entry = rowAt(e->pos().y()) + 1;
    // When opened from the keyboard or below the last row, the popup acts on the selection (0 with
    // none). A right click on a row selects that row first.
    if (e->reason() != QContextMenuEvent::Mouse || entry <= 0)
        entry = selectedEntry();
    else if (entry != selectedEntry())
        selectEntry(entry);
    emit popupRequested(entry, e->globalPos());
    e->accept();
}

// ---- panel ----------------------------------------------------------------

PhoneGridPanel::PhoneGridPanel(PhoneGridModel* model, const QString& gridName, int firstButton,
                               const QString& barName, QWidget* parent, PhoneGridView* view)
    : QWidget(parent), m_model(model)
{
    // A view passed in, such as the phone list, is reparented; otherwise a plain view is created.
    m_view = view ? view : new PhoneGridView(model);
    m_view->setParent(this);
    m_view->setObjectName(gridName);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(barName);
    m_bar->setOrientation(Qt::Vertical);
    m_bar->setRange(kPhoneGridBarMin, kPhoneGridBarMax);
    m_bar->setTextVisible(false);
    // The bar starts at its maximum, where resetPosition also leaves it with the first row on top.
    m_bar->setValue(kPhoneGridBarMax);

    // From top to bottom the buttons move by -2, -1, +1 and +2 rows. The icon follows the step's
    // sign and whether it moves two rows, and the buttons are named SpeedButton
    // firstButton..firstButton+3.
    const int steps[4] = {-2, -1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(firstButton + i));
        b->setIcon(PhoneScrollIcon(steps[i] < 0, std::abs(steps[i]) == 2));
        b->setAutoRaise(true);
        // The buttons never take the focus, so clicking one leaves the grid's focus as it is.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(22, 22);
        const int step = steps[i];
        connect(b, &QToolButton::clicked, this, [this, step] { moveBy(step); });
        m_buttons[std::size_t(i)] = b;
    }
    auto* side = new QVBoxLayout;
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(1);
    // The -2 and -1 buttons sit above the bar and the +1 and +2 buttons below it.
    side->addWidget(m_buttons[0], 0, Qt::AlignHCenter);
    side->addWidget(m_buttons[1], 0, Qt::AlignHCenter);
    side->addWidget(m_bar, 1, Qt::AlignHCenter);
    side->addWidget(m_buttons[2], 0, Qt::AlignHCenter);
    side->addWidget(m_buttons[3], 0, Qt::AlignHCenter);
    m_bar->setFixedWidth(12);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_view);
    row->addLayout(side);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The bar follows every change of the top row, whether it comes from buttons, wheel, keys or
    // resetPosition.
    connect(m_view, &PhoneGridView::topRowChanged, this, [this] { updateBar(); });
}

void PhoneGridPanel::moveBy(int rows)
{
    // setTopRow clamps the result, so a step past either end stops at the first or last window.
    m_view->setTopRow(m_view->topRow() + rows);
}

void PhoneGridPanel::resetPosition()
{
    m_view->setTopRow(0);
    // After the move the bar is set to its maximum and the selection is cleared, so the page shows
    // no row selected.
    m_bar->setValue(m_bar->maximum());
    m_view->clearSelection();
}

void PhoneGridPanel::updateBar()
{
    // PhoneGridBarPosition maps the top row, within the row count, onto the bar's range.
    m_bar->setValue(PhoneGridBarPosition(m_view->topRow(), m_model->rowCount(), m_bar->minimum(), m_bar->maximum()));
}
