/*
 * Converts report kinds to and from their text form through one list and one switch, and starts a
 * browse state on the month of the current moment.
 */
#include "reports/ReportBrowseState.h"

#include "period/LedgerClock.h"

const QList<FinancialReportKind> &FinancialReportKinds::allCases()
{
    static const QList<FinancialReportKind> cases{ FinancialReportKind::fundMovements,
                                                   FinancialReportKind::incomeExpense,
                                                   FinancialReportKind::category };
    return cases;
}

QString FinancialReportKinds::rawValue(FinancialReportKind kind)
{
    switch (kind) {
    case FinancialReportKind::fundMovements:
        return QStringLiteral("fundMovements");
    case FinancialReportKind::incomeExpense:
        return QStringLiteral("incomeExpense");
    case FinancialReportKind::category:
        return QStringLiteral("category");
    }
    // Reached only by a value outside the enum.
    return {};
}

// Compares with rawValue of each listed kind, so the two directions cannot drift apart; the match
// is exact, and "Category" or an empty text gives nullopt.
std::optional<FinancialReportKind> FinancialReportKinds::fromRawValue(const QString &raw)
{
    for (FinancialReportKind kind : allCases()) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

// One reading of the clock serves both the anchor and `now`, so the two never straddle a
// midnight.
ReportBrowseState::ReportBrowseState() : ReportBrowseState(LedgerClock::now()) { }

ReportBrowseState::ReportBrowseState(const QDateTime &moment)
    : period(LedgerPeriodKind::month, moment), now(moment)
{
}
