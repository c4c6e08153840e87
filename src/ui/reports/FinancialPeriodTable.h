#pragma once

#include "finance/FinancialReportData.h"

#include <QWidget>

class QVBoxLayout;

// The sub-periods of a report (the days of a week or month, the months of a year) with income,
// expenses and surplus. Where its width allows, a table with a header and equal amount columns;
// otherwise one stacked block per sub-period with its record count. A sub-period with figures
// opens its records.
class FinancialPeriodTable : public QWidget
{
    Q_OBJECT

public:
    // `operatingIDs`: the records that count toward a sub-period's record count.
    FinancialPeriodTable(QList<FinancialPeriodRow> rows, QString currency, QString locale,
                         QSet<QString> operatingIDs, QWidget *parent = nullptr);

    // The size the columns are measured at, in points at the standard text size.
    static constexpr double kMeasuredPoints = 13;

    [[nodiscard]] double amountWidth() const;
    [[nodiscard]] double dateWidth() const;
    [[nodiscard]] bool isWide() const { return m_wide; }

signals:
    void rowOpened(const FinancialPeriodRow &row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fill();
    [[nodiscard]] QString amountText(std::optional<qint64> amount) const;
    [[nodiscard]] double textSize() const;

    QList<FinancialPeriodRow> m_rows;
    QString m_currency;
    QString m_locale;
    QSet<QString> m_operatingIDs;
    double m_width = 0;
    bool m_wide = false;
    QVBoxLayout *m_column;
};
