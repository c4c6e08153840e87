#include "foundation/FocusRingVisibility.h"

#include "foundation/ApplicationFilter.h"
#include "foundation/ScrollFocusRing.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool watchFocus(QObject *watched, QEvent *event)
{
    // A view that scrolls draws no ring of its own; it gets one the first time it takes the
    // focus, before the focus shows.
    if (event->type() == QEvent::FocusIn) {
        if (auto *view = qobject_cast<QAbstractScrollArea *>(watched))
            ScrollFocusRing::attach(view);
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && event->spontaneous()) {
        if (auto *widget = qobject_cast<QWidget *>(watched)) {
            QWidget *window = widget->window();
            if (window->testAttribute(Qt::WA_KeyboardFocusChange)) {
                window->setAttribute(Qt::WA_KeyboardFocusChange, false);
                // The ring goes: the focused control draws it, or what holds it does, the box
                // of a frameless field.
                if (QWidget *focused = window->focusWidget()) {
                    focused->update();
                    if (QWidget *holder = focused->parentWidget())
                        holder->update();
                }
            }
        }
    }
    return false;
}

} // namespace

void FocusRingVisibility::install(QApplication &application)
{
    installApplicationFilter(application, QStringLiteral("focusRingVisibility"), watchFocus);
}
