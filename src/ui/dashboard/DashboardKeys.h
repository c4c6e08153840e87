#pragma once

class QKeyEvent;
class QWidget;

namespace DashboardKeys {

// Return and Enter press the enabled button inside `view` that has the focus, as Space does;
// true when the key was used. Page buttons are no dialog defaults, so Qt leaves Return to them.
bool pressFocusedButton(QWidget *view, QKeyEvent *event);

} // namespace DashboardKeys
