// Every screen of the accounts page and its forms, in the four languages and both schemes, with
// the sample names and with the longest names a member can give, in words and without a space,
// and at the accessibility text size: nothing is cut and nothing reaches past its window.
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(AccountsGalleryTest, AccountScreensKeepEveryTextWithinTheirWindow)
{
    useApplicationStartup();
    const QStringList rendered = galleryScreenNames(
        QRegularExpression(QStringLiteral("^(longest-|unbroken-|large-longest-)?accounts-")));
    for (const QString &name : rendered) {
        const QStringList findings = findingsInEveryLanguage(name);
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    }
    // The page of a manager and the form with several currencies, each with the longest names
    // and at the larger text size, are among them.
    for (const char *longest :
         { "longest-accounts-page-manager", "unbroken-accounts-page-manager",
           "large-longest-accounts-page-manager", "large-longest-accounts-form-multi",
           "unbroken-accounts-settings-handover", "large-longest-accounts-settings-handover" })
        EXPECT_TRUE(rendered.contains(QLatin1String(longest))) << longest;
}

} // namespace
