#pragma once

class QKeyEvent;
class QScrollArea;
class QWidget;

namespace DashboardKeys {

// Return and Enter press the enabled button inside `view` that has the focus, as Space does;
// true when the key was used. Page buttons are no dialog defaults, so Qt leaves Return to them.
bool pressFocusedButton(QWidget *view, QKeyEvent *event);

// Shows `content` in `scroll` in place of the page's previous content. The old content is
// deleted only once the event that led here has returned (a button of it may still be in its
// click), and the keyboard stays where it was: the new widget of the focused one's name takes
// the focus, also while a sheet over the page has it.
void replaceContent(QScrollArea *scroll, QWidget *content);

} // namespace DashboardKeys
