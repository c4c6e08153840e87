#pragma once

#include "finance/FinancialReportData.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class TrendBarChart;
class TrendChartLegend;

// The cash flow trend of a report: an income and an expense bar per day (per month for a year),
// a title naming the period, grouping and currency, and a legend. Clicking inside the plot picks
// the sub-period under the pointer; its figures then show below the chart with a button opening
// its records and one clearing the choice. The card only draws the report it is given; the page
// keeps the choice across its redraws and drops it when the report's scope changes.
class FinancialReportTrend : public QWidget
{
    Q_OBJECT

public:
    FinancialReportTrend(const FinancialReportData &report, const QString &locale,
                         const QMap<QString, QString> &transactionColors,
                         std::optional<QString> selectedID = std::nullopt,
                         QWidget *parent = nullptr);

    [[nodiscard]] TrendBarChart *chart() const { return m_chart; }
    [[nodiscard]] const std::optional<QString> &selectedID() const { return m_selected; }
    // What a click at `position` (in the chart's own coordinates) does: inside the plot the
    // slot under it becomes the choice; outside nothing changes.
    void clickChart(const QPointF &position);
    void select(const std::optional<QString> &id);
    // The detail of the chosen sub-period, when one is shown.
    [[nodiscard]] QWidget *detail() const { return m_detail; }
    [[nodiscard]] QPushButton *detailButton() const { return m_detailButton; }
    [[nodiscard]] QPushButton *clearButton() const { return m_clearButton; }

    static constexpr int kChartHeight = 200;

signals:
    void selectionChanged(const std::optional<QString> &id);
    // The chosen sub-period's records were asked for; only a begun one with known figures.
    void opened(const FinancialPeriodRow &row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColors();
    void showDetail();
    [[nodiscard]] const FinancialPeriodRow *selectedRow() const;
    [[nodiscard]] QString word(const QString &key) const;

    QList<FinancialPeriodRow> m_rows;
    QString m_currency;
    QString m_locale;
    QMap<QString, QString> m_colors;
    std::optional<QString> m_selected;
    TrendBarChart *m_chart;
    TrendChartLegend *m_legend = nullptr;
    QVBoxLayout *m_column;
    QWidget *m_detail = nullptr;
    QPushButton *m_detailButton = nullptr;
    QPushButton *m_clearButton = nullptr;
};
