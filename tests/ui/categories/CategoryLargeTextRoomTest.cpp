// The categories page and the category library at the larger text sizes in a room that does not
// grow for them, with the search typed to its limit: the controls above the list keep their
// heights (the page scrolls as a whole, an empty list's notice scrolls in the list's place), and
// nothing is pressed outside what holds it.
#include "support/TestFonts.h"
#include "ui/GalleryStateFindings.h"

#include <gtest/gtest.h>

TEST(CategoryLargeTextRoomTest, TheControlsStayWholeAboveTheListAtTheLargerTextSizes)
{
    useApplicationStartup();
    const QStringList findings = everyStateFindings({
        QStringLiteral("longest-categories-inactive"),
        QStringLiteral("large-longest-categories-inactive"),
        QStringLiteral("longest-x115-categories-unconfirmed"),
        QStringLiteral("longest-x175-categories-company"),
        QStringLiteral("longest-x175-categories-personal"),
        QStringLiteral("longest-x175-categories-inactive"),
        QStringLiteral("longest-x175-categories-unconfirmed"),
        QStringLiteral("longest-x180-categories-company"),
        QStringLiteral("longest-library-revoked"),
        QStringLiteral("longest-x175-library-added"),
        QStringLiteral("longest-x175-library-revoked"),
        QStringLiteral("longest-x180-library-catalog"),
        QStringLiteral("longest-x180-library-revoked"),
        QStringLiteral("unbroken-x115-library-added"),
        QStringLiteral("unbroken-x160-library-company"),
        QStringLiteral("unbroken-x175-library-company"),
    });
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}
