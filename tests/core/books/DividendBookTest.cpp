/*
 * Checks the figures DividendAccounting derives from a book of batches and movements, and its
 * refusal of books that break a rule. The tests start from the fixture book or build a small one,
 * change a copy where needed, and query it with or without a cut-off day. With a cut-off day,
 * entries dated up to and including that day count, so the same book gives different figures on
 * different days. A query also checks the records around the one asked for, so a faulty batch
 * elsewhere in the same currency makes it fail with invalidState.
 */
#include "DividendFixtures.h"

#include "books/DividendAccounting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace DividendFixtures;
using Code = DividendError::Code;

TEST(DividendBookTest, LineFiguresAndAdvanceRemainder)
{
    // Line a of B1 is entitled to 600. An application of 100 and payments of 200 settle 300 of it,
    // which leaves 300 unpaid. The advance of 300 has lost 100 to the application and 50 to a
    // return, so 150 remains.
    const DividendState state = book();
    EXPECT_EQ(DividendAccounting::lineSummary("B1", "a", state, std::nullopt),
              (DividendLineSummary{ .entitlementMinor = 600,
                                    .appliedMinor = 100,
                                    .paidMinor = 200,
                                    .unpaidMinor = 300,
                                    .settledMinor = 300 }));
    EXPECT_EQ(DividendAccounting::unpaid("B1", "a", state, std::nullopt), 300);
    EXPECT_EQ(DividendAccounting::advanceRemaining("adv1", state, std::nullopt), 150);
    EXPECT_EQ(DividendAccounting::unpaid("U1", "a", state, std::nullopt), 10);
}

TEST(DividendBookTest, FiguresFollowTheCutOffDay)
{
    const DividendState state = book();
    struct Case
    {
        std::optional<QString> day;
        qint64 unpaidA;
        qint64 unpaidB;
        qint64 advance;
    };
    // Rows are in day order and step over the dates on which a figure changes. For a, unpaid falls
    // from 600 to 300 once 200 is paid and 100 applied. For b, it drops to 0 with the payment of
    // 400 and returns to 400 on the day of the reversal. The last row, without a cut-off, must
    // match the latest dated one.
    const Case cases[] = {
        { "2024-01-04", 0, 0, 0 }, // before the batch and the advance
        { "2024-01-09", 0, 0, 300 }, // advance paid, batch not yet declared
        { "2024-01-10", 600, 400, 300 }, { "2024-01-20", 300, 400, 200 },
        { "2024-02-09", 300, 0, 150 }, // payment to b counts until its reversal
        { "2024-02-10", 300, 400, 150 }, // reversed on the day itself: no longer counts
        { std::nullopt, 300, 400, 150 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DividendAccounting::unpaid("B1", "a", state, c.day), c.unpaidA)
            << qPrintable(c.day.value_or("-"));
        EXPECT_EQ(DividendAccounting::unpaid("B1", "b", state, c.day), c.unpaidB)
            << qPrintable(c.day.value_or("-"));
        EXPECT_EQ(DividendAccounting::advanceRemaining("adv1", state, c.day), c.advance)
            << qPrintable(c.day.value_or("-"));
    }
    // A line whose batch is not yet declared gives an all-zero summary and not an error, since the
    // record does exist in the book.
    EXPECT_EQ(DividendAccounting::lineSummary("B1", "a", state, "2024-01-09"),
              DividendLineSummary{});
}

