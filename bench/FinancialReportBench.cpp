// The report figures on a large company, built in-process the way the local service builds its
// sample company (a year of sample entries plus generated ones), so the benchmark runs the real
// path: the engine, the funds comparison, the report model, the matrix and the funds summary.
// Pages recompute over one store snapshot, so the prepared index is shared between iterations
// as it is between an open page's redraws (SnapshotPreparationUse); the first iteration pays for
// it.

#include "BookkeepingService.h"
#include "dashboard/CurrencyFundsData.h"
#include "finance/FinancialReportData.h"
#include "finance/SnapshotPreparationUse.h"
#include "model/SessionRequests.h"
#include "reports/ReportCashSource.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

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

// The summary dashboard: the funds of every currency and one comparison per currency.
void BM_SummaryDashboard(benchmark::State &state)
{
    const SnapshotPreparationUse page;
    const LedgerSnapshot &snapshot = largeCompany(state.range(0));
    const QDateTime now = QDateTime::currentDateTime();
    const LedgerPeriod period(LedgerPeriodKind::month, now);
    benchmark::DoNotOptimize(FinanceSnapshotIndex::shared(snapshot));
    benchmark::DoNotOptimize(FinancialReportSource::shared(snapshot));
    for (auto _ : state) {
        const CurrencyFundsData funds(snapshot, period, now);
        const auto source = FinancialReportSource::shared(snapshot);
        for (const CurrencyFundsSummary &row : funds.rows) {
            const FundsComparison comparison(source->index(), period, row.currency, now, {},
                                             FinancialComparisonBasis::previousPeriod,
                                             std::nullopt);
            benchmark::DoNotOptimize(comparison.canCompare);
        }
        if (funds.rows.isEmpty() || !funds.rows.first().data.income) {
            state.SkipWithError("the funds figures are not known");
            break;
        }
    }
}

// The reports page as it opens: the funds overview, the account matrix and the fund-movement
// report with its cash sources.
void BM_ReportsPageDefault(benchmark::State &state)
{
    const SnapshotPreparationUse page;
    const LedgerSnapshot &snapshot = largeCompany(state.range(0));
    const FinancialReportScope scope = benchScope(LedgerPeriodKind::month, benchCurrency(snapshot));
    benchmark::DoNotOptimize(FinanceSnapshotIndex::shared(snapshot));
    for (auto _ : state) {
        const auto source = FinancialReportSource::shared(snapshot);
        const CurrencyFundsData funds(snapshot, scope.period, scope.now);
        const ReportAccountMatrix matrix(*source, scope);
        const FinancialReportData report(*source, scope, FinancialComparisonBasis::previousPeriod);
        const QList<ReportCashSource> sources = ReportCashSource::rows(*source, report);
        if (!report.totals.closingBalance || matrix.reports.empty()) {
            state.SkipWithError("the report's figures are not known");
            break;
        }
        benchmark::DoNotOptimize(funds.rows.size() + sources.size());
    }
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
BENCHMARK(BM_ReportsPageDefault)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
