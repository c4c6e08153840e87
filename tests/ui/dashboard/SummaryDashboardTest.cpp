/*
 * Checks how a summary dashboard, built from a ledger snapshot, a period, a browsed currency and a
 * moment, picks its selected row and derives its as-of day, comparison range, report scope and
 * routes. SummaryRules is then tried on figures copied out of such a row and altered field by
 * field, and on report data for the trend buckets. Tests pin today's date with a clock override
 * and pass noon of the same day as the moment, so both agree on what is past, running or future.
 */
#include "dashboard/SummaryDashboard.h"
#include "finance/FinancialReportData.h"
#include "shared/TrendBarChart.h"
#include "support/FinanceTesting.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;

namespace {

// CNY without records in June, USD with an income, IDR with an expense.
LedgerSnapshot summaryBook()
{
    // The USD account is listed before the IDR one, yet IDR is expected below as the first
    // currency with records, so the order of this list does not decide the fallback.
    return ownerBook({ cashAccount("cny", { "CNY" }), cashAccount("usd", { "USD" }),
                       cashAccount("idr", { "IDR" }) },
                     { entry("in", "income", "2025-06-03", "usd", 5000, "USD"),
                       entry("out", "expense", "2025-06-04", "idr", -700, "IDR") });
}

SummaryDashboard summaryInJune(const LedgerSnapshot &book, const QString &currency)
{
    return SummaryDashboard(book, periodOf(LedgerPeriodKind::month, "2025-06-10"), currency,
                            noonOf("2025-06-15"));
}

FinanceOverviewData knownFigures()
{
    // The dashboard is a temporary that lives until the end of this statement, so the row is still
    // there when its data is copied into the returned value. The pointer is not checked: the
    // helper relies on the book holding a USD account.
    return SummaryDashboard(summaryBook(), periodOf(LedgerPeriodKind::month, "2025-06-10"), "USD",
                            noonOf("2025-06-15"))
        .selectedRow()
        ->data;
}

} // namespace

TEST(SummaryDashboardTest, TheBrowsedCurrencyWinsAndAFallbackIsWrittenBack)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = summaryBook();
    struct Case
    {
        const char *browsed;
        const char *selected;
        std::optional<QString> writeBack;
    } cases[] = {
        // A browsed currency without records stays chosen even though others have some.
        { "CNY", "CNY", std::nullopt },
        { "USD", "USD", std::nullopt },
        // Nothing browsed: the first currency with records, written back.
        { "", "IDR", QStringLiteral("IDR") },
        // A currency no viewable account holds: the same fallback.
        { "EUR", "IDR", QStringLiteral("IDR") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.browsed);
        const SummaryDashboard dashboard = summaryInJune(book, QString::fromLatin1(c.browsed));
        // Fatal on failure, because the next line dereferences the pointer.
        ASSERT_NE(dashboard.selectedRow(), nullptr);
        EXPECT_EQ(dashboard.selectedRow()->currency, c.selected);
        EXPECT_EQ(dashboard.currencyToWriteBack(QString::fromLatin1(c.browsed)), c.writeBack);
        EXPECT_EQ(dashboard.comparisons.size(), dashboard.rows.size());
    }

    // Without any records the first card is chosen; without accounts nothing is.
    const LedgerSnapshot quiet
        = ownerBook({ cashAccount("v", { "VND" }), cashAccount("c", { "USD" }) }, {});
    EXPECT_EQ(summaryInJune(quiet, "").selectedRow()->currency, "VND");
    // Asking for USD does not help without accounts: there is no row, so the pointer is null and
    // there is neither a currency to write back nor a range to compare.
    const SummaryDashboard empty = summaryInJune(ownerBook({}, {}), "USD");
    EXPECT_EQ(empty.selectedRow(), nullptr);
    EXPECT_EQ(empty.currencyToWriteBack("USD"), std::nullopt);
    EXPECT_EQ(empty.comparisonRange(), std::nullopt);
}

