/*
 * Keeps the keyboard working on pages whose content is rebuilt: one function clicks the focused
 * button, the other swaps the content and finds the focus again by object name.
 */
#include "dashboard/DashboardKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QScrollArea>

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

void replaceContent(QScrollArea *scroll, QWidget *content)
{
    QString focusedName;
    QWidget *focused = scroll->window()->focusWidget();
    if (scroll->widget() && focused && scroll->widget()->isAncestorOf(focused))
        focusedName = focused->objectName();
    // Taking the old widget out first keeps it alive, whereas setWidget alone would delete it at
    // once.
    QWidget *old = scroll->takeWidget();
    scroll->setWidget(content);
    if (old)
        old->deleteLater();
    // Without an object name there is nothing to match.
    if (focusedName.isEmpty())
        return;
    if (auto *again = content->findChild<QWidget *>(focusedName))
        again->setFocus(Qt::OtherFocusReason);
}

} // namespace DashboardKeys
