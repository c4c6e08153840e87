// The report figures on a large company, built in-process the way the local service builds its
// sample company (a year of sample entries plus generated ones), so the benchmark runs the real
// path: the engine, the funds comparison, the report model, the matrix and the funds summary.
// Pages recompute over one store snapshot, so the prepared index is shared between iterations
// as it is between an open page's redraws (SnapshotPreparationUse); the first iteration pays for
// it. The "Fresh" variants start every iteration from a new snapshot instead, as after a save:
// what a member waits for after a change.

#include "BookkeepingService.h"
#include "dashboard/CurrencyFundsData.h"
#include "finance/FinancialReportData.h"
#include "finance/SnapshotPreparationUse.h"
#include "model/JsonCodec.h"
#include "model/SessionRequests.h"
#include "reports/ReportCashSource.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

const LedgerSnapshot &largeCompany(qint64 entries)
{
    static std::map<qint64, LedgerSnapshot> companies;
    auto it = companies.find(entries);
    if (it == companies.end()) {
        BookkeepingService service;
        service.setLargeSeed(entries);
        DemoRequest request;
        request.locale = QStringLiteral("en-US");
        request.profile = QStringLiteral("owner");
        it = companies.emplace(entries, service.startDemo(request).snapshot).first;
    }
    return it->second;
}

FinancialReportScope benchScope(LedgerPeriodKind kind, const QString &currency)
{
    const QDateTime now = QDateTime::currentDateTime();
    return { LedgerPeriod(kind, now), {}, std::nullopt, currency, now };
}

// The company's first currency with figures: the benchmark must measure known figures, not a
// path that gave up early.
QString benchCurrency(const LedgerSnapshot &snapshot)
{
    QList<QString> codes;
    for (const Account &account : snapshot.accounts)
        codes.append(account.currencies);
    std::sort(codes.begin(), codes.end());
    return codes.isEmpty() ? QString() : codes.first();
}

void BM_FinancialReport(benchmark::State &state)
{
    const SnapshotPreparationUse page;
    const LedgerSnapshot &snapshot = largeCompany(state.range(0));
    const auto kind = state.range(1) == 0 ? LedgerPeriodKind::month : LedgerPeriodKind::year;
    const auto basis = state.range(2) == 0 ? FinancialComparisonBasis::previousPeriod
                                           : FinancialComparisonBasis::previousYear;
    const FinancialReportScope scope = benchScope(kind, benchCurrency(snapshot));
    benchmark::DoNotOptimize(FinancialReportSource::shared(snapshot));
    for (auto _ : state) {
        const FinancialReportData report(snapshot, scope, basis);
        if (!report.totals.income || !report.totals.expense || report.accounts.isEmpty()) {
            state.SkipWithError("the report's figures are not known");
            break;
        }
        benchmark::DoNotOptimize(report.periodRows.size());
    }
    state.counters["records"] = double(snapshot.transactions.size());
}

// The company as a save leaves it: the service's answer with one expense more than the one
// before, decoded afresh as the store decodes it, so no value prepared for an earlier snapshot
// is found for it.
LedgerSnapshot savedAgain(qint64 entries, int save)
{
    LedgerSnapshot s = largeCompany(entries);
    const auto expense = std::find_if(s.transactions.cbegin(), s.transactions.cend(),
                                      [](const LedgerTransaction &t) {
                                          return t.kind == u"expense" && !t.reversedBy
                                              && !t.reversalOf && t.attachmentIDs.isEmpty();
                                      });
    LedgerTransaction added = expense != s.transactions.cend() ? *expense : s.transactions.first();
    added.id = QStringLiteral("txn_saved_%1").arg(save);
    added.date = QDate::currentDate().toString(Qt::ISODate);
    added.createdAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    s.transactions.append(added);
    return Json::decode<LedgerSnapshot>(Json::encode(s));
}

// Makes `current` the snapshot before the next save and frees what only `previous` still held:
// the records of the snapshot before, which the client frees once per snapshot wherever its last
// holder lets go, so the "Fresh" variants count it apart (`release_ms`). The milliseconds taken.
double releasedMs(LedgerSnapshot &previous, const LedgerSnapshot &current)
{
    QElapsedTimer clock;
    clock.start();
    previous = current;
    return double(clock.nsecsElapsed()) / 1e6;
}

// The summary dashboard: the funds of every currency and one comparison per currency. False
// when the figures are not known.
bool summaryDashboard(const LedgerSnapshot &snapshot, const LedgerPeriod &period,
                      const QDateTime &now)
{
    const CurrencyFundsData funds(snapshot, period, now);
    const auto source = FinancialReportSource::shared(snapshot);
    for (const CurrencyFundsSummary &row : funds.rows) {
        const FundsComparison comparison(source->index(), period, row.currency, now, {},
                                         FinancialComparisonBasis::previousPeriod, std::nullopt);
        benchmark::DoNotOptimize(comparison.canCompare);
    }
    return !funds.rows.isEmpty() && funds.rows.first().data.income;
}

