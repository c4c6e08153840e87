// The reports give way to the longest names and the largest text: a figure of the balance matrix
// widens its column (the matrix scrolls sideways), an account's wrapped name makes its row
// taller, the account sheet's switches wrap their names in a list that scrolls, and the period
// title of a narrow account report gives way instead of widening the sheet.
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportsLongestNamesTest, ReportScreensGiveWayToTheLongestNames)
{
    useApplicationStartup();
    for (const char *name : {
             "large-longest-reports-funds",
             "longest-reports-account-sheet",
             "unbroken-reports-account-sheet",
             "reports-account-report-narrow",
         }) {
        const QStringList findings = findingsInEveryLanguage(QString::fromLatin1(name));
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    }
}

} // namespace
