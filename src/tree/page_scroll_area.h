#pragma once
// The frame the pages are seen through. It asks the splitter for no width of
// its own: the border between the tree and the pages is placed by the
// navigation pane, which reads here how much room the shown page needs. A
// page keeps the room its controls need: one wider than the frame scrolls
// sideways, one taller than the window scrolls down, instead of squeezing
// its controls to nothing.

#include <QScrollArea>

class QStackedWidget;

class PageScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PageScrollArea(QStackedWidget* pages, QWidget* parent = nullptr);

    // The width at which the shown page is read across without scrolling
    // sideways: its own minimum, the frame, and the vertical scroll bar when
    // the page is taller than the frame.
    int widthNeeded() const;
    // The same for the widest of the pages behind the shown one.
    int widthNeededBehind() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    // Another page was turned to, or the shown page's minimum changed.
    void shownPageMinimumChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The stack's minimum: the shown page's (the pages hidden behind it
    // neither widen nor lengthen it).
    void followShownPage();
    int widthNeeded(const QSize& pageMinimum) const;

    QStackedWidget* m_pages;
    QSize m_pageMinimum;
};
