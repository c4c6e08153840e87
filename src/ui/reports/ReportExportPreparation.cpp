/*
 * Turns an export request into finished CSV texts and later checks those texts against newer
 * books. Both public functions build their reports through the same helper and render them with
 * the same kind, side and locale, so a differing text can only come from the snapshot. The caller
 * keeps the list from the first step and passes it to the second with an unchanged request.
 */
#include "reports/ReportExportPreparation.h"

#include "reports/ReportCashSource.h"
#include "reports/ReportExport.h"
#include "reports/ReportsPageModel.h"
#include "service/APIError.h"

namespace {

QList<FinancialReportData> reportsOf(const LedgerSnapshot &snapshot,
                                     const ReportExportPreparation::Request &request)
{
    QList<FinancialReportData> reports;
    if (request.kind == FinancialReportKind::fundMovements) {
        const ReportAccountMatrix matrix(snapshot, request.scope);
        for (const QString &code : matrix.currencies) {
            // A currency without a report is skipped, so the result may be shorter than the
            // currency list; its order still follows that list.
            if (const FinancialReportData *report = matrix.report(code))
                reports.append(*report);
        }
    } else {
        reports.append(FinancialReportData(snapshot, request.scope, request.basis));
    }
    return reports;
}

} // namespace

namespace ReportExportPreparation {

QList<PreparedReportExport> prepare(const LedgerSnapshot &shown, const Request &request)
{
    QList<PreparedReportExport> prepared;
    for (const FinancialReportData &report : reportsOf(shown, request)) {
        // The side is checked whatever the kind, so a fund movements export needs one of the two
        // words as well.
        if (request.side != QLatin1String("income") && request.side != QLatin1String("expense"))
            throw APIError(0, ReportExportCode::kScopeChanged);
        // Scope, accounts and currency come from the report, not the request, so each currency's
        // export is authorized for what its own report covers.
        const bool allVisible
            = !report.scope.selectedAccountIDs && report.scope.accountID.isEmpty();
        ReportExportAuthorization authorization(shown, report.accountIDs, report.scope.currency,
                                                allVisible);
        prepared.append(
            { std::move(authorization),
              ReportExport::render(shown, report, request.kind, request.side, request.locale),
              ReportsPage::exportFileName(request.kind, report.scope) });
    }
    return prepared;
}

void confirm(const QList<PreparedReportExport> &prepared, const LedgerSnapshot &fresh,
             const Request &request)
{
    const QList<FinancialReportData> reports = reportsOf(fresh, request);
    // Comparing the counts first keeps the index into the prepared list in range below: two
    // prepared texts against three fresh reports throw before anything is rendered.
    if (reports.size() != prepared.size())
        throw APIError(0, ReportExportCode::kChanged);
    for (qsizetype i = 0; i < reports.size(); ++i) {
        const QString text
            = ReportExport::render(fresh, reports[i], request.kind, request.side, request.locale);
        if (text != prepared[i].content)
            throw APIError(0, ReportExportCode::kChanged);
    }
}

} // namespace ReportExportPreparation
