#pragma once

#include "csv/LedgerExportRequest.h"
#include "csv/LedgerExportScope.h"
#include "csv/LedgerExportSelection.h"
#include "model/LedgerSnapshot.h"
#include "period/LedgerBrowseState.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The choices the ledger page hands to its export sheet.
struct LedgerExportSeed
{
    std::optional<QString> startDate; // day id; absent: derived from the records
    std::optional<QString> endDate;
    QString accountID; // empty: every visible account
    QString currency; // empty: the currencies of the preselected accounts
    QString kind; // empty: the kinds of the preselected accounts' records

    // The browse state's date range, or else its month up to `today`: a past month ends on its
    // last day, the current one today, a future one on its first day.
    [[nodiscard]] static LedgerExportSeed ledger(const LedgerBrowseState &state,
                                                 const QDate &today);

    friend bool operator==(const LedgerExportSeed &, const LedgerExportSeed &) = default;
};

// The page state of the export page that the controls change.
struct LedgerExportChoices
{
    QDate startDate;
    QDate endDate;
    QSet<QString> accountIDs;
    QSet<QString> currencies;
    QSet<QString> kinds;
    bool includesReceiptIndex = false;

    friend bool operator==(const LedgerExportChoices &, const LedgerExportChoices &) = default;
};

// What the preview card, the Export title and its enabled state show for one state of the page:
// worked out from one record selection per change (no file text rendered), so a redraw never
// prepares a whole export.
struct LedgerExportEvaluation
{
    std::optional<LedgerExportPreview> preview; // absent: no export can be made
    QString validationMessage; // shown instead of the figures when `preview` is absent
    [[nodiscard]] qsizetype transactionCount() const
    {
        return preview ? preview->transactionCount : 0;
    }
    [[nodiscard]] bool canExport() const { return transactionCount() > 0; }
};

// The pure logic of the export page: initial choices, the derived lists, the presets, the
// currency reconciliation, the scope and its evaluation.
namespace LedgerExportPageModel {

// The record kinds the page offers, in their order.
[[nodiscard]] const QList<QString> &kindOrder();

// Day ids and dates. `date` is lax: it splits at "-", keeps the integer pieces and needs three.
[[nodiscard]] std::optional<QDate> date(const QString &day);
[[nodiscard]] QString dayID(const QDate &date);

[[nodiscard]] QList<Account> visibleAccounts(const std::optional<LedgerSnapshot> &snapshot);
[[nodiscard]] QSet<QString> allAccountIDs(const std::optional<LedgerSnapshot> &snapshot);
[[nodiscard]] QList<QString> availableCurrencies(const std::optional<LedgerSnapshot> &snapshot,
                                                 const QSet<QString> &selectedAccountIDs);
[[nodiscard]] QList<QString> availableKinds(const std::optional<LedgerSnapshot> &snapshot);

[[nodiscard]] LedgerExportChoices initialChoices(const std::optional<LedgerSnapshot> &snapshot,
                                                 const std::optional<LedgerExportSeed> &seed,
                                                 const QDate &today);

// The presets set both dates and nothing else.
void selectAllHistory(LedgerExportChoices &choices, const std::optional<LedgerSnapshot> &snapshot,
                      const QDate &today);
void selectThisMonth(LedgerExportChoices &choices, const QDate &today);
void selectThisYear(LedgerExportChoices &choices, const QDate &today);

// After every change of the account choice: keep only offered currencies, and take the one
// offered currency when nothing is left.
void reconcileCurrencies(LedgerExportChoices &choices,
                         const std::optional<LedgerSnapshot> &snapshot);

[[nodiscard]] LedgerExportScope scope(const LedgerExportChoices &choices,
                                      const std::optional<LedgerSnapshot> &snapshot);

[[nodiscard]] LedgerExportEvaluation evaluate(const LedgerExportChoices &choices,
                                              const std::optional<LedgerSnapshot> &snapshot,
                                              const QString &locale);

// The request Export hands to the store. Throws the APIError of the selection, or "NO_SESSION"
// without a snapshot.
[[nodiscard]] LedgerExportRequest makeRequest(const LedgerExportChoices &choices,
                                              const std::optional<LedgerSnapshot> &snapshot,
                                              const QString &locale);

} // namespace LedgerExportPageModel
