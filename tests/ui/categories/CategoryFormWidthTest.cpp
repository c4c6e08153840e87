// The category form at the larger text sizes: the translations' disclosure and the inactive
// switch wrap their words, so the form is never wider than the sheet that scrolls it up and down.
#include "support/TestFonts.h"
#include "ui/GalleryStateFindings.h"

#include <gtest/gtest.h>

TEST(CategoryFormWidthTest, TheFormIsNoWiderThanItsSheetAtTheLargerTextSizes)
{
    useApplicationStartup();
    const QStringList findings = everyStateFindings({
        QStringLiteral("longest-x175-category-form-edit"),
        QStringLiteral("longest-x175-category-form-name-refused"),
        QStringLiteral("longest-x175-category-form-new"),
        QStringLiteral("longest-x175-category-form-original"),
        QStringLiteral("longest-x180-category-form-languages"),
        QStringLiteral("longest-x180-category-form-locked"),
        QStringLiteral("longest-x180-category-form-name-refused"),
        QStringLiteral("longest-x180-category-form-new"),
        QStringLiteral("unbroken-x175-category-form-locked"),
        QStringLiteral("unbroken-x180-category-form-locked"),
        QStringLiteral("unbroken-x180-category-form-original"),
    });
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}
