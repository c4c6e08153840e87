#pragma once

#include "finance/FinancialReportData.h"
#include "model/LedgerSnapshot.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// One figure of an account's fund-movement report: its key (also its title's word key), the
// amount and the records a tap lists (none: it cannot be opened).
struct AccountReportMetric
{
    QString id;
    std::optional<qint64> amount;
    QSet<QString> transactionIDs;

    friend bool operator==(const AccountReportMetric &, const AccountReportMetric &) = default;
};

// The figures of one account and currency over a period, picked and ordered from the report
// row: balance before the period, inflows, outflows, opening entries within the period when
// there are any, closing balance; for an employee account also funding, operating expenses
// and returns. Records open only for a begun period inside the books, on an account the member
// may still view and that still holds the currency; amounts show either way.
struct AccountReportPresentation
{
    QList<AccountReportMetric> balances;
    QList<AccountReportMetric> employeeActivity;
    QSet<QString> periodIDs;
    bool canOpenPeriod = false;

    // `snapshot` is the store's whole snapshot the row was computed from, `scope` the row's.
    AccountReportPresentation(const FinancialAccountRow &row, const LedgerSnapshot &snapshot,
                              const FinancialReportScope &scope);
};
