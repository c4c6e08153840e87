// Signing in at the larger text sizes: the links under the log-in form stand one above the other
// where they do not fit side by side, and the service address sheet scrolls its form where its
// hints, with the longest address a host may have, need more lines than the sheet is tall.
#include "support/TestFonts.h"
#include "ui/GalleryStateFindings.h"

#include <gtest/gtest.h>

TEST(SignInLargeTextTest, TheLinksAndTheServiceAddressHintsShowWholeAtTheLargerTextSizes)
{
    useApplicationStartup();
    const QStringList findings = everyStateFindings({
        QStringLiteral("longest-x145-signin-login-tab-button"),
        QStringLiteral("longest-x145-signin-login-tab-link"),
        QStringLiteral("large-longest-signin-service-address"),
        QStringLiteral("longest-x175-signin-service-address"),
        QStringLiteral("unbroken-x175-signin-service-address"),
        QStringLiteral("longest-x180-signin-service-address"),
        QStringLiteral("unbroken-x180-signin-service-address"),
    });
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}
