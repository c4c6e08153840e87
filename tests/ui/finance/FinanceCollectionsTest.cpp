/*
 * Checks the collections that FinanceOverviewData derives from a book: trend buckets, daily
 * trends, category totals and employee reserves, with the bridge and closing balance where they
 * matter. Each test pins the ledger clock, builds a small book and constructs the data for one
 * period, with all the results worked out by the constructor. The pinned day and the "now" passed
 * in are both 2025-06-15, so the cut at today falls on a known date.
 */
#include "finance/FinanceOverviewData.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;
using SnapshotBuilders::categorised;
using SnapshotBuilders::leg;
using SnapshotBuilders::record;

namespace {

// The account is left empty here, which takes in the whole book; tests that need a single account
// in scope call the constructor themselves.
FinanceOverviewData collectionsOf(const LedgerSnapshot &book, LedgerPeriodKind kind,
                                  const char *anchor, const char *now,
                                  const QString &currency = "CNY", bool reserves = false)
{
    return FinanceOverviewData(book, periodOf(kind, anchor), {}, currency, noonOf(now), reserves,
                               std::nullopt);
}

} // namespace

TEST(FinanceCollectionsTest, BucketsAreDaysOfAWeekOrMonthAndMonthsOfAYearUpToToday)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = ownerBook({ cashAccount("a") },
                                          { entry("f1", "income", "2025-02-03", "a", 70),
                                            entry("f2", "expense", "2025-02-03", "a", -20),
                                            entry("j1", "income", "2025-06-14", "a", 9) });

    const FinanceOverviewData february
        = collectionsOf(book, LedgerPeriodKind::month, "2025-02-10", "2025-06-15");
    // February 2025 is wholly past, so each of its 28 days has a bucket, with or without records.
    ASSERT_EQ(february.trendBuckets.size(), 28);
    EXPECT_EQ(february.trendBuckets.first().startDate, february.periodStart);
    for (const FinanceTrendBucket &bucket : february.trendBuckets)
        EXPECT_EQ(bucket.endDate, bucket.startDate);
    // The buckets run day by day from the period's start, so index 2 is 3 February. The expense is
    // a positive 20 although its leg is -20.
    const FinanceTrendBucket &third = february.trendBuckets[2];
    EXPECT_EQ(third.income, 70);
    EXPECT_EQ(third.expense, 20);
    EXPECT_EQ(third.incomeIDs, QSet<QString>{ "f1" });
    EXPECT_EQ(february.trendBuckets[3].income, 0);
    // Unlike the buckets, the daily trends leave out days without records: one day is listed out
    // of 28.
    ASSERT_EQ(february.dailyTrends.size(), 1);
    EXPECT_EQ(february.dailyTrends[0].id, "2025-02-03");

    const FinanceOverviewData year
        = collectionsOf(book, LedgerPeriodKind::year, "2025-03-01", "2025-06-15");
    // January to June: the months after today's get no bucket.
    ASSERT_EQ(year.trendBuckets.size(), 6);
    EXPECT_EQ(year.trendBuckets[1].startDate, "2025-02-01");
    EXPECT_EQ(year.trendBuckets[1].endDate, "2025-02-28");
    EXPECT_EQ(year.trendBuckets[1].income, 70);
    EXPECT_EQ(year.trendBuckets[5].startDate, "2025-06-01");
    // The running month is cut at today, while the past February above keeps its full length.
    EXPECT_EQ(year.trendBuckets[5].endDate, "2025-06-15");
    EXPECT_EQ(year.trendBuckets[5].income, 9);

    const FinanceOverviewData week
        = collectionsOf(book, LedgerPeriodKind::week, "2025-06-12", "2025-06-15");
    // The anchor, 12 June 2025, is a Thursday, and the week starts on the Monday before it. Its
    // Sunday is today, the 15th, so all seven days are there.
    EXPECT_EQ(week.periodStart, "2025-06-09");
    EXPECT_EQ(week.trendBuckets.size(), 7);
}

