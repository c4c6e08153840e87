// The entry sheets give way to the longest names a member can give, with and without spaces and
// at the accessibility text size: nothing reaches past the sheet, no text is cut, a name wraps
// in its chooser and the sheet scrolls in one place only.
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryLongestNamesTest, EntrySheetsGiveWayToTheLongestNames)
{
    useApplicationStartup();
    for (const char *name : {
             "longest-entry-expense",
             "unbroken-entry-expense",
             "large-longest-entry-expense",
             "longest-entry-transfer",
             "unbroken-entry-transfer",
             "longest-entry-reversal-transfer",
             "unbroken-entry-reversal-transfer",
             "large-longest-entry-reversal-transfer",
             "longest-opening-editing",
             "unbroken-opening-editing",
             "longest-entry-browser-pins",
             "unbroken-entry-browser-pins",
             "large-longest-entry-browser-pins",
         }) {
        const QStringList findings = findingsInEveryLanguage(QString::fromLatin1(name));
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    }
}

} // namespace
