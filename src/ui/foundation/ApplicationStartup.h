#pragma once

#include "foundation/LedgerTheme.h"

class QApplication;

// What every process that shows the interface sets up before its first widget: the interface
// fonts, the one style, focus rings that follow the keyboard, pickers that let the wheel scroll
// the form, and the theme palette. The application and the screen gallery both start through
// here, so a screen cannot look different in one than in the other.
namespace ApplicationStartup {

// Fonts, style, and the palette of the desktop's colour scheme. False when the bundled font
// files are missing (the desktop's fonts stand in).
bool apply(QApplication &application);

// Switches the whole application to a scheme's theme palette.
void applyScheme(LedgerTheme::ColorScheme scheme);

} // namespace ApplicationStartup
