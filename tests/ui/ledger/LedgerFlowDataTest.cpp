/*
 * Checks how ledger legs are summed into inflow, outflow and net per currency, and which legs of a
 * record are listed for a direction. A snapshot holds the accounts, the member's rights and the
 * records; the rights and a chosen account and currency then narrow the scope. A positive leg
 * counts as inflow, a negative one as outflow by its magnitude. A reversal is judged by its
 * original, looked up among the snapshot's records rather than just the summed ones, so a test has
 * to put the original there. Totals and leg listing are checked against the same rules, because
 * they must agree on openings and reversals.
 */
#include "shared/LedgerFlowData.h"
#include "shared/LedgerTransactionIndex.h"

#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

#include <limits>

using namespace SnapshotBuilders;

namespace {

// One more minor unit on top of this no longer fits, so legs of kFlowMax and 1 in the same
// currency overflow the inflow.
constexpr qint64 kFlowMax = std::numeric_limits<qint64>::max();
// Its magnitude is one larger than kFlowMax, so it cannot be negated into an outflow, while
// -kFlowMax still can.
constexpr qint64 kFlowMin = std::numeric_limits<qint64>::min();

// Owner m1 sees A (CNY, USD, VND) and B (CNY); the granted member m2 sees only B.
LedgerSnapshot flowSnapshot(QList<LedgerTransaction> records, bool grantedMember = false)
{
    LedgerSnapshot s = snapshot(
        grantedMember ? SnapshotBuilders::grantedMember("m2", { AccountGrant{ "B", { "view" } } })
                      : member("m1", "owner"));
    // The currencies listed here decide which rows a total has, even without records: the owner's
    // whole scope gives CNY, USD and VND. No test record posts to H.
    s.accounts = { account("A", { "CNY", "USD", "VND" }, {}), account("B", { "CNY" }, {}),
                   account("H", { "CNY" }, {}) };
    // The order of the records is kept, which matters where two of them share an id.
    s.transactions = std::move(records);
    return s;
}

// One expected currency row, filled by position: currency, inflow, outflow, net, overflow,
// unresolved. For example { "CNY", {}, {}, {}, false, true } expects withheld figures because of
// an unresolved reversal.
struct FlowRow
{
    const char *currency;
    // An empty optional means the figure is withheld and does not compare equal to 0, which means
    // nothing moved.
    std::optional<qint64> inflow, outflow, net;
    bool overflow = false;
    bool unresolved = false;
};

// Rows are compared by position, so the order of the currencies is checked too.
void expectTotals(const QList<LedgerCurrencyFlow> &totals, const QList<FlowRow> &rows,
                  const char *name)
{
    // Stops this helper before a missing row could be indexed; the caller still goes on to its
    // next case.
    ASSERT_EQ(totals.size(), rows.size()) << name;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const LedgerCurrencyFlow &got = totals[i];
        const FlowRow &want = rows[i];
        EXPECT_EQ(got.currency, want.currency) << name;
        EXPECT_EQ(got.inflow, want.inflow) << name << " " << want.currency;
        EXPECT_EQ(got.outflow, want.outflow) << name << " " << want.currency;
        EXPECT_EQ(got.net, want.net) << name << " " << want.currency;
        EXPECT_EQ(got.hasOverflow, want.overflow) << name << " " << want.currency;
        EXPECT_EQ(got.hasUnresolvedReversals, want.unresolved) << name << " " << want.currency;
    }
}

// The amount is stored with the sign given, so an ordinary expense has to be passed as a negative
// number.
LedgerTransaction expenseRecord(const char *id, const char *account, const char *currency,
                                qint64 amount)
{
    return record(id, "expense", "2025-03-05", { leg(account, currency, amount) });
}

