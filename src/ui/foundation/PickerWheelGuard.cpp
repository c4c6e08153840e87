/*
 * Installs one application-wide event filter that narrows a picker's focus policy as it is
 * polished and turns the wheel away from a picker without the focus.
 */
#include "foundation/PickerWheelGuard.h"

#include "foundation/ApplicationFilter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace {

bool isPicker(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object)
        || qobject_cast<const QAbstractSpinBox *>(object);
}

bool guardPicker(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (isPicker(watched)) {
            auto *picker = static_cast<QWidget *>(watched);
            // Only WheelFocus is narrowed: a picker given NoFocus or TabFocus keeps that policy.
            if (picker->focusPolicy() == Qt::WheelFocus)
                picker->setFocusPolicy(Qt::StrongFocus);
        }
        break;
    case QEvent::Wheel:
        // With the focus, the wheel falls through to the final return and reaches the picker as
        // usual.
        if (isPicker(watched) && !static_cast<QWidget *>(watched)->hasFocus()) {
            // Unaccepted and consumed here: the application hands the wheel to the parent.
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace

void PickerWheelGuard::install(QApplication &application)
{
    installApplicationFilter(application, QStringLiteral("pickerWheelGuard"), guardPicker);
}
