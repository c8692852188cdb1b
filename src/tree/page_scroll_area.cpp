#include "tree/page_scroll_area.h"

#include <QEvent>
#include <QScrollBar>
#include <QStackedWidget>

#include <algorithm>

PageScrollArea::PageScrollArea(QStackedWidget* pages, QWidget* parent) : QScrollArea(parent), m_pages(pages)
{
    setObjectName(QStringLiteral("PageScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // the pages keep the window's own background
    viewport()->setAutoFillBackground(false);
    setWidget(pages);
    pages->setAutoFillBackground(false);
    pages->installEventFilter(this);
    connect(pages, &QStackedWidget::currentChanged, this, [this] { followShownPage(); });
    followShownPage();
}

namespace {

QSize PageMinimum(const QWidget* page)
{
    return page->minimumSizeHint().expandedTo(page->minimumSize()).expandedTo(QSize(0, 0));
}

} // namespace

void PageScrollArea::followShownPage()
{
    // The width is the widest page's, so that the border between the tree
    // and the pages stays put from page to page; the height is the shown
    // page's, so that a short page does not scroll for a tall one. A page
    // whose lines got shorter gives no room back: the border stays where the
    // opening layout or the technician put it unless a page needs more.
    QSize minimum(m_pageMinimum.width(), 0);
    for (int i = 0; i < m_pages->count(); ++i)
        minimum.setWidth(std::max(minimum.width(), PageMinimum(m_pages->widget(i)).width()));
    if (const QWidget* page = m_pages->currentWidget())
        minimum.setHeight(PageMinimum(page).height());
    // an explicit minimum overrides the stack's own, which is the largest page's
    m_pages->setMinimumSize(minimum.expandedTo(QSize(1, 1)));
    if (minimum != m_pageMinimum) {
        m_pageMinimum = minimum;
        updateGeometry();
    }
}

bool PageScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pages && event->type() == QEvent::LayoutRequest)
        followShownPage();
    return QScrollArea::eventFilter(watched, event);
}

QSize PageScrollArea::minimumSizeHint() const
{
    // As wide as the pages, so that the tree beside them gives way before a
    // page scrolls sideways; any height: a short window scrolls.
    const int frame = 2 * frameWidth();
    const int height = verticalScrollBar()->sizeHint().height() * 3 + frame;
    return QSize(m_pageMinimum.width() + frame, height);
}

QSize PageScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return m_pages->sizeHint().expandedTo(m_pageMinimum) + QSize(frame, frame);
}
