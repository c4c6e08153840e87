#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QLabel;
class TrendBarChart;
class TrendChartLegend;
struct FinancialReportData;

// The summary's compact cash-flow chart of one currency: a title line with the currency, a
// legend of income and expenses and a 124-point chart of the report's past slots. Read-only; it
// draws the report the page computed and nothing else. The page builds a new preview whenever
// the period or the currency changes, so its measured width starts afresh.
class OverviewTrendPreview : public QWidget
{
    Q_OBJECT

public:
    OverviewTrendPreview(const FinancialReportData &report, const QString &locale,
                         const QMap<QString, QString> &transactionColors,
                         QWidget *parent = nullptr);

    [[nodiscard]] TrendBarChart *chart() const { return m_chart; }

    static constexpr int kChartHeight = 124;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    QMap<QString, QString> m_colors;
    TrendBarChart *m_chart;
    TrendChartLegend *m_legend = nullptr;
};
