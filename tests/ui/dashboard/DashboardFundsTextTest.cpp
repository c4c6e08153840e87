/*
 * Exercises the rules behind the funds cards by direct calls, with no widget built: how wide a
 * card is, where the scrolled row comes to rest, which coverage note is shown, and how changes,
 * amounts and tooltips are worded. Two helpers build the inputs for one currency of a book, both
 * for June 2025 seen from noon on the 15th, so that a row and its comparison describe the same
 * month. Most tests walk a table of cases and print the inputs or the case's name on failure.
 */
#include "dashboard/DashboardFundsText.h"
#include "shared/FinanceCopy.h"
#include "shared/ReportCopy.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;

namespace {

// Compares June 2025 with the period before it, then sets the coverage by hand, so a test can pick
// any coverage without a book whose history would lead to it.
FundsComparison fundsTextComparison(const LedgerSnapshot &book, const char *currency,
                                    FinancialHistoryCoverage coverage)
{
    FundsComparison comparison(book, periodOf(LedgerPeriodKind::month, "2025-06-10"),
                               QString::fromLatin1(currency), noonOf("2025-06-15"), QString(),
                               FinancialComparisonBasis::previousPeriod, std::nullopt);
    comparison.currentCoverage = coverage;
    return comparison;
}

// The figures are worked out from the book, while the other members are plain zeros and empties.
// They are filled by position, so a change in the order of the struct's members has to be followed
// here.
CurrencyFundsSummary fundsTextRow(const LedgerSnapshot &book, const char *currency)
{
    CurrencyFundsSummary row{ QString::fromLatin1(currency),
                              FinanceOverviewData(book,
                                                  periodOf(LedgerPeriodKind::month, "2025-06-10"),
                                                  QString(), QString::fromLatin1(currency),
                                                  noonOf("2025-06-15"), true, std::nullopt),
                              0,
                              0,
                              std::nullopt,
                              {},
                              std::nullopt,
                              {} };
    return row;
}

} // namespace

TEST(DashboardFundsTextTest, CardWidthSharesTheRowButKeepsALeastWidth)
{
    struct Case
    {
        qreal available;
        qsizetype rows;
        bool largeText;
        qreal width;
    };
    // The expected share is (available - 12 * (rows - 1)) / rows, raised to 280, or to 360 with
    // large text, when it falls below. For 1160 and four cards that is (1160 - 36) / 4 = 281; for
    // 1000 and two it is (1000 - 12) / 2 = 494, above even the large-text least. No rows count as
    // one card, so nothing is divided by zero.
    const Case cases[] = {
        { 1000, 3, false, (1000.0 - 24) / 3 }, // 325.33 each: the three fit side by side
        { 1000, 4, false, 280 }, // 241 would be too narrow: 1156 wide, the row scrolls
        { 1000, 7, false, 280 },
        { 1000, 3, true, 360 }, // 325.33 would be too narrow for large text: the row scrolls
        { 1000, 2, true, 494 },
        { 1156, 4, false, 280 }, // exactly four least widths and their spacing
        { 1160, 4, false, 281 },
        { 1000, 1, false, 1000 }, // one card takes the whole width
        { 1000, 0, false, 1000 },
        { 0, 2, false, 280 }, // before the first measurement
        { 0, 1, true, 360 },
        { 0, 3, true, 360 },
        { 200, 1, false, 280 }, // a narrow view counts as 280 and scrolls
        { 279.5, 1, false, 280 },
        { 200, 2, false, 280 },
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(DashboardFunds::cardWidth(c.available, c.rows, c.largeText), c.width, 0.001)
            << c.available << " " << c.rows << " " << c.largeText;
    }
    // The fraction is kept, not rounded.
    EXPECT_DOUBLE_EQ(DashboardFunds::cardWidth(1000, 3, false), 976.0 / 3);
}

