#include "reports/ReportExportPreparation.h"

#include "reports/ReportCashSource.h"
#include "reports/ReportExport.h"
#include "reports/ReportsPageModel.h"
#include "service/APIError.h"

namespace ReportExportPreparation {

QList<PreparedReportExport> prepare(const LedgerSnapshot &snapshot,
                                    const FinancialReportScope &scope, FinancialReportKind kind,
                                    FinancialComparisonBasis basis, const QString &side,
                                    const QString &locale)
{
    QList<FinancialReportData> reports;
    if (kind == FinancialReportKind::fundMovements) {
        const ReportAccountMatrix matrix(snapshot, scope);
        for (const QString &code : matrix.currencies) {
            if (const FinancialReportData *report = matrix.report(code))
                reports.append(*report);
        }
    } else {
        reports.append(FinancialReportData(snapshot, scope, basis));
    }
    QList<PreparedReportExport> prepared;
    for (const FinancialReportData &report : std::as_const(reports)) {
        if (side != QLatin1String("income") && side != QLatin1String("expense"))
            throw APIError(0, ReportExportCode::kScopeChanged);
        const bool allVisible
            = !report.scope.selectedAccountIDs && report.scope.accountID.isEmpty();
        ReportExportAuthorization authorization(snapshot, report.accountIDs, report.scope.currency,
                                                allVisible);
        const QString content = ReportExport::render(snapshot, report, kind, side, locale);
        const FinancialReportData fresh(snapshot, report.scope, report.comparison.basis);
        if (ReportExport::render(snapshot, fresh, kind, side, locale) != content)
            throw APIError(0, ReportExportCode::kChanged);
        prepared.append(
            { std::move(authorization), content, ReportsPage::exportFileName(kind, report.scope) });
    }
    return prepared;
}

} // namespace ReportExportPreparation
