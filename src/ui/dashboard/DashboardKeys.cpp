#include "dashboard/DashboardKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace DashboardKeys {

bool pressFocusedButton(QWidget *view, QKeyEvent *event)
{
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        || event->modifiers() != Qt::NoModifier)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(view->focusWidget());
    if (!button || !button->isEnabled() || !view->isAncestorOf(button))
        return false;
    button->click();
    event->accept();
    return true;
}

} // namespace DashboardKeys
