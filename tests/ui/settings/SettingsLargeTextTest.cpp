// Settings at the larger text sizes: an embedded page's buttons flow onto more lines in a narrow
// pane, the transaction colour rows put a colour's name under its kind where both do not fit,
// and a directory row whose detail moved under its title is as tall as both.
#include "support/TestFonts.h"
#include "ui/GalleryStateFindings.h"

#include <gtest/gtest.h>

TEST(SettingsLargeTextTest, NothingIsCutOrPressedAtTheLargerTextSizes)
{
    useApplicationStartup();
    const QStringList findings = everyStateFindings({
        QStringLiteral("longest-x175-settings-members"),
        QStringLiteral("longest-x175-settings-colors-sheet"),
        QStringLiteral("longest-x180-settings-history-overview"),
    });
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}
