/*
 * Checks the rows and totals that DividendSummary derives from a dividend book, and
 * DividendAccounting::periodPaid beside it. Most tests start from the fixture book, ask for one
 * currency with an optional first and last day, and compare with amounts worked out by hand. Paid
 * and returned are flows counted inside the range, while settled, unpaid and advance are positions
 * as they stand on its last day. Refusals are thrown as DividendError, which failure() turns into
 * a code to compare.
 */
#include "DividendFixtures.h"

#include "books/DividendAccounting.h"
#include "books/DividendSummary.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace DividendFixtures;
using Code = DividendError::Code;

// Builds an expected row. The name must match what the fixture's participant() gives, and the net
// is derived from the two flows, so 500 paid and 50 returned give 450.
DividendParticipantSummary row(const QString &id, qint64 paid, qint64 returned, qint64 settled,
                               qint64 unpaid, qint64 advance)
{
    return { .participantID = id,
             .name = "Name " + id,
             .paidMinor = paid,
             .returnedMinor = returned,
             .netPaidMinor = paid - returned,
             .settledMinor = settled,
             .unpaidMinor = unpaid,
             .advanceMinor = advance };
}

TEST(DividendSummaryTest, WholeBookWithoutRange)
{
    const DividendSummary summary(book(), "CNY", std::nullopt, std::nullopt);
    ASSERT_EQ(summary.participants.size(), 2);
    // a: advance 300 and payment 200 paid, 50 returned; line 600 settled 200 + 100 applied.
    EXPECT_EQ(summary.participants[0], row("a", 500, 0 + 50, 300, 300, 150));
    // b: payment reversed, so nothing paid and the line is open again; archived rows stay.
    EXPECT_EQ(summary.participants[1], row("b", 0, 0, 0, 400, 0));
    EXPECT_EQ(summary.currency, "CNY");
    EXPECT_EQ(summary.paidMinor, 500);
    EXPECT_EQ(summary.returnedMinor, 50);
    EXPECT_EQ(summary.netPaidMinor, 450);
    EXPECT_EQ(summary.settledMinor, 300);
    // 300 for a plus 400 for b; the USD line of 10 for a must stay out of a CNY summary.
    EXPECT_EQ(summary.unpaidMinor, 700);
    EXPECT_EQ(summary.advanceMinor, 150);
}

// A reversal counts as a negative payment on its own date and leaves the original in place. Of the
// 400 paid to b on 2024-02-01 and reversed on 2024-02-10, a range from 2024-02-05 sees -400, one
// ending on that day sees 400, and one holding both sees 0.
TEST(DividendSummaryTest, FlowsCountTheRangeAndPositionsItsLastDay)
{
    struct Case
    {
        const char *what;
        std::optional<QString> from;
        std::optional<QString> through;
        DividendParticipantSummary a;
        DividendParticipantSummary b;
    };
    // On 2024-01-20 alone a has no flows, but the positions include all earlier days: 200 + 100 =
    // 300 settled, and 300 - 100 = 200 of the advance left, as the return comes later.
    const Case cases[] = {
        { "payment before the range, reversed inside it", "2024-02-05", "2024-02-28",
          row("a", 0, 0, 300, 300, 150), row("b", -400, 0, 0, 400, 0) },
        { "payment inside the range, reversed after it", "2024-01-01", "2024-02-05",
          row("a", 500, 50, 300, 300, 150), row("b", 400, 0, 400, 0, 0) },
        { "payment and reversal both inside", "2024-02-01", "2024-02-10",
          row("a", 0, 0, 300, 300, 150), row("b", 0, 0, 0, 400, 0) },
        { "batch after the last day counts nothing", std::nullopt, "2024-01-09",
          row("a", 300, 0, 0, 0, 300), row("b", 0, 0, 0, 0, 0) },
        { "application adds nothing to paid", "2024-01-20", "2024-01-20",
          row("a", 0, 0, 300, 300, 200), row("b", 0, 0, 0, 400, 0) },
        { "first day alone: flows onwards, positions of everything", "2024-01-16", std::nullopt,
          row("a", 0, 50, 300, 300, 150), row("b", 0, 0, 0, 400, 0) },
    };
    for (const Case &c : cases) {
        const DividendSummary summary(book(), "CNY", c.from, c.through);
        EXPECT_EQ(summary.participants.value(0), c.a) << c.what;
        EXPECT_EQ(summary.participants.value(1), c.b) << c.what;
        EXPECT_EQ(summary.paidMinor, c.a.paidMinor + c.b.paidMinor) << c.what;
        EXPECT_EQ(summary.netPaidMinor, c.a.netPaidMinor + c.b.netPaidMinor) << c.what;
    }
}

