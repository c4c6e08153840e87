// The cash-flow trend is titled the same on the summary's preview and on the reports page, in
// every interface language.
#include "dashboard/OverviewTrendPreview.h"
#include "finance/FinancialReportData.h"
#include "reports/FinancialReportTrend.h"
#include "shared/FinanceCopy.h"
#include "shared/TrendBarChart.h"
#include "support/FinanceTesting.h"
#include "support/QStringPrinting.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

using namespace FinanceTesting;

// Builds both charts from the same report in each language and looks for the title in two places:
// a visible label and the plot's accessible name.
TEST(TrendTitlesTest, BothChartsShowTheTrendTitleOfEachLanguage)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    // One income on 3 June falls inside the month shown, so the trend has an amount to draw.
    const LedgerSnapshot book
        = ownerBook({ cashAccount("a") }, { entry("in", "income", "2025-06-03", "a", 5000) });
    const FinancialReportScope scope{ periodOf(LedgerPeriodKind::month, "2025-06-10"), "",
                                      std::nullopt, "CNY", noonOf("2025-06-15") };
    const FinancialReportData report(book, scope, FinancialComparisonBasis::previousPeriod);
    const struct
    {
        const char *locale;
        const char *title;
    } cases[] = {
        { "zh-CN", "资金收支趋势" },
        { "id-ID", "Tren arus dana" },
        { "vi-VN", "Xu hướng dòng tiền" },
        { "en-US", "Cash flow trend" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const QString locale = QString::fromLatin1(c.locale);
        const QString title = QString::fromUtf8(c.title);
        // Ties the literal titles to the shared text first, so a changed translation fails here
        // and not only inside the charts.
        EXPECT_EQ(FinanceCopy::text(QStringLiteral("trend"), locale), title);
        // Both charts are held as plain widgets, so one loop can check them; they are destroyed
        // before the next language.
        std::unique_ptr<QWidget> charts[] = {
            std::make_unique<OverviewTrendPreview>(report, locale, QMap<QString, QString>{}),
            std::make_unique<FinancialReportTrend>(report, locale, QMap<QString, QString>{},
                                                   std::nullopt),
        };
        for (const auto &chart : charts) {
            SCOPED_TRACE(chart->objectName().toStdString());
            QStringList texts;
            for (const QLabel *label : chart->findChildren<QLabel *>())
                texts.append(label->text());
            // On failure, prints the label texts that were found.
            EXPECT_TRUE(texts.contains(title)) << texts.join(u'|').toStdString();
            // The plot is found by its object name, which both charts have to give it.
            const auto *plot = chart->findChild<TrendBarChart *>(QStringLiteral("trendChart"));
            // Ends the test if there is no plot, because the next line reads through the pointer.
            ASSERT_NE(plot, nullptr);
            EXPECT_EQ(plot->accessibleName(), title);
        }
    }
}