// Four cards of 280 with 12 between them, in a view of 1000: the row scrolls 156 points, so it
// rests at its start or its end, where the last card meets the view's edge.
TEST(DashboardFundsTextTest, TheRowRestsOnACardEdgeOrItsEnd)
{
    // Each edge is one card and one gap after the last: 280 + 12 = 292.
    const QList<int> four{ 0, 292, 584, 876 };
    const QList<int> five{ 0, 292, 584, 876, 1168 }; // 1448 wide: scrolls 448 in 1000
    struct Case
    {
        QList<int> edges;
        int maximum;
        int offset;
        int resting;
    };
    // The resting places are the edges the row can reach, and its end. With a maximum of 156 these
    // are 0 and 156, which part at 78, so 77 goes back and 79 goes on. With 448 they are 0, 292
    // and 448, parting at 146 and 370, so 150 rests at 292 and 371 at the end; the edges at 584
    // and beyond can't be reached.
    const Case cases[] = {
        { four, 156, 0, 0 },     { four, 156, 77, 0 },    { four, 156, 79, 156 },
        { four, 156, 156, 156 }, { five, 448, 140, 0 },   { five, 448, 150, 292 },
        { five, 448, 300, 292 }, { five, 448, 371, 448 }, { five, 448, 448, 448 },
        { {}, 0, 0, 0 },         { four, 0, 0, 0 }, // nothing to scroll
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DashboardFunds::restingOffset(c.edges, c.maximum, c.offset), c.resting)
            << c.maximum << " " << c.offset;
    }
}

TEST(DashboardFundsTextTest, AStepMovesToTheNextRestingPlaceInItsDirection)
{
    const QList<int> five{ 0, 292, 584, 876, 1168 };
    struct Case
    {
        int offset;
        int steps;
        int target;
    };
    // Steps walk the places 0, 292 and 448 and stop at either end, so five steps back from 448
    // give 0. Off a resting place, the first step only reaches the neighbour in its direction: 300
    // goes back to 292, not to 0. No steps at all settle on the nearest place, 292 for 300.
    const Case cases[] = {
        { 0, 1, 292 },    { 292, 1, 448 }, // the third card's edge lies beyond the end
        { 448, 1, 448 },  { 448, -1, 292 }, { 292, -1, 0 }, { 0, -1, 0 },
        { 100, 1, 292 },  { 100, -1, 0 }, // between two edges the first step reaches one
        { 300, -1, 292 }, { 0, 2, 448 },    { 448, -5, 0 }, { 300, 0, 292 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DashboardFunds::steppedOffset(five, 448, c.offset, c.steps), c.target)
            << c.offset << " " << c.steps;
    }
}

// The order must come from the rows, because a QHash has no dependable order of its own and the
// note could otherwise differ from run to run.
TEST(DashboardFundsTextTest, TheFirstIncompleteCoverageInRowOrderChoosesTheNote)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = ownerBook({ cashAccount("a", { "CNY", "IDR", "VND" }) }, {});
    const QList<CurrencyFundsSummary> rows
        = { fundsTextRow(book, "CNY"), fundsTextRow(book, "IDR"), fundsTextRow(book, "VND") };
    using Coverage = FinancialHistoryCoverage;
    // CNY is complete and is passed over, so IDR, the next row, decides the note ahead of VND.
    QHash<QString, FundsComparison> comparisons{
        { "CNY", fundsTextComparison(book, "CNY", Coverage::complete) },
        { "IDR", fundsTextComparison(book, "IDR", Coverage::beforeStart) },
        { "VND", fundsTextComparison(book, "VND", Coverage::partial) },
        // A comparison without a row neither adds a card nor speaks in the note.
        { "USD", fundsTextComparison(book, "USD", Coverage::unconfirmed) },
    };
    EXPECT_EQ(DashboardFunds::coverageNoteKey(rows, comparisons), "beforeStart");
    EXPECT_EQ(DashboardFunds::coverageNote(rows, comparisons, "en-US"),
              ReportCopy::text("beforeStart", "en-US"));

    comparisons.remove("IDR"); // a row without a comparison is skipped
    EXPECT_EQ(DashboardFunds::coverageNoteKey(rows, comparisons), "partialHistory");
    // What remains is a complete CNY and the USD comparison that has no row, so there is nothing
    // to tell although USD is unconfirmed.
    comparisons.remove("VND");
    EXPECT_EQ(DashboardFunds::coverageNoteKey(rows, comparisons), std::nullopt);
    EXPECT_EQ(DashboardFunds::coverageNote(rows, comparisons, "en-US"), QString());
    EXPECT_EQ(DashboardFunds::coverageNoteKey({}, comparisons), std::nullopt);
}

