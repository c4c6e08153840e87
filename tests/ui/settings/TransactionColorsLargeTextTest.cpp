// The transaction colour sheet at an accessibility text size, in every language: the button that
// restores a kind's default colour wraps its sentence inside the sheet instead of widening the
// sheet past its edge, where the palette's right column and the kinds' colours were cut.
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

namespace {

TEST(TransactionColorsLargeTextTest, NothingReachesPastTheSheetAtAnAccessibilityTextSize)
{
    useApplicationStartup();
    const GalleryScreen *screen
        = GalleryRegistry::all().find(QStringLiteral("settings-colors-sheet-large"));
    ASSERT_NE(screen, nullptr);
    for (const GalleryContext &context : GalleryRenderer::allContexts()) {
        QStringList problems;
        (void)GalleryRenderer::render(*screen, context, &problems);
        EXPECT_TRUE(problems.isEmpty())
            << GalleryRenderer::fileName(*screen, context).toStdString() << "\n"
            << problems.join('\n').toStdString();
    }
}

} // namespace
