/*
 * Builds small capital books in memory and checks what CapitalSummary works out from them, or
 * which CapitalError it throws. The helpers make single records, validBook() joins them into a
 * consistent book, and the tests change a copy of it or pass a different currency or date range.
 * The constructor both verifies the book and calculates the figures, so a refusal shows up as an
 * exception, which capitalFailure() turns into a value. Amounts are whole minor units and
 * ownership shares are basis points, with 10000 as the whole.
 */
#include "books/CapitalSummary.h"

#include "model/CapitalError.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using Kind = CapitalError::Kind;
using Mutation = std::function<void(CapitalState &)>;

CapitalParticipant capitalParticipant(const QString &id, const QString &name, bool archived = false)
{
    CapitalParticipant p;
    p.id = id;
    p.name = name;
    p.archived = archived;
    return p;
}

CapitalContribution contribution(const QString &id, const QString &participantID, qint64 amount,
                                 const QString &date, const QString &currency = "CNY")
{
    CapitalContribution c;
    c.id = id;
    c.participantID = participantID;
    // Differs from the names in the participant list on purpose: the summaries are expected to
    // show "Ana" and "Budi", so a name taken from the record would fail the comparison.
    c.participantName = "as recorded";
    c.currency = currency;
    c.amountMinor = amount;
    c.date = date;
    c.createdAt = "2024-01-01T00:00:00Z";
    return c;
}

// Appends a reversal of the contribution at `index` and links the two.
void reverseContribution(CapitalState &state, qsizetype index, const QString &id,
                         const QString &date)
{
    CapitalContribution &original = state.contributions[index];
    // The reversal keeps the positive amount of its original. What makes it count as a deduction
    // is reversalOf, not a negative sign.
    CapitalContribution reversal
        = contribution(id, original.participantID, original.amountMinor, date, original.currency);
    reversal.reversalOf = original.id;
    // Must come before the append, which can reallocate the list and leave `original` dangling.
    original.reversedBy = id;
    state.contributions.append(reversal);
}

// `throughDate` is the last day the opening amounts cover, and `date` is the day the baseline was
// recorded. A first baseline leaves `replacesID` empty; a later one names the baseline directly
// before it.
CapitalBaseline baseline(const QString &id, const QString &throughDate, const QString &date,
                         QList<std::pair<QString, qint64>> entries,
                         std::optional<QString> replacesID = std::nullopt)
{
    CapitalBaseline b;
    b.id = id;
    b.currency = "CNY";
    b.throughDate = throughDate;
    b.date = date;
    b.createdAt = "2024-01-01T00:00:00Z";
    for (const auto &[participantID, amount] : entries) {
        CapitalAmountLine line;
        line.participantID = participantID;
        line.participantName = participantID;
        line.amountMinor = amount;
        b.entries.append(line);
    }
    b.replacesID = replacesID;
    return b;
}

// The shares are taken as given and not checked here, so a test can also build a version that
// breaks a rule.
CapitalOwnershipVersion version(const QString &id, const QString &date,
                                QList<std::pair<QString, qint64>> shares)
{
    CapitalOwnershipVersion v;
    v.id = id;
    v.date = date;
    v.createdAt = "2024-01-01T00:00:00Z";
    for (const auto &[participantID, bps] : shares) {
        CapitalOwnershipLine line;
        line.participantID = participantID;
        line.participantName = participantID;
        line.ownershipBps = bps;
        v.entries.append(line);
    }
    return v;
}

// Holds two participants, the second one archived, and no contributions, baselines or ownership
// versions. The tests add just the records they need.
CapitalState emptyBook()
{
    CapitalState state;
    state.revision = 1;
    state.showInSidebar = true;
    state.participants
        = { capitalParticipant("p1", "Ana"), capitalParticipant("p2", "Budi", true) };
    state.currencies = { "CNY" };
    return state;
}

// A consistent book: a CNY baseline through January (replaced once), contributions in March,
// one of them reversed, a USD contribution, and two ownership versions.
CapitalState validBook()
{
    CapitalState state = emptyBook();
    state.contributions = {
        contribution("c1", "p1", 1000, "2024-03-01"),
        contribution("c2", "p2", 500, "2024-03-05"),
        contribution("u1", "p1", 7000, "2024-03-01", "USD"),
    };
    // Index 1 is c2. The reversal r2 lands at index 3, after c1, c2 and u1, and the mutations
    // further down address the records by these positions.
    reverseContribution(state, 1, "r2", "2024-03-10");
    state.baselines = {
        baseline("b1", "2024-01-31", "2024-02-01", { { "p1", 100 } }),
        baseline("b2", "2024-01-31", "2024-02-15", { { "p1", 200 }, { "p2", 50 } }, "b1"),
    };
    state.ownershipVersions = {
        version("v1", "2024-01-01", { { "p1", 6000 }, { "p2", 4000 } }),
        version("v2", "2024-06-01", { { "p1", 10000 } }),
    };
    return state;
}