TEST(SummaryDashboardTest, AnEmptiedCurrencyFallsBackAfterTheBrowseStateIsReconciled)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    LedgerSnapshot book = summaryBook();
    SummaryBrowseState browsing;
    browsing.period = periodOf(LedgerPeriodKind::month, "2025-06-10");
    browsing.currency = "USD";
    // The member loses sight of the USD account.
    book.currentMember = SnapshotBuilders::grantedMember(
        "m1", { AccountGrant{ "cny", { "view" } }, AccountGrant{ "idr", { "view" } } });
    // Must follow the change of grants: the viewable accounts are now cny and idr, neither holds
    // USD, and the browsed currency is cleared. The dashboard built from that empty currency then
    // proposes IDR, as when nothing was browsed.
    browsing.reconcile(SummaryRules::viewableAccounts(book));
    EXPECT_TRUE(browsing.currency.isEmpty());
    const SummaryDashboard dashboard(book, browsing.period, browsing.currency,
                                     noonOf("2025-06-15"));
    EXPECT_EQ(dashboard.currencyToWriteBack(browsing.currency), QStringLiteral("IDR"));
}

TEST(SummaryDashboardTest, SectionStateAndUnavailableNoticeFollowTheFigures)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const FinanceOverviewData known = knownFigures();
    EXPECT_EQ(SummaryRules::currencyState(known), SummaryCurrencyState::trend);

    FinanceOverviewData quiet = known;
    // The USD figures come from a single income, so dropping its ID leaves no record. The amounts
    // stay set, which shows that the quiet state hangs on the record IDs.
    quiet.incomeIDs.clear();
    EXPECT_EQ(SummaryRules::currencyState(quiet), SummaryCurrencyState::quiet);

    FinanceOverviewData future = known;
    future.isFuturePeriod = true;
    future.closingBalance.reset(); // the future wins over missing figures
    EXPECT_EQ(SummaryRules::currencyState(future), SummaryCurrencyState::futurePeriod);

    // The flags are cleared from the top down to show which cause wins: overflow before invalid
    // dates, and both before "incomplete". The last row has no flag and still gets "incomplete",
    // the answer for a figure missing without a named cause.
    struct Case
    {
        bool overflow;
        bool invalidDates;
        bool unresolved;
        const char *key;
    } cases[] = {
        { true, true, true, "summaryOverflow" },
        { false, true, true, "invalidDates" },
        { false, false, true, "incomplete" },
        { false, false, false, "incomplete" },
    };
    for (const Case &c : cases) {
        FinanceOverviewData data = known;
        // The missing net is enough for the unavailable state, as the row without flags shows; the
        // flags below pick the detail key.
        data.net.reset();
        data.hasOverflow = c.overflow;
        data.hasInvalidDates = c.invalidDates;
        data.hasUnresolvedReversals = c.unresolved;
        EXPECT_EQ(SummaryRules::currencyState(data), SummaryCurrencyState::unavailable);
        EXPECT_EQ(SummaryRules::unavailableDetailKey(data), c.key);
    }
    // Pointers to members let one loop remove a different figure per pass. The braced list needs
    // them to share one type. Each pass starts from a fresh copy of the known figures, so exactly
    // one is missing.
    for (auto drop : { &FinanceOverviewData::income, &FinanceOverviewData::expense,
                       &FinanceOverviewData::refund, &FinanceOverviewData::netReceipts,
                       &FinanceOverviewData::closingBalance }) {
        FinanceOverviewData data = known;
        (data.*drop).reset();
        EXPECT_EQ(SummaryRules::currencyState(data), SummaryCurrencyState::unavailable);
    }
}

TEST(SummaryDashboardTest, ReviewSetsHoldOnlyRecordsOfThePeriod)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    FinanceOverviewData data = knownFigures();
    // The review sets are intersections with these IDs: "old" and "older" are not among them and
    // drop out.
    data.periodIDs = { "a", "b", "c" };
    data.missingReceiptIDs = { "a", "old" };
    data.uncategorizedIDs = { "b", "c", "older" };
    const SummaryReviewSets sets = SummaryRules::reviewSets(data);
    EXPECT_EQ(sets.missingReceipts, (QSet<QString>{ "a" }));
    EXPECT_EQ(sets.uncategorized, (QSet<QString>{ "b", "c" }));
    data.periodIDs.clear();
    EXPECT_TRUE(SummaryRules::reviewSets(data).isEmpty());
}

