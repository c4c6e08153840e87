/*
 * Checks which pages a member is offered, which one opens first, and how the pages are named and
 * reached. Most tests start from one of two access records, a member who views the company and an
 * employee who does not, and change single rights on a copy. The page list, the initial page and
 * the fallback are separate rules: the initial page may be one that the list does not hold, and
 * the fallback then leads to the ledger.
 */
#include "shell/WorkspacePageRules.h"
#include "shell/WorkspaceTitles.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

using P = WorkspacePage;

// The rights set here are those of the member and the snapshot. Capital access, managing and the
// optional features keep their defaults until a test turns them on.
WorkspaceAccess viewer()
{
    WorkspaceAccess a;
    a.memberCanViewCompany = true;
    a.memberRole = QStringLiteral("admin");
    a.snapshotHasAccounts = true;
    return a;
}

// Differs from the viewer in the role and in the right to view the company. Having accounts
// matters for the initial page, where a member without them may start on the capital page.
WorkspaceAccess employee()
{
    WorkspaceAccess a;
    a.memberRole = QStringLiteral("employee");
    a.snapshotHasAccounts = true;
    return a;
}

// Joins the raw names with spaces, so one comparison checks both the members of a list and their
// order, and a failure prints readable names.
std::string names(const QList<WorkspacePage> &pages)
{
    QStringList raw;
    for (WorkspacePage page : pages)
        raw.append(WorkspacePages::rawValue(page));
    return raw.join(' ').toStdString();
}

