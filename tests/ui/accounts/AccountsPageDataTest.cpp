/*
 * Checks the texts and rules behind the accounts page: the copy tables, the split into active and
 * archived accounts, captions, archiving, balance texts, and the routes to entries and reports.
 * Most tests take company(), change a few fields and pass the snapshot or a single account
 * straight to an AccountsPage function. The entry action functions take a store instead, so that
 * test must call setSnapshot() after its changes. The current member is a copy of an entry in the
 * member list, so a test that edits that entry has to assign currentMember again afterwards.
 */
#include "AccountsFixture.h"

#include "accounts/AccountsCopy.h"
#include "accounts/AccountsPageData.h"
#include "shared/AccountsReportCopy.h"
#include "support/RecordIds.h"

#include <gtest/gtest.h>

namespace {

using AccountsFixture::company;

// Returns a copy, so callers may change it without touching the snapshot. An id that is not there
// gives a default Account instead of a failure.
Account accountIn(const LedgerSnapshot &s, const char *id)
{
    for (const Account &a : s.accounts) {
        if (a.id == QLatin1String(id))
            return a;
    }
    return {};
}

TEST(AccountsCopyTest, ColumnFollowsTheLocalePrefixAndAMissingKeyComesBack)
{
    struct Case
    {
        const char *key;
        const char *locale;
        const char *text;
    };
    const Case cases[] = {
        { "fundingUnavailable", "vi-VN", "Không có nguồn tiền khả dụng" },
        { "fundingUnavailable", "id-ID", "Sumber dana tidak tersedia" },
        { "fundingUnavailable", "en-GB", "No available funding source" },
        // Case-sensitive prefixes: upper-case English and other Chinese codes read Chinese.
        { "fundingUnavailable", "EN-US", "当前无可用资金来源" },
        { "fundingUnavailable", "zh-TW", "当前无可用资金来源" },
        { "fundingUnavailable", "", "当前无可用资金来源" },
        { "Unknown", "en-US", "Unknown" },
        { "noSuchKey", "vi-VN", "noSuchKey" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(AccountsCopy::text(c.key, c.locale), QString::fromUtf8(c.text))
            << c.key << " " << c.locale;
    // The row counts are pinned, so adding or removing a row in either table means changing the
    // number here as well.
    EXPECT_EQ(AccountsCopy::table().rows().size(), 38);
    EXPECT_EQ(AccountsReportCopy::table().rows().size(), 34);
    EXPECT_EQ(AccountsReportCopy::text("currentBalance", "id-ID"), "Saldo tercatat saat ini");
}

TEST(AccountsPageDataTest, ListsKeepTheServiceOrderAndSplitOffTheArchived)
{
    EXPECT_TRUE(AccountsPage::accountLists(std::nullopt).active.isEmpty());
    EXPECT_TRUE(AccountsPage::accountLists(std::nullopt).archived.isEmpty());

    LedgerSnapshot s = company();
    s.accounts[1].archived = true;
    AccountsPage::Lists lists = AccountsPage::accountLists(s);
    EXPECT_EQ(idsOf(lists.active), (QStringList{ "ops", "emp", "legacy" }));
    EXPECT_EQ(idsOf(lists.archived), QStringList{ "usd" });

    // An employee sees only the accounts the member-visible cut keeps.
    s.currentMember = s.members[2];
    // The archived "usd" is still in the snapshot, but e1 holds grants on "emp" and "legacy"
    // alone, so it drops out of the archived list too.
    lists = AccountsPage::accountLists(s);
    EXPECT_EQ(idsOf(lists.active), (QStringList{ "emp", "legacy" }));
    EXPECT_TRUE(lists.archived.isEmpty());
}

TEST(AccountsPageDataTest, CaptionNamesTheStatedPurposeAndAVisibleResponsibleMember)
{
    const LedgerSnapshot boss = company();
    LedgerSnapshot employee = company();
    employee.currentMember = employee.members[2];
    LedgerSnapshot nobody = company();
    // "stranger" matches no member, and the owner is cleared as well, so no name is left for the
    // caption and it ends after the purpose.
    nobody.accounts[2].operatorMemberID = QStringLiteral("stranger");
    nobody.accounts[2].ownerMemberID.reset();
    struct Case
    {
        const LedgerSnapshot *snapshot;
        const char *account;
        const char *caption;
    };
    const Case cases[] = {
        { &boss, "ops", "Operating account" },
        { &boss, "emp", "Employee account · Eka" },
        // No purpose but an owner: labelled operating, still with the owner's name.
        { &boss, "legacy", "Operating account · Eka" },
        { &employee, "emp", "Employee account · Eka" },
        { &employee, "legacy", "Operating account · Eka" },
        { &nobody, "emp", "Employee account" },
        { nullptr, "emp", "Employee account" },
    };
    for (const Case &c : cases) {
        // The case without a snapshot still needs an account to describe, so it borrows one from
        // boss while caption() gets nullopt: the purpose is known, but there are no members to
        // take a name from.
        const LedgerSnapshot &source = c.snapshot ? *c.snapshot : boss;
        const std::optional<LedgerSnapshot> shown
            = c.snapshot ? std::optional<LedgerSnapshot>(*c.snapshot) : std::nullopt;
        EXPECT_EQ(AccountsPage::caption(accountIn(source, c.account), shown, "en-US"),
                  QString::fromUtf8(c.caption))
            << c.account;
    }

    // An employee does not see a colleague's name.
    LedgerSnapshot colleague = employee;
    // The owner is still e1, who can see her own name, yet the caption shows none: an operator
    // hidden from the member is not replaced by the owner.
    colleague.accounts[2].operatorMemberID = QStringLiteral("fin");
    EXPECT_EQ(AccountsPage::caption(accountIn(colleague, "emp"), colleague, "en-US"),
              "Employee account");
    colleague.accounts[3].ownerMemberID = QStringLiteral("fin");
    EXPECT_EQ(AccountsPage::caption(accountIn(colleague, "legacy"), colleague, "en-US"),
              "Operating account");
}

TEST(AccountsPageDataTest, ArchivingNeedsEveryBalanceKnownAndZero)
{
    struct Case
    {
        QList<QString> currencies;
        QMap<QString, qint64> balances;
        bool archivable;
        const char *note;
    };
    // An unknown balance takes precedence over a nonzero one: with CNY at 5 and USD absent, the
    // note is archiveUnknownBalance. A balance of -1 blocks archiving just as a positive one
    // would, and an account without currencies has nothing to block it.
    const Case cases[] = {
        { {}, {}, true, "" },
        { { "CNY", "USD" }, { { "CNY", 0 }, { "USD", 0 } }, true, "" },
        { { "CNY", "USD" }, { { "CNY", 0 } }, false, "archiveUnknownBalance" },
        { { "CNY", "USD" }, { { "CNY", 5 } }, false, "archiveUnknownBalance" },
        { { "CNY", "USD" }, { { "CNY", 0 }, { "USD", -1 } }, false, "archiveBalance" },
    };
    for (const Case &c : cases) {
        const Account a = SnapshotBuilders::account("a", c.currencies, c.balances);
        EXPECT_EQ(AccountsPage::canArchive(a), c.archivable);
        EXPECT_EQ(AccountsPage::archiveNote(a, "en-US"),
                  *c.note ? AccountsCopy::text(c.note, "en-US") : QString());
    }
    Account named = SnapshotBuilders::account("a", {}, {});
    named.name = QStringLiteral("Cash box");
    EXPECT_EQ(AccountsPage::archiveConfirmTitle(named, "en-US"),
              QString::fromUtf8("Archive \u201CCash box\u201D"));
}

TEST(AccountsPageDataTest, BalanceTextDropsTheCodeAndShowsADashWhenUnknown)
{
    struct Case
    {
        const char *code;
        std::optional<qint64> amount;
        const char *text;
        const char *spoken;
    };
    // Amounts are in the currency's smallest unit, so 123450 in USD reads 1,234.50, while JPY has
    // no decimals. The minus is U+2212, not a hyphen. An unknown balance is spoken without its
    // currency code.
    const Case cases[] = {
        { "USD", 123450, "1,234.50", "Current book balance USD 1,234.50" },
        { "USD", -1250, "\u221212.50", "Current book balance USD \u221212.50" },
        { "JPY", 0, "0", "Current book balance JPY 0" },
        { "EUR", std::nullopt, "\u2014", "Current book balance Balance unknown" },
    };
    for (const Case &c : cases) {
        QMap<QString, qint64> balances;
        // An unknown balance is a listed currency with no entry in the map; inserting 0 in its
        // place would read as a real zero.
        if (c.amount)
            balances.insert(c.code, *c.amount);
        const Account a = SnapshotBuilders::account("a", { c.code }, balances);
        EXPECT_EQ(AccountsPage::balanceText(a, c.code, "en-US"), QString::fromUtf8(c.text));
        EXPECT_EQ(AccountsPage::balanceAccessibleText(a, c.code, "en-US"),
                  QString::fromUtf8(c.spoken));
    }
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need the store's
// fixture get a suite of their own.
class AccountsPageRightsTest : public AccountsStoreTest
{
};

TEST_F(AccountsPageRightsTest, EntryMenuFollowsEachActionsRight)
{
    LedgerSnapshot s = company();
    Member &boss = s.members[0];
    boss.accountGrants = QList<AccountGrant>{
        AccountsFixture::accountGrant("ops", { "view", "opening" }),
        AccountsFixture::accountGrant("usd", { "view", "transferIn" }),
        AccountsFixture::accountGrant("emp", { "view", "transferOut", "expense" }),
    };
    s.currentMember = boss;
    setSnapshot(s);
    auto kinds = [this](const char *id) {
        QStringList list;
        for (const AccountEntryAction &a : AccountsPage::allowedEntryActions(store(), id))
            list.append(a.kind);
        return list;
    };
    EXPECT_EQ(kinds("ops"), QStringList{ "opening" });
    EXPECT_TRUE(AccountsPage::hasEntryActions(store(), "ops"));
    EXPECT_EQ(kinds("usd"), QStringList{}); // receiving alone offers no transfer
    EXPECT_FALSE(AccountsPage::hasEntryActions(store(), "usd"));
    // The result follows the menu's order, not the grant's, which names transferOut before
    // expense.
    EXPECT_EQ(kinds("emp"), (QStringList{ "expense", "transfer" }));

    const Account emp = s.accounts[2];
    const auto route = AccountsPage::entryRoute(store(), "transfer", emp, "CNY");
    ASSERT_TRUE(route);
    EXPECT_EQ(route->kind, "transfer");
    EXPECT_EQ(route->accountID, "emp");
    EXPECT_EQ(route->currency, "CNY");
    // Each call makes a route with a new id, even for the same action, account and currency.
    EXPECT_NE(AccountsPage::entryRoute(store(), "transfer", emp, "CNY")->id, route->id);
    EXPECT_FALSE(AccountsPage::entryRoute(store(), "income", emp, "CNY"));
    Account archived = emp;
    archived.archived = true;
    // "expense" is granted on this account, so the archived flag alone is what refuses the route.
    EXPECT_FALSE(AccountsPage::entryRoute(store(), "expense", archived, "CNY"));
}

TEST_F(AccountsPageRightsTest, ReportNeedsTheViewRightOnTheAccount)
{
    LedgerSnapshot s = company();
    // Managing without viewing the company: the view right on the account decides the report.
    s.members[0].permissions = QList<QString>{ "manageCompany" };
    s.members[0].accountGrants
        = QList<AccountGrant>{ AccountsFixture::accountGrant("ops", { "view" }) };
    s.currentMember = s.members[0];
    const auto route = AccountsPage::reportRoute(s, s.accounts[0], "USD");
    ASSERT_TRUE(route);
    EXPECT_EQ(*route, (AccountReportRoute{ "c1", "ops", "USD" }));
    // The replaced grants name "ops" only, so "usd" has no report even for a member with
    // manageCompany.
    EXPECT_FALSE(AccountsPage::reportRoute(s, s.accounts[1], "USD"));
    EXPECT_FALSE(AccountsPage::reportRoute(std::nullopt, s.accounts[0], "USD"));
}

} // namespace