TEST(DividendBookTest, QueriesOnMissingOrWrongRecordsFail)
{
    const DividendState state = book();
    // Participant c has no line in B1, and that fails even for a day before the batch, where an
    // existing line would give zeros. An advance query needs the id of an advance, so pay1 is
    // refused just like an unknown id. The last three days are refused because the text must be a
    // real calendar day in full yyyy-MM-dd form: February has no 30th, the month needs two digits,
    // and year 0000 is not accepted.
    const std::function<void()> runs[] = {
        [&] { (void)DividendAccounting::unpaid("B9", "a", state, std::nullopt); },
        [&] { (void)DividendAccounting::unpaid("B1", "c", state, std::nullopt); },
        [&] { (void)DividendAccounting::lineSummary("B1", "c", state, "2024-01-01"); },
        [&] { (void)DividendAccounting::advanceRemaining("pay1", state, std::nullopt); },
        [&] { (void)DividendAccounting::advanceRemaining("nope", state, std::nullopt); },
        [&] { (void)DividendAccounting::unpaid("B1", "a", state, "2024-02-30"); },
        [&] { (void)DividendAccounting::unpaid("B1", "a", state, "2024-2-03"); },
        [&] { (void)DividendAccounting::unpaid("B1", "a", state, "0000-01-01"); },
    };
    for (const auto &run : runs)
        EXPECT_EQ(failure(run), Code::invalidState);
}

