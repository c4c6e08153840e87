/*
 * Checks the foundations of a financial report: which accounts a scope covers, how days and sums
 * are validated, how well the records cover a range, and which totals may be shown as a result.
 * The parts build on each other: the bookkeeping start gives the coverage, the coverage helps
 * decide whether the opening balance is known, and the totals drop the figures it does not
 * support. Missing knowledge is an empty optional, so a zero is a real figure.
 */
#include "finance/FinanceOverviewData.h"
#include "finance/FinancialReportScope.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;

namespace {

FinancialReportScope scopeOf(const QString &accountID, std::optional<QSet<QString>> selected)
{
    return { periodOf(LedgerPeriodKind::month, "2025-06-01"), accountID, std::move(selected), "CNY",
             noonOf("2025-06-15") };
}

LedgerSnapshot startedOn(const char *day, const char *mode = nullptr)
{
    LedgerSnapshot snapshot = ownerBook({ cashAccount("a") }, {});
    // The settings are present even when the day is null; the case without settings is made apart
    // by resetting them.
    snapshot.financialSettings = FinancialSettings{};
    if (day)
        snapshot.financialSettings->bookkeepingStartDate = QString::fromLatin1(day);
    if (mode)
        snapshot.financialSettings->initializationMode = QString::fromLatin1(mode);
    return snapshot;
}

} // namespace

TEST(FinancialReportScopeTest, ASelectionDecidesAloneAndAnEmptyOneHoldsNothing)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    EXPECT_FALSE(scopeOf({}, QSet<QString>{}).containsAccount("a"));
    EXPECT_FALSE(scopeOf("a", QSet<QString>{}).containsAccount("a"));
    // The scope's own account b is ignored once there is a selection.
    EXPECT_TRUE(scopeOf("b", QSet<QString>{ "a" }).containsAccount("a"));
    EXPECT_TRUE(scopeOf({}, std::nullopt).containsAccount("anything"));
    EXPECT_TRUE(scopeOf("a", std::nullopt).containsAccount("a"));
    EXPECT_FALSE(scopeOf("a", std::nullopt).containsAccount("b"));
    // The period runs to the end of June, but the cutoff stops at today.
    EXPECT_EQ(scopeOf({}, std::nullopt).cutoffDate(), "2025-06-15");
}

TEST(FinancialReportScopeTest, ValidDayAcceptsOnlyRealDaysInTheStrictForm)
{
    for (const char *day : { "2024-02-29", "0001-01-01", "2025-12-31" })
        EXPECT_TRUE(FinancialReportMath::validDay(QString::fromUtf8(day))) << day;
    // Each near miss breaks one point: no such day in the calendar, year zero, a missing leading
    // zero, another separator, a letter, surrounding spaces, full-width digits, or nothing at all.
    for (const char *day :
         { "2023-02-29", "0000-01-01", "2024-1-05", "2024/01/05", "2024-01-0a", " 2024-01-05",
           "2024-01-05 ", "２０２４-01-05", "2024-04-31", "2024-13-01", "2024-00-10", "" })
        EXPECT_FALSE(FinancialReportMath::validDay(QString::fromUtf8(day))) << day;
}

TEST(FinancialReportScopeTest, SumIsAbsentOnAnyAbsentValueOrOverflow)
{
    using FinancialReportMath::sum;
    // Nothing to add is a known zero, not an absent sum.
    EXPECT_EQ(sum({}), 0);
    EXPECT_EQ(sum({ 1, 2, -4 }), -1);
    EXPECT_FALSE(sum({ std::nullopt }));
    EXPECT_FALSE(sum({ std::numeric_limits<qint64>::max(), 1 }));
    // The smallest qint64 has no value below it, so the difference is absent rather than wrapped.
    EXPECT_FALSE(FinancialReportMath::difference(std::numeric_limits<qint64>::min(), 1));
    EXPECT_EQ(FinancialReportMath::difference(5, 7), -2);
}

