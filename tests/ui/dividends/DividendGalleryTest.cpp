// The dividend sheets with names as long as the books keep, in words and without a space: the
// payment form, the settings and a participant's page hold them within the sheet in every
// language and scheme, and nothing is cut.
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <gtest/gtest.h>

TEST(DividendGalleryTest, SheetsHoldTheLongestNames)
{
    useApplicationStartup();
    for (const char *name : { "dividend-form-pay", "longest-dividend-form-pay",
                              "unbroken-dividend-form-pay", "unbroken-dividend-settings",
                              "dividends-person-detail", "unbroken-dividends-person-detail" }) {
        const QStringList findings = findingsInEveryLanguage(QLatin1String(name));
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    }
}
