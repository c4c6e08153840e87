#include "finance/FinancialReportData.h"

#include "finance/FinancialReportSnapshot.h"
#include "finance/RecentSnapshotCache.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

LedgerSnapshot reportSourceCut(const LedgerSnapshot &snapshot, FinancialReportSource::Cut cut)
{
    return cut == FinancialReportSource::Cut::report ? financialReportSnapshot(snapshot)
                                                     : overviewVisibleSnapshot(snapshot);
}

// The index over a report's cut. A cut that keeps every record shares the snapshot's list; when
// nothing else differs either, the cut is the snapshot (a member who sees everything) and the
// company's own index serves, prepared once for the report and the pages that read it whole.
std::shared_ptr<const FinanceSnapshotIndex> reportSourceIndex(const LedgerSnapshot &snapshot,
                                                              LedgerSnapshot cut)
{
    if (cut.transactions.constData() == snapshot.transactions.constData() && cut == snapshot)
        return FinanceSnapshotIndex::shared(snapshot);
    return std::make_shared<const FinanceSnapshotIndex>(std::move(cut));
}

// The first record of each id of the cut. When every record of the cut is visible to the index
// under an id of its own, the index's map is exactly that, and is shared rather than built again.
LedgerTransactionIndex reportOriginals(const FinanceSnapshotIndex &index)
{
    if (!index.hasDuplicateIDs()
        && qsizetype(index.visibleRecords().size()) == index.snapshot().transactions.size())
        return index.visibleRecordsByID();
    return LedgerTransactionIndex(index.snapshot().transactions);
}

QList<FinanceBridgeItem> reportBridge(const QList<FinanceBridgeItem> &items, bool netKnown)
{
    QList<FinanceBridgeItem> bridge = items;
    if (!netKnown) {
        for (FinanceBridgeItem &item : bridge)
            item.amount.reset();
    }
    return bridge;
}

} // namespace

FinancialReportSource::FinancialReportSource(const LedgerSnapshot &snapshot, Cut cut)
    : m_index(reportSourceIndex(snapshot, reportSourceCut(snapshot, cut))),
      m_originals(reportOriginals(*m_index))
{
    m_originalsMade = std::make_unique<QFuture<void>>(
        QtConcurrent::run([this] { (void)m_originals.find(QString()); }));
}

FinancialReportSource::~FinancialReportSource()
{
    // The map points into the index's records: it is finished before they go.
    m_originalsMade->waitForFinished();
}

std::shared_ptr<const FinancialReportSource>
FinancialReportSource::shared(const LedgerSnapshot &snapshot, Cut cut)
{
    static RecentSnapshotCache<FinancialReportSource> reportCuts;
    static RecentSnapshotCache<FinancialReportSource> visibleCuts;
    return (cut == Cut::report ? reportCuts : visibleCuts).get(snapshot, [&snapshot, cut] {
        return std::make_shared<const FinancialReportSource>(snapshot, cut);
    });
}

const FinanceSnapshotIndex &FinancialReportSource::emptyIndex() const
{
    std::call_once(m_emptyOnce, [this] {
        m_empty = std::make_unique<FinanceSnapshotIndex>(financialReportShell(snapshot()));
    });
    return *m_empty;
}

QList<const LedgerTransaction *> FinancialReportSource::records(const QSet<QString> &ids) const
{
    const QList<LedgerTransaction> &all = snapshot().transactions;
    QList<const LedgerTransaction *> found;
    // Every record of the cut has a visible leg, so the index knows of any repeated id; without
    // one, the first record of an id is the only one.
    if (m_index->hasDuplicateIDs()) {
        for (const LedgerTransaction &record : all) {
            if (ids.contains(record.id))
                found.append(&record);
        }
        return found;
    }
    found.reserve(ids.size());
    for (const QString &id : ids) {
        if (const LedgerTransaction *record = m_originals.find(id))
            found.append(record);
    }
    std::sort(found.begin(), found.end()); // snapshot order: they all point into one list
    return found;
}

QList<const LedgerTransaction *>
FinancialReportSource::periodRecords(const FinanceOverviewData &run) const
{
    // With every id once, the run's records are exactly those its ids name; a run over another
    // list, or a cut with repeated ids, is looked up by id.
    const FinanceRecordIDs &counted = run.periodRecords;
    if (m_index->hasDuplicateIDs() || !counted.pointsInto(snapshot().transactions))
        return records(run.periodIDs);
    const std::vector<const LedgerTransaction *> held = counted.records();
    QList<const LedgerTransaction *> found(held.cbegin(), held.cend());
    std::sort(found.begin(), found.end()); // snapshot order: they all point into one list
    return found;
}

std::optional<LedgerCurrencyFlow> financialReportFlow(const LedgerFlowData &flow,
                                                      const QString &currency, bool netKnown)
{
    for (const LedgerCurrencyFlow &row : flow.totals) {
        if (row.currency != currency)
            continue;
        LedgerCurrencyFlow kept = row;
        if (!netKnown) {
            kept.inflow.reset();
            kept.outflow.reset();
            kept.net.reset();
        }
        return kept;
    }
    return std::nullopt;
}

FinancialReportData::FinancialReportData(const LedgerSnapshot &snapshot,
                                         const FinancialReportScope &reportScope,
                                         FinancialComparisonBasis comparisonBasis)
    : FinancialReportData(*FinancialReportSource::shared(snapshot), reportScope, comparisonBasis)
{
}

