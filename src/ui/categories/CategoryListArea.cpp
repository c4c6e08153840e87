#include "categories/CategoryListArea.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QListView>
#include <QStyleOptionViewItem>
#include <QWidget>

QWidget *categoryListArea(QWidget *list, QWidget *emptyNotice)
{
    auto *area = new QWidget;
    auto *stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(list, 0, 0);
    stack->addWidget(emptyNotice, 0, 0, Qt::AlignCenter);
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
