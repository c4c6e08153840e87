// Every capital screen renders in every language and scheme without cut or overlapping text.
#include "foundation/LedgerStyle.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

TEST(CapitalGalleryTest, CapitalScreensRenderWithoutCutText)
{
    useTestFonts();
    QApplication::setStyle(new LedgerStyle);
    int rendered = 0;
    for (const GalleryScreen &screen : GalleryRegistry::all().screens()) {
        if (!screen.name.startsWith(QLatin1String("capital-")))
            continue;
        for (const GalleryContext &context : GalleryRenderer::allContexts()) {
            const std::string where = GalleryRenderer::fileName(screen, context).toStdString();
            QStringList problems;
            const QImage image = GalleryRenderer::render(screen, context, &problems);
            EXPECT_FALSE(image.isNull()) << where;
            EXPECT_TRUE(problems.isEmpty()) << where << "\n" << problems.join('\n').toStdString();
            ++rendered;
        }
    }
    EXPECT_EQ(rendered, 25 * 8);
}
