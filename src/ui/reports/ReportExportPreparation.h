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

namespace ReportExportPreparation {

// The reports an export of the page's scope writes, each rendered twice, from the report and
// from one computed afresh: the fund distribution one per currency of its account matrix, any
// other kind the one report. Throws the service's "scope changed" error for a category side
// that is neither "income" nor "expense", and its "changed" error when the two renderings
// differ. `snapshot` is the store's whole snapshot.
[[nodiscard]] QList<PreparedReportExport>
prepare(const LedgerSnapshot &snapshot, const FinancialReportScope &scope, FinancialReportKind kind,
        FinancialComparisonBasis basis, const QString &side, const QString &locale);

} // namespace ReportExportPreparation
