#pragma once

#include "finance/FinancialReportData.h"
#include "model/Account.h"

#include <QList>
#include <QSet>
#include <QString>

#include <map>
#include <optional>

struct LedgerSnapshot;

// The money that moved into and out of one report's scope under one of seven fixed sources
// (daily cash, transfers, exchanges, capital, distributions, refunds, other), with the records
// behind each direction. A reversal counts under the source of what it reverses, with its own
// legs; one whose original is not found counts under "otherCash", never dropped.
struct ReportCashSource
{
    QString id; // one of keys(), also a word key of ReportAnalysisCopy
    std::optional<qint64> inflow;
    std::optional<qint64> outflow; // positive
    QSet<QString> inflowIDs;
    QSet<QString> outflowIDs;

    // dailyCash, transfer, exchange, capitalContribution, distribution, refund, otherCash.
    [[nodiscard]] static const QList<QString> &keys();
    // The sources that counted at least one leg, in key order. `report` was computed from the
    // same snapshot, the store's whole one.
    [[nodiscard]] static QList<ReportCashSource> rows(const LedgerSnapshot &snapshot,
                                                      const FinancialReportData &report);
    [[nodiscard]] static QList<ReportCashSource> rows(const FinancialReportSource &source,
                                                      const FinancialReportData &report);

    friend bool operator==(const ReportCashSource &, const ReportCashSource &) = default;
};

// The account × currency balance matrix of a scope: its accounts (operating ones first, each
// group by id), every currency any of them holds, and one complete report per currency whose
// account rows and totals give the cells.
struct ReportAccountMatrix
{
    QList<QString> currencies; // ascending, each once
    QList<Account> accounts;
    std::map<QString, FinancialReportData> reports; // one per currency

    ReportAccountMatrix(const LedgerSnapshot &snapshot, const FinancialReportScope &scope);
    ReportAccountMatrix(const FinancialReportSource &source, const FinancialReportScope &scope);

    [[nodiscard]] const FinancialReportData *report(const QString &currency) const;
    // The row of an account in a currency's report; null when the account does not hold it.
    [[nodiscard]] const FinancialAccountRow *cell(const QString &accountID,
                                                  const QString &currency) const;
};
