#pragma once

#include "finance/FinancialReportScope.h"
#include "period/LedgerPeriod.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The three reports of the reports page.
enum class FinancialReportKind { fundMovements, incomeExpense, category };

namespace FinancialReportKinds {
// fundMovements, incomeExpense, category, in this order.
[[nodiscard]] const QList<FinancialReportKind> &allCases();
[[nodiscard]] QString rawValue(FinancialReportKind kind);
[[nodiscard]] std::optional<FinancialReportKind> fromRawValue(const QString &raw);
} // namespace FinancialReportKinds

// What the reports page is looking at. The workspace keeps it so the page finds its last
// choices again; the first five fields mean what a report scope's fields mean.
struct ReportBrowseState
{
    LedgerPeriod period; // the month around today when made
    QString accountID;
    std::optional<QSet<QString>> selectedAccountIDs;
    QString currency;
    QDateTime now; // the moment the figures are computed for
    FinancialReportKind kind = FinancialReportKind::fundMovements;
    FinancialComparisonBasis comparisonBasis = FinancialComparisonBasis::previousPeriod;
    QString categoryKind = QStringLiteral("expense");

    ReportBrowseState();

private:
    explicit ReportBrowseState(const QDateTime &moment);
};
