#pragma once

// Makes the bundled fonts the application font for tests that measure or draw text; fails the
// calling test when the font files are missing.
void useTestFonts();