// Returns the kind of the CapitalError thrown by `build`, or nothing when it succeeds. Other
// exception types pass through and fail the running test.
template <class F> std::optional<Kind> capitalFailure(F &&build)
{
    try {
        build();
    } catch (const CapitalError &error) {
        return error.kind();
    }
    return std::nullopt;
}

TEST(CapitalSummaryTest, CurrencyWithoutRecordsListsEveryParticipantWithZeros)
{
    // The book lists only CNY among its currencies, yet a summary in USD is accepted and simply
    // has no records.
    const CapitalSummary summary(emptyBook(), "USD");
    ASSERT_EQ(summary.participants().size(), 2);
    // The last four values are recorded, total, period and ownership. Without a baseline the total
    // is empty, because the earlier history is unknown, while the recorded sum is a real 0.
    // Ownership is empty because no version exists.
    EXPECT_EQ(summary.participants()[0],
              (CapitalParticipantSummary{ "p1", "Ana", 0, std::nullopt, 0, std::nullopt }));
    EXPECT_EQ(summary.participants()[1].name, "Budi"); // archived participants are listed
    EXPECT_FALSE(summary.historyKnown());
    EXPECT_FALSE(summary.totalMinor());
    EXPECT_EQ(summary.recordedMinor(), 0);
    EXPECT_EQ(summary.currency(), "USD");
}

TEST(CapitalSummaryTest, BookWithoutParticipantsRefusesAContributionOfTheCurrency)
{
    CapitalState state = emptyBook();
    state.participants.clear();
    EXPECT_TRUE(CapitalSummary(state, "CNY").participants().isEmpty());
    // p1 is no longer in the participant list, so this record points at nobody.
    state.contributions = { contribution("c1", "p1", 10, "2024-01-01") };
    EXPECT_EQ(capitalFailure([&] { CapitalSummary(state, "CNY"); }), Kind::invalidState);
}

TEST(CapitalSummaryTest, RefusesUnsupportedCurrenciesAndBadRanges)
{
    struct Case
    {
        const char *currency;
        std::optional<QString> from;
        std::optional<QString> through;
        bool accepted;
    };
    // A range of a single day is allowed, but a start after the end is not. Currency codes must
    // match exactly, so "cny" is refused, and both ends of the range must be real days in the
    // fixed form.
    const Case cases[] = {
        { "CNY", "2024-03-01", "2024-03-01", true },
        { "CNY", "2024-03-02", "2024-03-01", false },
        { "cny", {}, {}, false },
        { "AUD", {}, {}, false },
        { "", {}, {}, false },
        { "CNY", "2024-02-30", {}, false },
        { "CNY", {}, "2024-2-03", false },
        { "CNY", {}, "0000-01-01", false },
    };
    for (const Case &c : cases) {
        const auto result
            = capitalFailure([&] { CapitalSummary(validBook(), c.currency, c.from, c.through); });
        // A bad argument is reported with the same kind as a broken book.
        EXPECT_EQ(result, c.accepted ? std::nullopt : std::optional(Kind::invalidState))
            << c.currency << " " << qPrintable(c.from.value_or("-")) << " "
            << qPrintable(c.through.value_or("-"));
    }
}

