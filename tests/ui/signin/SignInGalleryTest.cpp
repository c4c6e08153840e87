#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Every signed-out and company access screen, in the four languages and both schemes, draws
// something and cuts no text.
TEST(SignInGalleryTest, ScreensRenderWithoutCutText)
{
    useApplicationStartup();
    int screens = 0;
    for (const GalleryScreen &screen : GalleryRegistry::all().screens()) {
        if (!screen.name.startsWith(QLatin1String("signin-"))
            && !screen.name.startsWith(QLatin1String("company-access")))
            continue;
        ++screens;
        for (const GalleryRendering &r : renderEveryContext(screen)) {
            ASSERT_FALSE(r.image.isNull()) << r.where;
            EXPECT_GT(sampledColours(r.image), 4) << r.where << " looks blank";
            EXPECT_TRUE(r.problems.isEmpty()) << r.where << "\n"
                                              << r.problems.join('\n').toStdString();
        }
    }
    EXPECT_GE(screens, 14);
}

} // namespace
