#include "foundation/BlockedWindowInput.h"

#include "foundation/ApplicationFilter.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Qt tells a window as a modal dialog starts and stops blocking it; the window keeps the mark,
// which goes with it.
constexpr char kBlocked[] = "brinvaleBlockedByModal";

bool inBlockedWindow(const QWidget *widget)
{
    const QWindow *window = widget->window()->windowHandle();
    return window && window->property(kBlocked).toBool();
}

// The widgets a shortcut belongs to: a button's or label's own, a QShortcut's parent, the
// widgets an action stands on.
QList<QWidget *> shortcutWidgets(QObject *owner)
{
    if (auto *widget = qobject_cast<QWidget *>(owner))
        return { widget };
    if (auto *shortcut = qobject_cast<QShortcut *>(owner)) {
        if (auto *parent = qobject_cast<QWidget *>(shortcut->parent()))
            return { parent };
        return {};
    }
    QList<QWidget *> widgets;
    if (auto *action = qobject_cast<QAction *>(owner)) {
        for (QObject *object : action->associatedObjects()) {
            if (auto *widget = qobject_cast<QWidget *>(object))
                widgets.append(widget);
        }
    }
    return widgets;
}

bool refuseBlockedShortcuts(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        if (auto *window = qobject_cast<QWindow *>(watched))
            window->setProperty(kBlocked, event->type() == QEvent::WindowBlocked);
        return false;
    case QEvent::Shortcut: {
        const QList<QWidget *> widgets = shortcutWidgets(watched);
        return !widgets.isEmpty() && std::all_of(widgets.begin(), widgets.end(), inBlockedWindow);
    }
    default:
        return false;
    }
}

} // namespace

void BlockedWindowInput::install(QApplication &application)
{
    installApplicationFilter(application, QStringLiteral("blockedWindowInput"),
                             refuseBlockedShortcuts);
}