TEST(FinanceCollectionsTest, CategoriesSortByAmountThenKeyAndNameEveryCashKind)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    // The seed income falls in May and stays out of June's totals. b-cat and a-cat have equal
    // amounts and are stored in reverse, so the expected order can come from the key alone and not
    // from the book.
    const LedgerSnapshot book
        = ownerBook({ cashAccount("a"), cashAccount("outside") },
                    { entry("seed", "income", "2025-05-01", "a", 10000),
                      categorised(entry("b", "expense", "2025-06-02", "a", -300), "b-cat"),
                      categorised(entry("a", "expense", "2025-06-02", "a", -300), "a-cat"),
                      categorised(entry("z", "expense", "2025-06-02", "a", -500), "z-cat"),
                      entry("none", "expense", "2025-06-03", "a", -40),
                      record("move", "transfer", "2025-06-04",
                             { leg("a", "CNY", -30), leg("outside", "CNY", 30) }),
                      entry("paid", "distribution", "2025-06-04", "a", -20),
                      entry("odd", "adjustment", "2025-06-04", "a", -10) });

    // Account "a" alone is in scope, so the transfer's leg of -30 is money leaving it and gets a
    // row of its own. The distribution does too, and the adjustment lands under "__cash_other".
    const FinanceOverviewData d
        = FinanceOverviewData(book, periodOf(LedgerPeriodKind::month, "2025-06-01"), "a", "CNY",
                              noonOf("2025-06-15"), false, std::nullopt);
    QStringList order;
    for (const LedgerCategoryTotal &total : d.categories)
        order << total.id;
    // The amounts run 500, 300, 300, 40, 30, 20, 10. The rows for cash movements take their place
    // by amount like the others, and the tie at 300 is settled by the key.
    EXPECT_EQ(order,
              (QStringList{ "z-cat", "a-cat", "b-cat", "", "__cash_transfer", "__cash_distribution",
                            "__cash_other" }));
    // The expense of 40 without a category has a row, but its categoryID is absent rather than a
    // made-up one.
    const LedgerCategoryTotal &uncategorised = d.categories[3];
    EXPECT_FALSE(uncategorised.categoryID);
    EXPECT_EQ(d.categories[0].categoryID, "z-cat");
}

TEST(FinanceCollectionsTest, APeriodOfOnlyOpeningsFormsEmptyBucketsAndNoCategories)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = ownerBook({ cashAccount("a") },
                                          { entry("o1", "opening", "2025-03-02", "a", 400),
                                            entry("o2", "opening", "2025-03-09", "a", 100) });
    const FinanceOverviewData d
        = collectionsOf(book, LedgerPeriodKind::month, "2025-03-01", "2025-06-15");
    // Both openings, 400 and 100, go into the first step of the bridge and into none of the income
    // figures below.
    EXPECT_EQ(d.bridge[0].amount, 500);
    EXPECT_TRUE(d.dailyTrends.isEmpty());
    EXPECT_TRUE(d.categories.isEmpty());
    EXPECT_TRUE(d.incomeCategories.isEmpty());
    // March keeps its 31 buckets, all at zero: the buckets depend on the period, not on there
    // being income or expense.
    ASSERT_EQ(d.trendBuckets.size(), 31);
    for (const FinanceTrendBucket &bucket : d.trendBuckets) {
        EXPECT_EQ(bucket.income, 0);
        EXPECT_EQ(bucket.expense, 0);
    }

    const FinanceOverviewData noCurrency
        = collectionsOf(book, LedgerPeriodKind::month, "2025-03-01", "2025-06-15", "");
    EXPECT_TRUE(noCurrency.trendBuckets.isEmpty());
    EXPECT_TRUE(noCurrency.categories.isEmpty());
    // With no currency to add up in, the bridge shrinks to one step whose amount is absent, not 0,
    // yet it still names the records behind it.
    ASSERT_EQ(noCurrency.bridge.size(), 1);
    EXPECT_FALSE(noCurrency.bridge[0].amount);
    EXPECT_EQ(noCurrency.bridge[0].transactionIDs, (QSet<QString>{ "o1", "o2" }));
}

