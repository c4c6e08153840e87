/*
 * Checks how a financial report turns a book and a scope into period rows, category rows, account
 * rows, flow and bridge. The helpers build the inputs: a book with a chosen bookkeeping start, a
 * scope fixed to CNY, and category totals. Each test pins today with a clock override and passes
 * the same day in its scopes, since future rows depend on it. The expected figures can be followed
 * by hand from the entries, with balances carried from row to row. An absent figure is expected as
 * an empty optional or as the unavailable totals, which is distinct from zero.
 */
#include "finance/FinancialReportData.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;
using SnapshotBuilders::categorised;
using SnapshotBuilders::leg;
using SnapshotBuilders::record;

namespace {

LedgerSnapshot reportBookStarted(LedgerSnapshot snapshot, const char *startDay,
                                 const char *mode = nullptr)
{
    // Fresh settings replace any the snapshot came with, so the book has just the start and mode
    // passed here. A null start day leaves the date unset, which is not the same as a book without
    // settings.
    snapshot.financialSettings = FinancialSettings{};
    if (startDay)
        snapshot.financialSettings->bookkeepingStartDate = QString::fromLatin1(startDay);
    if (mode)
        snapshot.financialSettings->initializationMode = QString::fromLatin1(mode);
    return snapshot;
}

FinancialReportScope reportScopeOf(LedgerPeriodKind kind, const char *anchor, const char *now,
                                   const QString &accountID = {},
                                   std::optional<QSet<QString>> selected = std::nullopt)
{
    // An absent selection puts no limit on the accounts, while an empty set selects none, so the
    // optional is passed on as it is.
    return { periodOf(kind, anchor), accountID, std::move(selected), "CNY", noonOf(now) };
}

const FinancialPeriodRow &reportRowOn(const FinancialReportData &report, const char *day)
{
    for (const FinancialPeriodRow &row : report.periodRows) {
        if (row.id == QLatin1String(day))
            return row;
    }
    // The function returns a reference, so the fallback has to outlive the call; a static row
    // does. The failure is recorded without stopping the test, and the checks that follow then
    // read an empty row. A found row lives in the report, which must outlive its use.
    static const FinancialPeriodRow none;
    ADD_FAILURE() << "no row " << day;
    return none;
}

LedgerCategoryTotal reportCategory(const char *id, qint64 amount,
                                   std::initializer_list<const char *> records = {})
{
    LedgerCategoryTotal total;
    total.id = QString::fromLatin1(id);
    // The empty id stands for records without a category: the total keeps the id but its
    // categoryID stays unset.
    if (*id)
        total.categoryID = total.id;
    total.amount = amount;
    for (const char *record : records)
        total.transactionIDs.insert(QString::fromLatin1(record));
    return total;
}

} // namespace

