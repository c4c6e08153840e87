#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Every shell screen, in the four languages and both schemes, draws something and cuts no text.
TEST(ShellGalleryTest, ShellScreensRenderWithoutCutText)
{
    useApplicationStartup();
    int screens = 0;
    for (const GalleryScreen &screen : GalleryRegistry::all().screens()) {
        if (!screen.name.startsWith(QLatin1String("shell-")))
            continue;
        ++screens;
        for (const GalleryRendering &r : renderEveryContext(screen)) {
            ASSERT_FALSE(r.image.isNull()) << r.where;
            EXPECT_GT(sampledColours(r.image), 4) << r.where << " looks blank";
            // The signed-out window is the sign-in page, whose own layout its tests check; its
            // scrolling column is taller than the window's default height.
            if (screen.name != QLatin1String("shell-signed-out")) {
                EXPECT_TRUE(r.problems.isEmpty()) << r.where << "\n"
                                                  << r.problems.join('\n').toStdString();
            }
        }
    }
    EXPECT_GE(screens, 8);
}

} // namespace
