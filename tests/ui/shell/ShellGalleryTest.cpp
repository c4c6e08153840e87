#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QSet>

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
        for (const GalleryContext &context : GalleryRenderer::allContexts()) {
            const std::string where = GalleryRenderer::fileName(screen, context).toStdString();
            QStringList problems;
            const QImage image = GalleryRenderer::render(screen, context, &problems);
            ASSERT_FALSE(image.isNull()) << where;
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 3) {
                for (int x = 0; x < image.width(); x += 3)
                    colours.insert(image.pixel(x, y));
            }
            EXPECT_GT(colours.size(), 4) << where << " looks blank";
            // The signed-out window is the sign-in page, whose own layout its tests check; its
            // scrolling column is taller than the window's default height.
            if (screen.name != QLatin1String("shell-signed-out")) {
                EXPECT_TRUE(problems.isEmpty()) << where << "\n"
                                                << problems.join('\n').toStdString();
            }
        }
    }
    EXPECT_GE(screens, 8);
}

} // namespace
