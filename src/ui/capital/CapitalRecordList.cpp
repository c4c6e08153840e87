#include "capital/CapitalRecordList.h"

#include "foundation/ActivationKeys.h"
#include "foundation/LedgerPageScroll.h"

#include <QKeyEvent>
#include <QScrollArea>

#include <algorithm>

int CapitalRowHeights::listWidth(const QStyleOptionViewItem &option)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

namespace {

// What the list asks for before it is laid out at a width of its own.
constexpr int kNarrowest = 240;

} // namespace

CapitalRecordList::CapitalRecordList(QWidget *parent) : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each row has a height of its own, which the delegate keeps for all rows at once.
    setUniformItemSizes(false);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        emit recordOpened(index.data(Qt::UserRole).toString());
    });
}

QSize CapitalRecordList::sizeHint() const
{
    const int width = testAttribute(Qt::WA_Resized) ? viewport()->width() : kNarrowest;
    return QSize(kNarrowest, contentHeight(width));
}

QSize CapitalRecordList::minimumSizeHint() const
{
    return sizeHint();
}

void CapitalRecordList::fitHeight()
{
    const int height = sizeHint().height();
    if (height != this->height() || minimumHeight() != height)
        setFixedHeight(height);
}

QString CapitalRecordList::currentID() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.data(Qt::UserRole).toString() : QString();
}

void CapitalRecordList::keepCurrent(const QString &id)
{
    if (id.isEmpty() || !model())
        return;
    for (int row = 0; row < model()->rowCount(); ++row) {
        const QModelIndex index = model()->index(row, 0);
        if (index.data(Qt::UserRole).toString() == id) {
            // The keyboard stays on its record; the page keeps its own scroll position.
            setCurrentIndex(index);
            return;
        }
    }
}

void CapitalRecordList::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // The rows are laid out again at the new width, each to its own height.
    scheduleDelayedItemsLayout();
    fitHeight();
}

void CapitalRecordList::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    // Reached by the keyboard, the list marks its first row at once, so Return has something to
    // open; a click marks the row it lands on.
    if (event->reason() != Qt::MouseFocusReason) {
        if (!currentIndex().isValid() && model() && model()->rowCount() > 0)
            setCurrentIndex(model()->index(0, 0));
        revealCurrent();
    }
    viewport()->update();
}

void CapitalRecordList::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    if (ActivationKeys::isActivation(*event) && current.isValid()) {
        event->accept();
        emit recordOpened(current.data(Qt::UserRole).toString());
        return;
    }
    QListView::keyPressEvent(event);
    if (currentIndex() == current)
        return;
    // The keyboard moved the row, so it shows its ring, after a click on the list as well.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    viewport()->update();
    // Only a move of the keyboard's: a click lands on a row in sight, and scrolling under it
    // between press and release would move the click to another row.
    revealCurrent();
}

QModelIndex CapitalRecordList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The list is as tall as its rows, so a page is what the page's scroll area shows.
    const QScrollArea *scroll = pageScroll();
    const int rows = model() ? model()->rowCount() : 0;
    if ((action == MovePageUp || action == MovePageDown) && scroll && rows > 0) {
        // As many rows as the page shows less the one the keyboard is on, at least one: the
        // rows passed keep their own heights.
        const int from = currentIndex().isValid() ? currentIndex().row() : 0;
        const int step = action == MovePageDown ? 1 : -1;
        const int room
            = scroll->viewport()->height() - visualRect(model()->index(from, 0)).height();
        int to = from;
        int passed = 0;
        while (to + step >= 0 && to + step < rows) {
            passed += visualRect(model()->index(to + step, 0)).height();
            if (to != from && passed > room)
                break;
            to += step;
        }
        return model()->index(to, 0);
    }
    return QListView::moveCursor(action, modifiers);
}

void CapitalRecordList::revealCurrent()
{
    QScrollArea *scroll = pageScroll();
    const QModelIndex current = currentIndex();
    if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(this) || !current.isValid())
        return;
    // The page scrolls, not the list: bring the row and its ring into the page's view.
    const QRect row = visualRect(current);
    const QPoint centre = viewport()->mapTo(scroll->widget(), row.center());
    scroll->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2 + 4);
}

QScrollArea *CapitalRecordList::pageScroll() const
{
    return enclosingScrollArea(this);
}
