#pragma once

class QWidget;

// Whether a widget that has just been hidden has left the view of its window, for the pages
// that take down what they present (a sheet, a chooser, an export) when they go.
//
// A window that is minimised, whether by the member, by the window manager or by the
// application, hides every widget in it too; they keep their place and come back with the
// window as they were, so that hide is no leave. A widget leaves when it or one of its
// containers is hidden (another page put in its place, also while the window is down) or when
// its whole window is hidden or closed. The answer is read from where the widget stands, not
// from how the hide was reported, which differs between platforms; it is meant for hideEvent,
// where the hide has already taken effect.
[[nodiscard]] bool hasLeftView(const QWidget &widget);
