/*
 * Checks how DividendAllocationCalculator::allocate splits a total in minor units over shares
 * given in basis points, and which error it raises when it refuses. The expected figures follow
 * the largest remainder method: each share gets its part rounded down, and the units left over go
 * one by one to the largest remainders, with ties going to the smaller participant id. Result
 * lines keep the order of the shares, and their amounts add up to the total. The small builders
 * below turn plain pairs into shares and reduce lines to amounts, so that the cases can be written
 * as tables.
 */
#include "books/DividendAllocationCalculator.h"
#include "books/DividendError.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using Code = DividendError::Code;
// The largest total that is accepted; one unit more is refused. Multiplied by the 10000 basis
// points of a whole it gives 9 * 10^16, which still fits in a qint64.
constexpr qint64 kMax = 9'000'000'000'000;

// The name is derived from the id. Shares carry no name, so a line showing "Name C" proves that
// allocate looked the participant up in the list.
DividendParticipant person(const QString &id, bool archived = false)
{
    DividendParticipant p;
    p.id = id;
    p.name = "Name " + id;
    p.archived = archived;
    return p;
}

QList<DividendShare> shares(const QList<std::pair<QString, qint64>> &ratios)
{
    QList<DividendShare> result;
    for (const auto &[id, ratio] : ratios)
        result.append({ id, ratio });
    return result;
}

QList<qint64> amounts(const QList<DividendLine> &lines)
{
    QList<qint64> result;
    for (const DividendLine &line : lines)
        result.append(line.amountMinor);
    return result;
}

// Turns the outcome into a value that tables can compare: the error code on refusal, or nullopt
// when allocate returns normally. An exception of another type is not caught here and fails the
// test.
std::optional<Code> allocationFailure(qint64 total, const QList<DividendShare> &s,
                            const QList<DividendParticipant> &people)
{
    try {
        (void)DividendAllocationCalculator::allocate(total, s, people);
    } catch (const DividendError &error) {
        return error.code();
    }
    return std::nullopt;
}

// X is the only archived entry, which lets a case tell an archived participant from one that is
// absent, such as Q.
const QList<DividendParticipant> kPeople{ person("A"), person("B"), person("C"),
                                          person("X", true) };

TEST(DividendAllocationCalculatorTest, WorkedExampleKeepsShareOrder)
{
    // The exact parts are 33.34, 33.33 and 33.33. Rounded down they make 99, and the missing unit
    // goes to C, which has the largest remainder.
    const auto lines = DividendAllocationCalculator::allocate(
        100, shares({ { "C", 3334 }, { "A", 3333 }, { "B", 3333 } }), kPeople);
    // An assertion rather than an expectation, because the lines are indexed next.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].participantID, "C");
    EXPECT_EQ(lines[0].participantName, "Name C");
    EXPECT_EQ(lines[0].ratioBps, 3334);
    EXPECT_EQ(amounts(lines), (QList<qint64>{ 34, 33, 33 }));
}

TEST(DividendAllocationCalculatorTest, Splits)
{
    struct Case
    {
        const char *what;
        qint64 total;
        QList<std::pair<QString, qint64>> ratios;
        QList<qint64> expected;
    };
    // For a total of 2 the parts are 0.6666, 0.6668 and 0.6666, all rounded down to 0. B takes the
    // first unit, and the tie between C and A gives the second to A although C is listed first.
    // Near the maximum, A and B have remainder .6667 and C has .6666, so the two spare units go to
    // A and B.
    const Case cases[] = {
        { "one participant takes all", kMax, { { "B", 10000 } }, { kMax } },
        { "equal remainders go to the smaller id", 1, { { "B", 5000 }, { "A", 5000 } }, { 0, 1 } },
        { "three equal remainders, two units",
          2,
          { { "C", 3333 }, { "B", 3334 }, { "A", 3333 } },
          { 0, 1, 1 } },
        { "a zero ratio never gets a unit",
          3,
          { { "A", 0 }, { "B", 5000 }, { "C", 5000 } },
          { 0, 2, 1 } },
        { "near the maximum",
          kMax - 1,
          { { "A", 3333 }, { "B", 3333 }, { "C", 3334 } },
          { 2'999'700'000'000, 2'999'700'000'000, 3'000'599'999'999 } },
        { "odd maximum split in halves",
          8'999'999'999'999,
          { { "B", 5000 }, { "A", 5000 } },
          { 4'499'999'999'999, 4'500'000'000'000 } },
        { "exact parts need no remainder",
          10000,
          { { "A", 2500 }, { "B", 7500 } },
          { 2500, 7500 } },
    };
    for (const Case &c : cases) {
        const auto lines
            = DividendAllocationCalculator::allocate(c.total, shares(c.ratios), kPeople);
        EXPECT_EQ(amounts(lines), c.expected) << c.what;
        const QList<qint64> got = amounts(lines);
        // The expected amounts are typed by hand, so the sum is checked separately: no unit may be
        // lost or created.
        EXPECT_EQ(std::accumulate(got.cbegin(), got.cend(), qint64(0)), c.total) << c.what;
    }
}

