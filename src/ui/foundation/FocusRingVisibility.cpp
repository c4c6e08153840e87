#include "foundation/FocusRingVisibility.h"

#include "foundation/ApplicationFilter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool clearKeyboardMark(QObject *watched, QEvent *event)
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
    return false;
}

} // namespace

void FocusRingVisibility::install(QApplication &application)
{
    installApplicationFilter(application, QStringLiteral("focusRingVisibility"), clearKeyboardMark);
}