TEST(CapitalSummaryTest, RefusesABookThatBreaksAnyRule)
{
    struct Case
    {
        const char *rule;
        Mutation mutate;
    };
    // The participants are added to the book, the ids differ and the sum is only 101, so the
    // number of entries is what the book is refused for. Replacing the whole list also avoids a
    // broken replacement chain.
    const auto bigBaseline = [](CapitalState &s) {
        QList<std::pair<QString, qint64>> entries;
        for (int i = 0; i < 101; ++i) {
            const QString id = QString("x%1").arg(i);
            s.participants.append(capitalParticipant(id, id));
            entries.append({ id, 1 });
        }
        s.baselines = { baseline("b1", "2024-01-31", "2024-02-01", entries) };
    };
    const auto bigVersion = [](CapitalState &s) {
        QList<std::pair<QString, qint64>> shares;
        for (int i = 0; i < 101; ++i) {
            const QString id = QString("x%1").arg(i);
            s.participants.append(capitalParticipant(id, id));
            // The first line holds the whole and the other hundred hold 0, so the shares still add
            // up to 10000 and the number of lines is what is wrong.
            shares.append({ id, i == 0 ? 10000 : 0 });
        }
        s.ownershipVersions.append(version("v3", "2024-07-01", shares));
    };
    const Case cases[] = {
        { "duplicate capitalParticipant id",
          [](CapitalState &s) {
              s.participants[1].id = "p1";
          } },
        { "empty capitalParticipant id",
          [](CapitalState &s) {
              s.participants.append(capitalParticipant("", "x"));
          } },
        { "duplicate contribution id in another currency",
          [](CapitalState &s) {
              // Index 2 is the USD contribution, while the summary is built for CNY: ids must be
              // unique over the whole book, not just within the currency asked for.
              s.contributions[2].id = "c1";
          } },
        { "duplicate baseline id",
          [](CapitalState &s) {
              s.baselines[1].id = "b1";
          } },
        { "duplicate version id",
          [](CapitalState &s) {
              s.ownershipVersions[1].id = "v1";
          } },
        { "empty contribution id",
          [](CapitalState &s) {
              s.contributions[0].id = "";
          } },
        { "unknown capitalParticipant",
          [](CapitalState &s) {
              s.contributions[0].participantID = "p9";
          } },
        { "invalid contribution day",
          [](CapitalState &s) {
              s.contributions[0].date = "2024-02-30";
          } },
        { "zero amount",
          [](CapitalState &s) {
              s.contributions[0].amountMinor = 0;
          } },
        { "negative amount",
          [](CapitalState &s) {
              s.contributions[0].amountMinor = -5;
          } },
        { "amount above the maximum",
          [](CapitalState &s) {
              // One unit above the largest amount allowed for a single record.
              s.contributions[0].amountMinor = 9'000'000'000'001;
          } },
        { "smallest amount",
          [](CapitalState &s) {
              // The lowest qint64 has no positive counterpart, so a check that took its absolute
              // value would overflow.
              s.contributions[0].amountMinor = std::numeric_limits<qint64>::min();
          } },
        { "reversal that is reversed",
          [](CapitalState &s) {
              s.contributions[3].reversedBy = "c1";
          } },
        { "reversal of a missing record",
          [](CapitalState &s) {
              s.contributions[3].reversalOf = "zz";
          } },
        { "reversal of another currency",
          [](CapitalState &s) {
              // c2 moves to USD while its reversal r2 stays in CNY, so the pair no longer shares a
              // currency.
              s.contributions[1].currency = "USD";
              s.contributions[1].id = "c2";
          } },
        { "original not pointing back",
          [](CapitalState &s) {
              // r2 still names c2 as its original, but c2 now names c1 as its reversal. The link
              // must agree from both sides.
              s.contributions[1].reversedBy = "c1";
          } },
        { "reversal of another amount",
          [](CapitalState &s) {
              s.contributions[3].amountMinor = 499;
          } },
        { "reversal of another capitalParticipant",
          [](CapitalState &s) {
              s.contributions[3].participantID = "p1";
          } },
        { "reversal dated before its original",
          [](CapitalState &s) {
              // c2 is dated 2024-03-05, so this is one day too early.
              s.contributions[3].date = "2024-03-04";
          } },
        { "reversal of a reversal",
          [](CapitalState &s) {
              // Index 3 is r2, itself a reversal. The new pair is linked correctly in both
              // directions, so only the rule against reversing a reversal can catch it.
              reverseContribution(s, 3, "r3", "2024-03-11");
          } },
        { "reversed by a missing record",
          [](CapitalState &s) {
              s.contributions[0].reversedBy = "zz";
          } },
        { "empty baseline id",
          [](CapitalState &s) {
              // The second baseline's link is emptied too, so the two still match and the empty id
              // is what remains wrong.
              s.baselines[0].id = "";
              s.baselines[1].replacesID = "";
          } },
        { "invalid baseline day",
          [](CapitalState &s) {
              s.baselines[0].date = "2024-13-01";
          } },
        { "invalid through day",
          [](CapitalState &s) {
              s.baselines[1].throughDate = "2024-01-32";
          } },
        { "baseline recorded before its through day",
          [](CapitalState &s) {
              s.baselines = { baseline("b1", "2024-02-10", "2024-02-09", {}) };
          } },
        { "101 baseline entries", bigBaseline },
        { "repeated baseline capitalParticipant",
          [](CapitalState &s) {
              s.baselines[1].entries[1].participantID = "p1";
          } },
        { "baseline entry of an unknown capitalParticipant",
          [](CapitalState &s) {
              s.baselines[1].entries[1].participantID = "p9";
          } },
        { "negative baseline entry",
          [](CapitalState &s) {
              s.baselines[1].entries[1].amountMinor = -1;
          } },
        { "contribution on the through day",
          [](CapitalState &s) {
              // The baseline already covers its through day, so a contribution on that day would
              // be counted twice.
              s.contributions[0].date = "2024-01-31";
          } },
        { "baseline sum above the maximum",
          [](CapitalState &s) {
              // Both entries are within the maximum on their own, but together they make
              // 9,000,000,000,001, one above it. Here the kind is invalidState, not
              // amountOverflow, as the stored baseline itself is at fault.
              s.baselines[1].entries[0].amountMinor = 5'000'000'000'000;
              s.baselines[1].entries[1].amountMinor = 4'000'000'000'001;
          } },
        { "first baseline replaces another",
          [](CapitalState &s) {
              s.baselines[0].replacesID = "b0";
          } },
        { "chain skips its predecessor",
          [](CapitalState &s) {
              // b2 comes second in the list, so it has to name b1. Leaving the link out is refused
              // just like a wrong one.
              s.baselines[1].replacesID.reset();
          } },
        { "replacement with another through day",
          [](CapitalState &s) {
              s.baselines[1].throughDate = "2024-01-30";
          } },
        { "replacement recorded earlier",
          [](CapitalState &s) {
              // 2024-01-31 is not before b2's own through day, so that rule still holds. It is
              // before 2024-02-01, when b1 was recorded, and that breaks the order of the chain.
              s.baselines[1].date = "2024-01-31";
          } },
        { "empty version id",
          [](CapitalState &s) {
              s.ownershipVersions[1].id = "";
          } },
        { "invalid version day",
          [](CapitalState &s) {
              s.ownershipVersions[1].date = "2024-06-31";
          } },
        { "version without lines",
          [](CapitalState &s) {
              s.ownershipVersions[1].entries.clear();
          } },
        { "101 version lines", bigVersion },
        { "repeated version capitalParticipant",
          [](CapitalState &s) {
              s.ownershipVersions[0].entries[1].participantID = "p1";
          } },
        { "version line of an unknown capitalParticipant",
          [](CapitalState &s) {
              s.ownershipVersions[0].entries[1].participantID = "p9";
          } },
        { "share above the whole",
          [](CapitalState &s) {
              // 10001 and -1 still add up to 10000, so a check of the sum alone would let this
              // pass. Each share has to be within range by itself.
              s.ownershipVersions[0].entries[0].ownershipBps = 10001;
              s.ownershipVersions[0].entries[1].ownershipBps = -1;
          } },
        { "shares summing to 9999 in a later version",
          [](CapitalState &s) {
              // v2 starts in June, after the end of the summary on 2024-03-31. Versions that are
              // not yet in force are verified all the same.
              s.ownershipVersions[1].entries[0].ownershipBps = 9999;
          } },
        { "versions out of date order",
          [](CapitalState &s) {
              s.ownershipVersions[1].date = "2023-12-31";
          } },
    };
    // The unbroken book is accepted, so each case fails for its own rule.
    ASSERT_EQ(capitalFailure([] { CapitalSummary(validBook(), "CNY", std::nullopt, "2024-03-31"); }),
              std::nullopt);
    for (const Case &c : cases) {
        // Every case starts from a fresh book, so one mutation cannot leak into the next.
        CapitalState state = validBook();
        c.mutate(state);
        EXPECT_EQ(capitalFailure([&] { CapitalSummary(state, "CNY", std::nullopt, "2024-03-31"); }),
                  Kind::invalidState)
            << c.rule;
    }
}

