// The member form at the larger text sizes: the entry to the advanced permissions wraps its
// words, so the form is never wider than the area that scrolls it up and down.
#include "support/TestFonts.h"
#include "ui/GalleryStateFindings.h"

#include <gtest/gtest.h>

TEST(MemberFormWidthTest, TheFormIsNoWiderThanItsAreaAtTheLargerTextSizes)
{
    useApplicationStartup();
    const QStringList findings = everyStateFindings({
        QStringLiteral("longest-x175-members-form-edit"),
        QStringLiteral("longest-x180-members-form-recovery"),
    });
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}
