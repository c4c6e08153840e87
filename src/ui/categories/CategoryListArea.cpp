#include "categories/CategoryListArea.h"

#include <QGridLayout>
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
