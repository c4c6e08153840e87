/*
 * Checks the shell's decision rules by calling them directly with plain values, without building a
 * window. The rules cover where the record detail sits, the settings key of a remembered page,
 * what the root shows, when a return to the foreground refreshes, the text of a session alert, and
 * which records stay selected after the member changes. ForegroundRefresh keeps state between
 * calls, so the order of calls in its tests matters. The remembered pages are written to a
 * settings file in a temporary directory.
 */
#include "shell/ForegroundRefresh.h"
#include "shell/LedgerDetailPlacement.h"
#include "shell/RememberedPage.h"
#include "shell/RootContent.h"
#include "shell/SessionAlert.h"
#include "shell/WorkspaceReactions.h"

#include "support/SnapshotBuilders.h"

#include <QSettings>
#include <QTemporaryDir>

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

TEST(LedgerDetailPlacementTest, PanelWidthAndSideBySideThreshold)
{
    struct Case
    {
        double width;
        double panel;
        bool beside;
    };
    // The panel takes 0.32 of the width, held between 368 and 420: 1160 gives 371.2, 1312.5 gives
    // exactly 420, and 1400 would give 448 but stops at 420. 1013 and 1012 stand on either side of
    // the side-by-side threshold.
    const Case cases[] = {
        { 1013, 368, true }, // 0.32 W = 324.16; the window just holds 928 + 85
        { 1012, 368, false },  { 900, 368, false }, { 1160, 371.2, true },
        { 1312.5, 420, true }, { 1400, 420, true },
    };
    for (const Case &c : cases) {
        const LedgerDetailPlacement placement = LedgerDetailPlacement::forWidth(c.width);
        EXPECT_DOUBLE_EQ(placement.panelWidth, c.panel) << c.width;
        EXPECT_EQ(placement.besideList, c.beside) << c.width;
    }
}

TEST(RememberedPageTest, KeysOfPlainIdsAreReadable)
{
    EXPECT_EQ(RememberedPage::key("c1", "m7"), QStringLiteral("ledger.page.c1.m7"));
    EXPECT_EQ(RememberedPage::key("co_1-a", "M-2"), QStringLiteral("ledger.page.co_1-a.M-2"));
}

TEST(RememberedPageTest, NoIdReachesAnotherMembersKeyOrGroup)
{
    // Each pair would name the same key, or another group, if ids went in unescaped.
    const QSet<QString> keys{
        RememberedPage::key("c1.m7", "x"),   RememberedPage::key("c1", "m7.x"),
        RememberedPage::key("c1", "m7"),     RememberedPage::key("c1/m7", "x"),
        RememberedPage::key("c1%2Em7", "x"), RememberedPage::key("c1", "m7/../other"),
    };
    // A set drops duplicates, so six entries left from six insertions means no two id pairs share
    // a key. The id holding %2E is there so that text which already looks escaped stays apart from
    // a real dot.
    EXPECT_EQ(keys.size(), 6);
    for (const QString &key : keys) {
        // QSettings treats a slash as a group separator, and a backslash is not allowed in its
        // keys either, so neither may come through from an id.
        EXPECT_FALSE(key.contains('/')) << key.toStdString();
        EXPECT_FALSE(key.contains('\\')) << key.toStdString();
        // The fixed part and the separators account for three dots, as in ledger.page.c1.m7. A
        // fourth would mean that a dot from an id went in unescaped.
        EXPECT_EQ(key.count('.'), 3) << key.toStdString();
    }
}

TEST(RememberedPageTest, WritesAndReadsPerCompanyAndMember)
{
    QTemporaryDir dir;
    // The directory is declared before the settings, so it is destroyed after them, and QSettings
    // can still write its pending changes to the file when it goes out of scope.
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    RememberedPage::write(settings, "c1", "m7", WorkspacePage::accounts);
    RememberedPage::write(settings, "c1.m7", "x", WorkspacePage::company);
    EXPECT_EQ(RememberedPage::read(settings, "c1", "m7"), QStringLiteral("accounts"));
    EXPECT_EQ(RememberedPage::read(settings, "c1.m7", "x"), QStringLiteral("company"));
    // A pair that was never written reads as no value, even though another company has a page
    // stored for the same member id.
    EXPECT_EQ(RememberedPage::read(settings, "c2", "m7"), std::nullopt);
}

TEST(RootContentTest, ProgressUntilRestoredThenByTheSnapshot)
{
    // The first argument says that restoring is still under way and wins over the second, which
    // says whether there is a snapshot. Sign-in therefore does not flash up before a stored
    // session has been restored.
    EXPECT_EQ(rootContent(true, true), RootContent::progress);
    EXPECT_EQ(rootContent(true, false), RootContent::progress);
    EXPECT_EQ(rootContent(false, false), RootContent::signIn);
    EXPECT_EQ(rootContent(false, true), RootContent::workspace);
}

TEST(RootContentTest, WorkspaceIdentityIsThePair)
{
    LedgerSnapshot snapshot;
    snapshot.company.id = "c1";
    snapshot.currentMember.id = "m7";
    EXPECT_EQ(WorkspaceIdentity::of(snapshot).text(), QStringLiteral("c1:m7"));
    // Joined with a colon, both pairs would read a:b:c. Comparing the two ids separately keeps
    // them different workspaces.
    EXPECT_NE((WorkspaceIdentity{ "a:b", "c" }), (WorkspaceIdentity{ "a", "b:c" }));
}

