#pragma once
// The frame the pages are seen through. A page keeps the room its controls
// need: the pane asks for the width of the widest page (the tree beside it
// gives way), and a page taller than the window scrolls instead of squeezing
// its controls to nothing.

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
    // The stack's minimum: the widest page's width, the shown page's height
    // (the pages hidden behind it do not make it scroll).
    void followShownPage();

    QStackedWidget* m_pages;
    QSize m_pageMinimum;
};
