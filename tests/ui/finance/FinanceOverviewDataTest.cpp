/*
 * Pins down what the finance overview makes of small hand-made ledgers: cash flow, balances,
 * categories, the bridge, the quality flags and the record ids behind them. Each test fixes the
 * ledger's day at 2025-06-15, builds a book and reads the result, mostly through one shared helper
 * for June. Legs carry signed amounts, while expenses and refunds are expected as positive
 * numbers. Figures and id sets are checked apart, because a book with a quality problem loses the
 * former and keeps the latter.
 */
#include "finance/FinanceOverviewData.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace FinanceTesting;
using SnapshotBuilders::categorised;
using SnapshotBuilders::leg;
using SnapshotBuilders::record;

namespace {

// Noon on the 15th is passed as the current time, so June 16 to 30 lies inside the period but past
// the cutoff. For selected, nullopt means no selection was made, while an empty set selects no
// account, even when accountID names one.
FinanceOverviewData june(const LedgerSnapshot &snapshot, const QString &currency = "CNY",
                         const QString &accountID = {},
                         const std::optional<QSet<QString>> &selected = std::nullopt)
{
    return FinanceOverviewData(snapshot, periodOf(LedgerPeriodKind::month, "2025-06-15"), accountID,
                               currency, noonOf("2025-06-15"), false, selected);
}

// True only when all nine figures are missing. One figure still given makes it false, so a result
// that withholds just some of them cannot pass.
bool figuresAbsent(const FinanceOverviewData &d)
{
    return !d.income && !d.expense && !d.operatingExpense && !d.operatingRefund && !d.refund
        && !d.netReceipts && !d.net && !d.openingBalance && !d.closingBalance;
}

QSet<QString> ids(std::initializer_list<const char *> list)
{
    QSet<QString> out;
    for (const char *id : list)
        out.insert(QString::fromLatin1(id));
    return out;
}

} // namespace

TEST(FinanceOverviewDataTest, RunningMonthCountsUpToTodayWhileTheBalanceCheckSeesEverything)
{
    // Set to the same day june() passes as its current time, so the outcome does not depend on
    // when the tests run.
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book
        = ownerBook({ cashAccount("a") },
                    { entry("before", "income", "2025-05-20", "a", 1000),
                      categorised(entry("spent", "expense", "2025-06-10", "a", -300), "rent"),
                      entry("tomorrow", "income", "2025-06-16", "a", 50) });

    const FinanceOverviewData d = june(book);
    EXPECT_EQ(d.periodStart, "2025-06-01");
    EXPECT_EQ(d.periodEnd, "2025-06-30");
    EXPECT_EQ(d.cutoffDate, "2025-06-15");
    EXPECT_FALSE(d.isFuturePeriod);
    EXPECT_EQ(d.income, 0);
    EXPECT_EQ(d.expense, 300);
    EXPECT_EQ(d.net, -300);
    EXPECT_EQ(d.operatingExpense, 300);
    EXPECT_EQ(d.refund, 0);
    EXPECT_EQ(d.netReceipts, d.income);
    // Only "before" precedes June 1, which gives 1000. The closing balance then takes off the 300
    // spent by the 15th and leaves out the 50 dated the 16th: 1000 - 300 = 700.
    EXPECT_EQ(d.openingBalance, 1000);
    EXPECT_EQ(d.closingBalance, 700);
    EXPECT_EQ(d.periodIDs, ids({ "spent" }));
    EXPECT_EQ(d.closingBalanceIDs, ids({ "before", "spent" }));
    EXPECT_EQ(d.openingBalanceIDs, ids({ "before" }));
    EXPECT_TRUE(d.refundIDs.isEmpty());
    EXPECT_TRUE(d.refundCategories.isEmpty());
    // The plain expense has no receipt but a category; the income before the period is no
    // review material of this period.
    EXPECT_EQ(d.missingReceiptIDs, ids({ "spent" }));
    EXPECT_TRUE(d.uncategorizedIDs.isEmpty());
    // The balance check also reads the record dated tomorrow, 1000 - 300 + 50 = 750. Were it to
    // stop at the cutoff, entering a record ahead of time would look like a gap in the history.
    EXPECT_FALSE(d.hasIncompleteHistory);
}

