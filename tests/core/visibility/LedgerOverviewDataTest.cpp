/*
 * Checks how one LedgerOverviewData object, built from a snapshot, a month, an account, a currency
 * and an optional date range, turns ledger records into a record list, sums, category totals and a
 * balance. Each test builds its snapshot in memory, hands it to the constructor and reads the
 * finished fields, so the tests share no changing state and can run in any order. An empty account
 * string applies no account filter, whereas an empty currency string still lists records but
 * leaves the figures absent. Zero and absent are distinct results: zero is a real sum, absent
 * means that no figure can be given.
 */
#include "visibility/LedgerOverviewData.h"

#include "support/QStringPrinting.h"
#include "support/RecordIds.h"
#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace SnapshotBuilders;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
// This value has no positive counterpart in qint64, so merely flipping its sign, as refunds and
// expenses require, already leaves the range.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

const LedgerMonth kMarch(2024, 3);

// The account balances are fixed and not derived from the records: IDR totals 10000 + 2500 = 12500
// whatever legs a test passes in. Only A lists USD, which lets tests tell a currency filter from
// an account filter.
LedgerSnapshot ownerSnapshot(QList<LedgerTransaction> records)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "IDR", "USD" }, { { "IDR", 10000 }, { "USD", 70 } }),
                   account("B", { "IDR" }, { { "IDR", 2500 } }) };
    s.transactions = std::move(records);
    return s;
}

// Builds an unordered set, so comparisons with the id fields check membership and not the order of
// the records.
QSet<QString> set(std::initializer_list<const char *> items)
{
    QSet<QString> out;
    for (const char *item : items)
        out.insert(QString::fromLatin1(item));
    return out;
}

// Tests the optionals for having no value, so a figure of 0 fails here too. Balance, id sets and
// the two flags are left to the caller, because they differ between the situations that make
// figures absent.
void expectNoFigures(const LedgerOverviewData &data, const char *what)
{
    EXPECT_FALSE(data.income) << what;
    EXPECT_FALSE(data.refund) << what;
    EXPECT_FALSE(data.netReceipts) << what;
    EXPECT_FALSE(data.expense) << what;
    EXPECT_FALSE(data.net) << what;
    EXPECT_TRUE(data.categories.isEmpty()) << what;
}

TEST(LedgerOverviewDataTest, MonthFiguresInOneCurrency)
{
    const LedgerSnapshot s = ownerSnapshot({
        record("salary", "income", "2024-03-01", { leg("A", "IDR", 5000) }),
        record("other-month", "income", "2024-04-01", { leg("A", "IDR", 999) }),
        categorised(record("lunch", "expense", "2024-03-05", { leg("A", "IDR", -300) }), "food"),
        categorised(
            record("taxi", "expense", "2024-03-06", { leg("B", "IDR", -200), leg("A", "USD", -1) }),
            "travel"),
        record("misc", "expense", "2024-03-07", { leg("A", "IDR", -100) }),
        record("refund", "refund", "2024-03-08", { leg("A", "IDR", -50) }),
        record("move", "transfer", "2024-03-09", { leg("A", "IDR", -10), leg("B", "IDR", 10) }),
        reversalOf("undo-salary", "2024-03-10", "salary", { leg("A", "IDR", -5000) }),
        record("dollars", "income", "2024-03-11", { leg("A", "USD", 7) }),
    });
    // The April record fails the month and "dollars" has no IDR leg, so neither is listed. The
    // transfer is listed but enters no sum and no id set.
    const LedgerOverviewData data(s, kMarch, "", "IDR", std::nullopt);
    EXPECT_EQ(idsOf(data.monthlyTransactions),
              (QStringList{ "salary", "lunch", "taxi", "misc", "refund", "move", "undo-salary" }));
    // The salary of 5000 and its reversal of -5000 cancel, yet both ids stay in incomeIDs.
    EXPECT_EQ(data.income, 0);
    // Refunds and expenses are stored as negative legs and reported with the sign flipped: the leg
    // of -50 gives 50. Net receipts are then 0 - 50 = -50.
    EXPECT_EQ(data.refund, 50);
    EXPECT_EQ(data.netReceipts, -50);
    // 300 + 200 + 100; the USD leg of "taxi" is left out although its record counts. Net is -50 -
    // 600 = -650.
    EXPECT_EQ(data.expense, 600);
    EXPECT_EQ(data.net, -650);
    EXPECT_EQ(data.balance, 12500);
    EXPECT_EQ(data.incomeIDs, set({ "salary", "undo-salary" }));
    EXPECT_EQ(data.refundIDs, set({ "refund" }));
    EXPECT_EQ(data.expenseIDs, set({ "lunch", "taxi", "misc" }));
    ASSERT_EQ(data.categories.size(), 3);
    EXPECT_EQ(data.categories[0],
              (LedgerCategoryTotal{ "food", QStringLiteral("food"), 300, set({ "lunch" }) }));
    EXPECT_EQ(data.categories[1],
              (LedgerCategoryTotal{ "travel", QStringLiteral("travel"), 200, set({ "taxi" }) }));
    // An expense without a category gets its own entry with an empty id, so the category amounts
    // still add up to the expense figure.
    EXPECT_EQ(data.categories[2], (LedgerCategoryTotal{ "", std::nullopt, 100, set({ "misc" }) }));
    EXPECT_FALSE(data.hasOverflow);
    EXPECT_FALSE(data.hasUnresolvedReversals);

    // One account: only its legs count, and only its balance.
    const LedgerOverviewData onB(s, kMarch, "B", "IDR", std::nullopt);
    // "taxi" qualifies through its IDR leg on B, and "move" through its receiving leg.
    EXPECT_EQ(idsOf(onB.monthlyTransactions), (QStringList{ "taxi", "move" }));
    EXPECT_EQ(onB.expense, 200);
    EXPECT_EQ(onB.income, 0);
    EXPECT_EQ(onB.balance, 2500);
}

