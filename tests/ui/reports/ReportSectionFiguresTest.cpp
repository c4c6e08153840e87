/*
 * Checks how the figures of a report's sections are built: the net of a cash source, the headline,
 * the bridge from opening to closing balance, and an account's movements. The cash source test
 * feeds hand-made rows, while the other two build one small ledger, turn it into a June 2025
 * report and pass that to ReportFigures. Expected amounts there come from the report's own totals
 * and rows, so these tests pin which value, key, ids and order each figure gets, not the ledger
 * arithmetic behind them.
 */
#include "reports/ReportSectionFigures.h"
#include "reports/ReportCashSource.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

#include <limits>

using namespace FinanceTesting;
using SnapshotBuilders::leg;
using SnapshotBuilders::record;

namespace {

// "cash" with income before the period, and in June 2025 an opening entry, income, an expense
// with a refund and a transfer to "bank".
LedgerSnapshot sectionBook()
{
    // Amounts are signed, so money leaving "cash" is negative, and the two legs of the transfer
    // cancel out (-70 and 70). "bank" is touched by that transfer alone, which leaves it without
    // an opening entry.
    LedgerSnapshot book
        = ownerBook({ cashAccount("cash"), cashAccount("bank") },
                    { entry("before", "income", "2025-05-20", "cash", 900),
                      entry("open", "opening", "2025-06-01", "cash", 1000),
                      entry("in", "income", "2025-06-02", "cash", 500),
                      entry("out", "expense", "2025-06-03", "cash", -200),
                      entry("back", "refund", "2025-06-04", "cash", -50),
                      record("move", "transfer", "2025-06-05",
                             { leg("cash", "CNY", -70), leg("bank", "CNY", 70) }) });
    book.financialSettings = FinancialSettings{};
    // Earlier than every entry, the May income included.
    book.financialSettings->bookkeepingStartDate = QStringLiteral("2024-01-01");
    return book;
}

FinancialReportData sectionReport(const LedgerSnapshot &book)
{
    // Any day of June picks the same month. "before" (20 May) therefore falls outside the current
    // period and inside the previous one, which the report compares against.
    const FinancialReportScope scope{ periodOf(LedgerPeriodKind::month, "2025-06-15"),
                                      {},
                                      std::nullopt,
                                      "CNY",
                                      noonOf("2025-06-30") };
    return FinancialReportData(book, scope, FinancialComparisonBasis::previousPeriod);
}

// Keeps order and repeats, so comparing the result with a list also catches a figure that is
// moved, missing or doubled.
QStringList keysOf(const QList<ReportFigure> &figures)
{
    QStringList keys;
    for (const ReportFigure &figure : figures)
        keys << figure.key;
    return keys;
}

} // namespace

TEST(ReportSectionFiguresTest, ACashSourceNetIsUnknownWhenASideIsOrTheDifferenceOverflows)
{
    // The last case subtracts -1 from this, which needs one more than qint64 can hold; the net
    // must then be empty rather than wrapped to a negative number.
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    const struct
    {
        std::optional<qint64> inflow;
        std::optional<qint64> outflow;
        // Empty means unknown, which is different from a net of zero.
        std::optional<qint64> net;
    } cases[] = {
        { 500, 200, 300 },
        { 200, 500, -300 },
        { std::nullopt, 200, std::nullopt },
        { 500, std::nullopt, std::nullopt },
        { kMost, -1, std::nullopt },
    };
    for (const auto &c : cases) {
        ReportCashSource row;
        row.id = QStringLiteral("dailyCash");
        row.inflow = c.inflow;
        row.outflow = c.outflow;
        row.inflowIDs = { QStringLiteral("a") };
        row.outflowIDs = { QStringLiteral("b") };
        const QList<ReportFigure> figures = ReportFigures::cashSource(row);
        ASSERT_EQ(keysOf(figures), (QStringList{ "inflow", "outflow", "net" }));
        EXPECT_EQ(figures[0].flow, LedgerFlowDirection::inflow);
        EXPECT_EQ(figures[1].flow, LedgerFlowDirection::outflow);
        EXPECT_EQ(figures[2].amount, c.net);
        // The net names the records of both sides, even in the cases where its amount is unknown.
        EXPECT_EQ(figures[2].ids, (QSet<QString>{ "a", "b" }));
        EXPECT_EQ(figures[2].flow, LedgerFlowDirection::all);
    }
}

