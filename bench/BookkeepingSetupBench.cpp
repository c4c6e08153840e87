// The bookkeeping setup's opening-balance list on the generated 100,000-transaction company
// (GeneratedSnapshot.h): the status of every account and currency, computed in one pass over the
// ledger, for the owner (50 accounts) and for an employee who sees one account; and, for
// comparison, the same statuses judged one account and currency at a time.
#include "GeneratedSnapshot.h"
#include "rules/OpeningBalancePolicy.h"
#include "settings/BookkeepingSetupRows.h"

#include <benchmark/benchmark.h>

namespace {

const LedgerSnapshot &setupBenchSnapshot(int member)
{
    static const LedgerSnapshot base = [] {
        LedgerSnapshot s = GeneratedSnapshot::make();
        FinancialSettings settings;
        settings.bookkeepingStartDate = QStringLiteral("2025-01-01");
        s.financialSettings = settings;
        return s;
    }();
    static const LedgerSnapshot employee = [] {
        LedgerSnapshot s = base;
        s.currentMember = s.members.at(1);
        return s;
    }();
    return member == 0 ? base : employee;
}

void SetupRowStatuses(benchmark::State &state)
{
    const LedgerSnapshot &snapshot = setupBenchSnapshot(static_cast<int>(state.range(0)));
    qsizetype rows = 0;
    for (auto _ : state) {
        const QList<SetupOpeningBlock> blocks = BookkeepingSetupRows::blocks(snapshot);
        rows = 0;
        for (const SetupOpeningBlock &block : blocks)
            rows += block.rows.size();
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetLabel(state.range(0) == 0 ? "owner" : "employee");
}
BENCHMARK(SetupRowStatuses)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The statuses judged row by row: one pass over the ledger for every account and currency.
void SetupRowStatusesOneByOne(benchmark::State &state)
{
    const LedgerSnapshot &snapshot = setupBenchSnapshot(0);
    for (auto _ : state) {
        for (const Account &account : snapshot.accounts) {
            for (const QString &currency : account.currencies)
                benchmark::DoNotOptimize(
                    OpeningBalancePolicy::evaluate(snapshot, account.id, currency));
        }
    }
    state.SetLabel("owner");
}
BENCHMARK(SetupRowStatusesOneByOne)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
