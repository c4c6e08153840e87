#pragma once

#include "finance/FinancialReportScope.h"
#include "finance/OverviewDrilldown.h"
#include "reports/ReportCashSource.h"

#include <QWidget>

class QGridLayout;
class QScrollArea;

// The balance table of the fund distribution: one row per account of the scope, one column per
// currency holding the account's closing balance, and a total row per currency. It scrolls
// sideways when the columns do not fit and sizes its amount columns from its own width; a known
// balance opens the records behind it.
class ReportAccountMatrixView : public QWidget
{
    Q_OBJECT

public:
    ReportAccountMatrixView(ReportAccountMatrix matrix, FinancialReportScope scope,
                            const QString &locale, QWidget *parent = nullptr);

    [[nodiscard]] double columnWidth() const;
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }

signals:
    void opened(const OverviewDrilldown &drilldown);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fill();
    [[nodiscard]] QWidget *cell(const Account &account, const QString &currency);

    ReportAccountMatrix m_matrix;
    FinancialReportScope m_scope;
    QString m_locale;
    double m_availableWidth = 800;
    QScrollArea *m_scroll;
    QWidget *m_grid = nullptr;
};