TEST(ReportSectionFiguresTest, TheHeadlineAndBridgeReadTheReportInOrder)
{
    // Holds today at the day the report's scope also uses as its present, for as long as the test
    // runs.
    const LedgerClock::Override clock(today("2025-06-30"));
    const LedgerSnapshot book = sectionBook();
    const FinancialReportData report = sectionReport(book);
    const FinanceOverviewData &current = report.comparison.current;
    const QSet<QString> operating = ReportFigures::operatingIDs(current);
    EXPECT_EQ(operating, current.incomeIDs + current.refundIDs + current.expenseIDs);
    EXPECT_TRUE(operating.contains(QStringLiteral("in")));
    EXPECT_FALSE(operating.contains(QStringLiteral("before")));

    const QList<ReportHeadlineFigure> headline = ReportFigures::headline(report);
    // Stops the test on another size, since the loop below indexes the three expected rows by
    // headline position.
    ASSERT_EQ(headline.size(), 3);
    const struct
    {
        const char *key;
        std::optional<qint64> amount;
        const char *colorKind;
    } expected[] = {
        { "recordedIncome", report.totals.income, "income" },
        { "recordedExpense", report.totals.expense, "expense" },
        { "net", report.totals.net, "" },
    };
    for (qsizetype i = 0; i < headline.size(); ++i) {
        EXPECT_EQ(headline[i].figure.key, QLatin1String(expected[i].key));
        EXPECT_EQ(headline[i].figure.amount, expected[i].amount) << expected[i].key;
        EXPECT_EQ(headline[i].colorKind, QLatin1String(expected[i].colorKind));
    }
    EXPECT_EQ(headline[0].figure.ids, current.incomeIDs);
    EXPECT_EQ(headline[1].figure.ids, current.expenseIDs);
    EXPECT_EQ(headline[2].figure.ids, operating);
    EXPECT_EQ(headline[2].change, report.comparison.net);

    const QList<ReportBridgeLine> bridge = ReportFigures::bridge(report);
    // The three extra lines are the opening balance, the net and the closing balance.
    ASSERT_EQ(bridge.size(), report.bridge.size() + 3);
    EXPECT_EQ(bridge.first().id, QStringLiteral("opening"));
    EXPECT_EQ(bridge.first().day, ReportBridgeLine::Day::periodStart);
    EXPECT_EQ(bridge[1].id, QStringLiteral("net"));
    EXPECT_EQ(bridge[1].figure.ids, operating);
    EXPECT_EQ(bridge.last().id, QStringLiteral("closing"));
    EXPECT_EQ(bridge.last().day, ReportBridgeLine::Day::cutoff);
    EXPECT_EQ(bridge.last().figure.amount, report.totals.closingBalance);
    for (qsizetype i = 0; i < report.bridge.size(); ++i) {
        const FinanceBridgeItem &item = report.bridge[i];
        const ReportBridgeLine &line = bridge[i + 2];
        EXPECT_EQ(line.id, QStringLiteral("item-") + item.id);
        // An item called "opening" gets another key because the first line already stands for the
        // opening balance; the "item-" prefix keeps their ids apart in the same way.
        EXPECT_EQ(line.figure.key,
                  item.id == QLatin1String("opening") ? QStringLiteral("openingEntry") : item.id);
        EXPECT_EQ(line.figure.amount, item.amount);
        EXPECT_EQ(line.day, ReportBridgeLine::Day::none);
    }
}

TEST(ReportSectionFiguresTest, AnAccountShowsItsOpeningEntriesOnlyWhenRecordsMakeThemUp)
{
    const LedgerClock::Override clock(today("2025-06-30"));
    const LedgerSnapshot book = sectionBook();
    const FinancialReportData report = sectionReport(book);
    const FinancialAccountRow *cash = nullptr;
    const FinancialAccountRow *bank = nullptr;
    // Every row other than "cash" lands in the bank pointer, which works because the book has just
    // these two accounts. Both pointers reach into the report's own list, so the report has to
    // outlive them.
    for (const FinancialAccountRow &row : report.accounts)
        (row.account.id == QLatin1String("cash") ? cash : bank) = &row;
    ASSERT_TRUE(cash && bank);

    const QList<ReportFigure> movements = ReportFigures::accountMovements(*cash);
    EXPECT_EQ(keysOf(movements), (QStringList{ "opening", "inflow", "outflow", "closing" }));
    EXPECT_EQ(movements[1].flow, LedgerFlowDirection::inflow);
    EXPECT_EQ(movements[2].flow, LedgerFlowDirection::outflow);
    EXPECT_EQ(movements[1].ids, cash->finance.incomeIDs);
    EXPECT_EQ(movements[3].amount, cash->totals.closingBalance);

    const std::optional<ReportFigure> entries = ReportFigures::accountOpeningEntries(*cash);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->key, QStringLiteral("openingEntry"));
    EXPECT_TRUE(entries->ids.contains(QStringLiteral("open")));
    // No opening entry was recorded for "bank", so there is no figure at all rather than one of
    // zero.
    EXPECT_FALSE(ReportFigures::accountOpeningEntries(*bank));
}