TEST(FinanceOverviewDataTest, QualityProblemsLeaveEveryFigureAbsentButKeepTheRecordSets)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    struct Case
    {
        const char *name;
        // A function, so each book is built inside the loop under its own trace, and a case can
        // alter the snapshot before handing it over.
        std::function<LedgerSnapshot()> book;
        // The cases give these four flags by position, so their order here must stay in step with
        // every row below.
        bool overflow, unresolved, incomplete, invalid;
        QSet<QString> closingIDs;
    };
    const Case cases[] = {
        { "one-digit month",
          [] {
              // The missing zero in "2025-6-03" is enough to make the day invalid. The valid
              // record beside it still reaches the closing set, though no figure is given.
              return ownerBook({ cashAccount("a") },
                               { entry("ok", "income", "2025-06-02", "a", 5),
                                 entry("bad", "income", "2025-6-03", "a", 7) });
          },
          false, false, true, true, ids({ "ok" }) },
        { "day that does not exist",
          [] {
              return ownerBook({ cashAccount("a") },
                               { entry("bad", "income", "2025-02-30", "a", 7) });
          },
          false,
          false,
          true,
          true,
          {} },
        { "two records with one id",
          [] {
              // Both records share the id "d", so the closing set holds one entry; the repeat is
              // reported as incomplete history, not as an invalid date.
              LedgerSnapshot s = ownerBook({ cashAccount("a") },
                                           { entry("d", "income", "2025-06-02", "a", 5),
                                             entry("d", "income", "2025-06-03", "a", 5) });
              return s;
          },
          false, false, true, false, ids({ "d" }) },
        { "empty balances",
          [] {
              LedgerSnapshot s
                  = ownerBook({ cashAccount("a") }, { entry("x", "income", "2025-06-02", "a", 5) });
              // Without a stored balance there is nothing to hold the recorded 5 against, which
              // counts as incomplete history rather than as a balance of zero.
              s.accounts[0].balances.clear();
              return s;
          },
          false, false, true, false, ids({ "x" }) },
        { "reversal without its original",
          [] {
              return ownerBook({ cashAccount("a") },
                               { SnapshotBuilders::reversalOf("r", "2025-06-04", "gone",
                                                              { leg("a", "CNY", 5) }) });
          },
          // It still counts in the closing balance but not in the surplus: the bridge breaks.
          false, true, true, false, ids({ "r" }) },
        { "sum past 64 bits",
          [] {
              // The largest qint64 plus 1 is the smallest sum that no longer fits. Each amount is
              // valid by itself, so only adding them up can reveal the overflow.
              return ownerBook(
                  { cashAccount("a") },
                  { entry("x", "income", "2025-06-02", "a", std::numeric_limits<qint64>::max()),
                    entry("y", "income", "2025-06-03", "a", 1) });
          },
          true, false, false, false, ids({ "x", "y" }) },
        { "outflow of the smallest amount",
          [] {
              // A single record is enough here: the smallest qint64 is -2^63, and turning it into
              // a positive expense needs 2^63, one more than the type can hold.
              return ownerBook(
                  { cashAccount("a") },
                  { entry("x", "expense", "2025-06-02", "a", std::numeric_limits<qint64>::min()) });
          },
          true, false, false, false, ids({ "x" }) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FinanceOverviewData d = june(c.book());
        EXPECT_TRUE(figuresAbsent(d));
        EXPECT_EQ(d.hasOverflow, c.overflow);
        EXPECT_EQ(d.hasUnresolvedReversals, c.unresolved);
        // An invalid day leaves a record out, so the stored balance no longer matches either.
        EXPECT_EQ(d.hasIncompleteHistory, c.incomplete);
        EXPECT_EQ(d.hasInvalidDates, c.invalid);
        EXPECT_EQ(d.closingBalanceIDs, c.closingIDs);
        EXPECT_TRUE(d.categories.isEmpty());
        EXPECT_TRUE(d.trendBuckets.isEmpty());
        EXPECT_TRUE(d.dailyTrends.isEmpty());
        // One bridge row remains even without figures, so whoever reads the bridge must expect a
        // row with no amount. The assertion stops the test before the index below could run past
        // an empty list.
        ASSERT_EQ(d.bridge.size(), 1);
        EXPECT_FALSE(d.bridge[0].amount);
    }
}

TEST(FinanceOverviewDataTest, TheLaterOfTwoRecordsWithOneIdIsTheOneCounted)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    // Only the first "d" has a category. Had that one been kept, the uncategorized set would be
    // empty, so finding "d" there shows that the second record won.
    const LedgerSnapshot book
        = ownerBook({ cashAccount("a") },
                    { categorised(entry("d", "expense", "2025-06-02", "a", -5), "food"),
                      entry("d", "expense", "2025-06-03", "a", -5) });
    const FinanceOverviewData d = june(book);
    EXPECT_TRUE(d.hasIncompleteHistory);
    EXPECT_EQ(d.uncategorizedIDs, ids({ "d" }));
}

