#pragma once

#include "finance/FinanceOverviewData.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// One currency of one account: the period's figures of that account alone.
struct DashboardAccountCurrency
{
    QString currency;
    FinanceOverviewData data;
};

// One account the member may view, with its owner's name where the member may see it.
struct DashboardAccountSummary
{
    Account account;
    std::optional<QString> ownerName;
    QList<DashboardAccountCurrency> currencies; // distinct codes, ascending

    // The entry of a currency, or nothing when the account does not hold it.
    [[nodiscard]] const DashboardAccountCurrency *entry(const QString &currency) const;
};

// Every account the member may view, in the snapshot's order (archived ones too), each with
// its figures per currency.
struct DashboardAccountsData
{
    QList<DashboardAccountSummary> rows;

    // `snapshot` is the store's whole snapshot: the member's "view" right is applied here.
    DashboardAccountsData(const LedgerSnapshot &snapshot, const LedgerPeriod &period,
                          const QDateTime &now);
};

// The newest records of a period that move money of one currency on the accounts in scope,
// each cut down to those legs, and the ids of every such record (not only the newest).
struct DashboardActivityData
{
    QList<LedgerTransaction> records; // at most `limit`, newest first
    QSet<QString> recordIDs;

    // An empty `accountID` means every account the member may view; a negative limit counts as 0.
    DashboardActivityData(const LedgerSnapshot &snapshot, const FinanceOverviewData &data,
                          const QString &currency, const QString &accountID, int limit);
};
