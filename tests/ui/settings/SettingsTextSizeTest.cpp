// The settings directory and the settings pages take every text size from the ramp at the member's
// text size, and the directory's header and rows draw in the styles and levels their rows name.
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "settings/SettingsDirectoryRows.h"
#include "settings/WorkspaceSettingsView.h"
#include "shared/SettingsNavigation.h"
#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"
#include "ui/TextSizeSampling.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Both tests start from an owner of one named company. The header test needs the name, since it
// looks up the label that shows it.
LedgerSnapshot ownerSnapshot()
{
    LedgerSnapshot snapshot = SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner"));
    snapshot.company.id = QStringLiteral("c1");
    snapshot.company.name = QStringLiteral("Brinvale Trading");
    return snapshot;
}

TEST(SettingsTextSizeTest, TheDirectoryAndEveryPageFollowTheMembersTextSize)
{
    useTestFonts();
    // The pages of the settings subsystem itself, each opened beside the directory.
    for (const char *key : { "", "profile", "language", "company", "colors", "features",
                             "initialization", "storage" }) {
        SCOPED_TRACE(key);
        // The lambda builds a new store and view at each call, so the text size in force at that
        // moment applies from construction on and no earlier view can leak in.
        TextSizeSampling::expectEveryTextFollowsTheTextSize([key] {
            OfflineStore store(ownerSnapshot());
            WorkspaceSettingsView view(*store);
            view.resize(1200, 800);
            view.show();
            // The empty key stops at its terminating null, so that pass samples the directory with
            // no page opened.
            if (*key) {
                QAbstractButton *row = view.rowButton(QString::fromLatin1(key));
                // ASSERT_TRUE can't stand here: it expands to a bare return, and this lambda
                // returns a value. The check on row keeps a missing button from crashing the
                // click.
                EXPECT_TRUE(row);
                if (row)
                    row->click();
                EXPECT_TRUE(view.page());
            }
            // Pending layout and style events have to run before the sizes are read.
            QApplication::processEvents();
            return TextSizeSampling::textSizes(view);
        });
    }
}

TEST(SettingsTextSizeTest, TheHeaderNamesTheCompanyInTitleThreeAndRowsPointOnInTertiary)
{
    useTestFonts();
    for (const int pixels : { 13, 20 }) {
        SCOPED_TRACE(pixels);
        // Set before the view is built and held for the whole pass, so the expected title3 font
        // below is worked out at the same size as the view's own.
        const ScopedTextSize size(pixels);
        OfflineStore store(ownerSnapshot());
        WorkspaceSettingsView view(*store);
        view.resize(1200, 800);
        view.show();
        const auto *company = view.findChild<QLabel *>(QStringLiteral("settingsCompanyName"));
        ASSERT_TRUE(company);
        EXPECT_EQ(company->font().pixelSize(),
                  LedgerTextSize::font(LedgerTextSize::TextStyle::title3).pixelSize());
        EXPECT_EQ(company->font().weight(), QFont::Medium);

        const QList<SettingsSymbol *> chevrons
            = view.findChildren<SettingsSymbol *>(QStringLiteral("settingsRowChevron"));
        // Without this the loop would pass on an empty list.
        ASSERT_FALSE(chevrons.isEmpty());
        for (const SettingsSymbol *chevron : chevrons) {
            EXPECT_EQ(chevron->symbol(), QStringLiteral("chevron.right"));
            // The expected colour is taken from the chevron's own palette, so the check holds in
            // whichever scheme the test runs.
            EXPECT_EQ(chevron->colour(),
                      LedgerTheme::tertiary(LedgerTheme::scheme(chevron->palette())));
            EXPECT_EQ(chevron->weight(), QFont::DemiBold);
        }
    }
}

} // namespace
