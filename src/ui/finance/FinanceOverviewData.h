#pragma once

#include "finance/FinanceRecordIDs.h"
#include "model/LedgerSnapshot.h"
#include "period/LedgerPeriod.h"
#include "visibility/LedgerOverviewData.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class FinanceSnapshotIndex;

// Inflow and outflow of one trend bucket: a day of a week or month period, a month of a year.
struct FinanceTrendBucket
{
    QString startDate;
    QString endDate; // never after the cutoff
    std::optional<qint64> income;
    std::optional<qint64> expense; // a magnitude
    QSet<QString> incomeIDs;
    QSet<QString> expenseIDs;
    std::optional<qint64> refund = 0;
    QSet<QString> refundIDs;

    friend bool operator==(const FinanceTrendBucket &, const FinanceTrendBucket &) = default;
};

// Inflow and outflow of one day that had any.
struct FinanceDayTotal
{
    QString id; // the day
    std::optional<qint64> income;
    std::optional<qint64> expense;
    QSet<QString> incomeIDs;
    QSet<QString> expenseIDs;
    std::optional<qint64> refund = 0;
    QSet<QString> refundIDs;

    friend bool operator==(const FinanceDayTotal &, const FinanceDayTotal &) = default;
};

// One line of the balance bridge; the engine forms only "opening": the opening entries of the
// period and their reversals, the one movement of the book balance that is no cash flow.
struct FinanceBridgeItem
{
    QString id;
    std::optional<qint64> amount;
    QSet<QString> transactionIDs;

    friend bool operator==(const FinanceBridgeItem &, const FinanceBridgeItem &) = default;
};

// The figures of one employee (reserve) account in one currency: an engine run of its own.
struct FinanceReserveTotal
{
    QString accountID;
    QString ownerMemberID; // operator, else owner, else ""
    QString currency;
    std::optional<qint64> balance;
    std::optional<qint64> expense;
    FinanceRecordIDs balanceIDs;
    QSet<QString> expenseIDs;
    std::optional<qint64> refund;
    QSet<QString> refundIDs;

    [[nodiscard]] QString id() const { return accountID + QLatin1Char(':') + currency; }
    friend bool operator==(const FinanceReserveTotal &, const FinanceReserveTotal &) = default;
};

// The money figures of one currency, one period and one account scope, computed in the client
// from the records the signed-in member may see. Nothing in the data is trusted blindly: a
// record with an impossible day, a reversal without its original, two records with one id, a
// stored balance the visible records do not explain or a sum beyond 64 bits raises a flag and
// leaves every figure absent rather than wrong. The record sets behind each figure are filled
// either way, so a page can always list what stands behind an absent amount.
//
// Figures are signed 64-bit minor units of the one currency. Inflow, outflow, income, expense
// and net follow the direction of money on the scope accounts (a transfer between two scope
// accounts adds to both sides); the balances are signed sums; operating expense and refund are
// positive for ordinary records and reduced by their reversals.
struct FinanceOverviewData
{
    LedgerPeriodKind periodKind = LedgerPeriodKind::month;
    QList<QString> currencyCodes; // the scope accounts' codes, ascending
    QString periodStart;
    QString periodEnd;
    QString cutoffDate; // the earlier of periodEnd and today
    bool isFuturePeriod = false;

    std::optional<qint64> income;
    std::optional<qint64> expense;
    std::optional<qint64> operatingExpense;
    QSet<QString> operatingExpenseIDs;
    std::optional<qint64> operatingRefund;
    QSet<QString> operatingRefundIDs;
    std::optional<qint64> refund; // 0 whenever the figures are known
    std::optional<qint64> netReceipts; // equal to income
    std::optional<qint64> net;
    std::optional<qint64> openingBalance;
    std::optional<qint64> closingBalance;
    QSet<QString> incomeIDs;
    QSet<QString> expenseIDs;
    QSet<QString> refundIDs; // always empty
    FinanceRecordIDs openingBalanceIDs; // made when read, as closingBalanceIDs
    FinanceRecordIDs closingBalanceIDs;
    QSet<QString> periodIDs;
    FinanceRecordIDs periodRecords; // the records periodIDs names, in day order

    QList<LedgerCategoryTotal> categories; // outflow per category key
    QList<LedgerCategoryTotal> incomeCategories; // inflow per category key
    QList<LedgerCategoryTotal> refundCategories; // always empty
    QList<FinanceBridgeItem> bridge; // exactly the item "opening"
    QList<FinanceDayTotal> dailyTrends;
    QList<FinanceTrendBucket> trendBuckets;
    QSet<QString> missingReceiptIDs;
    QSet<QString> uncategorizedIDs;
    QList<FinanceReserveTotal> reserves;

    bool hasOverflow = false;
    bool hasUnresolvedReversals = false;
    bool hasIncompleteHistory = false;
    bool hasInvalidDates = false;

    // An empty `accountID` means every account the member may view; a present
    // `selectedAccountIDs` alone decides the scope. An empty `currency` means none chosen: the
    // records are still sorted into the balance, period and review sets, but nothing is summed.
    // `now` fixes today, the cutoff. The snapshot is the store's whole snapshot: the member's
    // "view" right is applied here.
    FinanceOverviewData(const LedgerSnapshot &snapshot, const LedgerPeriod &period,
                        const QString &accountID, const QString &currency, const QDateTime &now,
                        bool includeReserves,
                        const std::optional<QSet<QString>> &selectedAccountIDs);
    // The same figures from an index prepared once for many runs over one snapshot.
    FinanceOverviewData(const FinanceSnapshotIndex &index, const LedgerPeriod &period,
                        const QString &accountID, const QString &currency, const QDateTime &now,
                        bool includeReserves,
                        const std::optional<QSet<QString>> &selectedAccountIDs);

    friend bool operator==(const FinanceOverviewData &, const FinanceOverviewData &) = default;

private:
    FinanceOverviewData() = default;
    void compute(const FinanceSnapshotIndex &index, const LedgerPeriod &period,
                 const QString &accountID, const QString &currency, const QDateTime &now,
                 bool includeReserves, const std::optional<QSet<QString>> &selectedAccountIDs,
                 bool narrowWalk);
};
