/*
 * Checks how a period is set against an earlier one. The compared range is cut at the same
 * progress as the running period, its alignment says how well the two match, and the alignment
 * together with both figures decides the state of each change. The last test runs the whole path
 * from a book, where incomplete history on one side also blocks the comparison. Figures are
 * carried along even when no change may be shown, so their presence does not mean that a change
 * exists.
 */
#include "finance/FundsComparison.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;

TEST(FundsComparisonTest, TheComparedRangeStopsAtTheSameProgress)
{
    using A = ComparisonAlignment;
    using B = FinancialComparisonBasis;
    struct Case
    {
        LedgerPeriodKind kind;
        const char *anchor;
        const char *today;
        B basis;
        const char *comparedStart;
        const char *comparedCutoff;
        A alignment;
    };
    // Progress is counted from the start of the period: 15 March maps to 15 February. 29 and 30
    // March have no counterpart and are held at 28 February, while on 31 March the month is over
    // and both are taken whole. A Wednesday maps to the Wednesday of the week before. 29 February
    // in a year report falls back to 28 February and is marked leapDayMismatch; as the last day of
    // its own month it makes a full period.
    const Case cases[] = {
        { LedgerPeriodKind::month, "2025-03-01", "2025-03-30", B::previousPeriod, "2025-02-01",
          "2025-02-28", A::shortPreviousMonth },
        { LedgerPeriodKind::month, "2025-03-01", "2025-03-29", B::previousPeriod, "2025-02-01",
          "2025-02-28", A::shortPreviousMonth },
        { LedgerPeriodKind::month, "2025-03-01", "2025-03-15", B::previousPeriod, "2025-02-01",
          "2025-02-15", A::sameProgress },
        { LedgerPeriodKind::month, "2025-03-01", "2025-03-31", B::previousPeriod, "2025-02-01",
          "2025-02-28", A::fullPeriod },
        { LedgerPeriodKind::week, "2025-06-11", "2025-06-11", B::previousPeriod, "2025-06-02",
          "2025-06-04", A::sameProgress },
        { LedgerPeriodKind::week, "2025-06-11", "2025-06-20", B::previousYear, "2024-06-10",
          "2024-06-16", A::fullPeriod },
        { LedgerPeriodKind::year, "2024-01-01", "2024-02-29", B::previousPeriod, "2023-01-01",
          "2023-02-28", A::leapDayMismatch },
        { LedgerPeriodKind::month, "2024-02-01", "2024-02-29", B::previousYear, "2023-02-01",
          "2023-02-28", A::fullPeriod },
        { LedgerPeriodKind::month, "2025-07-01", "2025-06-15", B::previousPeriod, "2025-06-01",
          "2025-06-15", A::futurePeriod },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.anchor) + " today " + c.today);
        // The override lives for one case, so each case has its own today, which must agree with
        // the noon passed below.
        const LedgerClock::Override clock(today(c.today));
        const LedgerPeriod period = periodOf(c.kind, c.anchor);
        const FundsComparison::Range range
            = FundsComparison::comparedRange(period, noonOf(c.today), c.basis);
        EXPECT_EQ(range.period.startID(), c.comparedStart);
        EXPECT_EQ(range.period.dayID(range.cutoff), c.comparedCutoff);
        EXPECT_EQ(range.alignment, c.alignment);
    }
}

