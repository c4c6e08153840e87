/*
 * Checks how dividend movements that move no cash become settlement records in the ledger. The
 * lookup by id decides whether a movement counts and fills in batch, advance and participant; the
 * list for a browsed view applies month, range and filters; and the merge puts settlements and
 * transactions in one order. The builders give each movement a creation time on its own day, which
 * the ordering test depends on.
 */
#include "ledger/LedgerSettlement.h"

#include "support/SnapshotBuilders.h"
#include "support/BookBuilders.h"

#include <gtest/gtest.h>

using namespace SnapshotBuilders;

namespace {

// The creation time is derived from the date, at 09:00 UTC, so two movements of one day tie on
// time as well.
DividendMovement settlementMovement(const char *id, const char *kind, qint64 amount,
                                    const char *date, const char *currency = "CNY")
{
    return BookBuilders::movement(id, kind, "p1", currency, amount, date,
                                  QStringLiteral("%1T09:00:00Z").arg(date));
}

// An owner who may view dividends, with participant P, batch b1 (2025-02) and advance a1.
LedgerSnapshot settlementSnapshot(QList<DividendMovement> movements)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    DividendState book;
    book.participants = { { "p1", "P" } };
    DividendBatch batch;
    batch.id = "b1";
    batch.period = "2025-02";
    batch.currency = "CNY";
    book.batches = { batch };
    // The advance goes into each snapshot so that applications can refer to a1. Its transaction id
    // marks it as a cash movement, and it gets no settlement record of its own.
    DividendMovement advance = settlementMovement("a1", "advance", 5000, "2025-01-10");
    advance.transactionID = "txa";
    movements.prepend(advance);
    book.movements = std::move(movements);
    s.dividends = book;
    return s;
}

// Has no transaction id, which is what makes it an offset without cash. The links to b1 and a1
// supply the record's batch period and advance date.
DividendMovement application(const char *id, qint64 amount, const char *date)
{
    DividendMovement m = settlementMovement(id, "application", amount, date);
    m.batchID = "b1";
    m.advanceID = "a1";
    return m;
}

TEST(LedgerSettlementTest, OnlyNonCashOffsetsAndTheirMatchingReversalsBecomeRecords)
{
    DividendMovement applied = application("ap1", 1250, "2025-03-05");
    // The application names the one movement that reverses it. rv1 is accepted because the link
    // holds in both directions and the amounts agree.
    applied.reversedBy = "rv1";
    DividendMovement reversal = settlementMovement("rv1", "reversal", 1250, "2025-03-08");
    reversal.reversalOf = "ap1";
    DividendMovement cashApplication = application("ap2", 100, "2025-03-05");
    cashApplication.transactionID = "tx";
    // Repeats the reversal with an amount of 99 in place of 1250.
    DividendMovement wrongAmount = reversal;
    wrongAmount.id = "rv2";
    wrongAmount.amountMinor = 99;
    // Equal to rv1 except for its id, but ap1 names rv1, so this one is refused.
    DividendMovement otherReverser = reversal;
    otherReverser.id = "rv3";
    DividendMovement ofAdvance = reversal;
    ofAdvance.id = "rv4";
    // Points at an advance, and only applications have reversals that become records.
    ofAdvance.reversalOf = "a1";
    DividendMovement strangerParticipant = application("ap3", 10, "2025-03-05");
    // Unknown references do not stop a record: the participant's name becomes a dash, and batch
    // period and advance date stay without a value.
    strangerParticipant.participantID = "ghost";
    strangerParticipant.batchID = "nope";
    strangerParticipant.advanceID = std::nullopt;

    const LedgerSnapshot s = settlementSnapshot(
        { applied, reversal, cashApplication, application("ap0", 0, "2025-03-05"), wrongAmount,
          otherReverser, ofAdvance, strangerParticipant,
          settlementMovement("pay", "payment", 5, "2025-03-05") });

    const auto appliedRecord = LedgerSettlementPresentation::record("ap1", s);
    ASSERT_TRUE(appliedRecord);
    EXPECT_EQ(appliedRecord->amountMinor, 1250);
    EXPECT_EQ(appliedRecord->batchPeriod, "2025-02");
    EXPECT_EQ(appliedRecord->advanceDate, "2025-01-10");
    EXPECT_TRUE(appliedRecord->wasReversed);
    EXPECT_FALSE(appliedRecord->isReversal);
    EXPECT_EQ(appliedRecord->id(), "settlement:ap1");

    const auto reversalRecord = LedgerSettlementPresentation::record("rv1", s);
    ASSERT_TRUE(reversalRecord);
    // The movement stores +1250 and the record turns the sign, so the pair adds up to zero.
    EXPECT_EQ(reversalRecord->amountMinor, -1250);
    EXPECT_EQ(reversalRecord->originalApplicationID, "ap1");
    EXPECT_EQ(reversalRecord->date, "2025-03-08");
    // The reversal is given no batch here; the period comes from the application it reverses.
    EXPECT_EQ(reversalRecord->batchPeriod, "2025-02");
    EXPECT_TRUE(reversalRecord->isReversal);
    EXPECT_FALSE(reversalRecord->wasReversed);

    const auto stranger = LedgerSettlementPresentation::record("ap3", s);
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->participantName, "—");
    EXPECT_FALSE(stranger->batchPeriod);
    EXPECT_FALSE(stranger->advanceDate);

    // In turn: a cash application, a zero amount, three reversals that do not match, a payment,
    // the advance itself and an id that is not in the book.
    for (const char *none : { "ap2", "ap0", "rv2", "rv3", "rv4", "pay", "a1", "missing" })
        EXPECT_FALSE(LedgerSettlementPresentation::record(none, s)) << none;

    LedgerSnapshot restricted = s;
    // Without the right to view dividends, even an id that gave a record above gives none.
    restricted.currentMember.permissions = QList<QString>{ "viewCompany" };
    EXPECT_FALSE(LedgerSettlementPresentation::record("ap1", restricted));
}