TEST(FinanceOverviewDataTest, FutureAndOutOfScopeRequestsHaveNoFiguresAndNoFlagOfTheirOwn)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book
        = ownerBook({ cashAccount("a", { "CNY", "USD" }), cashAccount("b", { "IDR" }) },
                    { entry("x", "income", "2025-06-02", "a", 5) });

    const FinanceOverviewData future
        = FinanceOverviewData(book, periodOf(LedgerPeriodKind::month, "2025-07-01"), {}, "CNY",
                              noonOf("2025-06-15"), false, std::nullopt);
    EXPECT_TRUE(future.isFuturePeriod);
    // The cutoff stays at today and does not move to the start of July, so it lies before the
    // period it belongs to.
    EXPECT_EQ(future.cutoffDate, "2025-06-15");
    EXPECT_TRUE(figuresAbsent(future));
    EXPECT_TRUE(future.periodIDs.isEmpty());
    EXPECT_TRUE(future.closingBalanceIDs.isEmpty());
    EXPECT_TRUE(future.trendBuckets.isEmpty());
    EXPECT_FALSE(future.hasIncompleteHistory);

    // A stored balance that the records do not explain still shows in a future period.
    LedgerSnapshot drifted = book;
    // The records add up to 5 CNY on this account, so a stored 99 cannot be explained by them.
    drifted.accounts[0].balances["CNY"] = 99;
    EXPECT_TRUE(FinanceOverviewData(drifted, periodOf(LedgerPeriodKind::month, "2025-07-01"), {},
                                    "CNY", noonOf("2025-06-15"), false, std::nullopt)
                    .hasIncompleteHistory);

    // With no currency chosen there is nothing to add up, but the period and closing sets are
    // still filled. The codes come from both accounts and are sorted, so IDR from the second
    // account stands before USD from the first.
    const FinanceOverviewData noCurrency = june(book, "");
    EXPECT_EQ(noCurrency.currencyCodes, (QList<QString>{ "CNY", "IDR", "USD" }));
    EXPECT_TRUE(figuresAbsent(noCurrency));
    EXPECT_TRUE(noCurrency.incomeIDs.isEmpty());
    EXPECT_EQ(noCurrency.periodIDs, ids({ "x" }));
    EXPECT_EQ(noCurrency.closingBalanceIDs, ids({ "x" }));
    EXPECT_FALSE(noCurrency.hasIncompleteHistory);

    // No account lists EUR; that is an empty answer, not a fault in the history.
    const FinanceOverviewData unlisted = june(book, "EUR");
    EXPECT_TRUE(figuresAbsent(unlisted));
    EXPECT_FALSE(unlisted.hasIncompleteHistory);

    const FinanceOverviewData emptySelection = june(book, "CNY", "a", QSet<QString>{});
    EXPECT_TRUE(emptySelection.currencyCodes.isEmpty());
    EXPECT_TRUE(figuresAbsent(emptySelection));

    const FinanceOverviewData hiddenAccount = june(book, "CNY", "nowhere");
    EXPECT_TRUE(hiddenAccount.currencyCodes.isEmpty());
    EXPECT_TRUE(figuresAbsent(hiddenAccount));
}

TEST(FinanceOverviewDataTest, AnExpenseAndItsReversalCancelUnderTheExpensesCategory)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    // The pair is linked from both sides: the expense names "r" as its reversal, and the reversal
    // names "e" as its original.
    LedgerTransaction expense = categorised(entry("e", "expense", "2025-06-03", "a", -100), "rent");
    expense.reversedBy = QStringLiteral("r");
    const LedgerTransaction reversal
        = SnapshotBuilders::reversalOf("r", "2025-06-05", "e", { leg("a", "CNY", 100) });
    const FinanceOverviewData d
        = june(ownerBook({ cashAccount("a") },
                         { entry("seed", "income", "2025-05-01", "a", 500), expense, reversal }));
    // Cash flow counts both movements, 100 out and 100 back in, so the net is 0. Operating expense
    // offsets them within itself, 100 - 100 = 0, yet keeps both ids so the zero can be traced.
    EXPECT_EQ(d.expense, 100);
    EXPECT_EQ(d.income, 100);
    EXPECT_EQ(d.net, 0);
    EXPECT_EQ(d.operatingExpense, 0);
    EXPECT_EQ(d.operatingExpenseIDs, ids({ "e", "r" }));
    // The expense has no attachment, but once reversed it no longer asks for one.
    EXPECT_TRUE(d.missingReceiptIDs.isEmpty());
    ASSERT_EQ(d.incomeCategories.size(), 1);
    // The money coming back is filed under the reversed expense's category, not under one for
    // income.
    EXPECT_EQ(d.incomeCategories[0].id, "rent");
    EXPECT_EQ(d.incomeCategories[0].amount, 100);
    EXPECT_EQ(d.incomeCategories[0].transactionIDs, ids({ "r" }));
}