TEST(FundsComparisonTest, TheStateRuleDecidesWhatMayBeShown)
{
    using S = MetricComparison::State;
    using A = ComparisonAlignment;
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    struct Case
    {
        std::optional<qint64> current, previous;
        A alignment;
        bool available;
        S state;
        std::optional<qint64> delta;
        std::optional<std::pair<qint64, qint64>> percent; // numerator, denominator
    };
    // The percentage is the change times 100 over the previous figure, kept exact: 100 against 300
    // is -200/3. A previous zero gives newActivity or unchanged without a percentage, and a
    // negative figure on either side leaves only the difference. max less -1 does not fit in a
    // qint64. Unequal lengths keep the difference of 200 but drop the percentage; a future period,
    // missing availability or a missing figure leaves neither.
    const Case cases[] = {
        { 500, 0, A::fullPeriod, true, S::newActivity, 500, std::nullopt },
        { 0, 0, A::fullPeriod, true, S::unchanged, 0, std::nullopt },
        { 200, 200, A::fullPeriod, true, S::unchanged, 0, std::pair{ 0, 1 } },
        { 0, 200, A::fullPeriod, true, S::percent, -200, std::pair{ -100, 1 } },
        { 100, 300, A::sameProgress, true, S::percent, -200, std::pair{ -200, 3 } },
        { 0, -100, A::fullPeriod, true, S::noComparableBase, 100, std::nullopt },
        { -50, 100, A::fullPeriod, true, S::noComparableBase, -150, std::nullopt },
        { max, -1, A::fullPeriod, true, S::overflow, std::nullopt, std::nullopt },
        { 300, 100, A::shortPreviousMonth, true, S::unequalProgress, 200, std::nullopt },
        { 300, 100, A::leapDayMismatch, true, S::unequalProgress, 200, std::nullopt },
        { 300, 100, A::futurePeriod, true, S::unavailable, std::nullopt, std::nullopt },
        { 300, 100, A::fullPeriod, false, S::unavailable, std::nullopt, std::nullopt },
        { std::nullopt, 100, A::fullPeriod, true, S::unavailable, std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        const MetricComparison m(c.current, c.previous, c.alignment, c.available);
        SCOPED_TRACE(MetricComparison::rawValue(c.state).toStdString());
        // The inputs are kept as given, even where the state is unavailable.
        EXPECT_EQ(m.current, c.current);
        EXPECT_EQ(m.previous, c.previous);
        EXPECT_EQ(m.state, c.state);
        EXPECT_EQ(m.delta, c.delta);
        // Presence is compared first, since the values can be read just when both optionals are
        // filled.
        EXPECT_EQ(m.percent.has_value(), c.percent.has_value());
        if (m.percent && c.percent) {
            EXPECT_EQ(*m.percent, *ExactRatio::of(c.percent->first, c.percent->second));
        }
    }
    // Equal by value, whatever the terms it was formed from.
    EXPECT_EQ(MetricComparison(150, 100, A::fullPeriod, true).percent,
              MetricComparison(300, 200, A::fullPeriod, true).percent);
    EXPECT_EQ(MetricComparison::stateFromRawValue("noComparableBase"), S::noComparableBase);
    // Raw names must match in case too; otherwise there is no value.
    EXPECT_FALSE(MetricComparison::stateFromRawValue("Percent"));
    EXPECT_EQ(ComparisonAlignments::fromRawValue("leapDayMismatch"), A::leapDayMismatch);
    EXPECT_FALSE(ComparisonAlignments::fromRawValue("other"));
}

TEST(FundsComparisonTest, ChangesNeedACurrencyFiguresOnBothSidesAndCompleteHistory)
{
    const LedgerClock::Override clock(today("2025-06-30"));
    LedgerSnapshot book = ownerBook({ cashAccount("a") },
                                    { entry("may", "income", "2025-05-10", "a", 200),
                                      entry("june", "income", "2025-06-10", "a", 300) });
    const auto compare = [&](const LedgerSnapshot &s, const QString &currency) {
        return FundsComparison(s, periodOf(LedgerPeriodKind::month, "2025-06-01"), currency,
                               noonOf("2025-06-30"), {}, FinancialComparisonBasis::previousPeriod,
                               std::nullopt);
    };

    // No start date: both sides unconfirmed, no change computed, figures still carried.
    const FundsComparison unconfirmed = compare(book, "CNY");
    EXPECT_EQ(unconfirmed.currentCoverage, FinancialHistoryCoverage::unconfirmed);
    EXPECT_FALSE(unconfirmed.canCompare);
    EXPECT_EQ(unconfirmed.income.state, MetricComparison::State::unavailable);
    EXPECT_EQ(unconfirmed.income.current, 300);
    EXPECT_EQ(unconfirmed.income.previous, 200);
    EXPECT_EQ(unconfirmed.currentRangeLabel, "2025-06-01 – 2025-06-30");
    // Today is the last day of June, so May is compared in full up to the 31st, not the 30th.
    EXPECT_EQ(unconfirmed.priorRangeLabel, "2025-05-01 – 2025-05-31");

    book.financialSettings = FinancialSettings{};
    book.financialSettings->bookkeepingStartDate = QStringLiteral("2025-01-01");
    const FundsComparison complete = compare(book, "CNY");
    EXPECT_TRUE(complete.canCompare);
    EXPECT_EQ(complete.alignment, ComparisonAlignment::fullPeriod);
    EXPECT_EQ(complete.income.state, MetricComparison::State::percent);
    // 300 against 200 is a change of 100, or 50 percent.
    EXPECT_EQ(complete.income.percent, ExactRatio::of(50, 1));
    EXPECT_EQ(complete.net.delta, 100);

    // A start inside May leaves June fully covered but May only partly, and one incomplete side is
    // enough to block the comparison.
    book.financialSettings->bookkeepingStartDate = QStringLiteral("2025-05-15");
    const FundsComparison partialPrevious = compare(book, "CNY");
    EXPECT_EQ(partialPrevious.previousCoverage, FinancialHistoryCoverage::partial);
    EXPECT_FALSE(partialPrevious.canCompare);

    // The earlier start date returns, so that the empty currency is the one thing left to block
    // the comparison.
    book.financialSettings->bookkeepingStartDate = QStringLiteral("2025-01-01");
    EXPECT_FALSE(compare(book, "").canCompare);

    const FundsComparison future = FundsComparison(
        book, periodOf(LedgerPeriodKind::month, "2025-08-01"), "CNY", noonOf("2025-06-30"), {},
        FinancialComparisonBasis::previousPeriod, std::nullopt);
    EXPECT_EQ(future.alignment, ComparisonAlignment::futurePeriod);
    // Today lies before this period, so its label is not cut at today and shows the whole month.
    EXPECT_EQ(future.currentRangeLabel, "2025-08-01 – 2025-08-31");
    EXPECT_EQ(future.net.state, MetricComparison::State::unavailable);
}
