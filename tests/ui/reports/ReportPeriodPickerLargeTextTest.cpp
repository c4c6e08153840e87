// The account report in a narrow window at the largest text size: the period picker's title goes
// above its menu where both do not fit side by side, so the report is never wider than the area
// that scrolls it up and down.
#include "support/TestFonts.h"
#include "ui/GalleryStateFindings.h"

#include <gtest/gtest.h>

TEST(ReportPeriodPickerLargeTextTest, TheReportIsNoWiderThanItsAreaAtTheLargestTextSize)
{
    useApplicationStartup();
    const QStringList findings = everyStateFindings({
        QStringLiteral("unbroken-x180-reports-account-report-narrow"),
    });
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}