TEST(FinancialReportDataTest, PeriodRowsCarryTheBalanceAndStopAtToday)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    // The entry of May lies before the period and shows up only as its opening balance; the one of
    // 20 June lies after today and must not reach a row.
    const LedgerSnapshot book
        = reportBookStarted(ownerBook({ cashAccount("a") },
                                      { entry("old", "income", "2025-05-20", "a", 1000),
                                        entry("in", "income", "2025-06-03", "a", 200),
                                        entry("out", "expense", "2025-06-10", "a", -50),
                                        entry("later", "income", "2025-06-20", "a", 7) }),
                            "2025-01-01");
    const FinancialReportData report(
        book, reportScopeOf(LedgerPeriodKind::month, "2025-06-15", "2025-06-15"),
        FinancialComparisonBasis::previousPeriod);

    // One row for each day of June, including the fifteen that have not come yet.
    ASSERT_EQ(report.periodRows.size(), 30);
    EXPECT_EQ(report.periodRows.first().id, "2025-06-01");
    EXPECT_EQ(report.periodRows.first().totals.openingBalance, 1000);
    const FinancialPeriodRow &third = reportRowOn(report, "2025-06-03");
    EXPECT_EQ(third.totals.income, 200);
    EXPECT_EQ(third.totals.closingBalance, 1200);
    EXPECT_EQ(third.transactionIDs, QSet<QString>{ "in" });
    // Days without records still carry the balance: it stays 1200 from the 4th to the 9th.
    EXPECT_EQ(reportRowOn(report, "2025-06-04").totals.openingBalance, 1200);
    EXPECT_EQ(reportRowOn(report, "2025-06-09").totals.closingBalance, 1200);
    const FinancialPeriodRow &tenth = reportRowOn(report, "2025-06-10");
    // An outgoing amount of -50 is reported as a positive expense of 50, while net keeps the sign:
    // 1200 - 50 leaves 1150.
    EXPECT_EQ(tenth.totals.expense, 50);
    EXPECT_EQ(tenth.totals.net, -50);
    EXPECT_EQ(tenth.totals.closingBalance, 1150);

    const FinancialPeriodRow &todayRow = reportRowOn(report, "2025-06-15");
    EXPECT_FALSE(todayRow.isFuture);
    EXPECT_EQ(todayRow.endDate, "2025-06-15");
    for (const FinancialPeriodRow &row : report.periodRows) {
        // Row ids are ISO dates of fixed width, so comparing them as text gives the order of the
        // days.
        if (row.id <= "2025-06-15")
            continue;
        EXPECT_TRUE(row.isFuture) << row.id.toStdString();
        EXPECT_EQ(row.endDate, row.startDate);
        EXPECT_EQ(row.totals, FinancialReportTotals::unavailable);
        EXPECT_EQ(row.count, 0); // the record of the 20th lies after the cutoff
    }
}

TEST(FinancialReportDataTest, PeriodRowsFollowTheBookkeepingStart)
{
    const LedgerClock::Override clock(today("2025-07-01"));
    // The opening entry of 500 falls on the start day used below, and the sale of 30 comes a week
    // later, so the balance should read 500 and then 530.
    const LedgerSnapshot records = ownerBook({ cashAccount("a") },
                                             { entry("open", "opening", "2025-06-05", "a", 500),
                                               entry("sale", "income", "2025-06-12", "a", 30) });
    const FinancialReportScope june
        = reportScopeOf(LedgerPeriodKind::month, "2025-06-10", "2025-07-01");

    // A start in the middle of the month: rows ending before it have no figures.
    const FinancialReportData midMonth(reportBookStarted(records, "2025-06-05", "fromExisting"),
                                       june, FinancialComparisonBasis::previousPeriod);
    EXPECT_EQ(reportRowOn(midMonth, "2025-06-04").coverage, FinancialHistoryCoverage::beforeStart);
    EXPECT_EQ(reportRowOn(midMonth, "2025-06-04").totals, FinancialReportTotals::unavailable);
    const FinancialPeriodRow &start = reportRowOn(midMonth, "2025-06-05");
    EXPECT_EQ(start.coverage, FinancialHistoryCoverage::complete);
    // Books opened from existing balances show no opening on their first day, the next day does.
    EXPECT_FALSE(start.totals.openingBalance);
    EXPECT_EQ(start.totals.closingBalance, 500);
    EXPECT_EQ(reportRowOn(midMonth, "2025-06-06").totals.openingBalance, 500);
    EXPECT_EQ(reportRowOn(midMonth, "2025-06-12").totals.closingBalance, 530);

    // Without a confirmed start: flows and a closing balance only where there are records.
    const FinancialReportData unconfirmed(records, june, FinancialComparisonBasis::previousPeriod);
    // This book gets no start date. The 12th has a record of its own and shows figures; the 13th
    // has none and stays unavailable, although money came in before it.
    const FinancialPeriodRow &sale = reportRowOn(unconfirmed, "2025-06-12");
    EXPECT_EQ(sale.coverage, FinancialHistoryCoverage::unconfirmed);
    EXPECT_EQ(sale.totals.income, 30);
    EXPECT_FALSE(sale.totals.openingBalance);
    EXPECT_TRUE(sale.totals.closingBalance);
    EXPECT_EQ(reportRowOn(unconfirmed, "2025-06-13").totals, FinancialReportTotals::unavailable);
}