TEST(DividendAllocationCalculatorTest, HundredSharesWithEqualRemainders)
{
    QList<DividendParticipant> people;
    QList<std::pair<QString, qint64>> ratios;
    // Ids are added from p99 down to p00, so a tie broken by position instead of by id would give
    // the extra units to the wrong half.
    for (int i = 99; i >= 0; --i) {
        // Padding to two digits makes text order agree with number order, which the comparison
        // with "p50" below relies on.
        const QString id = QString("p%1").arg(i, 2, 10, QChar(u'0'));
        people.append(person(id));
        ratios.append({ id, 100 });
    }
    // 150 units: 1 each and 50 left, which go to p00 ... p49 wherever they stand.
    const auto lines = DividendAllocationCalculator::allocate(150, shares(ratios), people);
    for (const DividendLine &line : lines)
        EXPECT_EQ(line.amountMinor, line.participantID < "p50" ? 2 : 1)
            << qPrintable(line.participantID);
    // The order of the participant list does not matter.
    std::reverse(people.begin(), people.end());
    // Compares whole lines, names and ratios included, not just the amounts.
    EXPECT_EQ(DividendAllocationCalculator::allocate(150, shares(ratios), people), lines);
}

TEST(DividendAllocationCalculatorTest, RefusesInOrder)
{
    // The ratios add up to 10000 and the ids differ, so among the share rules only the count is
    // broken. The ids are also missing from kPeople, yet invalidShares is expected, because shares
    // are checked before participants.
    QList<std::pair<QString, qint64>> tooMany;
    for (int i = 0; i < 101; ++i)
        tooMany.append({ QString("p%1").arg(i), i == 0 ? 10000 : 0 });
    struct Case
    {
        const char *what;
        qint64 total;
        QList<std::pair<QString, qint64>> ratios;
        QList<DividendParticipant> people;
        Code code;
    };
    // Some cases break two rules at once to pin the order of checks: total first, then shares,
    // then participants. X with 9999 is both archived and short of the whole, and must report the
    // shares. In the pair 10001 and -1 the sum is exactly 10000, so only a check of each single
    // ratio can catch it. The repeated B is refused even though the only share belongs to A.
    const Case cases[] = {
        { "zero total", 0, { { "A", 10000 } }, kPeople, Code::invalidAmount },
        { "negative total", -1, { { "A", 10000 } }, kPeople, Code::invalidAmount },
        { "smallest total",
          std::numeric_limits<qint64>::min(),
          { { "A", 10000 } },
          kPeople,
          Code::invalidAmount },
        { "above the maximum", kMax + 1, { { "A", 10000 } }, kPeople, Code::invalidAmount },
        { "largest total",
          std::numeric_limits<qint64>::max(),
          { { "A", 10000 } },
          kPeople,
          Code::invalidAmount },
        { "total before shares", 0, {}, kPeople, Code::invalidAmount },
        { "no shares", 5, {}, kPeople, Code::invalidShares },
        { "101 shares", 5, tooMany, kPeople, Code::invalidShares },
        { "repeated participant",
          5,
          { { "A", 5000 }, { "A", 5000 } },
          kPeople,
          Code::invalidShares },
        { "empty participant", 5, { { "", 10000 } }, kPeople, Code::invalidShares },
        { "ratio above the whole",
          5,
          { { "A", 10001 }, { "B", -1 } },
          kPeople,
          Code::invalidShares },
        { "ratios summing to 9999",
          5,
          { { "A", 4999 }, { "B", 5000 } },
          kPeople,
          Code::invalidShares },
        { "ratios summing to 10001",
          5,
          { { "A", 5001 }, { "B", 5000 } },
          kPeople,
          Code::invalidShares },
        { "shares before participants", 5, { { "X", 9999 } }, kPeople, Code::invalidShares },
        { "repeated id in the participant list",
          5,
          { { "A", 10000 } },
          { person("A"), person("B"), person("B") },
          Code::participantUnavailable },
        { "archived participant",
          5,
          { { "A", 5000 }, { "X", 5000 } },
          kPeople,
          Code::participantUnavailable },
        { "missing participant",
          5,
          { { "A", 5000 }, { "Q", 5000 } },
          kPeople,
          Code::participantUnavailable },
    };
    for (const Case &c : cases)
        EXPECT_EQ(allocationFailure(c.total, shares(c.ratios), c.people), c.code) << c.what;
    // The maximum itself must pass, which fixes the limit from below, while kMax + 1 above fixes
    // it from the other side.
    EXPECT_EQ(allocationFailure(kMax, shares({ { "A", 10000 } }), kPeople), std::nullopt);
}

} // namespace