TEST(SummaryDashboardTest, AsOfDayComparisonRangeAndRoutesShareOneMoment)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = summaryBook();
    struct Case
    {
        const char *anchor;
        const char *asOf;
        bool comparison;
    } cases[] = {
        { "2025-05-10", "2025-05-31", true }, // past: the period's last day
        { "2025-06-10", "2025-06-15", true }, // running: today
        { "2025-08-10", "2025-06-15", false }, // future: today, and nothing to compare
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anchor);
        const SummaryDashboard dashboard(book, periodOf(LedgerPeriodKind::month, c.anchor), "",
                                         noonOf("2025-06-15"));
        EXPECT_EQ(dashboard.asOfDay(), c.asOf);
        EXPECT_EQ(dashboard.comparisonRange().has_value(), c.comparison);
    }
    // June runs to the 15th: May is compared to the same progress.
    const SummaryDashboard june = summaryInJune(book, "USD");
    EXPECT_EQ(june.comparisonRange(), std::make_pair(QString("2025-05-01"), QString("2025-05-15")));

    const FinancialReportScope scope = june.reportScope("USD");
    EXPECT_EQ(scope.period, june.period);
    EXPECT_EQ(scope.now, june.now);
    // An empty account ID and an unset selection leave the scope without an account filter; a
    // selection that is set but empty would fail here.
    EXPECT_TRUE(scope.accountID.isEmpty());
    EXPECT_FALSE(scope.selectedAccountIDs);
    const FundsDetailRoute first = june.fundsRoute("USD");
    const FundsDetailRoute second = june.fundsRoute("USD");
    // Asking twice for the same currency yields two distinct routes, while the moment stays the
    // dashboard's own.
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.now, june.now);
}

TEST(SummaryDashboardTest, TrendPreviewShowsPastSlotsUnderAnIdentityOfPeriodAndCurrency)
{
    const LedgerClock::Override clock(today("2025-05-15"));
    const LedgerSnapshot book = ownerBook({ cashAccount("a", { "CNY" }) },
                                          { entry("in", "income", "2025-03-03", "a", 5000),
                                            entry("out", "expense", "2025-05-04", "a", -700) });
    const LedgerPeriod march = periodOf(LedgerPeriodKind::month, "2025-03-01");
    // The identity joins the kind, the first day of the period and the currency. The week anchored
    // on Wednesday 5 March is named by its Monday, 3 March, so the start counts and not the
    // anchor.
    EXPECT_EQ(SummaryRules::trendIdentity(march, "CNY"), "month:2025-03-01:CNY");
    EXPECT_EQ(SummaryRules::trendIdentity(march.stepped(1), "CNY"), "month:2025-04-01:CNY");
    EXPECT_EQ(SummaryRules::trendIdentity(periodOf(LedgerPeriodKind::week, "2025-03-05"), "USD"),
              "week:2025-03-03:USD");

    struct Case
    {
        LedgerPeriodKind kind;
        const char *anchor;
        qsizetype slotCount;
        const char *last;
    } cases[] = {
        { LedgerPeriodKind::year, "2025-05-15", 5, "2025-05-01" }, // January to May
        { LedgerPeriodKind::month, "2025-05-10", 15, "2025-05-15" }, // the 1st to today
        { LedgerPeriodKind::month, "2025-03-10", 31, "2025-03-31" },
        { LedgerPeriodKind::month, "2025-07-10", 0, "" }, // wholly in the future
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anchor);
        const FinancialReportScope scope{ periodOf(c.kind, c.anchor), "", std::nullopt, "CNY",
                                          noonOf("2025-05-15") };
        const QList<TrendChartBucket> buckets = SummaryRules::trendBuckets(
            FinancialReportData(book, scope, FinancialComparisonBasis::previousPeriod));
        ASSERT_EQ(buckets.size(), c.slotCount);
        // The future month has no buckets, and last() must not be called on an empty list.
        if (c.slotCount) {
            EXPECT_EQ(buckets.last().id, c.last);
        }
    }
    const FinancialReportScope may{ periodOf(LedgerPeriodKind::year, "2025-05-15"), "",
                                    std::nullopt, "CNY", noonOf("2025-05-15") };
    const QList<TrendChartBucket> months = SummaryRules::trendBuckets(
        FinancialReportData(book, may, FinancialComparisonBasis::previousPeriod));
    // Slots count from zero with January, so index 2 is March and index 4 is May. The expense
    // entered as -700 is held in its bucket as a positive 700.
    EXPECT_EQ(months.at(2).income, 5000);
    EXPECT_EQ(months.at(4).expense, 700);
}
