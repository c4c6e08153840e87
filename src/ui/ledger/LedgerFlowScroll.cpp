#include "ledger/LedgerFlowScroll.h"

#include "foundation/LedgerPageScroll.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

namespace {

// The least the panel is pressed to: its header and about one line of figures.
constexpr int kMinimumLines = 3;

} // namespace

LedgerFlowScroll::LedgerFlowScroll(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    setWidget(content);
    makeVerticalScroll(this);
    // The page behind shows through: the panel has no ground of its own.
    setBackgroundRole(QPalette::Base);
    viewport()->setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    content->installEventFilter(this);
}

void LedgerFlowScroll::limitToShareOf(QWidget *page, double share)
{
    m_page = page;
    m_share = share;
    page->installEventFilter(this);
}

QSize LedgerFlowScroll::sizeHint() const
{
    QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const int width = std::max(1, this->width());
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width)
                                                    : content->sizeHint().height();
    return { content->sizeHint().width(), height };
}

QSize LedgerFlowScroll::minimumSizeHint() const
{
    const int least = kMinimumLines * fontMetrics().lineSpacing();
    return { 0, std::min(sizeHint().height(), least) };
}

void LedgerFlowScroll::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The height the panel needs follows the width it is given.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}

bool LedgerFlowScroll::eventFilter(QObject *watched, QEvent *event)
{
    // New figures or another text size change the height the panel needs.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    if (watched == m_page && event->type() == QEvent::Resize)
        setMaximumHeight(std::max(minimumSizeHint().height(), int(m_page->height() * m_share)));
    return QScrollArea::eventFilter(watched, event);
}
