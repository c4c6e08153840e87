#pragma once

#include "finance/FinanceOverviewData.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// One currency's funds over every account the member may view: the period's figures, how many
// of those accounts hold the currency, how many of them are employee accounts, and what those
// employee accounts spent and refunded.
struct CurrencyFundsSummary
{
    QString currency;
    FinanceOverviewData data;
    int accountCount = 0;
    int reserveAccountCount = 0;
    std::optional<qint64> reserveExpense;
    QSet<QString> reserveExpenseIDs;
    std::optional<qint64> reserveRefund;
    QSet<QString> reserveRefundIDs;

    [[nodiscard]] const QString &id() const { return currency; }
};

// One funds summary per currency of the viewable accounts: CNY, IDR and VND first, the rest in
// code order, so the cards never move with the order of the accounts.
struct CurrencyFundsData
{
    QList<CurrencyFundsSummary> rows;

    // `snapshot` is the store's whole snapshot: the member's "view" right is applied here.
    CurrencyFundsData(const LedgerSnapshot &snapshot, const LedgerPeriod &period,
                      const QDateTime &now);
};