TEST(LedgerOverviewDataTest, WithoutACurrencyRecordsAreListedButNothingIsCounted)
{
    const LedgerSnapshot s = ownerSnapshot({
        record("idr", "income", "2024-03-01", { leg("A", "IDR", 5000) }),
        record("usd", "expense", "2024-03-02", { leg("A", "USD", -5) }),
        reversalOf("orphan", "2024-03-03", "gone", { leg("A", "IDR", 1) }),
    });
    const LedgerOverviewData data(s, kMarch, "", "", std::nullopt);
    EXPECT_EQ(idsOf(data.monthlyTransactions), (QStringList{ "idr", "usd", "orphan" }));
    expectNoFigures(data, "no currency");
    EXPECT_FALSE(data.balance);
    EXPECT_TRUE(data.incomeIDs.isEmpty() && data.refundIDs.isEmpty() && data.expenseIDs.isEmpty());
    EXPECT_FALSE(data.hasOverflow);
    // The orphan's original is not in the snapshot, but with no currency nothing is counted, so
    // the reversal is not reported as unresolved either.
    EXPECT_FALSE(data.hasUnresolvedReversals);
}

TEST(LedgerOverviewDataTest, AnEmptyMonthCountsZero)
{
    const LedgerOverviewData data(ownerSnapshot({}), kMarch, "", "USD", std::nullopt);
    EXPECT_TRUE(data.monthlyTransactions.isEmpty());
    EXPECT_EQ(data.income, 0);
    EXPECT_EQ(data.refund, 0);
    EXPECT_EQ(data.netReceipts, 0);
    EXPECT_EQ(data.expense, 0);
    EXPECT_EQ(data.net, 0);
    // B does not list USD and is passed over; it does not make the balance absent.
    EXPECT_EQ(data.balance, 70);
}

TEST(LedgerOverviewDataTest, AReversalTakesBackItsExpenseInTheSameCategory)
{
    const LedgerSnapshot s = ownerSnapshot({
        categorised(record("e", "expense", "2024-03-02", { leg("A", "IDR", -1000) }), "C"),
        reversalOf("r", "2024-03-04", "e", { leg("A", "IDR", 1000) }),
    });
    const LedgerOverviewData data(s, kMarch, "", "IDR", std::nullopt);
    EXPECT_EQ(data.expense, 0);
    // The reversal is filed under the kind of the record it reverses, so it lowers the expense and
    // adds nothing to income.
    EXPECT_EQ(data.expenseIDs, set({ "e", "r" }));
    // A category whose total falls to 0 keeps its entry, with the ids of both records.
    ASSERT_EQ(data.categories.size(), 1);
    EXPECT_EQ(data.categories[0],
              (LedgerCategoryTotal{ "C", QStringLiteral("C"), 0, set({ "e", "r" }) }));
}