TEST(WorkspacePageRulesTest, PageListFollowsRightsAndCapitalNavigation)
{
    struct Case
    {
        const char *name;
        WorkspaceAccess access;
        bool showsDividends;
        const char *pages;
    };
    WorkspaceAccess manager = employee();
    manager.canManage = true;
    WorkspaceAccess finance = employee();
    finance.memberRole = QStringLiteral("finance");
    WorkspaceAccess partner = employee();
    partner.memberRole = QStringLiteral("partner");
    // Viewing the company brings reports and accounts and takes summary away. Without that right,
    // accounts appears for someone who can manage or who has the finance or partner role. The
    // capital page depends on the flag alone and comes just before company.
    const Case cases[] = {
        { "viewer", viewer(), false, "ledger reports accounts company" },
        { "viewer with capital", viewer(), true, "ledger reports accounts dividends company" },
        { "employee", employee(), false, "summary ledger company" },
        { "manager without view", manager, false, "summary ledger accounts company" },
        { "finance role", finance, true, "summary ledger accounts dividends company" },
        { "partner role", partner, false, "summary ledger accounts company" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(WorkspacePageRules::pages(c.access, c.showsDividends)), c.pages) << c.name;
}

TEST(WorkspacePageRulesTest, CapitalPageStaysWhileItsActionSheetIsOpen)
{
    WorkspaceAccess access = viewer();
    access.canAccessCapital = true;
    // The arguments after the access are the current page and whether the action sheet is open. An
    // open sheet keeps the page listed only while that page is current and capital access remains.
    EXPECT_TRUE(WorkspacePageRules::showsDividends(access, P::dividends, true));
    EXPECT_FALSE(WorkspacePageRules::showsDividends(access, P::dividends, false));
    EXPECT_FALSE(WorkspacePageRules::showsDividends(access, P::ledger, true));
    access.canAccessCapital = false;
    EXPECT_FALSE(WorkspacePageRules::showsDividends(access, P::dividends, true));
    access.showsCapitalNavigation = true;
    // Capital access is still off here, so the navigation right is enough by itself, on another
    // page and with no sheet open.
    EXPECT_TRUE(WorkspacePageRules::showsDividends(access, P::summary, false));
}

TEST(WorkspacePageRulesTest, InitialPageFromRememberedTextAndRights)
{
    struct Case
    {
        const char *name;
        WorkspaceAccess access;
        std::optional<QString> remembered;
        WorkspacePage expected;
    };
    // With no accounts and capital navigation in the snapshot, the capital page is the starting
    // page. The two copies below change one of these conditions each, and both go back to summary.
    WorkspaceAccess capitalOnly = employee();
    capitalOnly.snapshotHasAccounts = false;
    capitalOnly.snapshotShowsCapitalNavigation = true;
    WorkspaceAccess capitalWithAccount = capitalOnly;
    capitalWithAccount.snapshotHasAccounts = true;
    WorkspaceAccess capitalHidden = capitalOnly;
    capitalHidden.snapshotShowsCapitalNavigation = false;
    WorkspaceAccess finance = employee();
    finance.memberRole = QStringLiteral("finance");
    WorkspaceAccess manager = employee();
    // The initial page looks at the member's own right to manage, while the page list test above
    // sets canManage. The two are separate fields.
    manager.memberCanManage = true;
    // A remembered name is matched exactly, so Reports with a capital letter counts as nothing
    // remembered. A viewer's summary is replaced by reports. The finance role does not get
    // accounts back, although its page list holds that page, while a manager does.
    const Case cases[] = {
        { "viewer remembering summary", viewer(), QStringLiteral("summary"), P::reports },
        { "viewer without memory", viewer(), std::nullopt, P::reports },
        { "employee without memory", employee(), std::nullopt, P::summary },
        { "capital only, no accounts", capitalOnly, std::nullopt, P::dividends },
        { "capital with an account", capitalWithAccount, std::nullopt, P::summary },
        { "capital hidden", capitalHidden, std::nullopt, P::summary },
        { "finance remembering accounts", finance, QStringLiteral("accounts"), P::summary },
        { "manager remembering accounts", manager, QStringLiteral("accounts"), P::accounts },
        { "viewer remembering accounts", viewer(), QStringLiteral("accounts"), P::accounts },
        { "letter case names no page", employee(), QStringLiteral("Reports"), P::summary },
        { "unknown text", viewer(), QStringLiteral("ledger.page"), P::reports },
        { "unlisted page kept until fallback", employee(), QStringLiteral("reports"), P::reports },
        { "remembered company", employee(), QStringLiteral("company"), P::company },
    };
    for (const Case &c : cases)
        EXPECT_EQ(WorkspacePageRules::initialPage(c.remembered, c.access), c.expected) << c.name;
}

TEST(WorkspacePageRulesTest, FallbackGoesToTheLedger)
{
    const QList<WorkspacePage> pages{ P::summary, P::ledger, P::company };
    // Reports is not in the list, so the ledger takes its place. A page that is in the list stays,
    // as the next check shows.
    EXPECT_EQ(WorkspacePageRules::fallback(P::reports, pages), P::ledger);
    EXPECT_EQ(WorkspacePageRules::fallback(P::company, pages), P::company);
}

TEST(WorkspacePageRulesTest, ShortcutDigitsFollowTheTableNotTheCaseOrder)
{
    // The digits stand in the order of allCases, so the third page there has shortcut 6 and the
    // fourth has 3. The loop runs over allCases and indexes this list, so a new page needs a digit
    // here too, or the index runs past the end.
    const QList<int> digits{ 1, 2, 6, 3, 5, 4 };
    for (qsizetype i = 0; i < WorkspacePages::allCases().size(); ++i)
        EXPECT_EQ(WorkspacePageRules::shortcutDigit(WorkspacePages::allCases()[i]), digits[i]);
}

TEST(WorkspacePageRulesTest, SettingsEditLocksEveryButtonButSettings)
{
    // The arguments are the button's page, the current page and whether a settings edit is open.
    // The lock needs both the company page and an open edit; the last check has an edit flag on
    // the reports page, and nothing is locked.
    EXPECT_FALSE(WorkspacePageRules::sidebarButtonEnabled(P::ledger, P::company, true));
    EXPECT_TRUE(WorkspacePageRules::sidebarButtonEnabled(P::company, P::company, true));
    EXPECT_TRUE(WorkspacePageRules::sidebarButtonEnabled(P::ledger, P::company, false));
    EXPECT_TRUE(WorkspacePageRules::sidebarButtonEnabled(P::ledger, P::reports, true));
}

TEST(WorkspaceTitlesTest, TitlesFollowRightsFeaturesAndLocale)
{
    struct Case
    {
        WorkspacePage page;
        WorkspaceAccess access;
        const char *locale;
        const char *title;
    };
    WorkspaceAccess dividendsOnly = viewer();
    dividendsOnly.dividendsEnabled = true;
    WorkspaceAccess both = dividendsOnly;
    both.contributionsEnabled = true;
    // Summary and ledger are named differently for a member who does not view the company. The
    // capital page is called Dividends when dividends are enabled without contributions, and
    // Capital when both are enabled or neither is. An unsupported locale such as fr-FR gets the
    // Chinese title, while en-GB gets the English one.
    const Case cases[] = {
        { P::summary, viewer(), "en-US", "Overview" },
        { P::summary, employee(), "en-US", "My bookkeeping" },
        { P::summary, employee(), "zh-CN", "我的记账" },
        { P::ledger, viewer(), "vi-VN", "Sổ giao dịch" },
        { P::ledger, employee(), "id-ID", "Buku saya" },
        { P::reports, viewer(), "id-ID", "Laporan" },
        { P::accounts, viewer(), "zh-CN", "账户" },
        { P::dividends, dividendsOnly, "en-US", "Dividends" },
        { P::dividends, both, "en-US", "Capital" },
        { P::dividends, viewer(), "vi-VN", "Vốn" },
        { P::company, viewer(), "en-GB", "Settings" },
        { P::company, viewer(), "fr-FR", "设置" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(WorkspaceTitles::title(c.page, c.access, c.locale), QString::fromUtf8(c.title))
            << c.locale << ' ' << WorkspacePages::rawValue(c.page).toStdString();
}

} // namespace
