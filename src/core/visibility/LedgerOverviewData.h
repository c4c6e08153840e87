#pragma once

#include "model/LedgerSnapshot.h"
#include "period/LedgerBrowseState.h"
#include "period/LedgerMonth.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The expense total of one category key.
struct LedgerCategoryTotal
{
    QString id; // the category id, or "" for expenses without a category
    std::optional<QString> categoryID; // absent for the "" key
    qint64 amount = 0;
    QSet<QString> transactionIDs;

    friend bool operator==(const LedgerCategoryTotal &, const LedgerCategoryTotal &) = default;
};

// What one category key has collected: its amount and the records behind it.
struct LedgerCategorySum
{
    qint64 amount = 0;
    QSet<QString> ids;
};

// The sums as totals, largest amount first; keys are unique, so amount then key is a total order
// that does not depend on the hash's order.
QList<LedgerCategoryTotal> ledgerCategoryTotals(const QHash<QString, LedgerCategorySum> &sums);

// Which records a ledger span holds: those dated in the month (or inside the date range, which
// replaces it) with at least one leg that matches the chosen currency and account together.
class LedgerSpanFilter
{
public:
    // An empty `accountID` or `currency` matches every one.
    LedgerSpanFilter(const LedgerMonth &month, const QString &accountID, const QString &currency,
                     const std::optional<LedgerDateRange> &dateRange);

    [[nodiscard]] bool matches(const LedgerTransaction &transaction) const;
    // Whether a record of this day text can match: matches() asks this first.
    [[nodiscard]] bool matchesDay(const QString &day) const;
    // The rest of matches(), for a record whose day matched already.
    [[nodiscard]] bool matchesLegs(const LedgerTransaction &transaction) const;

private:
    QString m_monthPrefix;
    QString m_accountID;
    QString m_currency;
    std::optional<LedgerDateRange> m_dateRange;
};

// The ledger page's month figures in one currency, computed from the member-visible cut of the
// snapshot on every redraw. A figure that cannot be trusted (a sum leaving the 64-bit range, a
// reversal whose original is not visible) is absent and a flag says why; it is never shown wrong.
struct LedgerOverviewData
{
    std::optional<qint64> income;
    std::optional<qint64> refund;
    std::optional<qint64> netReceipts; // income − refund
    std::optional<qint64> expense;
    std::optional<qint64> balance; // the matching accounts' current balance, not the month's end
    std::optional<qint64> net; // netReceipts − expense
    QList<LedgerTransaction> monthlyTransactions; // in every currency when none is chosen
    QSet<QString> incomeIDs;
    QSet<QString> refundIDs;
    QSet<QString> expenseIDs;
    QList<LedgerCategoryTotal> categories; // largest first, then by key
    bool hasUnresolvedReversals = false;
    bool hasOverflow = false;

    // `snapshot` is the store's whole snapshot: the cut is made inside. An empty `accountID`
    // means every account, an empty `currency` none chosen (records listed, no figures). A
    // `dateRange` replaces the month.
    LedgerOverviewData(const LedgerSnapshot &snapshot, const LedgerMonth &month,
                       const QString &accountID, const QString &currency,
                       const std::optional<LedgerDateRange> &dateRange);
};
