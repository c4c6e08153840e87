/*
 * Selects the records once and draws the evidence, the file text and the preview from that one
 * selection, so the three agree. A refused scope throws before any of them is built.
 */
#include "csv/LedgerExportRequest.h"

#include "csv/LedgerCSV.h"

LedgerExportRequest::LedgerExportRequest(const LedgerSnapshot &snapshot,
                                         const LedgerExportScope &scope, const QString &locale)
    : LedgerExportRequest(snapshot, scope, locale, LedgerExportSelection(snapshot, scope))
{
}

LedgerExportRequest::LedgerExportRequest(const LedgerSnapshot &snapshot,
                                         const LedgerExportScope &scope, const QString &locale,
                                         const LedgerExportSelection &selection)
    : m_authorization(snapshot, scope, selection),
      m_content(LedgerCSV::render(selection.snapshot(), locale,
                                  LedgerCSVOptions{ scope.includesReceiptIndex })),
      m_preview(selection.preview())
{
    // A scope from 2024-03-01 to 2024-03-31 gives "2024-03-01_2024-03-31"; one that starts and
    // ends on 2024-03-01 gives just "2024-03-01".
    const QString period = scope.startDate == scope.endDate
        ? scope.startDate
        : scope.startDate + QLatin1Char('_') + scope.endDate;
    m_filename = QStringLiteral("vantor-ledger-") + period + QStringLiteral(".csv");
}