void BM_SummaryDashboard(benchmark::State &state)
{
    const SnapshotPreparationUse page;
    const LedgerSnapshot &snapshot = largeCompany(state.range(0));
    const QDateTime now = QDateTime::currentDateTime();
    const LedgerPeriod period(LedgerPeriodKind::month, now);
    benchmark::DoNotOptimize(FinanceSnapshotIndex::shared(snapshot));
    benchmark::DoNotOptimize(FinancialReportSource::shared(snapshot));
    for (auto _ : state) {
        if (!summaryDashboard(snapshot, period, now)) {
            state.SkipWithError("the funds figures are not known");
            break;
        }
    }
}

// Runs `page` over a new snapshot every iteration (the company saved again with one more
// record): the engine's index and the report's cut are prepared again, and those of the snapshot
// before are let go, as the open page does. The decode and the release of the snapshot before are
// outside the timing; the release is reported apart (`release_ms`). `page` answers false when the
// figures are not known.
template <class Page> void overFreshSnapshots(benchmark::State &state, const Page &page)
{
    const SnapshotPreparationUse preparing;
    LedgerSnapshot previous; // the store's snapshot before the save
    double releaseMs = 0;
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const LedgerSnapshot snapshot = savedAgain(state.range(0), ++saves);
        state.ResumeTiming();
        if (!page(snapshot)) {
            state.SkipWithError("the figures are not known");
            break;
        }
        state.PauseTiming();
        releaseMs += releasedMs(previous, snapshot);
        state.ResumeTiming();
    }
    state.counters["release_ms"] = releaseMs / double(std::max<qint64>(1, state.iterations()));
}

// The summary dashboard over a new snapshot every iteration.
void BM_SummaryDashboardFresh(benchmark::State &state)
{
    const QDateTime now = QDateTime::currentDateTime();
    const LedgerPeriod period(LedgerPeriodKind::month, now);
    overFreshSnapshots(state, [&](const LedgerSnapshot &snapshot) {
        return summaryDashboard(snapshot, period, now);
    });
}

// The reports page as it opens: the funds overview, the account matrix and the fund-movement
// report with its cash sources. False when the figures are not known.
bool reportsPageDefault(const LedgerSnapshot &snapshot, const FinancialReportScope &scope)
{
    const auto source = FinancialReportSource::shared(snapshot);
    const CurrencyFundsData funds(snapshot, scope.period, scope.now);
    const ReportAccountMatrix matrix(*source, scope);
    const FinancialReportData report(*source, scope, FinancialComparisonBasis::previousPeriod);
    const QList<ReportCashSource> sources = ReportCashSource::rows(*source, report);
    benchmark::DoNotOptimize(funds.rows.size() + sources.size());
    return report.totals.closingBalance && !matrix.reports.empty();
}

void BM_ReportsPageDefault(benchmark::State &state)
{
    const SnapshotPreparationUse page;
    const LedgerSnapshot &snapshot = largeCompany(state.range(0));
    const FinancialReportScope scope = benchScope(LedgerPeriodKind::month, benchCurrency(snapshot));
    benchmark::DoNotOptimize(FinanceSnapshotIndex::shared(snapshot));
    for (auto _ : state) {
        if (!reportsPageDefault(snapshot, scope)) {
            state.SkipWithError("the report's figures are not known");
            break;
        }
    }
}

// The reports page opening over a new snapshot every iteration.
void BM_ReportsPageDefaultFresh(benchmark::State &state)
{
    const FinancialReportScope scope
        = benchScope(LedgerPeriodKind::month, benchCurrency(largeCompany(state.range(0))));
    overFreshSnapshots(
        state, [&](const LedgerSnapshot &snapshot) { return reportsPageDefault(snapshot, scope); });
}

// What the first report over a new store snapshot pays once: the report's cut and its index.
void BM_ReportSourcePrepare(benchmark::State &state)
{
    const LedgerSnapshot &snapshot = largeCompany(state.range(0));
    for (auto _ : state) {
        const FinancialReportSource source(snapshot);
        if (source.index().visibleRecords().empty()) {
            state.SkipWithError("the report sees no records");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_ReportSourcePrepare)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinancialReport)
    ->ArgsProduct({ { 10'000, 100'000 }, { 0, 1 }, { 0, 1 } })
    ->ArgNames({ "entries", "year", "previousYear" })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryDashboard)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryDashboardFresh)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportsPageDefault)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportsPageDefaultFresh)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