TEST(LedgerSettlementTest, RecordsOfTheBrowsedViewAndTheMergedOrder)
{
    DividendMovement applied = application("ap1", 1250, "2025-03-05");
    applied.reversedBy = "rv1";
    DividendMovement reversal = settlementMovement("rv1", "reversal", 1250, "2025-03-10");
    reversal.reversalOf = "ap1";
    // ap4 falls one day after March and must drop out of the month. The USD movement is given no
    // batch, which the search by batch period shows.
    const LedgerSnapshot s = settlementSnapshot(
        { applied, reversal, application("ap2", 300, "2025-03-31"),
          application("ap4", 300, "2025-04-01"), application("ap5", 300, "2025-03-20"),
          settlementMovement("usd", "application", 7, "2025-03-15", "USD") });

    auto ids = [](const QList<LedgerSettlementRecord> &records) {
        QStringList list;
        for (const LedgerSettlementRecord &r : records)
            list.append(r.movementID);
        return list;
    };
    LedgerBrowseState march;
    march.month = LedgerMonth(2025, 3);
    // Newest first by the movement's date: 31, 20, 15, 10 and 5 March.
    EXPECT_EQ(ids(LedgerSettlementPresentation::records(s, march, "en-US")),
              QStringList({ "ap2", "ap5", "usd", "rv1", "ap1" }));

    LedgerBrowseState ranged = march;
    // Both ends count: rv1 on the 10th and ap5 on the 20th stay in.
    ranged.dateRange = LedgerDateRange{ "2025-03-10", "2025-03-20" };
    EXPECT_EQ(ids(LedgerSettlementPresentation::records(s, ranged, "en-US")),
              QStringList({ "ap5", "usd", "rv1" }));

    struct FilterCase
    {
        const char *name;
        // A plain function pointer, so the lambdas below cannot capture anything.
        void (*apply)(LedgerBrowseState &);
        QStringList expected;
    };
    // A settlement moves no cash, so asking for a direction, an account, a transaction kind or
    // receipts leaves none. Search ignores case and sign: 12.50 finds ap1 and also rv1, whose
    // amount is -1250.
    const FilterCase filters[] = {
        { "inflow", [](LedgerBrowseState &b) { b.flow = LedgerFlowDirection::inflow; }, {} },
        { "account", [](LedgerBrowseState &b) { b.accountID = "A"; }, {} },
        { "kind", [](LedgerBrowseState &b) { b.kind = "expense"; }, {} },
        { "receipts", [](LedgerBrowseState &b) { b.receiptFilter = "missing"; }, {} },
        { "currency", [](LedgerBrowseState &b) { b.currency = "USD"; }, { "usd" } },
        { "search word",
          [](LedgerBrowseState &b) { b.search = "OFFSET"; },
          { "ap2", "ap5", "usd", "rv1", "ap1" } },
        { "search amount", [](LedgerBrowseState &b) { b.search = "12.50"; }, { "rv1", "ap1" } },
        { "search batch period",
          [](LedgerBrowseState &b) { b.search = "2025-02"; },
          { "ap2", "ap5", "rv1", "ap1" } },
    };
    for (const FilterCase &f : filters) {
        // Each case starts from a fresh copy of March, so filters do not add up from one case to
        // the next.
        LedgerBrowseState browsing = march;
        f.apply(browsing);
        EXPECT_EQ(ids(LedgerSettlementPresentation::records(s, browsing, "en-US")), f.expected)
            << f.name;
    }

    // Same day and time: the transaction first; two settlements by movement id, descending.
    LedgerTransaction sameMoment = record("zz", "expense", "2025-03-31", {});
    // Set to the same moment the builder gives ap2, to force the tie.
    sameMoment.createdAt = "2025-03-31T09:00:00Z";
    LedgerTransaction older = record("t0", "expense", "2025-03-01", {});
    LedgerSettlementRecord twin = *LedgerSettlementPresentation::record("ap2", s);
    twin.movementID = "ap9";
    // The transactions are passed by pointer, so they are named locals here. The settlements go in
    // as ap2, ap9 and must come out the other way round, which shows that the merge sorts them
    // itself.
    const QList<LedgerDisplayEntry> merged = LedgerSettlementPresentation::entries(
        { &sameMoment, &older }, { *LedgerSettlementPresentation::record("ap2", s), twin });
    QStringList order;
    for (const LedgerDisplayEntry &e : merged)
        order.append(e.id());
    EXPECT_EQ(
        order,
        QStringList({ "transaction:zz", "settlement:ap9", "settlement:ap2", "transaction:t0" }));
}

} // namespace
