#pragma once

class QApplication;

// A window that a modal dialog blocks answers nothing until the dialog is answered. Qt drops the
// clicks and keys the window system gives a blocked window, but it tries a key on the shortcuts
// before that, by the active window and its focused widget, and a window manager activates the
// window a click lands on, blocked or not. Qt keeps a window-wide shortcut from acting there, not
// one of a part of the window: Escape in the record's detail would close it under a chooser and
// take the chooser down with it. This refuses every shortcut (a QShortcut's, an action's, a
// button's or label's) whose widgets all stand in a window Qt has marked blocked.
namespace BlockedWindowInput {

// Watches the whole application, from before its first window opens; installing it again
// changes nothing.
void install(QApplication &application);

} // namespace BlockedWindowInput