TEST(FinanceOverviewDataTest, AReversalOfARecordOnAHiddenAccountIsUnresolved)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    LedgerSnapshot book = ownerBook(
        { cashAccount("a"), cashAccount("b") },
        { entry("hidden", "expense", "2025-06-02", "b", -40),
          SnapshotBuilders::reversalOf("r", "2025-06-04", "hidden", { leg("a", "CNY", 40) }) });
    // From here on the member sees account "a" alone: the reversal stays visible, while its
    // original, which touches only "b", does not.
    book.currentMember = SnapshotBuilders::grantedMember("m1", { AccountGrant{ "a", { "view" } } });
    const FinanceOverviewData d = june(book);
    // The original is in the book, but being hidden has the same effect as being missing, so the
    // figures are withheld.
    EXPECT_TRUE(d.hasUnresolvedReversals);
    EXPECT_TRUE(figuresAbsent(d));
    EXPECT_EQ(d.periodIDs, ids({ "r" }));
}

TEST(FinanceOverviewDataTest, OpeningsAndInternalTransfersMoveBalancesWithoutCashFlowOfTheirOwn)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    LedgerTransaction transfer
        = record("t", "transfer", "2025-06-06", { leg("a", "CNY", -200), leg("b", "CNY", 200) });
    const FinanceOverviewData d
        = june(ownerBook({ cashAccount("a"), cashAccount("b") },
                         { entry("open", "opening", "2025-06-05", "a", 500), transfer }));
    EXPECT_FALSE(d.hasIncompleteHistory);
    // Both accounts are in scope, so the transfer's two legs each count: 200 in and 200 out, which
    // leaves a net of 0.
    EXPECT_EQ(d.income, 200);
    EXPECT_EQ(d.expense, 200);
    EXPECT_EQ(d.net, 0);
    // The opening record is dated June 5, inside the period, so it is not part of the balance on
    // June 1. The bridge carries it instead: 0 + net 0 + 500 = 500 at closing.
    EXPECT_EQ(d.openingBalance, 0);
    EXPECT_EQ(d.closingBalance, 500);
    ASSERT_EQ(d.bridge.size(), 1);
    EXPECT_EQ(d.bridge[0].id, "opening");
    EXPECT_EQ(d.bridge[0].amount, 500);
    EXPECT_EQ(d.bridge[0].transactionIDs, ids({ "open" }));
    EXPECT_TRUE(d.missingReceiptIDs.isEmpty());
    ASSERT_EQ(d.categories.size(), 1);
    EXPECT_EQ(d.categories[0].id, "__cash_transfer");
    EXPECT_EQ(d.incomeCategories[0].id, "__cash_transfer");
}

TEST(FinanceOverviewDataTest, ReviewMaterialIsPlainSingleLegIncomeExpenseAndRefund)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    LedgerTransaction withReceipt = categorised(entry("kept", "income", "2025-06-02", "a", 5), "s");
    withReceipt.attachmentIDs = { "r1" };
    // Two legs take this expense out of the review sets, though it has neither a receipt nor a
    // category.
    const LedgerTransaction twoLegs
        = record("split", "expense", "2025-06-03", { leg("a", "CNY", -1), leg("b", "CNY", -1) });
    const FinanceOverviewData d
        = june(ownerBook({ cashAccount("a"), cashAccount("b") },
                         { entry("seed", "income", "2025-05-01", "a", 50), withReceipt,
                           entry("bare", "income", "2025-06-02", "a", 5), twoLegs,
                           entry("back", "refund", "2025-06-04", "a", -2) }));
    // "kept" has its receipt, "split" has two legs and "seed" lies before June, which leaves these
    // two.
    EXPECT_EQ(d.missingReceiptIDs, ids({ "bare", "back" }));
    // The refund has no category either but is not listed: it is asked for a receipt only.
    EXPECT_EQ(d.uncategorizedIDs, ids({ "bare" }));
    // The leg of -2 is reported as a positive 2.
    EXPECT_EQ(d.operatingRefund, 2);
    EXPECT_EQ(d.operatingRefundIDs, ids({ "back" }));
}
