/*
 * Pins the arithmetic behind the trend chart's axis: which slots get a tick, how wide a bar is and
 * what a label says. Ticks and widths follow from slots, a width and a set of metrics, so no chart
 * or window is needed. The helpers turn a slot count into March day IDs and the chosen IDs back
 * into day numbers.
 */
#include "shared/TrendChartGeometry.h"
#include "support/FinanceTesting.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

QStringList daysOfMarch(int count)
{
    QStringList ids;
    // Padded to two digits, which dayNumbers relies on when it takes the last two characters.
    for (int day = 1; day <= count; ++day)
        ids.append(QStringLiteral("2025-03-%1").arg(day, 2, 10, QLatin1Char('0')));
    return ids;
}

QStringList dayNumbers(const QStringList &ids)
{
    QStringList numbers;
    for (const QString &id : ids)
        numbers.append(QString::number(id.right(2).toInt()));
    return numbers;
}

} // namespace

TEST(TrendChartGeometryTest, PreviewTicksAndBarsFollowTheMeasuredWidth)
{
    const TrendChartMetrics preview = TrendChartMetrics::preview();
    struct Case
    {
        int rows;
        double width;
        QStringList days;
        // A quarter of a slot after 54 is taken off the width, held between 2 and 8. A week at 600
        // would give 19.5 and stops at 8; a width of 40 gives a negative number and ends at 2.
        double bar;
    } cases[] = {
        { 31, 320, { "1", "9", "17", "25", "31" }, (320.0 - 54) / 31 * 0.25 },
        { 31,
          800,
          { "1", "5", "9", "13", "17", "21", "25", "29", "31" },
          (800.0 - 54) / 31 * 0.25 },
        // A week: every day labelled, the bar at its cap.
        { 7, 600, { "1", "2", "3", "4", "5", "6", "7" }, 8 },
        // One slot is its own first and last tick.
        { 1, 320, { "1" }, 8 },
        // Narrower than the axes: the thinnest bar.
        { 31, 40, { "1", "9", "17", "25", "31" }, 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows at " << c.width);
        EXPECT_EQ(dayNumbers(TrendChartGeometry::ticks(daysOfMarch(c.rows), c.width, preview)),
                  c.days);
        EXPECT_NEAR(TrendChartGeometry::barWidth(c.width, c.rows, preview), c.bar, 1e-9);
    }
    EXPECT_NEAR(TrendChartGeometry::barWidth(320, 31, preview), 2.145, 0.001);
    EXPECT_NEAR(TrendChartGeometry::barWidth(800, 31, preview), 6.016, 0.001);
    EXPECT_TRUE(TrendChartGeometry::ticks({}, 320, preview).isEmpty());
    // No slots give the cap instead of a division by zero.
    EXPECT_EQ(TrendChartGeometry::barWidth(320, 0, preview), 8);
}

TEST(TrendChartGeometryTest, TheWideLayoutStartsExactlyAtItsThreshold)
{
    const TrendChartMetrics preview = TrendChartMetrics::preview();
    // 31 slots: a step of 8 when narrow, 4 when wide.
    EXPECT_EQ(TrendChartGeometry::tickIndices(31, 520, preview),
              (QList<qsizetype>{ 0, 4, 8, 12, 16, 20, 24, 28, 30 }));
    // The threshold itself counts as wide. The last slot, 30, is added although it lies off the
    // step.
    EXPECT_EQ(TrendChartGeometry::tickIndices(31, 519.9, preview),
              (QList<qsizetype>{ 0, 8, 16, 24, 30 }));
    // The report's own numbers give its own labels from the same rule.
    const TrendChartMetrics report{ 60, 0.28, 2, 10, 500, 5, 10 };
    EXPECT_EQ(TrendChartGeometry::tickIndices(31, 320, report),
              (QList<qsizetype>{ 0, 7, 14, 21, 28, 30 }));
    EXPECT_EQ(TrendChartGeometry::tickIndices(12, 600, report),
              (QList<qsizetype>{ 0, 2, 4, 6, 8, 10, 11 }));
    // The last slot, 6, already falls on the step of 2, so it is not added twice.
    EXPECT_EQ(TrendChartGeometry::tickIndices(7, 320, report), (QList<qsizetype>{ 0, 2, 4, 6 }));
}

TEST(TrendChartGeometryTest, LabelsReadTheDayOrTheMonthInTheInterfaceLanguage)
{
    const LedgerClock::Override clock(FinanceTesting::today("2025-05-15"));
    struct Case
    {
        const char *id;
        LedgerPeriodKind kind;
        const char *locale;
        QString label;
    } cases[] = {
        { "2025-03-07", LedgerPeriodKind::month, "en-US", "7" },
        { "2025-03-07", LedgerPeriodKind::week, "vi-VN", "7" },
        { "2025-03-01", LedgerPeriodKind::year, "en-US", "Mar" },
        { "2025-03-01", LedgerPeriodKind::year, "zh-CN", "3月" },
        { "2025-03-01", LedgerPeriodKind::year, "id-ID", "Mar" },
        // Not a day: shown as given.
        { "2025-13-01", LedgerPeriodKind::month, "en-US", "2025-13-01" },
        { "total", LedgerPeriodKind::year, "en-US", "total" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // The kind decides what is read from the ID: week and month give the day without its
        // leading zero, year gives the month's short name. Month 13 does not exist, so that text
        // comes back unchanged.
        EXPECT_EQ(TrendChartGeometry::shortDate(QString::fromLatin1(c.id), c.kind,
                                                QString::fromLatin1(c.locale)),
                  c.label);
    }
}
