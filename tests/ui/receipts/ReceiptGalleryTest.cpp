// The receipt picker with three receipts, with names as long as the books keep and at an
// accessibility text size: the names and size notes wrap within the picker in every language,
// each figure whole.
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <gtest/gtest.h>

TEST(ReceiptGalleryTest, PickerHoldsItsNotesAtEveryTextSize)
{
    useApplicationStartup();
    for (const char *name :
         { "receipt-picker-three", "longest-receipt-picker-three", "unbroken-receipt-picker-three",
           "large-longest-receipt-picker-three" }) {
        const QStringList findings = findingsInEveryLanguage(QLatin1String(name));
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    }
}
