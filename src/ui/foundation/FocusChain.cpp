/*
 * Links each widget to the last non-null one before it, so null entries leave no gap.
 */
#include "foundation/FocusChain.h"

#include <QWidget>

void chainFocus(const QList<QWidget *> &widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *widget : widgets) {
        if (!widget)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}
