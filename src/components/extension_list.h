#pragma once
// TExtensionList: the list that shows summary markup, one markup line per
// item. Each item keeps its raw line as its display data (readable through
// line() or the model); the accessible text is the line without its tags.
// Items are measured and painted by the markup interpreter.

#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QListWidget>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVector>

#include <vector>

#include "components/markup_interpreter.h"

class TCustomExtensionList;

// Font metrics of the real screen fonts, derived from a base font.
class QtMarkupFontMetrics : public MarkupFontMetrics {
public:
    explicit QtMarkupFontMetrics(const QFont& base);
    int textWidth(const QString& text, const MarkupFont& font) const override;
    int textHeight(const MarkupFont& font) const override;
    QFont fontFor(const MarkupFont& font) const;
    MarkupFont baseMarkupFont() const;

private:
    // What this object measured, kept for its life: laying a line out
    // measures each of its pieces several times.
    struct Measured {
        MarkupFont font;
        QFontMetrics metrics;
        QHash<QString, int> widths;
    };
    Measured& measured(const MarkupFont& font) const;

    QFont m_base;
    bool m_pixelSized;
    mutable std::vector<Measured> m_measured;
};

// Measures and paints the items of a TCustomExtensionList.
class MarkupItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MarkupItemDelegate(TCustomExtensionList* list);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TCustomExtensionList* m_list;
};

class TCustomExtensionList : public QListWidget {
    Q_OBJECT
public:
    explicit TCustomExtensionList(QWidget* parent = nullptr);
    ~TCustomExtensionList() override;

    // The lines, replaced as a whole or added one by one.
    void setLines(const QStringList& lines);
    void addLine(const QString& line);
    QStringList lines() const;
    QString line(int row) const;
    int lineCount() const { return count(); }

    // Base height of every item (the markup adds its rise); -1 = from the font.
    int itemHeight() const;
    void setItemHeight(int height);

    bool selColorEn() const { return m_selColorEn; }
    void SetSelColorEn(bool on);

    // The list font's colour (the base colour of every line).
    QColor fontColour() const;

    // Item height of a row (MeasureMarkupItem).
    int MeasureMarkupItem(int row) const;
    // Frame pen colour in force before a row, as a top-to-bottom paint leaves it.
    QColor penColourBefore(int row) const;
    // The room the widest line needs to be seen whole.
    int linesWidth() const;

    // Never narrower than its widest line: a sheet is read, not scrolled sideways.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void invalidatePens();

    int m_itemHeight = -1;
    bool m_selColorEn = false;
    mutable QVector<QColor> m_penBefore; // cache, rebuilt on demand
    mutable int m_linesWidth = -1;       // cache, -1 when the lines changed
};

class TExtensionList : public TCustomExtensionList {
    Q_OBJECT
    Q_PROPERTY(bool SelColorEn READ selColorEn WRITE SetSelColorEn)
    Q_PROPERTY(int ItemHeight READ itemHeight WRITE setItemHeight)
    Q_PROPERTY(QStringList Items READ lines WRITE setLines)
public:
    using TCustomExtensionList::TCustomExtensionList;
};