TEST(DashboardFundsTextTest, ChangeTextPerComparisonState)
{
    using State = MetricComparison::State;
    // The delta is in minor units, 120000 being 1,200.00, and the ratio already counts in percent:
    // 125/10 reads as 12.5%.
    const auto metric
        = [](State state, std::optional<qint64> delta, std::optional<ExactRatio> percent) {
              MetricComparison m;
              m.state = state;
              m.delta = delta;
              m.percent = percent;
              return m;
          };
    struct Case
    {
        const char *name;
        std::optional<MetricComparison> metric;
        QString text;
    };
    const QString unequal = "Comparison periods have different numbers of days";
    // The state chooses the sentence, and a state whose figure is missing falls back to a text
    // without one. The sign is taken before rounding: 4/100 shows as +0.0%, while an exact zero
    // has no sign. Percentages use the plain hyphen as their minus, amounts the longer U+2212, so
    // the two expected strings are not interchangeable. An unavailable comparison ignores the
    // delta it carries.
    const Case cases[] = {
        { "no comparison", std::nullopt, "No comparable data yet" },
        { "percent", metric(State::percent, 10, ExactRatio::of(125, 10)),
          "Compared with previous period +12.5%" },
        { "falling percent", metric(State::percent, -10, ExactRatio::of(-1, 3)),
          "Compared with previous period -0.3%" },
        { "zero percent", metric(State::percent, 0, ExactRatio::of(0, 1)),
          "Compared with previous period 0.0%" },
        { "tiny rise keeps its sign", metric(State::percent, 1, ExactRatio::of(4, 100)),
          "Compared with previous period +0.0%" },
        { "percent missing", metric(State::percent, 10, std::nullopt), "No comparable data yet" },
        { "unchanged", metric(State::unchanged, 0, std::nullopt),
          "Unchanged from previous period" },
        { "new activity", metric(State::newActivity, 5, std::nullopt), "Previous period was zero" },
        { "no base", metric(State::noComparableBase, 120000, std::nullopt),
          "Amount change +1,200.00" },
        { "no base, falling", metric(State::noComparableBase, -500, std::nullopt),
          QString::fromUtf8("Amount change \u22125.00") },
        { "no base without delta", metric(State::noComparableBase, std::nullopt, std::nullopt),
          "No comparable data yet" },
        { "unequal", metric(State::unequalProgress, 100, std::nullopt),
          QString::fromUtf8("Amount change +1.00 \u00B7 ") + unequal },
        { "unequal without delta", metric(State::unequalProgress, std::nullopt, std::nullopt),
          unequal },
        { "unavailable", metric(State::unavailable, 1, std::nullopt), "No comparable data yet" },
        { "overflow", metric(State::overflow, std::nullopt, std::nullopt),
          "No comparable data yet" },
    };
    for (const Case &c : cases) {
        // A null pointer stands for a missing comparison, hence the detour through the optional's
        // address.
        EXPECT_EQ(
            CurrencyReportCardText::changeText(c.metric ? &*c.metric : nullptr, "CNY", "en-US"),
            c.text)
            << c.name;
    }
    EXPECT_EQ(CurrencyReportCardText::changeText(nullptr, "CNY", "vi-VN"),
              FinanceCopy::text("noComparison", "vi-VN"));
}

