// The record detail pane with receipts waiting to be linked, with names as long as the books keep
// and at an accessibility text size: everything of it stays within the pane's width in every
// language, so the pane scrolls only down.
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <gtest/gtest.h>

TEST(LedgerDetailGalleryTest, PaneHoldsItsContentAtEveryTextSize)
{
    useApplicationStartup();
    for (const char *name :
         { "ledger-detail-pending", "longest-ledger-detail-pending",
           "unbroken-ledger-detail-pending", "large-longest-ledger-detail-pending" }) {
        const QStringList findings = findingsInEveryLanguage(QLatin1String(name));
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    }
}