TEST(LedgerOverviewDataTest, AReversalWhoseOriginalIsNotVisibleMakesTheFiguresAbsent)
{
    // The member sees account A only; the reversed expense lies on B.
    LedgerSnapshot s = ownerSnapshot({
        categorised(record("e", "expense", "2024-03-02", { leg("B", "IDR", -1000) }), "C"),
        reversalOf("r", "2024-03-04", "e", { leg("A", "IDR", 1000) }),
        record("i", "income", "2024-03-05", { leg("A", "IDR", 40) }),
        reversalOf("no-link", "2024-03-06", nullptr, { leg("A", "IDR", 1) }),
    });
    // Index 3 is "no-link"; the reset leaves its link without a value, which is a different case
    // from a link to a record the member can't see.
    s.transactions[3].reversalOf.reset();
    s.currentMember = grantedMember("m1", { AccountGrant{ "A", { "view" } } });
    for (const bool withoutLinkOnly : { false, true }) {
        LedgerSnapshot variant = s;
        // Removes "r", so that the reversal without a link must make the figures absent by itself.
        // The first pass holds both reversals.
        if (withoutLinkOnly)
            variant.transactions.removeAt(1);
        const LedgerOverviewData data(variant, kMarch, "", "IDR", std::nullopt);
        expectNoFigures(data, withoutLinkOnly ? "absent link" : "hidden original");
        EXPECT_TRUE(data.hasUnresolvedReversals);
        EXPECT_FALSE(data.hasOverflow);
        // The ids of resolved records are still collected when the sums are withheld; the
        // unresolved reversals join neither this set nor the expenses.
        EXPECT_EQ(data.incomeIDs, set({ "i" }));
        EXPECT_TRUE(data.expenseIDs.isEmpty());
        // Only A's balance, since the member has no grant on B.
        EXPECT_EQ(data.balance, 10000);
    }
}

TEST(LedgerOverviewDataTest, SumsLeavingTheRangeMakeTheFiguresAbsent)
{
    // Each case leaves the range at a different step. For "net receipts", a refund leg of 1 counts
    // as -1, so the result would be kMax + 1. For "net", income of kMin + 1 less expenses of 2
    // would be kMin - 1, though each sum fits by itself.
    struct Case
    {
        const char *what;
        QList<LedgerTransaction> records;
    } cases[] = {
        { "two large incomes",
          { record("i1", "income", "2024-03-01", { leg("A", "IDR", 5'000'000'000'000'000'000) }),
            record("i2", "income", "2024-03-02",
                   { leg("A", "IDR", 5'000'000'000'000'000'000) }) } },
        { "legs of one record",
          { record("i1", "income", "2024-03-01", { leg("A", "IDR", kMax), leg("B", "IDR", 1) }) } },
        { "refund of the smallest amount",
          { record("f", "refund", "2024-03-01", { leg("A", "IDR", kMin) }) } },
        { "expense of the smallest amount",
          { categorised(record("e", "expense", "2024-03-01", { leg("A", "IDR", kMin) }), "C") } },
        { "net receipts",
          { record("i", "income", "2024-03-01", { leg("A", "IDR", kMax) }),
            record("f", "refund", "2024-03-02", { leg("A", "IDR", 1) }) } },
        { "net",
          { record("i", "income", "2024-03-01", { leg("A", "IDR", kMin + 1) }),
            record("e", "expense", "2024-03-02", { leg("A", "IDR", -1) }),
            record("e2", "expense", "2024-03-03", { leg("A", "IDR", -1) }) } },
        // A wrapped sum does not stop the walk: a later record that would bring it back in
        // range cannot launder the figure.
        { "wrapped and back",
          { record("i1", "income", "2024-03-01", { leg("A", "IDR", kMax) }),
            record("i2", "income", "2024-03-02", { leg("A", "IDR", 1) }),
            record("i3", "income", "2024-03-03", { leg("A", "IDR", -1) }) } },
    };
    for (const Case &c : cases) {
        const LedgerOverviewData data(ownerSnapshot(c.records), kMarch, "", "IDR", std::nullopt);
        EXPECT_TRUE(data.hasOverflow) << c.what;
        expectNoFigures(data, c.what);
        EXPECT_FALSE(data.hasUnresolvedReversals) << c.what;
        // Every record is still sorted into an id set, including those after the sum that
        // overflowed.
        EXPECT_EQ(data.incomeIDs.size() + data.refundIDs.size() + data.expenseIDs.size(),
                  c.records.size())
            << c.what;
        EXPECT_EQ(data.balance, 12500) << c.what;
    }
}

