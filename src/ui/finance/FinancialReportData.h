#pragma once

#include "finance/EmployeeFundingData.h"
#include "finance/FinanceOverviewData.h"
#include "finance/FinanceSnapshotIndex.h"
#include "finance/FinancialReportScope.h"
#include "finance/FundsComparison.h"
#include "model/Account.h"
#include "shared/LedgerFlowData.h"
#include "shared/LedgerTransactionIndex.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

template <typename T> class QFuture;

// What every report over one snapshot shares, prepared once: the report's cut of the snapshot
// (financialReportSnapshot), the engine's index over it and the records by id, so that a page
// computing many reports (one per matrix currency, one row per account) walks the snapshot once.
class FinancialReportSource
{
public:
    // Which cut of the store's snapshot a source holds: the report's (financialReportSnapshot)
    // or the member-visible one (overviewVisibleSnapshot), what a lone account row starts from.
    enum class Cut { report, memberVisible };

    // `snapshot` is the store's whole snapshot.
    explicit FinancialReportSource(const LedgerSnapshot &snapshot, Cut cut = Cut::report);

    ~FinancialReportSource();

    FinancialReportSource(const FinancialReportSource &) = delete;
    FinancialReportSource &operator=(const FinancialReportSource &) = delete;

    // A source shared with every caller that asks for the same snapshot and cut while someone
    // holds it: a page recomputing reports over an unchanged store snapshot prepares the cut and
    // its index once (RecentSnapshotCache, SnapshotPreparationUse).
    [[nodiscard]] static std::shared_ptr<const FinancialReportSource>
    shared(const LedgerSnapshot &snapshot, Cut cut = Cut::report);

    // The cut of the snapshot.
    [[nodiscard]] const LedgerSnapshot &snapshot() const { return m_index->snapshot(); }
    [[nodiscard]] const FinanceSnapshotIndex &index() const { return *m_index; }
    // The engine's index over a snapshot without accounts and records: what a row outside its
    // scope is computed from.
    [[nodiscard]] const FinanceSnapshotIndex &emptyIndex() const;
    // The first record of each id, for finding what a reversal reverses.
    [[nodiscard]] const LedgerTransactionIndex &originals() const { return m_originals; }
    // Every record of the cut whose id is in `ids`, in snapshot order (repeated ids included).
    [[nodiscard]] QList<const LedgerTransaction *> records(const QSet<QString> &ids) const;
    // The same for the records a run over this source's index counted for its period
    // (`periodRecords`, whose ids are `periodIDs`), taken from the run instead of looked up.
    [[nodiscard]] QList<const LedgerTransaction *>
    periodRecords(const FinanceOverviewData &run) const;

private:
    // The company's own index when the cut leaves the snapshot as it is (a member who sees
    // everything), so the two are not prepared twice.
    std::shared_ptr<const FinanceSnapshotIndex> m_index;
    LedgerTransactionIndex m_originals;
    // What a reversal reverses is looked up by id; the map is made on a worker from the start,
    // while the first report computes its figures.
    std::unique_ptr<QFuture<void>> m_originalsMade;
    mutable std::once_flag m_emptyOnce;
    mutable std::unique_ptr<FinanceSnapshotIndex> m_empty;
};

// One category of a category report: its amount now and in the compared range, the change,
// its whole-percent share and the records behind it.
struct FinancialCategoryRow
{
    QString id; // the category key: the category id, "" for records without one
    std::optional<QString> categoryID;
    std::optional<qint64> amount;
    std::optional<qint64> previousAmount;
    std::optional<int> sharePercent;
    int count = 0;
    QSet<QString> transactionIDs;
    MetricComparison comparison;

    friend bool operator==(const FinancialCategoryRow &, const FinancialCategoryRow &) = default;
};

// One day (week and month reports) or month (year reports) of a report, with a running balance
// carried on from the period's opening balance.
struct FinancialPeriodRow
{
    QString id; // the first day
    QString startDate;
    QString endDate; // never after the cutoff, unless the row lies wholly in the future
    bool isFuture = false;
    FinancialHistoryCoverage coverage = FinancialHistoryCoverage::unconfirmed;
    FinancialReportTotals totals;
    int count = 0;
    QSet<QString> transactionIDs;

