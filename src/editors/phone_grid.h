#pragma once
// The four phone grids: the phone book (VirtualDrawTree4) and the CLIP grids
// of an input (VirtualDrawTree3), the periodic test (VirtualDrawTree5) and
// the GSM monitor test (VirtualDrawTree6). They hold no data: one row per
// phone-book entry, every cell drawn from the configuration record.

#include "core/phone_grids.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

class Project;
class TLanguageText;
class QProgressBar;
class QToolButton;

enum class PhoneGridKind { PhoneBook, InputClip, PeriodicClip, GsmClip };

// The record as rows and columns. Column c (0-based) has click code c + 1.
class PhoneGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PhoneGridModel(PhoneGridKind kind, Project& project, const TLanguageText& texts, QObject* parent = nullptr);

    PhoneGridKind kind() const { return m_kind; }
    Project& project() const { return *m_project; }
    const TLanguageText& texts() const { return *m_texts; }
    ClipGridKind clipKind() const;
    // The CLIP set this grid shows; nullptr for the phone book or an input
    // number outside the edition's inputs.
    ClipSettings* clip() const;
    bool isUsed(int entry) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setHeaderText(int column, const QString& text);
    // The record changed: every cell is drawn again.
    void refresh();

private:
    PhoneGridKind m_kind;
    Project* m_project;
    const TLanguageText* m_texts;
    QStringList m_headers;
};

// Paints the cells: the number text, receiver marks and grey cells, and the
// "Use" strip.
class PhoneGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The grid itself: fixed rows of 20 pixels, eight visible, no scroll bars,
// one row per wheel or key step.
class PhoneGridView : public QTableView {
    Q_OBJECT
public:
    explicit PhoneGridView(PhoneGridModel* model, QWidget* parent = nullptr);

    PhoneGridModel* gridModel() const { return m_model; }
    static constexpr int kRowHeight = 20;
    static constexpr int kHeaderHeight = 20;

    int topRow() const;
    // Makes row `top` (0-based, clamped) the first visible row.
    void setTopRow(int top);
    // First selected row + 1, 0 with none.
    int selectedEntry() const;
    void selectEntry(int entry);
    // The cell of the last mouse press: row 1.. and column code 0..5.
    int pressedEntry() const { return m_pressedEntry; }
    int pressedColumn() const { return m_pressedColumn; }
    // Column code under a point of the viewport (0 outside every visible column).
    int columnCodeAt(int x) const;

signals:
    void topRowChanged(int top);
    // A click (the phone book: a double click) that asks for the grid's action.
    void cellActivated(int entry, int columnCode);
    void headerDoubleClicked(int columnCode);
    void focusEntered();
    void popupRequested(int entry, const QPoint& globalPos);

protected:
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void onScrollValue(int value);
    void actOnce(int entry, int code);

    PhoneGridModel* m_model;
    int m_top = 0;
    bool m_scrollGuard = false;
    int m_pressedEntry = 0;
    int m_pressedColumn = 0;
    bool m_pressValid = false;
    QElapsedTimer m_lastAction;
    int m_lastEntry = 0;
    int m_lastColumn = 0;
};

// A grid with its four scroll buttons and its position bar.
class PhoneGridPanel : public QWidget {
    Q_OBJECT
public:
    // gridName "VirtualDrawTree4"; firstButton 1 for SpeedButton1..4; barName "ProgressBar1".
    // `view` (optional) is a grid built for `model`, for grids with more to do.
    PhoneGridPanel(PhoneGridModel* model, const QString& gridName, int firstButton, const QString& barName,
                   QWidget* parent = nullptr, PhoneGridView* view = nullptr);

    PhoneGridView* view() const { return m_view; }
    PhoneGridModel* model() const { return m_model; }
    QProgressBar* bar() const { return m_bar; }
    QToolButton* button(int i) const { return m_buttons[std::size_t(i)]; } // 0 up two .. 3 down two

    // Moves the window by `rows` (negative: up) from the current top row.
    void moveBy(int rows);
    // First row on top, bar at its maximum, selection cleared.
    void resetPosition();

private:
    void updateBar();

    PhoneGridModel* m_model;
    PhoneGridView* m_view;
    QProgressBar* m_bar;
    std::array<QToolButton*, 4> m_buttons{};
};
