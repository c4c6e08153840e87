/*
 * Checks which offsets a distribution transaction is shown with. contextSnapshot builds one book
 * whose movements and transactions point at each other by id, with some links left out or
 * mismatched on purpose; the test then asks for the context of several transactions in it.
 * Payments gather offsets through their batch, advances through their own id, and a reversal leads
 * back to the transaction it reverses.
 */
#include "ledger/DistributionSettlementContext.h"

#include "support/SnapshotBuilders.h"
#include "support/BookBuilders.h"

#include <gtest/gtest.h>

using namespace SnapshotBuilders;

namespace {

// The business date is the same for every movement made here; what varies is the creation time, so
// an expected order can't come from the date.
DividendMovement contextMovement(const char *id, const char *kind, const char *createdAt)
{
    return BookBuilders::movement(id, kind, "p1", "CNY", 100, "2025-03-01", createdAt);
}

LedgerTransaction dividendTransaction(const char *id, const char *movementID)
{
    LedgerTransaction t = record(id, "distribution", "2025-03-01", { leg("A", "CNY", -100) });
    t.dividendMovementID = movementID;
    return t;
}

// Payment pay1 (batch b1) and advance adv1, each tied to its transaction; offsets of both.
LedgerSnapshot contextSnapshot()
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "CNY" }, {}) };
    DividendMovement payment = contextMovement("pay1", "payment", "2025-03-01T08:00:00Z");
    payment.batchID = "b1";
    payment.transactionID = "tp";
    DividendMovement advance = contextMovement("adv1", "advance", "2025-01-01T08:00:00Z");
    advance.transactionID = "ta";
    DividendMovement noBatch = contextMovement("pay2", "payment", "2025-03-01T08:00:00Z");
    noBatch.transactionID = "tn";
    // pay3 names "other" as its transaction, while transaction tw claims pay3. The two ends
    // disagree, so tw must yield no context.
    DividendMovement elsewhere = contextMovement("pay3", "payment", "2025-03-01T08:00:00Z");
    elsewhere.batchID = "b1";
    elsewhere.transactionID = "other";

    DividendMovement late = contextMovement("ap-b", "application", "2025-03-02T08:00:00Z");
    late.batchID = "b1";
    late.advanceID = "adv1";
    late.reversedBy = "rv";
    DividendMovement early = contextMovement("ap-c", "application", "2025-03-02T08:00:00Z");
    early.batchID = "b1";
    early.advanceID = "adv1";
    DividendMovement earliest = contextMovement("ap-z", "application", "2025-02-01T08:00:00Z");
    earliest.batchID = "missing";
    earliest.advanceID = "adv1";
    // Two applications in batch b1 that must stay out of the payment's list: ap-0 has a zero
    // amount, and ap-t carries a transaction of its own.
    DividendMovement zero = contextMovement("ap-0", "application", "2025-02-01T08:00:00Z");
    zero.batchID = "b1";
    zero.amountMinor = 0;
    DividendMovement cash = contextMovement("ap-t", "application", "2025-02-01T08:00:00Z");
    cash.batchID = "b1";
    cash.transactionID = "tx";

    DividendBatch batch;
    batch.id = "b1";
    batch.period = "2025-02";
    batch.currency = "CNY";
    DividendState book;
    book.batches = { batch };
    // ap-z stands after ap-b and ap-c here although it was created first, so the advance's
    // expected order shows sorting by creation time. The payment and the advance must remain the
    // first two, since a later step truncates the list to them.
    book.movements = { payment, advance, noBatch, elsewhere, late, early, earliest, zero, cash };
    s.dividends = book;

    LedgerTransaction paymentReversal
        = reversalOf("rp", "2025-03-03", "tp", { leg("A", "CNY", 100) });
    s.transactions
        = { dividendTransaction("tp", "pay1"), dividendTransaction("ta", "adv1"),
            dividendTransaction("tn", "pay2"), dividendTransaction("tw", "pay3"), paymentReversal };
    return s;
}

// Dereferences the optional unchecked, so assert that the context exists before calling this.
QStringList entryIDs(const std::optional<DistributionSettlementContext> &context)
{
    QStringList ids;
    for (const auto &entry : context->entries)
        ids.append(entry.id());
    return ids;
}

TEST(DistributionSettlementContextTest, PaymentsListTheirAllocationsOffsetsAndAdvancesTheirOwn)
{
    const LedgerSnapshot s = contextSnapshot();

    const auto payment = DistributionSettlementContext::make("tp", s);
    ASSERT_TRUE(payment);
    EXPECT_TRUE(payment->sameBatch);
    // ap-b is listed even though it has been reversed.
    EXPECT_EQ(entryIDs(payment), QStringList({ "ap-b", "ap-c" }));
    EXPECT_EQ(payment->entries[0].batchPeriod, "2025-02");
    // This is the advance's business date; adv1 was created on 2025-01-01, so a value taken from
    // the creation time would fail.
    EXPECT_EQ(payment->entries[0].advanceDate, "2025-03-01");

    const auto reversal = DistributionSettlementContext::make("rp", s);
    ASSERT_TRUE(reversal);
    EXPECT_EQ(*reversal, *payment);

    const auto advance = DistributionSettlementContext::make("ta", s);
    ASSERT_TRUE(advance);
    EXPECT_FALSE(advance->sameBatch);
    EXPECT_EQ(entryIDs(advance), QStringList({ "ap-z", "ap-b", "ap-c" }));
    // ap-z refers to batch "missing", which the book doesn't hold: the entry is kept and just its
    // period is absent.
    EXPECT_FALSE(advance->entries[0].batchPeriod);

    // tn has a payment without a batch, tw a payment tied to another transaction, and "missing" is
    // no transaction at all.
    for (const char *none : { "tn", "tw", "missing" })
        EXPECT_FALSE(DistributionSettlementContext::make(none, s)) << none;

    LedgerSnapshot restricted = s;
    restricted.currentMember.permissions = QList<QString>{ "viewCompany" };
    EXPECT_FALSE(DistributionSettlementContext::make("tp", restricted));

    LedgerSnapshot noApplications = s;
    // An advance with no offsets still has a context, with an empty list, unlike the cases above
    // that have none.
    noApplications.dividends->movements.resize(2);
    const auto empty = DistributionSettlementContext::make("ta", noApplications);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->entries.isEmpty());
}

} // namespace
