/*
 * Checks how a report's money movements are grouped into cash sources, and how a matrix sets
 * accounts against currencies. Each test pins the ledger clock, builds a small book in memory,
 * derives a report or matrix from it, and compares rows, ids and order. The scope helper fixes the
 * period at June 2025 and the currency at CNY, so the account selection is what varies between
 * scopes.
 */
#include "reports/ReportCashSource.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;
using SnapshotBuilders::leg;
using SnapshotBuilders::record;

namespace {

// No selection takes in the book's accounts, while a selection holding an empty set takes in none.
// The tests rely on that difference.
FinancialReportScope cashSourceScope(std::optional<QSet<QString>> selected = std::nullopt)
{
    return { periodOf(LedgerPeriodKind::month, "2025-06-15"),
             {},
             std::move(selected),
             "CNY",
             noonOf("2025-06-30") };
}

LedgerSnapshot cashSourceBook(QList<Account> accounts, QList<LedgerTransaction> records)
{
    LedgerSnapshot book = ownerBook(std::move(accounts), std::move(records));
    // The settings need a value before the next line can write through the arrow.
    book.financialSettings = FinancialSettings{};
    // This date precedes June 2025 and the period before it, so neither starts ahead of the
    // bookkeeping.
    book.financialSettings->bookkeepingStartDate = QStringLiteral("2024-01-01");
    return book;
}

const ReportCashSource *cashSourceRow(const QList<ReportCashSource> &rows, const char *id)
{
    // The result points into the caller's list, so it holds only while that list lives unchanged.
    for (const ReportCashSource &row : rows) {
        if (row.id == QLatin1String(id))
            return &row;
    }
    return nullptr;
}

} // namespace

TEST(ReportCashSourceTest, RecordsCountUnderTheSourceOfWhatTheyAreAndReverse)
{
    const LedgerClock::Override clock(today("2025-06-30"));
    // "undo" carries no type of its own here and must follow "spend" into daily cash. "move"
    // touches both sides of one source, "swap" has a leg in another currency, "zero" moves
    // nothing, and "odd" has a type that fits no named source.
    const LedgerSnapshot book = cashSourceBook(
        { cashAccount("a"), cashAccount("b"), cashAccount("x", { "USD", "CNY" }) },
        { entry("open", "opening", "2025-05-01", "a", 1000),
          entry("spend", "expense", "2025-06-02", "a", -500),
          SnapshotBuilders::reversalOf("undo", "2025-06-03", "spend", { leg("a", "CNY", 500) }),
          record("move", "transfer", "2025-06-04", { leg("a", "CNY", -70), leg("b", "CNY", 70) }),
          record("swap", "exchange", "2025-06-05", { leg("x", "USD", -10), leg("x", "CNY", 72) }),
          entry("zero", "income", "2025-06-06", "a", 0),
          SnapshotBuilders::reversalOf("undoOpen", "2025-06-07", "open",
                                       { leg("a", "CNY", -1000) }),
          entry("odd", "mystery", "2025-06-08", "b", -4) });
    const FinancialReportData report(book, cashSourceScope(),
                                     FinancialComparisonBasis::previousPeriod);
    const QList<ReportCashSource> rows = ReportCashSource::rows(book, report);

    QList<QString> order;
    for (const ReportCashSource &row : rows)
        order.append(row.id);
    // The opening of 1000 lies in May and its reversal in June, yet neither adds a row to this
    // list.
    EXPECT_EQ(order, (QList<QString>{ "dailyCash", "transfer", "exchange", "otherCash" }));
    const ReportCashSource *daily = cashSourceRow(rows, "dailyCash");
    EXPECT_EQ(daily->outflow, 500);
    EXPECT_EQ(daily->outflowIDs, QSet<QString>{ "spend" });
    // The reversal is shown as 500 in beside 500 out; the two are not netted to zero.
    EXPECT_EQ(daily->inflow, 500);
    // The income "zero" belongs to daily cash but moved 0, so its id is not listed.
    EXPECT_EQ(daily->inflowIDs, QSet<QString>{ "undo" });
    const ReportCashSource *transfer = cashSourceRow(rows, "transfer");
    // One record fills both sides: the leg of 70 into "b" and the leg of -70 out of "a".
    EXPECT_EQ(transfer->inflow, 70);
    EXPECT_EQ(transfer->outflow, 70);
    const ReportCashSource *exchange = cashSourceRow(rows, "exchange");
    EXPECT_EQ(exchange->inflow, 72);
    EXPECT_EQ(exchange->outflow, 0); // its USD leg is not the report's currency
    EXPECT_TRUE(exchange->outflowIDs.isEmpty());
    // The reversal of an opening counts nowhere, like the opening.
    const ReportCashSource *other = cashSourceRow(rows, "otherCash");
    EXPECT_TRUE(other->inflowIDs.isEmpty());
    EXPECT_EQ(other->outflowIDs, QSet<QString>{ "odd" });
}

