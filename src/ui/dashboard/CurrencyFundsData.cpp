/*
 * Builds one funds row per currency held by the accounts the member may view. The constructor
 * gathers the distinct codes, sorts them, then computes each currency's figures from one shared
 * snapshot index and adds up that currency's reserve entries. An account holding two currencies
 * therefore counts in two rows.
 */
#include "dashboard/CurrencyFundsData.h"

#include "finance/FinanceSnapshotIndex.h"
#include "finance/FinancialReportScope.h"

#include <algorithm>

namespace {

// Codes outside the list share rank 3, so the sort falls back to comparing the codes themselves:
// EUR and USD both get 3 and EUR comes first, while IDR gets 1 and precedes both.
int currencyRank(const QString &code)
{
    static const QList<QString> preferred{ QStringLiteral("CNY"), QStringLiteral("IDR"),
                                           QStringLiteral("VND") };
    const qsizetype rank = preferred.indexOf(code);
    return rank < 0 ? int(preferred.size()) : int(rank);
}

} // namespace

CurrencyFundsData::CurrencyFundsData(const LedgerSnapshot &snapshot, const LedgerPeriod &period,
                                     const QDateTime &now)
{
    // This pointer must stay in scope for the whole constructor, because `index` refers to the
    // object it holds.
    const std::shared_ptr<const FinanceSnapshotIndex> shared
        = FinanceSnapshotIndex::shared(snapshot);
    const FinanceSnapshotIndex &index = *shared;
    const QList<const Account *> &viewable = index.viewableAccounts();

    QList<QString> currencies;
    for (const Account *account : viewable) {
        for (const QString &code : account->currencies) {
            if (!currencies.contains(code))
                currencies.append(code);
        }
    }
    std::sort(currencies.begin(), currencies.end(), [](const QString &a, const QString &b) {
        const int rankA = currencyRank(a);
        const int rankB = currencyRank(b);
        return rankA != rankB ? rankA < rankB : a < b;
    });

    for (const QString &code : std::as_const(currencies)) {
        // The values are positional and must follow the field order of CurrencyFundsSummary.
        CurrencyFundsSummary row{ code,
                                  FinanceOverviewData(index, period, QString(), code, now, true,
                                                      std::nullopt),
                                  0,
                                  0,
                                  std::nullopt,
                                  {},
                                  std::nullopt,
                                  {} };
        for (const Account *account : viewable) {
            if (!account->currencies.contains(code))
                continue;
            ++row.accountCount;
            if (account->isEmployeeAccount())
                ++row.reserveAccountCount;
        }
        const FinanceOverviewData &data = row.data;
        // One absent figure among these six leaves both reserve totals empty, so that no partial
        // sum is stated. The record IDs below are collected either way.
        const bool known = data.income && data.expense && data.refund && data.netReceipts
            && data.net && data.closingBalance;
        QList<std::optional<qint64>> expenses;
        QList<std::optional<qint64>> refunds;
        for (const FinanceReserveTotal &reserve : data.reserves) {
            if (reserve.currency != code)
                continue;
            expenses.append(reserve.expense);
            refunds.append(reserve.refund);
            row.reserveExpenseIDs.unite(reserve.expenseIDs);
            row.reserveRefundIDs.unite(reserve.refundIDs);
        }
        if (known) {
            row.reserveExpense = FinancialReportMath::sum(expenses);
            row.reserveRefund = FinancialReportMath::sum(refunds);
        }
        rows.append(std::move(row));
    }
}