TEST(CapitalSummaryTest, FiguresWithTheBaselineInForce)
{
    // The start lies one day after c1, so c1 counts as recorded but not in the period. The end
    // comes before v2 starts, so the shares are those of v1.
    const CapitalSummary summary(validBook(), "CNY", "2024-03-02", "2024-03-31");
    ASSERT_EQ(summary.participants().size(), 2);
    const CapitalParticipantSummary &ana = summary.participants()[0];
    const CapitalParticipantSummary &budi = summary.participants()[1];
    // 200 from the baseline b2 plus 1000 from c1 gives 1200.
    EXPECT_EQ(ana, (CapitalParticipantSummary{ "p1", "Ana", 1200, 1200, 0, 6000 }));
    // Contributed and reversed within the range: recorded back at the baseline, period 0.
    EXPECT_EQ(budi, (CapitalParticipantSummary{ "p2", "Budi", 50, 50, 0, 4000 }));
    EXPECT_TRUE(summary.historyKnown());
    // 1200 for Ana plus 50 for Budi. The USD contribution u1 stays out.
    EXPECT_EQ(summary.recordedMinor(), 1250);
    EXPECT_EQ(summary.totalMinor(), 1250);
    EXPECT_EQ(summary.periodMinor(), 0);
}

TEST(CapitalSummaryTest, FiguresWithoutABaselineInForce)
{
    // The replacing baseline was recorded on 2024-02-15 and the first on 2024-02-01: as of
    // 2024-02-10 only the first is in force; as of 2024-01-31 none is.
    const CapitalSummary early(validBook(), "CNY", std::nullopt, "2024-02-10");
    EXPECT_TRUE(early.historyKnown());
    // b1 gives p1 100 and has no entry for p2, who therefore shows 0. The contributions date from
    // March and are not counted yet.
    EXPECT_EQ(early.participants()[0].recordedMinor, 100);
    EXPECT_EQ(early.participants()[1].recordedMinor, 0);

    const CapitalSummary before(validBook(), "CNY", std::nullopt, "2024-01-31");
    // What counts is the day a baseline was recorded, not its through day: b1 covers the time up
    // to 2024-01-31 but was only recorded on the next day.
    EXPECT_FALSE(before.historyKnown());
    EXPECT_FALSE(before.totalMinor());
    EXPECT_FALSE(before.participants()[0].totalMinor);
    EXPECT_EQ(before.recordedMinor(), 0);

    CapitalState noBaseline = validBook();
    noBaseline.baselines.clear();
    const CapitalSummary all(noBaseline, "CNY");
    EXPECT_FALSE(all.historyKnown());
    // Only c1 is left, since c2 and its reversal cancel out. With no start date, the period covers
    // the same records as the recorded sum.
    EXPECT_EQ(all.participants()[0].recordedMinor, 1000);
    EXPECT_EQ(all.participants()[0].periodMinor, 1000);
    EXPECT_EQ(all.recordedMinor(), 1000);
    EXPECT_EQ(all.periodMinor(), 1000);
}