TEST(FinancialReportDataTest, AYearReportInMarchHasNineFutureMonthsAndTheRunningOneEndsToday)
{
    const LedgerClock::Override clock(today("2025-03-14"));
    const LedgerSnapshot book = reportBookStarted(
        ownerBook({ cashAccount("a") }, { entry("x", "income", "2025-03-02", "a", 9) }),
        "2024-01-01");
    const FinancialReportData report(
        book, reportScopeOf(LedgerPeriodKind::year, "2025-03-14", "2025-03-14"),
        FinancialComparisonBasis::previousYear);
    ASSERT_EQ(report.periodRows.size(), 12);
    EXPECT_EQ(std::count_if(report.periodRows.cbegin(), report.periodRows.cend(),
                            [](const FinancialPeriodRow &row) { return row.isFuture; }),
              9);
    EXPECT_EQ(report.periodRows[2].id, "2025-03-01");
    EXPECT_EQ(report.periodRows[2].endDate, "2025-03-14");
    EXPECT_EQ(report.periodRows[2].totals.income, 9);
    // A future month keeps its calendar end, whereas March above is cut to today.
    EXPECT_EQ(report.periodRows[3].endDate, "2025-04-30");

    // The anchor is a Wednesday, so the week has to be found from it: the rows go from Monday the
    // 10th to Sunday the 16th, two of them after today.
    const FinancialReportData week(
        book, reportScopeOf(LedgerPeriodKind::week, "2025-03-12", "2025-03-14"),
        FinancialComparisonBasis::previousPeriod);
    EXPECT_EQ(week.periodRows.size(), 7);
    EXPECT_EQ(week.periodRows.first().id, "2025-03-10"); // a Monday
}

TEST(FinancialReportDataTest, AMissingFigureMakesEveryRowUnavailableButKeepsTheRecords)
{
    const LedgerClock::Override clock(today("2025-06-30"));
    const qint64 max = std::numeric_limits<qint64>::max();
    // The second entry pushes the sum one past the largest qint64. Its own day holds just 1 and
    // the day before still fits, yet the total of the period cannot be formed.
    const LedgerSnapshot book
        = reportBookStarted(ownerBook({ cashAccount("a") },
                                      { entry("big", "income", "2025-06-02", "a", max),
                                        entry("more", "income", "2025-06-03", "a", 1) }),
                            "2025-01-01");
    const FinancialReportData report(
        book, reportScopeOf(LedgerPeriodKind::month, "2025-06-15", "2025-06-30"),
        FinancialComparisonBasis::previousPeriod);
    for (const FinancialPeriodRow &row : report.periodRows)
        EXPECT_EQ(row.totals, FinancialReportTotals::unavailable) << row.id.toStdString();
    EXPECT_EQ(reportRowOn(report, "2025-06-02").count, 1);
    EXPECT_EQ(reportRowOn(report, "2025-06-03").transactionIDs, QSet<QString>{ "more" });
    // The flow and the bridge keep their flags but lose their amounts.
    ASSERT_TRUE(report.flow);
    EXPECT_FALSE(report.flow->net);
    EXPECT_TRUE(report.flow->hasOverflow);
    for (const FinanceBridgeItem &item : report.bridge)
        EXPECT_FALSE(item.amount);
}

