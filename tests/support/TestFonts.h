#pragma once

#ifdef BRINVALE_HAVE_UI
#include <QFont>
#endif

// Makes the bundled fonts the application font for tests that measure or draw text; fails the
// calling test when the font files are missing.
void useTestFonts();

// Sets the test application up as the application and the screen gallery start (fonts, style,
// theme palette); fails the calling test when the font files are missing.
void useApplicationStartup();

#ifdef BRINVALE_HAVE_UI
// The bundled fonts at `pixels` as the application font for as long as it lives, as a member's
// text size setting makes it (13 is the standard size); the font before comes back after.
class ScopedTextSize
{
public:
    explicit ScopedTextSize(int pixels);
    ~ScopedTextSize();
    ScopedTextSize(const ScopedTextSize &) = delete;
    ScopedTextSize &operator=(const ScopedTextSize &) = delete;

private:
    QFont m_previous;
};
#endif
