#pragma once

#include "csv/ReportExportAuthorization.h"
#include "finance/FinancialReportData.h"
#include "reports/ReportBrowseState.h"

#include <QList>
#include <QString>

// One report readied for export: the service check it must pass, its CSV text and file name.
struct PreparedReportExport
{
    ReportExportAuthorization authorization;
    QString content;
    QString filename;
};

// How one report export is made and confirmed. The file carries the figures the member sees, so
// they are rendered from the snapshot the page was drawn from; before the file is offered, the
// same reports are computed from the snapshot the export's check has just read from the service
// and must render to the very same texts.
namespace ReportExportPreparation {

// What the export of a scope and kind writes: `prepare` and `confirm` read the same reports.
struct Request
{
    FinancialReportScope scope;
    FinancialReportKind kind = FinancialReportKind::fundMovements;
    FinancialComparisonBasis basis = FinancialComparisonBasis::previousPeriod;
    QString side; // the category side, "income" or "expense"
    QString locale;
};

// The reports on screen, drawn from `shown` (the store's whole snapshot as the page last drew
// it), readied for export: the fund distribution one per currency of its account matrix, any
// other kind the one report. Throws the service's "scope changed" error for a category side
// that is neither "income" nor "expense", and the authorization's errors.
[[nodiscard]] QList<PreparedReportExport> prepare(const LedgerSnapshot &shown,
                                                  const Request &request);

// Returns when the reports computed from `fresh` (the snapshot the check has just read) render
// exactly the prepared texts, in the same number and order; otherwise throws the service's
// "changed" error: the books changed between the page's drawing and the export.
void confirm(const QList<PreparedReportExport> &prepared, const LedgerSnapshot &fresh,
             const Request &request);

} // namespace ReportExportPreparation
