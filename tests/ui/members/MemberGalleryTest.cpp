// Every screen of the members pages and the member form, in the four languages and both schemes,
// with the sample names and with the longest names a member can give, in words and without a space,
// and at the accessibility text size: nothing is cut and nothing reaches past its window.
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(MemberGalleryTest, MemberScreensKeepEveryTextWithinTheirWindow)
{
    useApplicationStartup();
    const QStringList rendered = galleryScreenNames(
        QRegularExpression(QStringLiteral("^(longest-|unbroken-|large-longest-)?members-")));
    for (const QString &name : rendered) {
        const QStringList findings = findingsInEveryLanguage(name);
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    }
    // The edited member's form and the members page, with the longest names, are among them.
    for (const char *longest : { "longest-members-form-edit", "unbroken-members-form-edit",
                                 "large-longest-members-page-manager" })
        EXPECT_TRUE(rendered.contains(QLatin1String(longest))) << longest;
}

} // namespace