TEST(DashboardFundsTextTest, TooltipNamesTheComparedRangeAndItsAmount)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = ownerBook({ cashAccount("a") }, {});
    const FundsComparison comparison
        = fundsTextComparison(book, "CNY", FinancialHistoryCoverage::complete);
    // Only the previous amount is filled in, as it is the one figure the tooltip shows.
    MetricComparison metric;
    metric.previous = 123450;
    const QString help
        = CurrencyReportCardText::comparisonHelp(&comparison, &metric, "CNY", "en-US");
    // Just the two ends are checked: the range before June starts on May 1, and the compared
    // amount comes last, with its currency code.
    EXPECT_TRUE(help.endsWith(QString::fromUtf8(" \u00B7 CNY 1,234.50"))) << help.toStdString();
    EXPECT_TRUE(help.startsWith("May 1")) << help.toStdString();
    // Without a metric the range is still named and a dash takes the amount's place; without a
    // comparison there is no range to name, so the tooltip is empty.
    EXPECT_TRUE(CurrencyReportCardText::comparisonHelp(&comparison, nullptr, "CNY", "en-US")
                    .endsWith(QString::fromUtf8("\u00B7 \u2014")));
    EXPECT_EQ(CurrencyReportCardText::comparisonHelp(nullptr, &metric, "CNY", "en-US"), QString());
}

TEST(DashboardFundsTextTest, CardAmountsDropTheCodeOnlyWhereItLeads)
{
    using CurrencyReportCardText::amount;
    // Amounts come in minor units, 123450 being 1,234.50. A missing amount is a dash, never a
    // zero, and only the full form keeps the code.
    EXPECT_EQ(amount(123450, "CNY", "en-US"), "1,234.50");
    EXPECT_EQ(amount(-123450, "CNY", "en-US"), QString::fromUtf8("\u22121,234.50"));
    EXPECT_EQ(amount(std::nullopt, "CNY", "en-US"), QString::fromUtf8("\u2014"));
    EXPECT_EQ(CurrencyReportCardText::fullAmount(123450, "CNY", "en-US"), "CNY 1,234.50");
}

// A month without records could be truly empty or merely not known. With no comparison to vouch
// for it, the receipts, expense and net stay empty rather than zero, while the closing balance
// still carries the 5000 received in May.
TEST(DashboardFundsTextTest, WithoutAComparisonTheCardCountsHistoryAsUnconfirmed)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    // Only a balance from before the period: no records in it.
    const LedgerSnapshot book
        = ownerBook({ cashAccount("a") }, { entry("o", "income", "2025-05-02", "a", 5000) });
    const CurrencyFundsSummary row = fundsTextRow(book, "CNY");
    ASSERT_TRUE(row.data.periodIDs.isEmpty());
    const FinancialReportTotals totals = CurrencyReportCardText::totals(row, nullptr);
    EXPECT_FALSE(totals.netReceipts);
    EXPECT_FALSE(totals.expense);
    EXPECT_FALSE(totals.net);
    EXPECT_EQ(totals.closingBalance, 5000);
    EXPECT_EQ(CurrencyReportCardText::noteKey(row.data), std::nullopt)
        << "the note follows the row's own figures, not the totals";

    // This copy both lies in the future and lacks its closing balance; the future is the reason
    // given, not the missing figure.
    FinanceOverviewData future = row.data;
    future.isFuturePeriod = true;
    future.closingBalance.reset();
    EXPECT_EQ(CurrencyReportCardText::noteKey(future), "futurePeriod");
    // One missing figure, here the refund, is enough for the note in a period that is not in the
    // future.
    FinanceOverviewData unknown = row.data;
    unknown.refund.reset();
    EXPECT_EQ(CurrencyReportCardText::noteKey(unknown), "unavailable");
}
