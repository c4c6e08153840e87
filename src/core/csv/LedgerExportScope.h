#pragma once

#include <QSet>
#include <QString>

// A member's choices for one ledger export, as the export page builds them. The selection, the
// request and its authorization read it; it is checked afresh against every snapshot.
struct LedgerExportScope
{
    QString startDate{}; // LedgerDay text, first day
    QString endDate{}; // LedgerDay text, last day, inclusive
    QSet<QString> accountIDs{};
    QSet<QString> currencies{};
    QSet<QString> kinds{}; // LedgerTransaction kind words, compared exactly
    // The member chose every account they may view: the chosen set must stay exactly that set.
    bool includesAllVisibleAccounts = false;
    // The member chose every currency of the chosen accounts: the set must stay exactly that.
    bool includesAllVisibleCurrencies = false;
    bool includesReceiptIndex = false;

    friend bool operator==(const LedgerExportScope &, const LedgerExportScope &) = default;
};

// The client's own codes of a refused ledger export (status 0, empty message). A lost right is
// the service's "forbidden" with status 403.
namespace LedgerExportCode {
inline const QString kScopeChanged = QStringLiteral("LEDGER_EXPORT_SCOPE_CHANGED");
inline const QString kChanged = QStringLiteral("LEDGER_EXPORT_CHANGED");
inline const QString kForbidden = QStringLiteral("forbidden");
} // namespace LedgerExportCode
