#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "shared/TrendBarChart.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

TEST(TrendBarChartAccessTest, EveryDrawnBarIsReadWithItsDaysSeriesAndAmount)
{
    // A day with both figures, one with income only, one without any, one with a negative
    // income (refunds above income).
    const QList<TrendChartBucket> buckets{
        { "2025-03-01", "2025-03-01", "2025-03-01", 123450, 7000 },
        { "2025-03-02", "2025-03-02", "2025-03-02", 5000, std::nullopt },
        { "2025-03-03", "2025-03-03", "2025-03-03", std::nullopt, std::nullopt },
        { "2025-03-04", "2025-03-04", "2025-03-04", -40000, std::nullopt },
    };
    QWidget window;
    auto *chart = new TrendBarChart(TrendChartMetrics::preview(), &window);
    chart->setSeriesNames("Income", "Expenses");
    chart->setContent(buckets, "CNY", LedgerPeriodKind::month, "en-US");
    chart->setGeometry(0, 0, 400, 124);
    window.resize(400, 124);
    window.show();
    QApplication::processEvents();

    const auto day = [](const char *id) {
        return LedgerDatePresentation::range(id, id, "en-US");
    };
    const QList<TrendBarText> expected{
        { day("2025-03-01") + " Income", Money::format(123450, "CNY", "en-US") },
        { day("2025-03-01") + " Expenses", Money::format(7000, "CNY", "en-US") },
        { day("2025-03-02") + " Income", Money::format(5000, "CNY", "en-US") },
        { day("2025-03-04") + " Income", Money::format(-40000, "CNY", "en-US") },
    };
    EXPECT_EQ(chart->barTexts(), expected);

    // Assistive technology finds the same bars as children of the chart.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(chart);
    ASSERT_TRUE(access);
    EXPECT_EQ(access->role(), QAccessible::Chart);
    ASSERT_EQ(access->childCount(), expected.size());
    for (int i = 0; i < access->childCount(); ++i) {
        QAccessibleInterface *bar = access->child(i);
        ASSERT_TRUE(bar && bar->isValid());
        EXPECT_EQ(bar->role(), QAccessible::Graphic);
        EXPECT_EQ(bar->text(QAccessible::Name), expected.at(i).name);
        EXPECT_EQ(bar->text(QAccessible::Value), expected.at(i).value);
        EXPECT_EQ(bar->parent(), access);
        EXPECT_EQ(access->indexOfChild(bar), i);
        EXPECT_FALSE(bar->state().focusable);
    }

    // The bars lie in the plot: a slot's income left of its expense, a negative one below zero.
    const QRectF plot = chart->plotFrame().adjusted(-1, -1, 1, 1);
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(plot.contains(chart->barRect(i))) << i;
    EXPECT_LE(chart->barRect(0).right(), chart->barRect(1).left() + 0.5);
    EXPECT_GT(chart->barRect(3).bottom(), chart->barRect(2).bottom());
    QAccessibleInterface *hit
        = access->childAt(chart->mapToGlobal(chart->barRect(2).center().toPoint()).x(),
                          chart->mapToGlobal(chart->barRect(2).center().toPoint()).y());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->text(QAccessible::Name), expected.at(2).name);

    // New content: the children follow; a bar beyond the new count is gone.
    QAccessibleInterface *last = access->child(3);
    chart->setContent(buckets.mid(0, 1), "CNY", LedgerPeriodKind::month, "en-US");
    EXPECT_EQ(access->childCount(), 2);
    EXPECT_FALSE(last->isValid());
}