TEST(FinancialReportDataTest, CategoryRowsAndTheirShares)
{
    const LedgerClock::Override clock(today("2025-06-30"));
    const LedgerSnapshot plain = ownerBook({ cashAccount("a") }, {});
    const FinancialReportScope june
        = reportScopeOf(LedgerPeriodKind::month, "2025-06-15", "2025-06-30");
    // With a start in 2024 both June and the May it is compared with are fully covered, so changes
    // may be computed. The second comparison uses the same book without that start, where neither
    // side is confirmed.
    const FundsComparison comparable(reportBookStarted(plain, "2024-01-01"), june.period, "CNY",
                                     june.now, {}, FinancialComparisonBasis::previousPeriod,
                                     std::nullopt);
    const FundsComparison unconfirmed(plain, june.period, "CNY", june.now, {},
                                      FinancialComparisonBasis::previousPeriod, std::nullopt);
    ASSERT_TRUE(comparable.canCompare);
    ASSERT_FALSE(unconfirmed.canCompare);

    // 1, 1, 1: the leftover percent goes to the smallest id; no category comes first among equals.
    QList<FinancialCategoryRow> rows = FinancialReportData::categoryRows(
        { reportCategory("c", 1, { "t3" }), reportCategory("b", 1), reportCategory("", 1) },
        { reportCategory("b", 4), reportCategory("gone", 2) }, true, comparable);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].id, "");
    EXPECT_FALSE(rows[0].categoryID);
    // Each third is 33.33 percent, rounded down to 33; the three make 99, and the missing 1 brings
    // this row to 34 so that the shares add up to 100.
    EXPECT_EQ(rows[0].sharePercent, 34);
    EXPECT_EQ(rows[1].id, "b");
    EXPECT_EQ(rows[1].previousAmount, 4);
    EXPECT_EQ(rows[1].sharePercent, 33);
    EXPECT_EQ(rows[1].comparison.delta, -3);
    EXPECT_EQ(rows[2].id, "c");
    EXPECT_EQ(rows[2].count, 1);
    // Absent from the compared totals, c counts as 0 there, because the comparison is possible;
    // without one the previous amount is empty, as checked further down.
    EXPECT_EQ(rows[2].previousAmount, 0);
    // Seen only in the compared range.
    EXPECT_EQ(rows[3].id, "gone");
    EXPECT_EQ(rows[3].categoryID, "gone");
    EXPECT_EQ(rows[3].amount, 0);
    EXPECT_EQ(rows[3].sharePercent, 0);
    EXPECT_EQ(rows[3].count, 0);

    // Without a comparison those categories have no row and nothing was before.
    rows = FinancialReportData::categoryRows({ reportCategory("a", 5) },
                                             { reportCategory("gone", 2) }, true, unconfirmed);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0].previousAmount);
    EXPECT_EQ(rows[0].sharePercent, 100);

    // A negative category takes every share; the amounts stay.
    rows = FinancialReportData::categoryRows(
        { reportCategory("a", 5), reportCategory("b", -1), reportCategory("z", 0) }, {}, true,
        unconfirmed);
    for (const FinancialCategoryRow &row : rows)
        EXPECT_FALSE(row.sharePercent);
    EXPECT_EQ(rows[0].amount, 5);
    // Rows are ordered by falling amount: 5, then 0, then -1.
    EXPECT_EQ(rows[2].amount, -1);

    // An unknown total: no amounts, no shares, rows by id.
    rows = FinancialReportData::categoryRows({ reportCategory("z", 9), reportCategory("a", 1) }, {},
                                             false, unconfirmed);
    ASSERT_EQ(rows.size(), 2);
    // By amount z with 9 would come first; the id order puts a there instead, since amounts that
    // are not shown cannot explain an order.
    EXPECT_EQ(rows[0].id, "a");
    EXPECT_FALSE(rows[0].amount);
    EXPECT_FALSE(rows[1].sharePercent);
}