TEST(DividendBookTest, RefusesABookThatBreaksAnyRule)
{
    using Mutation = std::function<void(DividendState &)>;
    struct Case
    {
        const char *rule;
        Mutation mutate;
    };
    // Breaks only the limit on lines. The participants are added to the book, the first 10000
    // lines have ratio 1 and the last has 0, so the ratios make 10000, and 10001 amounts of 1
    // match the batch amount.
    const auto manyLines = [](DividendState &s) {
        DividendBatch big = batch("B2", 10001, "2024-01-10", {});
        for (int i = 0; i < 10001; ++i) {
            const QString id = QString("x%1").arg(i);
            s.participants.append(participant(id));
            big.lines.append({ id, id, i < 10000 ? 1 : 0, 1 });
        }
        s.batches.append(big);
    };
    // Each mutation aims at the rule in its label and, where it can, keeps the other figures
    // consistent, so that the refusal comes from that rule. Many add a separate batch B2 or a
    // movement m instead of touching B1, which shows that a query on B1 also checks its
    // neighbours. The mutations reach movements by index, so they depend on the order in which the
    // fixture lists them.
    const Case cases[] = {
        { "unsupported currency",
          [](DividendState &s) {
              // Batches and movements change together so that they still agree with each other;
              // otherwise a currency mismatch could cause the failure instead.
              for (DividendBatch &b : s.batches)
                  b.currency = "cny";
              for (DividendMovement &m : s.movements)
                  m.currency = "cny";
          } },
        { "duplicate participant",
          [](DividendState &s) {
              s.participants[1].id = "a";
          } },
        { "duplicate batch in another currency",
          [](DividendState &s) {
              // Ids must be unique over the whole book, even though the other checks look only at
              // the currency being queried.
              s.batches[1].id = "B1";
          } },
        { "duplicate movement",
          [](DividendState &s) {
              s.movements[4].id = "pay1";
          } },
        { "empty batch id",
          [](DividendState &s) {
              s.batches.append(batch("", 5, "2024-01-10", { { "a", 10000, 5 } }));
          } },
        { "invalid batch day",
          [](DividendState &s) {
              s.batches[0].date = "2024-01-32";
          } },
        { "zero batch amount",
          [](DividendState &s) {
              s.batches.append(batch("B2", 0, "2024-01-10", { { "a", 10000, 0 } }));
          } },
        { "batch amount above the maximum",
          [](DividendState &s) {
              // One unit above the maximum, with the line raised to the same amount so that the
              // sum still matches.
              s.batches.append(batch("B2", 9'000'000'000'001, "2024-01-10",
                                     { { "a", 10000, 9'000'000'000'001 } }));
          } },
        { "batch without lines",
          [](DividendState &s) {
              s.batches.append(batch("B2", 5, "2024-01-10", {}));
          } },
        { "10001 lines", manyLines },
        { "repeated line participant",
          [](DividendState &s) {
              s.batches.append(
                  batch("B2", 10, "2024-01-10", { { "a", 5000, 5 }, { "a", 5000, 5 } }));
          } },
        { "line of an unknown participant",
          [](DividendState &s) {
              s.batches[0].lines[1].participantID = "z";
          } },
        { "negative ratio",
          [](DividendState &s) {
              // The ratios still add up to 10000 and the amounts to 10, so only the range of a
              // single ratio is wrong.
              s.batches.append(
                  batch("B2", 10, "2024-01-10", { { "a", 10001, 5 }, { "b", -1, 5 } }));
          } },
        { "line above the batch",
          [](DividendState &s) {
              // Here 11 and -1 add up to the batch amount of 10, so a check of the sum alone would
              // let both lines through.
              s.batches.append(
                  batch("B2", 10, "2024-01-10", { { "a", 5000, 11 }, { "b", 5000, -1 } }));
          } },
        { "ratios summing to 9999",
          [](DividendState &s) {
              s.batches[0].lines[1].ratioBps = 3999;
          } },
        { "amounts not summing to the batch",
          [](DividendState &s) {
              s.batches[0].lines[1].amountMinor = 399;
          } },
        { "cancelled without a day, with a cut-off",
          [](DividendState &s) {
              s.batches.append(batch("B2", 5, "2024-01-10", { { "a", 10000, 5 } }));
              // Leaves the cancellation day unset. This is refused because the queries below pass
              // a cut-off day, and without a date there is no telling whether the cancellation is
              // already in force on it.
              s.batches.last().cancelled = true;
          } },
        { "cancellation day without the flag",
          [](DividendState &s) {
              s.batches.append(batch("B2", 5, "2024-01-10", { { "a", 10000, 5 } }));
              s.batches.last().cancelledDate = "2024-01-11";
          } },
        { "cancellation before the batch",
          [](DividendState &s) {
              s.batches.append(batch("B2", 5, "2024-01-10", { { "a", 10000, 5 } }));
              s.batches.last().cancelled = true;
              s.batches.last().cancelledDate = "2024-01-09";
          } },
        { "invalid cancellation day",
          [](DividendState &s) {
              s.batches.append(batch("B2", 5, "2024-01-10", { { "a", 10000, 5 } }));
              s.batches.last().cancelled = true;
              s.batches.last().cancelledDate = "2024-02-30";
          } },
        { "cancelled under an active payment",
          [](DividendState &s) {
              // On 2024-01-31 line a still has payments and an application standing. A batch can
              // be cancelled only once what settles it has been reversed.
              s.batches[0].cancelled = true;
              s.batches[0].cancelledDate = "2024-01-31";
          } },
        { "empty movement id",
          [](DividendState &s) {
              s.movements.append(movement("", "advance", "a", 1, "2024-01-05"));
          } },
        { "movement of an unknown participant",
          [](DividendState &s) {
              s.movements.append(movement("m", "advance", "z", 1, "2024-01-05"));
          } },
        { "invalid movement day",
          [](DividendState &s) {
              s.movements.append(movement("m", "advance", "a", 1, "2024-04-31"));
          } },
        { "zero movement amount",
          [](DividendState &s) {
              s.movements.append(movement("m", "advance", "a", 0, "2024-01-05"));
          } },
        { "movement above the maximum",
          [](DividendState &s) {
              s.movements.append(movement("m", "advance", "a", 9'000'000'000'001, "2024-01-05"));
          } },
        { "unknown kind",
          [](DividendState &s) {
              s.movements.append(movement("m", "gift", "a", 1, "2024-01-05"));
          } },
        { "reversal that is reversed",
          [](DividendState &s) {
              // A reversal is final: it may not itself be marked as reversed.
              s.movements[5].reversedBy = "pay1";
          } },
        { "reversal without its original",
          [](DividendState &s) {
              s.movements[5].reversalOf.reset();
          } },
        { "reversal of a missing movement",
          [](DividendState &s) {
              s.movements[5].reversalOf = "zz";
          } },
        { "original not pointing back",
          [](DividendState &s) {
              // The link between a movement and its reversal is kept on both sides, and the two
              // must name each other. Here the reversal still points at the payment, but the
              // payment names another id.
              s.movements[4].reversedBy = "rev9";
          } },
        { "reversal of another participant",
          [](DividendState &s) {
              s.movements[5].participantID = "a";
          } },
        { "reversal of another amount",
          [](DividendState &s) {
              // The payment to b is 400, and a reversal has to undo the whole amount, so 399 is
              // refused.
              s.movements[5].amountMinor = 399;
          } },
        { "reversal before its original",
          [](DividendState &s) {
              s.movements[5].date = "2024-01-31";
          } },
        { "reversal of a reversal",
          [](DividendState &s) {
              reverse(s, "rev2", "rev3", "2024-02-11");
          } },
        { "non-reversal with reversalOf",
          [](DividendState &s) {
              s.movements[0].reversalOf = "pay1";
          } },
        { "reversed by a non-reversal",
          [](DividendState &s) {
              // The original payment still names this entry as its reversal, but the entry is now
              // an advance.
              s.movements[5].kind = "advance";
          } },
        { "payment without a batch",
          [](DividendState &s) {
              s.movements[1].batchID.reset();
          } },
        { "payment against a batch of another currency",
          [](DividendState &s) {
              s.movements[1].batchID = "U1";
          } },
        { "payment before its batch",
          [](DividendState &s) {
              // One day before B1 is declared on 2024-01-10. A payment may share the batch day but
              // not precede it.
              s.movements[1].date = "2024-01-09";
          } },
        { "payment without a line",
          [](DividendState &s) {
              // Adding c as a participant first leaves the missing line in B1 as the only fault.
              s.participants.append(participant("c"));
              s.movements.append(movement("m", "payment", "c", 1, "2024-01-15", "B1"));
          } },
        { "application without an advance",
          [](DividendState &s) {
              s.movements[2].advanceID.reset();
          } },
        { "return drawing on a payment",
          [](DividendState &s) {
              s.movements[3].advanceID = "pay1";
          } },
        { "application of another participant's advance",
          [](DividendState &s) {
              // The new advance belongs to b while the application is for a. Both are otherwise
              // valid, and the amount of 1 is within what a is still owed.
              s.movements.append(movement("adv2", "advance", "b", 10, "2024-01-05"));
              s.movements.append(movement("m", "application", "a", 1, "2024-01-20", "B1", "adv2"));
          } },
        { "application before its advance",
          [](DividendState &s) {
              // The advance is dated one day after the application that draws on it. The batch is
              // older than both, so only the order of advance and application is wrong.
              s.movements.append(movement("adv2", "advance", "a", 10, "2024-01-21"));
              s.movements.append(movement("m", "application", "a", 1, "2024-01-20", "B1", "adv2"));
          } },
        { "advance reversed under an active return",
          [](DividendState &s) {
              // The application and the return have already drawn 150 from adv1. Reversing the
              // advance would leave them drawing on money that no longer counts.
              reverse(s, "adv1", "rv", "2024-01-30");
          } },
        { "line over-settled",
          [](DividendState &s) {
              // Line a has 300 unpaid, so 301 exceeds it by a single unit.
              s.movements.append(movement("m", "payment", "a", 301, "2024-01-30", "B1"));
          } },
        { "advance over-used",
          [](DividendState &s) {
              // The advance has 150 left, so a return of 151 exceeds it by a single unit.
              s.movements.append(
                  movement("m", "return", "a", 151, "2024-01-30", std::nullopt, "adv1"));
          } },
    };
    // The unchanged book must pass the very query used in the loop; otherwise the refusals below
    // would prove nothing about the mutations. The assertion ends the test at once if it does not.
    ASSERT_EQ(failure([] { (void)DividendAccounting::unpaid("B1", "a", book(), "2024-03-01"); }),
              std::nullopt);
    for (const Case &c : cases) {
        // A fresh book for each case, so that one mutation cannot leak into the next.
        DividendState state = book();
        c.mutate(state);
        EXPECT_EQ(
            failure([&] { (void)DividendAccounting::unpaid("B1", "a", state, "2024-03-01"); }),
            Code::invalidState)
            << c.rule;
    }
}

