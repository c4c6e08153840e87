#pragma once

#include "csv/LedgerExportScope.h"
#include "model/LedgerSnapshot.h"

#include <QList>
#include <QSet>
#include <QString>

// The counts the export page shows before the member exports.
struct LedgerExportPreview
{
    qsizetype transactionCount = 0; // selected records
    qsizetype entryCount = 0; // legs of the selected records that lie in the scope
    qsizetype accountCount = 0; // accounts of the reduced snapshot
    QList<QString> currencies{}; // the scope's currencies, ascending
    qsizetype receiptCount = 0; // distinct receipts of the index; 0 without one

    friend bool operator==(const LedgerExportPreview &, const LedgerExportPreview &) = default;
};

// The part of a complete snapshot that one export scope may show, with every rights and scope
// check of an export. Never cached: each preparation and each validation builds it again from
// the snapshot in hand, so the checks always run against the latest data.
class LedgerExportSelection
{
public:
    // Throws APIError: 403 "forbidden" when the company is not approved, the member is inactive,
    // lacks the export right or may not view a chosen account; status 0
    // "LEDGER_EXPORT_SCOPE_CHANGED" when the scope no longer fits the snapshot. The first
    // failing check decides, in that order of rights first, then scope shape, then accounts
    // and currencies.
    LedgerExportSelection(const LedgerSnapshot &snapshot, const LedgerExportScope &scope);

    // The reduced snapshot: the chosen accounts narrowed to the chosen currencies, the selected
    // records whole, the indexed receipts, every member and category; no books.
    [[nodiscard]] const LedgerSnapshot &snapshot() const { return m_snapshot; }
    [[nodiscard]] const LedgerExportPreview &preview() const { return m_preview; }
    // The ids of the members who recorded a selected record, and of the categories the selected
    // records use.
    [[nodiscard]] const QSet<QString> &recordedBy() const { return m_recordedBy; }
    [[nodiscard]] const QSet<QString> &usedCategories() const { return m_usedCategories; }

    // The counts alone, after the same checks (and the same failures): what the export page
    // shows on every change, without copying the selected records.
    [[nodiscard]] static LedgerExportPreview previewOf(const LedgerSnapshot &snapshot,
                                                       const LedgerExportScope &scope);

    // Whether a text is a LedgerDay ("yyyy-MM-dd", ASCII digits) naming a real Gregorian day.
    [[nodiscard]] static bool validDay(const QString &value);

private:
    LedgerExportSelection(const LedgerSnapshot &snapshot, const LedgerExportScope &scope,
                          bool keepRecords);

    LedgerSnapshot m_snapshot;
    LedgerExportPreview m_preview;
    QSet<QString> m_recordedBy;
    QSet<QString> m_usedCategories;
};