TEST(FinancialReportScopeTest, CoverageAndTheOpeningVerdictFollowTheBookkeepingStart)
{
    struct Case
    {
        const char *start;
        const char *mode;
        const char *first;
        const char *end;
        FinancialHistoryCoverage coverage;
        bool openingKnown;
    };
    using C = FinancialHistoryCoverage;
    // The start is compared with a range ending on 15 June: after its end gives beforeStart,
    // inside it partial, on or before its first day complete. A day not in the strict form counts
    // as no start. With fromExisting the opening is unknown on the start day itself and known from
    // the next day.
    const Case cases[] = {
        { nullptr, nullptr, "2025-06-01", "2025-06-15", C::unconfirmed, false },
        { "2025-6-01", nullptr, "2025-06-01", "2025-06-15", C::unconfirmed, false },
        { "2025-06-20", nullptr, "2025-06-01", "2025-06-15", C::beforeStart, false },
        { "2025-06-10", nullptr, "2025-06-01", "2025-06-15", C::partial, false },
        { "2025-06-01", nullptr, "2025-06-01", "2025-06-15", C::complete, true },
        { "2025-06-01", "fromExisting", "2025-06-01", "2025-06-15", C::complete, false },
        { "2025-06-01", "fromExisting", "2025-06-02", "2025-06-15", C::complete, true },
        { "2025-06-01", "fromBeginning", "2025-06-01", "2025-06-15", C::complete, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start ? c.start : "none") + " " + c.first);
        const LedgerSnapshot snapshot = startedOn(c.start, c.mode);
        const FinancialHistoryCoverage coverage
            = FinancialHistoryCoverages::of(snapshot, c.first, c.end);
        EXPECT_EQ(coverage, c.coverage);
        EXPECT_EQ(FinancialReportMath::openingKnown(snapshot, c.first, coverage), c.openingKnown);
    }
    LedgerSnapshot noSettings = startedOn("2025-06-01");
    noSettings.financialSettings.reset();
    // Without settings there is no mode to withhold the opening, so complete coverage is enough.
    EXPECT_TRUE(FinancialReportMath::openingKnown(noSettings, "2025-06-01",
                                                  FinancialHistoryCoverage::complete));
}

TEST(FinancialReportScopeTest, TotalsKeepOnlyWhatTheCoverageAllows)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = ownerBook({ cashAccount("a") },
                                          { entry("old", "income", "2025-05-02", "a", 100),
                                            entry("now", "income", "2025-06-02", "a", 50) });
    // Now stays at 15 June, which makes April a past period, June the running one and July a
    // future one.
    const auto run = [&](const char *anchor) {
        return FinanceOverviewData(book, periodOf(LedgerPeriodKind::month, anchor), {}, "CNY",
                                   noonOf("2025-06-15"), false, std::nullopt);
    };
    const FinanceOverviewData june = run("2025-06-01");
    const FinanceOverviewData april = run("2025-04-01"); // no records of its own
    const FinanceOverviewData july = run("2025-07-01");
    using C = FinancialHistoryCoverage;

    const FinancialReportTotals complete(june, C::complete, std::nullopt);
    EXPECT_EQ(complete.income, 50);
    EXPECT_EQ(complete.openingBalance, 100);
    EXPECT_EQ(complete.closingBalance, 150);

    // Partial coverage takes away the opening balance; income and closing stay.
    const FinancialReportTotals partial(june, C::partial, std::nullopt);
    EXPECT_EQ(partial.income, 50);
    EXPECT_FALSE(partial.openingBalance);
    EXPECT_EQ(partial.closingBalance, 150);

    // Passing true for the opening does not help here: a range before the start, like a future
    // period, has no figures whatever the argument.
    EXPECT_EQ(FinancialReportTotals(june, C::beforeStart, true),
              FinancialReportTotals::unavailable);
    EXPECT_EQ(FinancialReportTotals(july, C::complete, true), FinancialReportTotals::unavailable);

    const FinancialReportTotals quiet(april, C::unconfirmed, std::nullopt);
    EXPECT_FALSE(quiet.income);
    EXPECT_FALSE(quiet.net);
    EXPECT_FALSE(quiet.closingBalance); // nothing before April touched the balance
    const FinancialReportTotals unconfirmed(june, C::unconfirmed, std::nullopt);
    EXPECT_EQ(unconfirmed.income, 50);
    EXPECT_EQ(unconfirmed.closingBalance, 150);
    EXPECT_FALSE(unconfirmed.openingBalance);
    // The last argument overrides the verdict drawn from the coverage: the same figures with true
    // show the opening of 100.
    EXPECT_EQ(FinancialReportTotals(june, C::unconfirmed, true).openingBalance, 100);
}