TEST(DividendBookTest, ExcessOnlyFailsFromTheDayItArises)
{
    DividendState state = book();
    // One unit more than the 300 still unpaid. Until 2024-02-29, a real day in a leap year, the
    // payment is not counted and the figure stays 300. From its own date on, the whole query is
    // refused.
    state.movements.append(movement("m", "payment", "a", 301, "2024-03-01", "B1"));
    EXPECT_EQ(DividendAccounting::unpaid("B1", "a", state, "2024-02-29"), 300);
    EXPECT_EQ(failure([&] { (void)DividendAccounting::unpaid("B1", "a", state, "2024-03-01"); }),
              Code::invalidState);
    // Other currencies are only checked for unique ids.
    EXPECT_EQ(DividendAccounting::unpaid("U1", "a", state, "2024-03-01"), 10);
}

TEST(DividendBookTest, CancellationInForce)
{
    // Before the cancellation day a is owed the full 600, as nothing settles the line any longer.
    // From 2024-03-10 on, that day included, the line counts as zero throughout.
    const DividendState state = cancelledBook();
    EXPECT_EQ(DividendAccounting::unpaid("B1", "a", state, "2024-03-09"), 600);
    EXPECT_EQ(DividendAccounting::unpaid("B1", "a", state, "2024-03-10"), 0);
    EXPECT_EQ(DividendAccounting::lineSummary("B1", "a", state, std::nullopt),
              DividendLineSummary{});

    // Cancelled while a payment still stands on the cancellation day.
    DividendState early = state;
    // Moving the day forward on a copy puts the cancellation ahead of the last reversals, so the
    // batch would be cancelled while still partly settled.
    early.batches[0].cancelledDate = "2024-03-04";
    EXPECT_EQ(failure([&] { (void)DividendAccounting::unpaid("B1", "a", early, "2024-03-04"); }),
              Code::invalidState);

    // Flagged without a day: usable only without a cut-off day.
    DividendState undated = state;
    undated.batches[0].cancelledDate.reset();
    // Without a cut-off the flag alone is enough to treat the batch as cancelled, so nothing is
    // unpaid. Any cut-off day, however late, needs a cancellation date to compare with.
    EXPECT_EQ(DividendAccounting::unpaid("B1", "a", undated, std::nullopt), 0);
    EXPECT_EQ(failure([&] { (void)DividendAccounting::unpaid("B1", "a", undated, "2030-01-01"); }),
              Code::invalidState);
}

TEST(DividendBookTest, ExtremeAmountsAreAccepted)
{
    DividendState state;
    state.participants = { participant("a"), participant("b") };
    // Uses the highest amount allowed for both the batch and a single line. The line of b shows
    // that a ratio of 0 with an amount of 0 is valid.
    state.batches = { batch("B", 9'000'000'000'000, "2024-01-01",
                            { { "a", 10000, 9'000'000'000'000 }, { "b", 0, 0 } }) };
    state.movements = { movement("p", "payment", "a", 9'000'000'000'000, "2024-01-02", "B") };
    EXPECT_EQ(DividendAccounting::unpaid("B", "a", state, std::nullopt), 0);
    EXPECT_EQ(DividendAccounting::unpaid("B", "b", state, std::nullopt), 0);
    // The day before the payment, the full maximum is still open, so the amount survives the
    // calculation unchanged.
    EXPECT_EQ(DividendAccounting::unpaid("B", "a", state, "2024-01-01"), 9'000'000'000'000);
}

} // namespace
