// Every capital screen renders in every language and scheme without cut or overlapping text.
#include "foundation/LedgerStyle.h"
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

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
        for (const GalleryRendering &r : renderEveryContext(screen)) {
            EXPECT_FALSE(r.image.isNull()) << r.where;
            EXPECT_TRUE(r.problems.isEmpty()) << r.where << "\n"
                                              << r.problems.join('\n').toStdString();
            ++rendered;
        }
    }
    EXPECT_EQ(rendered, 34 * 8);
}