    friend bool operator==(const FinancialPeriodRow &, const FinancialPeriodRow &) = default;
};

// The report of one account in one currency over a scope's period. It checks visibility and
// scope itself: an account the member may not see, outside the scope or without the currency
// gets a bare placeholder account and figures of an empty book.
struct FinancialAccountRow
{
    Account account;
    QString currency;
    FinanceOverviewData finance;
    FinancialReportTotals totals;
    std::optional<LedgerCurrencyFlow> flow;
    FinancialHistoryCoverage coverage = FinancialHistoryCoverage::unconfirmed;
    std::optional<EmployeeFundingData> funding; // employee accounts with a known net only
    QList<FinanceBridgeItem> bridge;

    // `snapshot` is the store's whole snapshot.
    FinancialAccountRow(const LedgerSnapshot &snapshot, const FinancialReportScope &scope,
                        const Account &account);
    // The same from a source prepared once for many rows. The member-visible cut of the report
    // snapshot is the report snapshot itself, so the one source serves both.
    FinancialAccountRow(const FinancialReportSource &source, const FinancialReportScope &scope,
                        const Account &account);

    // "accountID:currency": one identity per account and currency.
    [[nodiscard]] QString id() const { return account.id + QLatin1Char(':') + currency; }

    friend bool operator==(const FinancialAccountRow &, const FinancialAccountRow &) = default;

private:
    FinancialAccountRow(const FinancialReportSource &source, const FinancialReportScope &scope,
                        const Account &account, bool inScope);
};

// One computed financial report: what the three report kinds, the account matrix, the trend
// chart and the report export show for one scope. A value computed on demand; figures that
// cannot be computed are absent, nothing fails.
struct FinancialReportData
{
    FinancialReportScope scope;
    FundsComparison comparison;
    FinancialHistoryCoverage coverage = FinancialHistoryCoverage::unconfirmed;
    FinancialReportTotals totals;
    QSet<QString> accountIDs; // the scope accounts holding the scope currency
    QSet<QString> transactionIDs; // the records counted for the period
    QList<FinancialPeriodRow> periodRows;
    QList<FinancialCategoryRow> incomeCategories;
    QList<FinancialCategoryRow> expenseCategories;
    QList<FinanceBridgeItem> bridge;
    std::optional<LedgerCurrencyFlow> flow;
    QList<FinancialAccountRow> accounts; // in snapshot order

    // `snapshot` is the store's whole snapshot.
    FinancialReportData(const LedgerSnapshot &snapshot, const FinancialReportScope &scope,
                        FinancialComparisonBasis comparisonBasis);
    FinancialReportData(const FinancialReportSource &source, const FinancialReportScope &scope,
                        FinancialComparisonBasis comparisonBasis);

    // The rows of one side of the category report, largest amount first. Open for tests; the
    // report is its only caller.
    [[nodiscard]] static QList<FinancialCategoryRow>
    categoryRows(const QList<LedgerCategoryTotal> &current,
                 const QList<LedgerCategoryTotal> &previous, bool currentKnown,
                 const FundsComparison &comparison);
    // The sub-period rows of the scope's period, in calendar order. `records` are the period's
    // records in any order.
    [[nodiscard]] static QList<FinancialPeriodRow>
    makePeriodRows(const LedgerSnapshot &snapshot, const FinancialReportScope &scope,
                   const FinanceOverviewData &data, const QList<const LedgerTransaction *> &records,
                   const QSet<QString> &accountIDs);

    friend bool operator==(const FinancialReportData &, const FinancialReportData &) = default;

private:
    FinancialReportData(const FinancialReportSource &source, const FinancialReportScope &scope,
                        FinancialComparisonBasis comparisonBasis,
                        QFuture<QList<FinancialAccountRow>> &&accountRows);
};

// The flow row of `currency` from a flow computation, its amounts withheld when the report's
// net is unknown (the flags stay).
[[nodiscard]] std::optional<LedgerCurrencyFlow>
financialReportFlow(const LedgerFlowData &flow, const QString &currency, bool netKnown);
