#pragma once

class QAbstractSpinBox;

// The right-click menu (and the menu key's) of a spin box or a date field, popped up without a
// loop of its own: Qt's QAbstractSpinBox opens it with QMenu::exec. The same entries as Qt's: the
// field's editing entries, "Select All" of the value, "Step up" and "Step down", each enabled as
// Qt's would be; the menu goes with the field, unanswered.
namespace SpinBoxMenu {

// Gives `box` that menu; installing it again changes nothing.
void install(QAbstractSpinBox *box);

} // namespace SpinBoxMenu