namespace {

// The accounts of a report's scope that hold its currency, in snapshot order.
QList<const Account *> reportScopeAccounts(const LedgerSnapshot &snapshot,
                                           const FinancialReportScope &scope)
{
    QList<const Account *> accounts;
    for (const Account &account : snapshot.accounts) {
        if (scope.containsAccount(account.id) && account.currencies.contains(scope.currency))
            accounts.append(&account);
    }
    return accounts;
}

} // namespace

FinancialReportData::FinancialReportData(const FinancialReportSource &source,
                                         const FinancialReportScope &reportScope,
                                         FinancialComparisonBasis comparisonBasis)
    // Each account's row reads only the shared source: the rows are computed on the pool while
    // the report's own figures are computed here.
    : FinancialReportData(source, reportScope, comparisonBasis,
                          QtConcurrent::run([&source, reportScope] {
                              QList<FinancialAccountRow> rows;
                              for (const Account *account :
                                   reportScopeAccounts(source.snapshot(), reportScope))
                                  rows.append(FinancialAccountRow(source, reportScope, *account));
                              return rows;
                          }))
{
}

FinancialReportData::FinancialReportData(const FinancialReportSource &source,
                                         const FinancialReportScope &reportScope,
                                         FinancialComparisonBasis comparisonBasis,
                                         QFuture<QList<FinancialAccountRow>> &&accountRows)
    : scope(reportScope),
      comparison(source.index(), reportScope.period, reportScope.currency, reportScope.now,
                 reportScope.accountID, comparisonBasis, reportScope.selectedAccountIDs),
      coverage(comparison.currentCoverage),
      totals(comparison.current, coverage,
             FinancialReportMath::openingKnown(source.snapshot(), scope.period.startID(), coverage))
{
    const LedgerSnapshot &snapshot = source.snapshot();
    for (const Account *account : reportScopeAccounts(snapshot, scope))
        accountIDs.insert(account->id);
    transactionIDs = comparison.current.periodIDs;
    const QList<const LedgerTransaction *> records = source.periodRecords(comparison.current);
    const bool netKnown = totals.net.has_value();

    // With a selection, the flow counts the selected accounts whatever their currencies.
    LedgerFlowScope flowScope;
    if (scope.selectedAccountIDs) {
        LedgerSnapshot selected = snapshot;
        selected.accounts.removeIf([this](const Account &account) {
            return !scope.selectedAccountIDs->contains(account.id);
        });
        flowScope = LedgerFlowScope(selected, QString(), scope.currency);
    } else {
        flowScope = LedgerFlowScope(snapshot, scope.accountID, scope.currency);
    }
    flow = financialReportFlow(LedgerFlowData(flowScope, source.originals(), records),
                               scope.currency, netKnown);
    bridge = reportBridge(comparison.current.bridge, netKnown);
    incomeCategories
        = categoryRows(comparison.current.incomeCategories, comparison.previous.incomeCategories,
                       totals.income.has_value(), comparison);
    expenseCategories = categoryRows(comparison.current.categories, comparison.previous.categories,
                                     totals.expense.has_value(), comparison);
    periodRows = makePeriodRows(snapshot, scope, comparison.current, records, accountIDs);
    accounts = accountRows.result();
}

FinancialAccountRow::FinancialAccountRow(const LedgerSnapshot &snapshot,
                                         const FinancialReportScope &scope, const Account &account)
    : FinancialAccountRow(
        *FinancialReportSource::shared(snapshot, FinancialReportSource::Cut::memberVisible), scope,
        account)
{
}

FinancialAccountRow::FinancialAccountRow(const FinancialReportSource &source,
                                         const FinancialReportScope &scope, const Account &given)
    : FinancialAccountRow(
        source, scope, given,
        scope.containsAccount(given.id)
            && std::any_of(source.index().viewableAccounts().cbegin(),
                           source.index().viewableAccounts().cend(), [&](const Account *visible) {
                               return visible->id == given.id
                                   && visible->currencies.contains(scope.currency);
                           }))
{
}

FinancialAccountRow::FinancialAccountRow(const FinancialReportSource &source,
                                         const FinancialReportScope &scope, const Account &given,
                                         bool inScope)
    : currency(scope.currency),
      finance(inScope ? source.index() : source.emptyIndex(), scope.period, given.id,
              scope.currency, scope.now, true, std::nullopt),
      coverage(FinancialHistoryCoverages::of(source.snapshot(), scope.period.startID(),
                                             scope.cutoffDate()))
{
    const Account *visible = inScope ? source.index().viewableAccount(given.id) : nullptr;
    if (visible) {
        account = *visible;
    } else {
        account.id = given.id; // a bare placeholder
    }
    totals = FinancialReportTotals(
        finance, coverage,
        FinancialReportMath::openingKnown(source.snapshot(), scope.period.startID(), coverage));
    const bool netKnown = totals.net.has_value();
    if (inScope) {
        const LedgerFlowScope flowScope(source.snapshot(), given.id, currency);
        flow = financialReportFlow(
            LedgerFlowData(flowScope, source.originals(), source.periodRecords(finance)),
            currency, netKnown);
        if (given.isEmployeeAccount() && netKnown)
            funding = EmployeeFundingData(source.index(), finance, given.id, currency);
    }
    bridge = reportBridge(finance.bridge, netKnown);
}
