/*
 * Renders a trend chart with one bucket for several currencies and languages and reads the amount
 * axis labels back from the graphics scene. Each case lists texts that must be drawn and texts
 * that must not, so both the grouping and the number of decimals are held down.
 */
#include "shared/TrendBarChart.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QValueAxis>

#include <gtest/gtest.h>

namespace {

// The texts the chart's scene draws; the amount axis labels are among them.
QStringList trendChartSceneTexts(const TrendBarChart &chart)
{
    QStringList texts;
    for (QGraphicsItem *item : chart.scene()->items()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->document()->toPlainText());
    }
    return texts;
}

} // namespace

// The amount axis speaks the interface language: rupiah millions grouped by the locale's
// separator with no stray ".0", and decimals only where the step between labels needs them.
TEST(TrendBarChartAmountLabelsTest, AmountAxisIsGroupedInTheLocaleWithTheDecimalsItsStepNeeds)
{
    struct Case
    {
        const char *name;
        qint64 income;
        const char *currency;
        const char *locale;
        QStringList shown;
        QStringList notShown;
    };
    // Incomes are in minor units: 100'000'000'00 is 100 million rupiah with two decimals and 30 is
    // 0.30 dollars, while dong has no decimals, so 90'000'000 is the full amount.
    const Case cases[] = {
        { "rupiah in English",
          100'000'000'00,
          "IDR",
          "en-US",
          { "100,000,000", "0" },
          { "100000000.0", "100,000,000.0" } },
        { "rupiah in Indonesian",
          100'000'000'00,
          "IDR",
          "id-ID",
          { "100.000.000" },
          { "100,000,000" } },
        { "dong in Vietnamese", 90'000'000, "VND", "vi-VN", { "100.000.000", "50.000.000" }, {} },
        { "yuan in Chinese", 12'000'00, "CNY", "zh-CN", { "20,000", "10,000" }, { "20000.0" } },
        { "cents need their decimals", 30, "USD", "en-US", { "0.2", "0.4" }, { "0" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TrendBarChart chart(TrendChartMetrics::preview());
        chart.setContent({ { "2026-12-01", "2026-12-01", "2026-12-01", c.income, 0 } }, c.currency,
                         LedgerPeriodKind::month, c.locale);
        chart.resize(400, 200);
        chart.show();
        // Showing the chart and running the pending events comes before the scene is read, so the
        // labels belong to the 400 by 200 layout.
        QApplication::processEvents();
        const QStringList texts = trendChartSceneTexts(chart);
        // The list is searched for whole texts, so "100,000,000" is not satisfied by a label
        // reading "100,000,000.0".
        for (const QString &label : c.shown)
            EXPECT_TRUE(texts.contains(label))
                << label.toStdString() << " not in " << texts.join(" | ").toStdString();
        for (const QString &label : c.notShown)
            EXPECT_FALSE(texts.contains(label)) << label.toStdString();
    }
}
