// The export settings at the largest text size: the date range's title wraps beside the presets'
// menu, so the settings are never wider than the area that scrolls them up and down.
#include "support/TestFonts.h"
#include "ui/GalleryStateFindings.h"

#include <gtest/gtest.h>

TEST(LedgerExportLargeTextTest, TheSettingsAreNoWiderThanTheirAreaAtTheLargestTextSize)
{
    useApplicationStartup();
    const QStringList findings = everyStateFindings({
        QStringLiteral("longest-x180-exchange-export-settings-18-end"),
        QStringLiteral("unbroken-x180-exchange-export-settings-18"),
    });
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}
