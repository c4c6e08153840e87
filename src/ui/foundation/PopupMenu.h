#pragma once

class QMenu;
class QPoint;

// Shows `menu` at `globalPosition` and returns at once: no event loop of the menu's own runs under
// the caller, so the event handler that opened it has returned before any choice is made, and a
// store change that deletes the opening widget while the menu is up finds nothing of it on the
// stack. The menu must be a child of that widget: it goes with it, unanswered. Once hidden (a
// choice, Escape, a click elsewhere) the menu deletes itself; a chosen action's `triggered` is
// delivered before that.
void popUpMenu(QMenu *menu, const QPoint &globalPosition);
