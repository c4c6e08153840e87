#include "dashboard/OverviewTrendPreview.h"

#include "dashboard/SummaryDashboard.h"
#include "dashboard/TrendBarChart.h"
#include "finance/FinanceCopy.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"
#include "reports/FinancialReportData.h"
#include "reports/ReportCopy.h"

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
      m_chart(new TrendBarChart(TrendChartMetrics::preview(), this)), m_incomeDot(new QLabel(this)),
      m_expenseDot(new QLabel(this))
{
    setObjectName(QStringLiteral("trendPreview"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(12);
    QLabel *title = ledgerLabel(PreviewStyle::headline, false, false, this);
    title->setFont(ledgerFont(PreviewStyle::headline, QFont::Medium));
    title->setText(FinanceCopy::text(QStringLiteral("trend"), locale));
    QLabel *currency = ledgerLabel(PreviewStyle::caption, true, false, this);
    currency->setFont(ledgerFont(PreviewStyle::caption, QFont::DemiBold));
    currency->setText(report.scope.currency);
    currency->setObjectName(QStringLiteral("trendCurrency"));
    titleLine->addWidget(title);
    titleLine->addStretch(1);
    titleLine->addSpacing(8);
    titleLine->addWidget(currency);
    column->addLayout(titleLine);

    const QString income = ReportCopy::text(QStringLiteral("income"), locale);
    const QString expense = ReportCopy::text(QStringLiteral("expense"), locale);
    auto *legend = new QHBoxLayout;
    legend->setSpacing(14);
    for (auto [dot, label] :
         { std::pair{ m_incomeDot, income }, std::pair{ m_expenseDot, expense } }) {
        auto *item = new QHBoxLayout;
        item->setSpacing(5);
        item->addWidget(dot);
        QLabel *text = ledgerLabel(PreviewStyle::caption, true, false, this);
        text->setText(label);
        item->addWidget(text);
        legend->addLayout(item);
    }
    legend->addStretch(1);
    column->addLayout(legend);

    m_chart->setObjectName(QStringLiteral("trendChart"));
    m_chart->setFixedHeight(kChartHeight);
    m_chart->setMinimumWidth(1);
    m_chart->setSeriesNames(income, expense);
    m_chart->setContent(SummaryRules::trendBuckets(report), report.scope.currency,
                        report.scope.period.kind(), locale);
    m_chart->setAccessibleName(FinanceCopy::text(QStringLiteral("trend"), locale));
    column->addWidget(m_chart);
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
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    const QColor income = LedgerTheme::transaction(QStringLiteral("income"), scheme, m_colors);
    const QColor expense = LedgerTheme::transaction(QStringLiteral("expense"), scheme, m_colors);
    m_chart->setSeriesColors(income, expense, LedgerTheme::muted(scheme));
    const qreal ratio = devicePixelRatioF();
    m_incomeDot->setPixmap(TrendBarChart::legendDot(income, ratio));
    m_expenseDot->setPixmap(TrendBarChart::legendDot(expense, ratio));
}
