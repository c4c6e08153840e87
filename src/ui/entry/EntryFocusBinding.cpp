/*
 * Passes a widget's focus events on to a callback, through an event filter the widget owns.
 */
#include "entry/EntryFocusBinding.h"

#include <QFocusEvent>
#include <QWidget>

EntryFocusBinding::EntryFocusBinding(QWidget *field, std::function<void(bool focused)> report)
    : QObject(field), m_report(std::move(report))
{
    // The filter only watches: QObject's version returns false, so the field still handles its own
    // focus events.
    field->installEventFilter(this);
}

bool EntryFocusBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        m_report(true);
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            m_report(false);
    }
    return QObject::eventFilter(watched, event);
}
