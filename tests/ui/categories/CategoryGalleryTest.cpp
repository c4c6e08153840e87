#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <gtest/gtest.h>

namespace {

// The category form, new and edited, in the four languages and both schemes: its name field shows
// the whole example text while empty, and nothing else is cut.
TEST(CategoryGalleryTest, CategoryFormScreensRenderWithoutCutText)
{
    useApplicationStartup();
    int screens = 0;
    for (const GalleryScreen &screen : GalleryRegistry::all().screens()) {
        if (!screen.name.startsWith(QLatin1String("category-form-")))
            continue;
        ++screens;
        for (const GalleryRendering &r : renderEveryContext(screen)) {
            ASSERT_FALSE(r.image.isNull()) << r.where;
            EXPECT_TRUE(r.problems.isEmpty()) << r.where << "\n"
                                              << r.problems.join('\n').toStdString();
        }
    }
    EXPECT_GE(screens, 4);
}

} // namespace

// The categories page, the order sheet, the category form and the library with names at their
// limit, in words and without a space, and at an accessibility text size: the rows grow to hold
// the wrapped names, a title too long for its bar wraps, a field's example too long for the field
// reads whole under it, and nothing is cut or laid past the sheet.
TEST(CategoryGalleryTest, PagesAndSheetsHoldTheLongestNames)
{
    useApplicationStartup();
    for (const char *name : { "longest-categories-company",
                              "unbroken-categories-company",
                              "large-longest-categories-company",
                              "longest-category-order-edited",
                              "unbroken-category-order-edited",
                              "large-longest-category-order-edited",
                              "category-order-longest",
                              "category-order-longest-larger",
                              "longest-category-form-edit",
                              "unbroken-category-form-edit",
                              "large-longest-category-form-edit",
                              "library-company",
                              "longest-library-company",
                              "unbroken-library-company",
                              "large-longest-library-company",
                              "large-longest-categories-personal",
                              "large-longest-categories-unconfirmed",
                              "longest-icon-picker-search",
                              "unbroken-icon-picker-search",
                              "large-longest-icon-picker-search" }) {
        const QStringList findings = findingsInEveryLanguage(QLatin1String(name));
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    }
}
