#include "foundation/FocusRingVisibility.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

void FocusRingVisibility::install(QApplication &application)
{
    if (application.findChild<FocusRingVisibility *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application.installEventFilter(new FocusRingVisibility(&application));
}

bool FocusRingVisibility::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && event->spontaneous()) {
        if (auto *widget = qobject_cast<QWidget *>(watched)) {
            QWidget *window = widget->window();
            if (window->testAttribute(Qt::WA_KeyboardFocusChange)) {
                window->setAttribute(Qt::WA_KeyboardFocusChange, false);
                if (QWidget *focused = window->focusWidget())
                    focused->update();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