TEST(DividendSummaryTest, CancelledBatchContributesNothingOnceInForce)
{
    // The reversals of 2024-03-05 reopen both lines, 600 + 400 = 1000, until the cancellation
    // removes them, from its own date on.
    const DividendState state = cancelledBook();
    const DividendSummary before(state, "CNY", std::nullopt, "2024-03-09");
    EXPECT_EQ(before.unpaidMinor, 1000);
    const DividendSummary after(state, "CNY", std::nullopt, "2024-03-10");
    EXPECT_EQ(after.unpaidMinor, 0);
    EXPECT_EQ(after.settledMinor, 0);
    EXPECT_EQ(after.advanceMinor, 250); // the application was reversed, the return stands
}

TEST(DividendSummaryTest, StateWithoutParticipants)
{
    DividendState state;
    const DividendSummary summary(state, "USD", std::nullopt, std::nullopt);
    EXPECT_TRUE(summary.participants.isEmpty());
    EXPECT_EQ(summary.paidMinor, 0);
    EXPECT_EQ(summary.unpaidMinor, 0);
    // An advance to a participant the state does not list makes the state invalid.
    state.movements = { movement("m", "advance", "a", 5, "2024-01-01", {}, {}, "USD") };
    EXPECT_EQ(failure([&] { DividendSummary(state, "USD", std::nullopt, std::nullopt); }),
              Code::invalidState);
}

TEST(DividendSummaryTest, RefusesBadRangesAndBadBooks)
{
    DividendState broken = book();
    broken.movements[0].date = "2024-02-30";
    // In turn: first day after the last, month 13, month without its leading zero, a currency that
    // is refused, and a stored date that is no calendar day.
    const std::function<void()> runs[] = {
        [] { DividendSummary(book(), "CNY", "2024-02-02", "2024-02-01"); },
        [] { DividendSummary(book(), "CNY", "2024-13-01", std::nullopt); },
        [] { DividendSummary(book(), "CNY", std::nullopt, "2024-1-01"); },
        [] { DividendSummary(book(), "XXX", std::nullopt, std::nullopt); },
        [&] { DividendSummary(broken, "CNY", std::nullopt, std::nullopt); },
    };
    for (const auto &run : runs)
        EXPECT_EQ(failure(run), Code::invalidState);
    EXPECT_EQ(failure([] { DividendSummary(book(), "CNY", "2024-02-01", "2024-02-01"); }),
              std::nullopt);
}

TEST(DividendSummaryTest, PeriodPaid)
{
    // January gives 300 advanced + 200 paid = 500; the return of 50 is not deducted and the
    // set-off adds nothing. An unknown participant is an error, not a sum of 0.
    const DividendState state = book();
    EXPECT_EQ(
        DividendAccounting::periodPaid("CNY", "2024-01-01", "2024-01-31", std::nullopt, state),
        500);
    EXPECT_EQ(
        DividendAccounting::periodPaid("CNY", "2024-02-05", "2024-02-28", QString("b"), state),
        -400);
    EXPECT_EQ(failure([&] {
                  (void)DividendAccounting::periodPaid("CNY", "2024-01-01", "2024-01-31",
                                                       QString("zz"), state);
              }),
              Code::participantUnavailable);
}

} // namespace