TEST(FinanceCollectionsTest, ReservesRunPerEmployeeAccountAndCurrencyOnTheirOwnFlags)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    // The funding is dated in May and the spending in June, so the balances must reach back before
    // the period while expense and refund cover June.
    LedgerSnapshot book = ownerBook(
        { cashAccount("main", { "CNY", "USD" }), employeeAccount("staff", { "USD", "CNY" }) },
        { entry("fund", "income", "2025-05-01", "staff", 900),
          entry("fundUSD", "income", "2025-05-01", "staff", 50, "USD"),
          entry("spend", "expense", "2025-06-03", "staff", -200),
          entry("refund", "refund", "2025-06-04", "staff", -30),
          entry("other", "income", "2025-06-04", "main", 10) });

    const FinanceOverviewData all
        = collectionsOf(book, LedgerPeriodKind::month, "2025-06-01", "2025-06-15", "", true);
    // One row for each currency of the staff account. The main account has records in June too but
    // gets no row, as it is no employee account.
    ASSERT_EQ(all.reserves.size(), 2);
    // CNY comes before USD although the account lists USD first.
    EXPECT_EQ(all.reserves[0].id(), "staff:CNY");
    EXPECT_EQ(all.reserves[0].ownerMemberID, "m2");
    // The 900 paid in during May less 200 spent and 30 refunded in June. The refund lowers the
    // balance but is reported apart from the expense.
    EXPECT_EQ(all.reserves[0].balance, 670);
    EXPECT_EQ(all.reserves[0].expense, 200);
    EXPECT_EQ(all.reserves[0].expenseIDs, QSet<QString>{ "spend" });
    EXPECT_EQ(all.reserves[0].refund, 30);
    EXPECT_EQ(all.reserves[1].id(), "staff:USD");
    // Nothing moved in USD during June, yet the row stays, with the balance carried over from May.
    EXPECT_EQ(all.reserves[1].balance, 50);
    EXPECT_EQ(all.reserves[1].expense, 0);

    // A broken CNY history of the employee account leaves its CNY total absent; the USD
    // figures, which never read CNY, stay known.
    book.accounts[1].balances["CNY"] = 1;
    // The stored CNY balance is now 1, while the staff account's CNY records add up to 670.
    const FinanceOverviewData broken
        = collectionsOf(book, LedgerPeriodKind::month, "2025-06-01", "2025-06-15", "USD", true);
    EXPECT_TRUE(broken.closingBalance);
    // Naming a currency narrows the reserves to that currency's row; the call without one above
    // gave both.
    ASSERT_EQ(broken.reserves.size(), 1);
    EXPECT_EQ(broken.reserves[0].currency, "USD");
    const FinanceOverviewData brokenCNY
        = collectionsOf(book, LedgerPeriodKind::month, "2025-06-01", "2025-06-15", "CNY", true);
    EXPECT_FALSE(brokenCNY.closingBalance);
    ASSERT_EQ(brokenCNY.reserves.size(), 1);
    // The row itself stays when its balance cannot be known, and still names the three records
    // behind it, so an absent balance must not be read as zero or as a missing reserve.
    EXPECT_FALSE(brokenCNY.reserves[0].balance);
    EXPECT_EQ(brokenCNY.reserves[0].balanceIDs, (QSet<QString>{ "fund", "spend", "refund" }));

    // Only the employee account breaks: with main alone in scope, nothing is lost.
    EXPECT_TRUE(FinanceOverviewData(book, periodOf(LedgerPeriodKind::month, "2025-06-01"), "main",
                                    "CNY", noonOf("2025-06-15"), true, std::nullopt)
                    .closingBalance);
}