TEST(ReportCashSourceTest, UnknownTotalsAndTheLowestAmountWithholdFiguresButNotRecords)
{
    const LedgerClock::Override clock(today("2025-06-30"));
    // The lowest qint64 has no positive counterpart: its magnitude is one more than the highest
    // value.
    const qint64 min = std::numeric_limits<qint64>::min();
    const LedgerSnapshot book = cashSourceBook(
        { cashAccount("a"), cashAccount("b") },
        { record("huge", "transfer", "2025-06-02", { leg("a", "CNY", min), leg("b", "CNY", 1) }) });
    // With only "a" selected, the leg of 1 on "b" falls outside the report, which leaves a single
    // outflow.
    const FinancialReportData report(book, cashSourceScope(QSet<QString>{ "a" }),
                                     FinancialComparisonBasis::previousPeriod);
    const QList<ReportCashSource> rows = ReportCashSource::rows(book, report);
    ASSERT_EQ(rows.size(), 1);
    // An outflow is given as a positive figure, which this one cannot be, so the figure is
    // withheld while the record's id stays listed.
    EXPECT_FALSE(rows[0].outflow);
    EXPECT_EQ(rows[0].outflowIDs, QSet<QString>{ "huge" });

    const FinancialReportData none(book, cashSourceScope(QSet<QString>{}),
                                   FinancialComparisonBasis::previousPeriod);
    EXPECT_TRUE(ReportCashSource::rows(book, none).isEmpty());
}

TEST(ReportCashSourceTest, TheMatrixOrdersAccountsAndCurrenciesAndReadsEachCurrencysReport)
{
    const LedgerClock::Override clock(today("2025-06-30"));
    Account employee = employeeAccount("a", { "CNY", "USD" });
    const LedgerSnapshot book = cashSourceBook(
        { cashAccount("b", { "VND", "CNY" }), employee, cashAccount("c", { "CNY", "USD" }) },
        { entry("in", "income", "2025-06-02", "c", 250, "USD") });
    const ReportAccountMatrix matrix(book, cashSourceScope());
    QList<QString> order;
    for (const Account &account : matrix.accounts)
        order.append(account.id);
    // The book lists "b", "a", "c", and sorting by id would put "a" first. The employee account
    // comes after the cash accounts instead.
    EXPECT_EQ(order, (QList<QString>{ "b", "c", "a" }));
    // Order of first appearance in the book would give VND, CNY, USD.
    EXPECT_EQ(matrix.currencies, (QList<QString>{ "CNY", "USD", "VND" }));
    ASSERT_EQ(matrix.reports.size(), 3u);
    ASSERT_TRUE(matrix.cell("c", "USD"));
    EXPECT_EQ(matrix.cell("c", "USD")->totals.closingBalance, 250);
    EXPECT_EQ(matrix.report("USD")->totals.closingBalance, 250);
    // Account "b" holds VND and CNY only, so the matrix has no cell for it here, rather than a
    // cell of zero.
    EXPECT_FALSE(matrix.cell("b", "USD"));

    const ReportAccountMatrix empty(book, cashSourceScope(QSet<QString>{}));
    EXPECT_TRUE(empty.accounts.isEmpty());
    EXPECT_TRUE(empty.currencies.isEmpty());
    EXPECT_TRUE(empty.reports.empty());
}