TEST(ForegroundRefreshTest, WaitsForEveryConditionAndRunsOnce)
{
    using C = ForegroundRefresh::Conditions;
    ForegroundRefresh refresh;
    // The values stand for active, restoring, signed in and busy, in that order. Each refused call
    // below differs from this one in a single value.
    const C ready{ true, false, true, false };
    EXPECT_FALSE(refresh.take(ready)) << "no return to the foreground yet";

    refresh.requestOnResume();
    EXPECT_FALSE(refresh.take({ true, false, true, true })) << "busy";
    EXPECT_FALSE(refresh.take({ true, true, true, false })) << "restoring";
    EXPECT_FALSE(refresh.take({ true, false, false, false })) << "signed out";
    EXPECT_FALSE(refresh.take({ false, false, true, false })) << "inactive";
    // A refused take leaves the request standing, so the refresh is only delayed until the
    // conditions allow it. The take that succeeds uses the request up.
    EXPECT_TRUE(refresh.pending());
    EXPECT_TRUE(refresh.take(ready));
    EXPECT_FALSE(refresh.take(ready)) << "one refresh per return";
}

// The window starts in the phase its showing brings; only a later activation is a return to the
// foreground.
TEST(ForegroundRefreshTest, TheStartingPhaseIsNoReturnToTheForeground)
{
    struct Case
    {
        const char *name;
        bool madeActive;
        QList<bool> phases;
        bool pending;
    };
    // A return needs an active phase, then an inactive one, then an active one again. Being made
    // active counts as the first step, so false then true is enough there, while a window made
    // inactive needs true, false, true. Repeating the current phase counts for nothing.
    const Case cases[] = {
        { "made inactive, then shown", false, { true }, false },
        { "made inactive, shown, left and back", false, { true, false, true }, true },
        { "made inactive, shown, left", false, { true, false }, false },
        { "made active, left and back", true, { false, true }, true },
        { "made active, told it again", true, { true }, false },
        { "made inactive, told it again", false, { false, true }, false },
    };
    for (const Case &c : cases) {
        ForegroundRefresh refresh(c.madeActive);
        for (bool active : c.phases)
            refresh.phaseChanged(active);
        EXPECT_EQ(refresh.pending(), c.pending) << c.name;
        // The last phase is read with constLast, which needs a non-empty list, so a new case must
        // hold at least one phase.
        EXPECT_EQ(refresh.active(), c.phases.constLast()) << c.name;
    }
}

TEST(SessionAlertTest, ErrorWinsAndNoticeTitleFollowsTheLocale)
{
    EXPECT_EQ(SessionAlert::of(std::nullopt, std::nullopt, "en-US"), std::nullopt);
    const auto both = SessionAlert::of(QStringLiteral("E"), QStringLiteral("N"), "en-US");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->message, QStringLiteral("E"));
    EXPECT_EQ(both->title, QStringLiteral("Something went wrong"));
    struct Case
    {
        const char *locale;
        const char *title;
    };
    // The title follows the language, so en-GB gets the English text, and an empty locale falls
    // back to Chinese.
    const Case cases[] = { { "vi-VN", "Thông tin phiên" },
                           { "zh-CN", "会话提示" },
                           { "en-GB", "Session notice" },
                           { "id-ID", "Informasi sesi" },
                           { "", "会话提示" } };
    for (const Case &c : cases) {
        const auto notice = SessionAlert::of(std::nullopt, QStringLiteral("N"), c.locale);
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->title, QString::fromUtf8(c.title)) << c.locale;
        EXPECT_EQ(notice->message, QStringLiteral("N"));
    }
}

TEST(WorkspaceReactionsTest, MemberChangeDropsRecordsTheMemberCannotSee)
{
    using namespace SnapshotBuilders;
    LedgerSnapshot snapshot;
    snapshot.company.id = "c1";
    snapshot.accounts = { account("a1", { "USD" }, {}), account("a2", { "USD" }, {}) };
    snapshot.transactions = { record("t1", "expense", "2024-03-01", { leg("a1", "USD", -100) }),
                              record("t2", "expense", "2024-03-02", { leg("a2", "USD", -100) }),
                              record("t3", "income", "2024-03-03", { leg("a1", "USD", 100) }) };
    // The member may view a1 only. That leaves t1 and t3 visible and hides t2, whose single leg is
    // on a2.
    snapshot.currentMember = grantedMember("m1", { AccountGrant{ "a1", { "view" } } });

    WorkspaceNavigation navigation;
    navigation.selectedTransaction = "t3";
    navigation.ledgerPath = { "t1", "t2", "t3" };
    WorkspaceReactions::afterMemberChange(navigation, snapshot);
    EXPECT_EQ(navigation.selectedTransaction, QStringLiteral("t3"));
    // Only the hidden record leaves the path. The others keep their order, and the visible
    // selection t3 is untouched.
    EXPECT_EQ(navigation.ledgerPath, (QStringList{ "t1", "t3" }));

    navigation.selectedTransaction = "t2";
    WorkspaceReactions::afterMemberChange(navigation, snapshot);
    // A selection that the member cannot see is cleared, not moved to a neighbouring record.
    EXPECT_EQ(navigation.selectedTransaction, std::nullopt);
}

} // namespace