TEST(LedgerFlowDataTest, TotalsFollowTheScopeAndTheKindRules)
{
    const LedgerTransaction expense = expenseRecord("e1", "A", "CNY", -300);
    const LedgerTransaction opening
        = record("o1", "opening", "2025-03-01", { leg("A", "CNY", 1000) });
    struct Case
    {
        const char *name;
        // These records are only there to be looked up. With e1 here and its reversal of 300
        // summed, the reversal counts as inflow 300 and e1's own 300 stays out of the outflow.
        QList<LedgerTransaction> snapshotRecords; // originals that are not summed
        QList<LedgerTransaction> summed;
        const char *accountID;
        const char *currency;
        QList<FlowRow> rows;
    };
    // A transfer of -500 on A and 500 on B gives 500, 500 and net 0 over both accounts, but 500, 0
    // and 500 for B alone. Flags stay within their currency: an orphan reversal in CNY withholds
    // the CNY figures, while USD beside it still shows outflow 100 and net -100.
    const Case cases[] = {
        { "no records: every scope currency with zeros",
          {},
          {},
          "",
          "",
          { { "CNY", 0, 0, 0 }, { "USD", 0, 0, 0 }, { "VND", 0, 0, 0 } } },
        { "transfer between two viewable accounts nets to zero",
          {},
          { record("t1", "transfer", "2025-03-02",
                   { leg("A", "CNY", -500), leg("B", "CNY", 500) }) },
          "",
          "CNY",
          { { "CNY", 500, 500, 0 } } },
        { "transfer seen from one side counts that side only",
          {},
          { record("t1", "transfer", "2025-03-02",
                   { leg("A", "CNY", -500), leg("B", "CNY", 500) }) },
          "B",
          "",
          { { "CNY", 500, 0, 500 } } },
        { "expense and its reversal cancel out",
          {},
          { expense, reversalOf("r1", "2025-03-06", "e1", { leg("A", "CNY", 300) }) },
          "A",
          "CNY",
          { { "CNY", 300, 300, 0 } } },
        { "a reversal of an earlier period's record counts normally",
          { expense },
          { reversalOf("r1", "2025-04-06", "e1", { leg("A", "CNY", 300) }) },
          "A",
          "CNY",
          { { "CNY", 300, 0, 300 } } },
        { "a reversal without its original withholds its currency only",
          {},
          { reversalOf("r1", "2025-03-06", "gone", { leg("A", "CNY", 300) }),
            expenseRecord("u1", "A", "USD", -100) },
          "A",
          "",
          { { "CNY", {}, {}, {}, false, true }, { "USD", 0, 100, -100 }, { "VND", 0, 0, 0 } } },
        { "a reversal of a reversal is unresolved",
          { reversalOf("r1", "2025-03-06", "e1", { leg("A", "CNY", 300) }) },
          { reversalOf("r2", "2025-03-07", "r1", { leg("A", "CNY", -300) }) },
          "A",
          "CNY",
          { { "CNY", {}, {}, {}, false, true } } },
        { "a reversal without reversalOf is unresolved",
          {},
          { record("r1", "reversal", "2025-03-06", { leg("A", "CNY", 300) }) },
          "A",
          "CNY",
          { { "CNY", {}, {}, {}, false, true } } },
        { "openings and their reversals never count or flag",
          { opening },
          { opening, reversalOf("r1", "2025-03-06", "o1", { leg("A", "CNY", -1000) }) },
          "A",
          "CNY",
          { { "CNY", 0, 0, 0 } } },
        { "an unresolved reversal outside the scope adds and flags nothing",
          {},
          { reversalOf("r1", "2025-03-06", "gone", { leg("B", "CNY", 300) }) },
          "A",
          "CNY",
          { { "CNY", 0, 0, 0 } } },
        { "inflow past the 64-bit range withholds the figures",
          {},
          { record("i1", "income", "2025-03-02",
                   { leg("A", "CNY", kFlowMax), leg("A", "CNY", 1) }) },
          "A",
          "CNY",
          { { "CNY", {}, {}, {}, true, false } } },
        { "the largest outflow still fits",
          {},
          { expenseRecord("e2", "A", "CNY", -kFlowMax) },
          "A",
          "CNY",
          { { "CNY", 0, kFlowMax, -kFlowMax } } },
        { "the minimum amount has no magnitude",
          {},
          { expenseRecord("e2", "A", "CNY", kFlowMin) },
          "A",
          "CNY",
          { { "CNY", {}, {}, {}, true, false } } },
        { "net past the range withholds the figures",
          {},
          { record("x", "income", "2025-03-02", { leg("A", "CNY", kFlowMax) }),
            record("y", "income", "2025-03-02", { leg("B", "CNY", -kFlowMax) }),
            record("z", "income", "2025-03-02", { leg("B", "CNY", -10) }) },
          "",
          "CNY",
          { { "CNY", {}, {}, {}, true, false } } },
        { "overflow and unresolved together",
          {},
          { expenseRecord("e2", "A", "CNY", kFlowMin),
            reversalOf("r1", "2025-03-06", "gone", { leg("A", "CNY", 300) }) },
          "A",
          "CNY",
          { { "CNY", {}, {}, {}, true, true } } },
        { "a zero leg adds nothing",
          {},
          { expenseRecord("e2", "A", "CNY", 0) },
          "A",
          "CNY",
          { { "CNY", 0, 0, 0 } } },
        { "a chosen account nobody may view has no scope", {}, {}, "nope", "", {} },
        { "a chosen currency no account holds has no scope", {}, {}, "", "EUR", {} },
    };
    for (const Case &c : cases) {
        QList<LedgerTransaction> all = c.snapshotRecords;
        // The summed records join the snapshot as well, so a reversal can find an original summed
        // beside it. One already present, like the opening in both lists, is not added twice.
        for (const LedgerTransaction &t : c.summed) {
            if (!all.contains(t))
                all.append(t);
        }
        const LedgerSnapshot s = flowSnapshot(all);
        expectTotals(LedgerFlowData(s, c.summed, c.accountID, c.currency).totals, c.rows, c.name);
    }
}

