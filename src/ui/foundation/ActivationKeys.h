#pragma once

class QKeyEvent;

// The keys that act on the item the keyboard is on, held without Shift, Control, Alt or Meta.
// The keypad's Enter counts as Return: Qt marks it with the keypad modifier, which is no
// modifier the member holds.
namespace ActivationKeys {

// Held without Shift, Control, Alt or Meta, whether from the main keys or the keypad's.
[[nodiscard]] bool isUnmodified(const QKeyEvent &event);
// Return or the keypad's Enter.
[[nodiscard]] bool isReturn(const QKeyEvent &event);
// Return, the keypad's Enter or Space.
[[nodiscard]] bool isActivation(const QKeyEvent &event);

} // namespace ActivationKeys