TEST(CapitalSummaryTest, ReversalsCountByTheirOwnDay)
{
    CapitalState state = validBook();
    // Without baselines the recorded amount is made up of contributions and reversals alone.
    state.baselines.clear();
    struct Case
    {
        std::optional<QString> from;
        std::optional<QString> through;
        qint64 recorded; // of p2, contributed 2024-03-05 and reversed 2024-03-10
        qint64 period;
    };
    // The recorded amount ignores the start and adds up everything until the end, while the period
    // also leaves out what came before the start. In the second row the 500 falls before
    // 2024-03-06 and its reversal after it, so recorded is 500 - 500 = 0 and the period is -500.
    // The first row shows that the start day itself is included.
    const Case cases[] = {
        { "2024-03-05", "2024-03-09", 500, 500 }, // reversed after the end: counts in full
        { "2024-03-06", "2024-03-31", 0, -500 }, // reversed inside a later range: negative
        { "2024-03-01", "2024-03-31", 0, 0 },     { "2024-03-11", std::nullopt, 0, 0 },
        { std::nullopt, "2024-03-04", 0, 0 },
    };
    for (const Case &c : cases) {
        const CapitalSummary summary(state, "CNY", c.from, c.through);
        EXPECT_EQ(summary.participants()[1].recordedMinor, c.recorded);
        EXPECT_EQ(summary.participants()[1].periodMinor, c.period);
    }
}

