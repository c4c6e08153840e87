// A trend chart's axis labels stand whole inside the chart at every text size the member can
// choose, in every language, however wide the chart: the last day's label at the trailing edge
// included.
#include "gallery/GalleryRenderer.h"
#include "gallery/PaintedText.h"
#include "shared/TrendBarChart.h"
#include "support/TestFonts.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

QList<TrendChartBucket> monthOfDays()
{
    QList<TrendChartBucket> buckets;
    for (QDate day(2026, 12, 1); day.month() == 12; day = day.addDays(1)) {
        const QString id = day.toString(Qt::ISODate);
        buckets.append({ id, id, id, 123'456'789'00 + day.day(), 98'765'432'00 });
    }
    return buckets;
}

} // namespace

TEST(TrendChartLabelsFitTest, AxisLabelsStandWholeInsideTheChartAtEveryTextSize)
{
    useApplicationStartup();
    for (const char *locale : { "zh-CN", "en-US", "vi-VN", "id-ID" }) {
        for (int pixels = 13; pixels <= 24; pixels += 2) {
            const ScopedTextSize textSize(pixels);
            for (const int width : { 320, 519, 640, 900 }) {
                SCOPED_TRACE(std::string(locale) + " " + std::to_string(pixels) + " px, "
                             + std::to_string(width) + " wide");
                TrendBarChart chart(TrendChartMetrics::preview());
                chart.setContent(monthOfDays(), QStringLiteral("IDR"), LedgerPeriodKind::month,
                                 QString::fromLatin1(locale));
                chart.resize(width, 124);
                chart.show();
                GalleryRenderer::settleLayouts();
                QStringList cut;
                for (const PaintedText::Cut &c : PaintedText::cuts(chart.viewport()))
                    cut.append(c.text + QStringLiteral(": ") + c.problem);
                EXPECT_EQ(cut, QStringList());
            }
        }
    }
}
