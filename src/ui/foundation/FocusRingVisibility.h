#pragma once

class QApplication;

// Focus rings show only while the user works with the keyboard: Tab sets a window's
// keyboard-focus mark (Qt does), and a click clears it again here, so the control a click left
// the focus on does not keep a ring beside the one the user just chose.
namespace FocusRingVisibility {

// Watches the whole application; installing it again changes nothing.
void install(QApplication &application);

} // namespace FocusRingVisibility
