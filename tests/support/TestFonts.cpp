#include "support/TestFonts.h"

#ifdef BRINVALE_HAVE_UI
#include "gallery/GalleryFonts.h"
#endif

#include <gtest/gtest.h>

void useTestFonts()
{
#ifdef BRINVALE_HAVE_UI
    static const bool loaded = GalleryFonts::install();
    ASSERT_TRUE(loaded) << "install fonts-dejavu-core and fonts-noto-cjk (scripts/install-deps)";
#endif
}
