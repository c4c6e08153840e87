/*
 * Measures every row through the delegate and pins the list to their summed height. A resize lays
 * the rows out again and calls fitHeight(), whose own height change can bring a second resize at
 * the same width; that one finds the height already right and stops there. The model and delegate
 * must be set before the list is measured, since contentHeight() uses both without a check.
 */
#include "dividends/DividendRowList.h"

#include <QStyleOptionViewItem>

DividendRowList::DividendRowList(int narrowest, QWidget *parent)
    : QListView(parent), m_narrowest(narrowest)
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
}

int DividendRowList::rowWidth(const QStyleOptionViewItem &option)
{
    // A rect with a width wins; contentHeight() passes one. With width 0 the widget's own width
    // counts, and 480 stands in until it has one.
    if (option.rect.width() > 0)
        return option.rect.width();
    return option.widget && option.widget->width() > 0 ? option.widget->width() : 480;
}

int DividendRowList::contentHeight(int width) const
{
    int height = 0;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, 0);
    for (int i = 0; i < model()->rowCount(); ++i)
        height += itemDelegate()->sizeHint(option, model()->index(i, 0)).height();
    return height;
}

void DividendRowList::fitHeight()
{
    const int height = contentHeight(std::max(width(), m_narrowest));
    if (height != this->height() || minimumHeight() != height)
        setFixedHeight(height);
}

QSize DividendRowList::sizeHint() const
{
    return QSize(m_narrowest, contentHeight(std::max(width(), m_narrowest)));
}

QSize DividendRowList::minimumSizeHint() const
{
    return sizeHint();
}

void DividendRowList::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    scheduleDelayedItemsLayout();
    fitHeight();
}
