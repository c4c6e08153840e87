#pragma once

#include <QRect>
#include <QScrollArea>
#include <QWidget>

// Whether the member sees all of `widget`: shown, and wholly inside the visible part of every
// scroll area around it.
inline bool scrolledIntoView(const QWidget &widget)
{
    if (!widget.isVisible())
        return false;
    for (QWidget *up = widget.parentWidget(); up; up = up->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(up);
        if (!area)
            continue;
        const QRect shown(widget.mapTo(area->viewport(), QPoint(0, 0)), widget.size());
        if (!area->viewport()->rect().contains(shown))
            return false;
    }
    return true;
}
