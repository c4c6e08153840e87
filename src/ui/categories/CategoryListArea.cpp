#include "categories/CategoryListArea.h"

#include "foundation/LedgerPageScroll.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGridLayout>
#include <QListView>
#include <QScrollArea>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace {

// Shows the notice's scroller exactly while the page shows the notice, so that a hidden notice
// leaves the list under it to the pointer and the wheel.
class NoticeScrollerVisibility : public QObject
{
public:
    NoticeScrollerVisibility(QWidget *notice, QScrollArea *scroller)
        : QObject(scroller), m_scroller(scroller)
    {
        notice->installEventFilter(this);
        scroller->setVisible(!notice->isHidden());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent)
            m_scroller->show();
        else if (event->type() == QEvent::HideToParent)
            m_scroller->hide();
        return QObject::eventFilter(watched, event);
    }

private:
    QScrollArea *m_scroller;
};

} // namespace

QWidget *categoryListArea(QWidget *list, QWidget *emptyNotice)
{
    auto *area = new QWidget;
    auto *stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(list, 0, 0);
    // A notice taller than the room the page's controls leave it (a larger text size, a short
    // window) scrolls there rather than pressing the controls above it together. It is drawn
    // over the list's own background.
    auto *scroller = verticalScroll(emptyNotice);
    scroller->viewport()->setAutoFillBackground(false);
    scroller->setAutoFillBackground(false);
    emptyNotice->setAutoFillBackground(false);
    new NoticeScrollerVisibility(emptyNotice, scroller);
    stack->addWidget(scroller, 0, 0);
    return area;
}

void wrapCategoryRows(QListView *list)
{
    // A list that wraps its items' texts lays them out again on any resize; one that does not
    // only when its height changes, and a row grown at a new width would overlap the next.
    list->setWordWrap(true);
}

int categoryRowWidth(const QStyleOptionViewItem &option, int fallback)
{
    int width = option.rect.width();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        width = view->viewport()->width();
    return width > 0 ? width : fallback;
}
