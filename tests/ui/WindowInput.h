#pragma once

// Clicks and keys as the window system delivers them: to a window, which hands them on to the
// widget at that point (or the focused one) only while no modal window blocks it, and to the open
// menu while one is up. QTest's widget overloads give the event to the widget itself, past any
// modal window, so a control that a member cannot reach would still answer them.

#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>

// A left click on `widget` at `at` (its centre by default), through its window.
inline void clickThroughWindow(QWidget *widget, QPoint at = QPoint())
{
    QWidget *window = widget->window();
    if (at.isNull())
        at = widget->rect().center();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, at));
}

// A click on the entry `action` of the menu that is up.
inline void clickMenuEntry(QMenu *menu, QAction *action)
{
    clickThroughWindow(menu, menu->actionGeometry(action).center());
}

// A key pressed and released in the window of `widget`, for whichever widget has its focus.
inline void keyThroughWindow(QWidget *widget, Qt::Key key,
                             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
}