TEST(CapitalSummaryTest, OwnershipInForceFollowsTheDay)
{
    CapitalState state = validBook();
    // Same day as v2: the later one in the book wins.
    state.ownershipVersions.append(version("v3", "2024-06-01", { { "p2", 10000 } }));
    struct Case
    {
        std::optional<QString> through;
        std::optional<QString> version;
        std::optional<qint64> p1;
        std::optional<qint64> p2;
    };
    // Before the first version the shares are empty, which is not the same as a share of 0. A
    // version applies from its own day, so v1 still holds on 2024-05-31. Without an end date the
    // last version is used.
    const Case cases[] = {
        { "2023-12-31", std::nullopt, std::nullopt, std::nullopt },
        { "2024-01-01", "v1", 6000, 4000 },
        { "2024-05-31", "v1", 6000, 4000 },
        { "2024-06-01", "v3", 0, 10000 }, // a version without a line for p1 shows 0
        { std::nullopt, "v3", 0, 10000 },
    };
    for (const Case &c : cases) {
        const CapitalSummary summary(state, "CNY", std::nullopt, c.through);
        const auto &v = summary.ownershipVersion();
        EXPECT_EQ(v ? std::optional(v->id) : std::nullopt, c.version)
            << qPrintable(c.through.value_or("-"));
        EXPECT_EQ(summary.participants()[0].ownershipBps, c.p1);
        EXPECT_EQ(summary.participants()[1].ownershipBps, c.p2);
    }
}

TEST(CapitalSummaryTest, AContributionAfterTheEndIsVerifiedButNotCounted)
{
    CapitalState state = validBook();
    state.contributions.append(contribution("late", "p1", 3, "2024-04-01"));
    // The same 1250 as without the late record, not 1253.
    EXPECT_EQ(CapitalSummary(state, "CNY", std::nullopt, "2024-03-31").recordedMinor(), 1250);
    // April has 30 days. The record lies outside the range either way, but its date still has to
    // be a real day.
    state.contributions.last().date = "2024-04-31";
    EXPECT_EQ(capitalFailure([&] { CapitalSummary(state, "CNY", std::nullopt, "2024-03-31"); }),
              Kind::invalidState);
}

TEST(CapitalSummaryTest, OverflowAtTheExtremes)
{
    constexpr qint64 kMax = 9'000'000'000'000;
    // Gives p1 one contribution per amount and then reverses those at the listed indexes. The
    // reversals follow all contributions, both in the list and by date, so the running sum reaches
    // its peak before anything is deducted.
    const auto book = [](QList<qint64> amounts, QList<qsizetype> reversed) {
        CapitalState state = emptyBook();
        for (qsizetype i = 0; i < amounts.size(); ++i)
            state.contributions.append(
                contribution(QString("c%1").arg(i), "p1", amounts[i], "2024-03-01"));
        for (qsizetype index : reversed)
            reverseContribution(state, index, QString("r%1").arg(index), "2024-03-02");
        return state;
    };

    // Only the final amount of a row is held against the money maximum.
    const CapitalSummary back(book({ 5'000'000'000'000, 5'000'000'000'000 }, { 0 }), "CNY");
    // The row passes through 10,000,000,000,000 on the way, which is above the maximum, and ends
    // at an accepted 5,000,000,000,000.
    EXPECT_EQ(back.recordedMinor(), 5'000'000'000'000);

    // Without the reversal the row stays at 10,000,000,000,000. Each record is valid by itself, so
    // the kind is amountOverflow and not invalidState.
    EXPECT_EQ(capitalFailure([&] {
                  CapitalSummary(book({ 5'000'000'000'000, 5'000'000'000'000 }, {}), "CNY");
              }),
              Kind::amountOverflow);

    // Two rows each within the maximum whose total is not.
    CapitalState twoRows = book({ kMax }, {});
    // p1 is exactly at the maximum and p2 adds 1, so only the sum over the participants is too
    // large.
    twoRows.contributions.append(contribution("other", "p2", 1, "2024-03-01"));
    EXPECT_EQ(capitalFailure([&] { CapitalSummary(twoRows, "CNY"); }), Kind::amountOverflow);

    // A partial sum beyond 2^53 - 1 fails even though later reversals bring it back.
    QList<qint64> many(1001, kMax);
    // Index 0 is left out, so one contribution would remain after the reversals. The 1001
    // contributions first add up to 9,009,000,000,000,000, while 2^53 - 1 is
    // 9,007,199,254,740,991.
    QList<qsizetype> reversedAll;
    for (qsizetype i = 1; i < many.size(); ++i)
        reversedAll.append(i);
    EXPECT_EQ(capitalFailure([&] { CapitalSummary(book(many, reversedAll), "CNY"); }),
              Kind::amountOverflow);
    // One contribution fewer peaks at 9,000,000,000,000,000, just under the limit. The index of
    // the dropped contribution must leave the reversal list as well, or reverseContribution()
    // would reach past the end.
    many.resize(1000);
    reversedAll.removeLast();
    // The one contribution left is exactly the maximum, which is still accepted.
    EXPECT_EQ(CapitalSummary(book(many, reversedAll), "CNY").recordedMinor(), kMax);
}

} // namespace
