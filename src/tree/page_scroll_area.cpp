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
    // Only the shown page counts: a wide page seen earlier leaves no width
    // behind it, and a short page does not scroll for a tall one.
    QSize minimum(0, 0);
    if (const QWidget* page = m_pages->currentWidget())
        minimum = PageMinimum(page);
    // an explicit minimum overrides the stack's own, which is the largest page's
    m_pages->setMinimumSize(minimum.expandedTo(QSize(1, 1)));
    if (minimum != m_pageMinimum) {
        m_pageMinimum = minimum;
        updateGeometry();
        emit shownPageMinimumChanged();
    }
}

int PageScrollArea::widthNeeded(const QSize& pageMinimum) const
{
    const int frame = 2 * frameWidth();
    const bool scrollsDown = pageMinimum.height() > height() - frame;
    return pageMinimum.width() + frame + (scrollsDown ? verticalScrollBar()->sizeHint().width() : 0);
}

int PageScrollArea::widthNeeded() const
{
    return widthNeeded(m_pageMinimum);
}

int PageScrollArea::widthNeededBehind() const
{
    int widest = 0;
    for (int i = 0; i < m_pages->count(); ++i)
        if (i != m_pages->currentIndex())
            widest = std::max(widest, widthNeeded(PageMinimum(m_pages->widget(i))));
    return widest;
}

bool PageScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pages && event->type() == QEvent::LayoutRequest)
        followShownPage();
    return QScrollArea::eventFilter(watched, event);
}

QSize PageScrollArea::minimumSizeHint() const
{
    // Room for the scroll bars only: the pane gives the pages their width,
    // and a short window scrolls.
    const int frame = 2 * frameWidth();
    const int width = verticalScrollBar()->sizeHint().width() * 3 + frame;
    const int height = verticalScrollBar()->sizeHint().height() * 3 + frame;
    return QSize(width, height);
}

QSize PageScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return m_pages->sizeHint().expandedTo(m_pageMinimum) + QSize(frame, frame);
}
