#pragma once
// The frame the pages are seen through. A page keeps the room its controls
// need: the pane asks for the shown page's width (the tree beside it gives
// way), and a page taller than the window scrolls instead of squeezing its
// controls to nothing.

#include <QScrollArea>

class QStackedWidget;

class PageScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PageScrollArea(QStackedWidget* pages, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The shown page's minimum becomes the stack's: the other pages, hidden
    // behind it, do not count.
    void followShownPage();

    QStackedWidget* m_pages;
    QSize m_pageMinimum;
};
