#pragma once

// Makes the bundled fonts the application font for tests that measure or draw text; fails the
// calling test when the font files are missing.
void useTestFonts();

// Sets the test application up as the application and the screen gallery start (fonts, style,
// theme palette); fails the calling test when the font files are missing.
void useApplicationStartup();