TEST(LedgerOverviewDataTest, BalanceOfTheMatchingAccounts)
{
    Account archived = account("Z", { "IDR" }, { { "IDR", 1 } });
    archived.archived = true;
    const Account a = account("A", { "IDR" }, { { "IDR", 3 } });
    const Account b = account("B", { "IDR" }, { { "IDR", 4 } });
    // One matching account without a usable entry makes the whole balance absent: A's 3 is not
    // shown as a partial sum. An account that matches nothing gives absent too, not 0.
    struct Case
    {
        const char *what;
        QList<Account> accounts;
        const char *accountID;
        std::optional<qint64> balance;
        bool overflow;
    } cases[] = {
        { "summed, archived included", { a, b, archived }, "", 8, false },
        { "chosen account", { a, b, archived }, "B", 4, false },
        { "an entry missing", { a, account("B", { "IDR" }, {}) }, "", std::nullopt, false },
        // A balance in a currency the account does not list is not the account's.
        { "unlisted currency",
          { account("A", { "USD" }, { { "IDR", 3 } }) },
          "",
          std::nullopt,
          false },
        { "no account", {}, "", std::nullopt, false },
        { "chosen account unknown", { a, b }, "Q", std::nullopt, false },
        { "overflow", { account("A", { "IDR" }, { { "IDR", kMax } }), b }, "", std::nullopt, true },
    };
    for (const Case &c : cases) {
        LedgerSnapshot s = ownerSnapshot({});
        s.accounts = c.accounts;
        const LedgerOverviewData data(s, kMarch, c.accountID, "IDR", std::nullopt);
        EXPECT_EQ(data.balance, c.balance) << c.what;
        EXPECT_EQ(data.hasOverflow, c.overflow) << c.what;
        // The balance stands apart from the month's figures.
        EXPECT_EQ(data.income, std::optional<qint64>(0)) << c.what;
    }
}

TEST(LedgerOverviewDataTest, MonthRecordsNeedOneLegMatchingBothFilters)
{
    const LedgerSnapshot s = ownerSnapshot({
        record("split", "exchange", "2024-03-01", { leg("A", "USD", -1), leg("B", "IDR", 100) }),
        record("match", "income", "2024-03-02", { leg("A", "IDR", 1) }),
        record("march-like", "income", "2024-030-1", { leg("A", "IDR", 1) }),
    });
    // "split" meets the account filter with one leg and the currency filter with the other, which
    // is not enough. "2024-030-1" has the length of a date and begins with "2024-03", so a match
    // on those seven characters alone would let it in.
    const LedgerOverviewData data(s, kMarch, "A", "IDR", std::nullopt);
    EXPECT_EQ(idsOf(data.monthlyTransactions), QStringList{ "match" });
}

TEST(LedgerOverviewDataTest, ARangeIncludesBothEndsAndReplacesTheMonth)
{
    const LedgerSnapshot s = ownerSnapshot({
        record("before", "income", "2024-02-29", { leg("A", "IDR", 1) }),
        record("first", "income", "2024-03-01", { leg("A", "IDR", 2) }),
        record("last", "income", "2024-03-15", { leg("A", "IDR", 4) }),
        record("after", "income", "2024-03-16", { leg("A", "IDR", 8) }),
    });
    // The month passed here holds none of the records, so a result can come only from the range.
    const LedgerOverviewData data(s, LedgerMonth(2023, 1), "", "IDR",
                                  LedgerDateRange{ "2024-03-01", "2024-03-15" });
    EXPECT_EQ(idsOf(data.monthlyTransactions), (QStringList{ "first", "last" }));
    // The amounts 1, 2, 4 and 8 give each combination of records its own sum; 6 can only be
    // "first" and "last".
    EXPECT_EQ(data.income, 6);
}

TEST(LedgerOverviewDataTest, EqualCategoryTotalsAreOrderedByKey)
{
    const LedgerSnapshot s = ownerSnapshot({
        categorised(record("b", "expense", "2024-03-01", { leg("A", "IDR", -5) }), "b"),
        record("none", "expense", "2024-03-02", { leg("A", "IDR", -5) }),
        categorised(record("a", "expense", "2024-03-03", { leg("A", "IDR", -5) }), "a"),
        categorised(record("big", "expense", "2024-03-04", { leg("A", "IDR", -9) }), "z"),
        // A refunded expense can leave a category negative; it sorts last.
        categorised(reversalOf("back", "2024-03-05", "neg", { leg("A", "IDR", 3) }), "x"),
        categorised(record("neg", "expense", "2024-02-05", { leg("A", "IDR", 0) }), "n"),
    });
    const LedgerOverviewData data(s, kMarch, "", "IDR", std::nullopt);
    QStringList order;
    for (const LedgerCategoryTotal &c : data.categories)
        order.append(c.id);
    // Larger amounts come first, here 9, then the three of 5 by key with the empty key leading.
    // "back" counts under "n", the category of its original, and not under its own "x"; that
    // original dates from February, so it is found outside the month shown.
    EXPECT_EQ(order, (QStringList{ "z", "", "a", "b", "n" }));
    EXPECT_EQ(data.categories.last().amount, -3);
}

} // namespace
