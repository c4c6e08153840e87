#pragma once

class QApplication;

// Forms scroll under the pointer, and a picker passing by must not change its value on the way:
// a combo box or a spin box (dates too) takes the wheel only while the user works in it (it has
// the focus); otherwise the wheel goes on to the form around it. A wheel no longer hands such a
// picker the focus either.
namespace PickerWheelGuard {

// Watches the whole application; installing it again changes nothing.
void install(QApplication &application);

} // namespace PickerWheelGuard
