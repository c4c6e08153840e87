/*
 * Builds the title line, legend and bar chart once, in the constructor, from a report that is read
 * there and not kept. After that only the colors change: a palette change runs applyColors again,
 * which hands the chart and the kept color map to the legend. The texts, currency and buckets stay
 * as they were built, so another period, currency or locale needs a new widget.
 */
#include "dashboard/OverviewTrendPreview.h"

#include "dashboard/DashboardPageParts.h"
#include "dashboard/SummaryDashboard.h"
#include "finance/FinancialReportData.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"
#include "shared/FinanceCopy.h"
#include "shared/ReportCopy.h"
#include "shared/TrendBarChart.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using PreviewStyle = LedgerTextSize::TextStyle;

} // namespace

OverviewTrendPreview::OverviewTrendPreview(const FinancialReportData &report, const QString &locale,
                                           const QMap<QString, QString> &transactionColors,
                                           QWidget *parent)
    : QWidget(parent), m_colors(transactionColors),
      m_chart(new TrendBarChart(TrendChartMetrics::preview(), this))
{
    setObjectName(QStringLiteral("trendPreview"));
    auto *column = edgeColumn(this, 10);

    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(12);
    QLabel *title = ledgerLabel(PreviewStyle::headline, false, false, this);
    title->setFont(ledgerFont(PreviewStyle::headline, QFont::Medium));
    title->setText(FinanceCopy::text(QStringLiteral("trend"), locale));
    QLabel *currency = ledgerLabel(PreviewStyle::caption, true, false, this);
    currency->setFont(ledgerFont(PreviewStyle::caption, QFont::DemiBold));
    currency->setText(report.scope.currency);
    currency->setObjectName(QStringLiteral("trendCurrency"));
    title->setObjectName(QStringLiteral("trendTitle"));
    DashboardPage::onFirstBaseline({ title, currency });
    titleLine->addWidget(title, 0, Qt::AlignTop);
    // Room that grows from 8 points, with the line's spacing on both of its sides.
    titleLine->addStretch(1);
    // Qt puts the line's spacing once between the two labels and none around spacers. The 8 + 12 =
    // 20 added here plus that 12 keep title and currency at least 32 apart.
    titleLine->addSpacing(8 + titleLine->spacing());
    titleLine->addWidget(currency, 0, Qt::AlignTop);
    column->addLayout(titleLine);

    const QString income = ReportCopy::text(QStringLiteral("income"), locale);
    const QString expense = ReportCopy::text(QStringLiteral("expense"), locale);
    m_legend = new TrendChartLegend(income, expense, this);
    column->addWidget(m_legend);

    m_chart->setObjectName(QStringLiteral("trendChart"));
    m_chart->setFixedHeight(kChartHeight);
    // An explicit minimum above 0 replaces the chart's own minimum size hint in the layout, so the
    // chart cannot hold a narrow page open; 0 would leave the hint in force.
    m_chart->setMinimumWidth(1);
    m_chart->setSeriesNames(income, expense);
    m_chart->setContent(SummaryRules::trendBuckets(report), report.scope.currency,
                        report.scope.period.kind(), locale);
    m_chart->setAccessibleName(FinanceCopy::text(QStringLiteral("trend"), locale));
    column->addWidget(m_chart);
    // Comes last because it dereferences both the chart and the legend, and the legend is null
    // until it is created above.
    applyColors();
}

void OverviewTrendPreview::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void OverviewTrendPreview::applyColors()
{
    m_legend->applyColors(*m_chart, m_colors);
}