TEST(FinancialReportDataTest, ScopeAccountsRowsAndWhatAMemberMaySee)
{
    const LedgerClock::Override clock(today("2025-06-30"));
    Account archived = cashAccount("old");
    // An archived account stays in the report; the dollar account is the one left out, as it does
    // not hold CNY.
    archived.archived = true;
    LedgerSnapshot book = reportBookStarted(
        ownerBook(
            { cashAccount("a"), employeeAccount("e"), cashAccount("usd", { "USD" }), archived },
            { entry("in", "income", "2025-06-02", "a", 100),
              record("fund", "transfer", "2025-06-03",
                     { leg("a", "CNY", -40), leg("e", "CNY", 40) }),
              entry("dollars", "income", "2025-06-04", "usd", 5, "USD") }),
        "2025-01-01");
    // Set by position: the transfer must remain the second record of the book, or the purpose
    // lands on another entry.
    book.transactions[1].transferPurpose = QStringLiteral("funding");
    const FinancialReportScope all
        = reportScopeOf(LedgerPeriodKind::month, "2025-06-15", "2025-06-30");

    const FinancialReportData report(book, all, FinancialComparisonBasis::previousPeriod);
    EXPECT_EQ(report.accountIDs, (QSet<QString>{ "a", "e", "old" }));
    ASSERT_EQ(report.accounts.size(), 3);
    EXPECT_EQ(report.accounts[0].id(), "a:CNY");
    EXPECT_EQ(report.accounts[2].account.id, "old");
    EXPECT_EQ(report.transactionIDs, (QSet<QString>{ "in", "fund" }));
    // A transfer between two scope accounts counts on both sides and nets to nothing.
    EXPECT_EQ(report.totals.income, 140);
    // Income is the 100 received plus the 40 arriving at e; expense is the 40 leaving a; the net
    // is 140 - 40.
    EXPECT_EQ(report.totals.expense, 40);
    ASSERT_TRUE(report.flow);
    EXPECT_EQ(report.flow->net, 100);
    // The same transfer adds funding on the employee account alone; the cash account that paid it
    // has no funding figures.
    EXPECT_FALSE(report.accounts[0].funding);
    ASSERT_TRUE(report.accounts[1].funding);
    EXPECT_EQ(report.accounts[1].funding->funding, 40);
    EXPECT_EQ(report.accounts[1].totals.closingBalance, 40);

    // A selection of an account without the currency gives no scope account.
    FinancialReportScope selected = all;
    selected.selectedAccountIDs = QSet<QString>{ "usd" };
    const FinancialReportData onlyDollars(book, selected, FinancialComparisonBasis::previousPeriod);
    EXPECT_TRUE(onlyDollars.accountIDs.isEmpty());
    EXPECT_TRUE(onlyDollars.accounts.isEmpty());
    selected.selectedAccountIDs = QSet<QString>{};
    EXPECT_TRUE(FinancialReportData(book, selected, FinancialComparisonBasis::previousPeriod)
                    .accounts.isEmpty());

    // A row outside the scope: placeholder account, figures of an empty book, same coverage.
    const FinancialAccountRow outside(
        book, reportScopeOf(LedgerPeriodKind::month, "2025-06-15", "2025-06-30", "a"),
        book.accounts[1]);
    // The scope names account a while the row is built for e, so the id is kept but the name and
    // the figures are withheld.
    EXPECT_EQ(outside.account.id, "e");
    EXPECT_TRUE(outside.account.name.isEmpty());
    EXPECT_TRUE(outside.finance.periodIDs.isEmpty());
    EXPECT_FALSE(outside.funding);
    EXPECT_FALSE(outside.flow);
    EXPECT_EQ(outside.coverage, FinancialHistoryCoverage::complete);

    // A member who may not view the company gets a complete, empty report.
    book.currentMember = SnapshotBuilders::grantedMember("m1", { AccountGrant{ "a", { "view" } } });
    // The grant covers viewing account a only, which is not enough for a report over the company.
    const FinancialReportData restricted(book, all, FinancialComparisonBasis::previousPeriod);
    EXPECT_TRUE(restricted.accountIDs.isEmpty());
    EXPECT_TRUE(restricted.accounts.isEmpty());
    EXPECT_TRUE(restricted.transactionIDs.isEmpty());
    // ... while a lone account row still reads what the member may see.
    const FinancialAccountRow own(book, all, book.accounts[0]);
    EXPECT_EQ(own.account.name, book.accounts[0].name);
    EXPECT_EQ(own.finance.income, 100);
}