TEST(LedgerFlowDataTest, ScopeFollowsTheMembersRights)
{
    LedgerSnapshot inactive = flowSnapshot({ expenseRecord("e1", "A", "CNY", -300) });
    // An inactive member has no scope at all: the totals have no rows, not the rows of zeros an
    // active owner gets for an empty list.
    inactive.currentMember.active = false;
    EXPECT_TRUE(LedgerFlowData(inactive, inactive.transactions, "", "").totals.isEmpty());
    // Leg listing has to follow the same rights, even under the widest direction.
    EXPECT_TRUE(LedgerFlowData::matchingLegs(inactive.transactions[0], inactive, "", "",
                                             LedgerFlowDirection::all)
                    .isEmpty());

    const LedgerSnapshot granted = flowSnapshot(
        { record("t1", "transfer", "2025-03-02", { leg("A", "CNY", -500), leg("B", "CNY", 500) }) },
        true);
    // Only the 500 on B counts; the -500 on A lies outside the grant, so the transfer no longer
    // nets to zero.
    expectTotals(LedgerFlowData(granted, granted.transactions, "", "").totals,
                 { { "CNY", 500, 0, 500 } }, "granted member sees the receiving side");
    // Choosing an account cannot widen the member's rights: A exists and has a leg here, yet gives
    // no rows.
    EXPECT_TRUE(LedgerFlowData(granted, granted.transactions, "A", "").totals.isEmpty());
    EXPECT_EQ(LedgerFlowData::scopeAccounts(granted, "", "").keys(), QList<QString>{ "B" });
}

// The kind of the original decides whether a reversal counts, so two records of different kinds
// sharing the id "dup" show which one the lookup takes.
TEST(LedgerFlowDataTest, TheFirstRecordOfARepeatedIdIsTheOriginal)
{
    LedgerTransaction openingTwin = record("dup", "opening", "2025-03-01", { leg("A", "CNY", 50) });
    LedgerTransaction expenseTwin = expenseRecord("dup", "A", "CNY", -50);
    const LedgerTransaction reversal
        = reversalOf("r1", "2025-03-06", "dup", { leg("A", "CNY", 50) });

    // With the expense first, the reversal undoes an expense and its 50 counts as inflow.
    const LedgerSnapshot expenseFirst = flowSnapshot({ expenseTwin, openingTwin, reversal });
    expectTotals(LedgerFlowData(expenseFirst, { reversal }, "A", "CNY").totals,
                 { { "CNY", 50, 0, 50 } }, "expense listed first");
    // The listing has to resolve the id to the same twin as the totals, or the rows shown would
    // not add up to the figures.
    EXPECT_EQ(LedgerFlowData::matchingLegs(reversal, expenseFirst, "A", "CNY",
                                           LedgerFlowDirection::inflow)
                  .size(),
              1);

    // The same three records with the twins swapped: the reversal now undoes an opening, so it
    // neither counts nor raises a flag.
    const LedgerSnapshot openingFirst = flowSnapshot({ openingTwin, expenseTwin, reversal });
    expectTotals(LedgerFlowData(openingFirst, { reversal }, "A", "CNY").totals,
                 { { "CNY", 0, 0, 0 } }, "opening listed first");
    EXPECT_TRUE(LedgerFlowData::matchingLegs(reversal, openingFirst, "A", "CNY",
                                             LedgerFlowDirection::inflow)
                    .isEmpty());
}

TEST(LedgerFlowDataTest, MatchingLegsFollowTheDirection)
{
    // Covers each leg outcome at once: a negative, a positive, a zero that has no direction, and
    // one on Z, an account the snapshot does not have.
    const LedgerTransaction transfer = record(
        "t1", "transfer", "2025-03-02",
        { leg("A", "CNY", -500), leg("B", "CNY", 500), leg("A", "USD", 0), leg("Z", "CNY", 9) });
    const LedgerTransaction opening
        = record("o1", "opening", "2025-03-01", { leg("A", "CNY", 1000) });
    const LedgerTransaction openingReversal
        = reversalOf("r0", "2025-03-06", "o1", { leg("A", "CNY", -1000) });
    const LedgerTransaction orphan
        = reversalOf("r1", "2025-03-06", "gone", { leg("A", "CNY", -3) });
    // Its original r1 is in the snapshot but is itself a reversal, so this one stays unresolved
    // although the lookup succeeds.
    const LedgerTransaction doubleReversal
        = reversalOf("r2", "2025-03-06", "r1", { leg("A", "CNY", 3) });
    const LedgerSnapshot s
        = flowSnapshot({ transfer, opening, openingReversal, orphan, doubleReversal });
    // Built from the same records as the snapshot, so that both forms of the lookup find the same
    // originals.
    const LedgerTransactionIndex index(s.transactions);
    const LedgerFlowScope wholeScope(s, "", "");

    struct Case
    {
        const char *name;
        LedgerTransaction transaction;
        const char *accountID;
        LedgerFlowDirection direction;
        // Signed amounts in the order of the record's legs; an outflow is listed as -500, not as
        // its magnitude.
        QList<qint64> amounts;
    };
    // Openings, their reversals and unresolved reversals are listed under all but not under inflow
    // or outflow, since they add nothing to those totals. The orphan's -3 therefore shows under
    // all and vanishes under outflow, despite its sign.
    const Case cases[] = {
        { "all keeps zero legs, drops unknown accounts",
          transfer,
          "",
          LedgerFlowDirection::all,
          { -500, 500, 0 } },
        { "inflow", transfer, "", LedgerFlowDirection::inflow, { 500 } },
        { "outflow", transfer, "", LedgerFlowDirection::outflow, { -500 } },
        { "account scope", transfer, "B", LedgerFlowDirection::all, { 500 } },
        { "opening under all", opening, "", LedgerFlowDirection::all, { 1000 } },
        { "opening under inflow", opening, "", LedgerFlowDirection::inflow, {} },
        { "reversal of an opening under all",
          openingReversal,
          "",
          LedgerFlowDirection::all,
          { -1000 } },
        { "reversal of an opening under outflow",
          openingReversal,
          "",
          LedgerFlowDirection::outflow,
          {} },
        { "orphan reversal under all", orphan, "", LedgerFlowDirection::all, { -3 } },
        { "orphan reversal under outflow", orphan, "", LedgerFlowDirection::outflow, {} },
        { "reversal of a reversal under inflow",
          doubleReversal,
          "",
          LedgerFlowDirection::inflow,
          {} },
    };
    for (const Case &c : cases) {
        const QList<LedgerLeg> legs
            = LedgerFlowData::matchingLegs(c.transaction, s, c.accountID, "", c.direction);
        QList<qint64> amounts;
        for (const LedgerLeg &l : legs)
            amounts.append(l.amountMinor);
        EXPECT_EQ(amounts, c.amounts) << c.name;
        // The indexed form gives the same answer.
        const LedgerFlowScope scope(s, c.accountID, "");
        // Compares whole legs, not just the amounts, so a leg of another account with an equal
        // amount would not pass.
        EXPECT_EQ(LedgerFlowData::matchingLegs(c.transaction, scope, index, c.direction), legs)
            << c.name;
        EXPECT_EQ(LedgerFlowData::hasMatchingLeg(c.transaction, scope, index, c.direction),
                  !legs.isEmpty())
            << c.name;
        // So does the matcher the ledger page and table use over many records.
        LedgerLegMatcher matcher(scope, index, c.direction);
        QList<qint64> matched;
        // The record is decided first, then its legs: matches sees only the leg, so a rule about
        // the record's kind has to be settled by lists. The opening's 1000 is positive, yet must
        // not appear under inflow.
        if (matcher.lists(c.transaction)) {
            for (const LedgerLeg &l : c.transaction.legs) {
                if (matcher.matches(l))
                    matched.append(l.amountMinor);
            }
        }
        EXPECT_EQ(matched, c.amounts) << c.name;
        // Asked of the same matcher after its other calls, so the earlier answers must not change
        // this one.
        EXPECT_EQ(matcher.hasMatchingLeg(c.transaction), !legs.isEmpty()) << c.name;
    }
    // An active owner with no account or currency chosen has a scope, in contrast to the empty
    // ones above.
    EXPECT_FALSE(wholeScope.isEmpty());
}

} // namespace
