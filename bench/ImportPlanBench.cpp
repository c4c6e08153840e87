// Planning a long import file against the sample company, built in-process the way the local
// service builds it: decoding, reading, every row check and key of a file of about 5 MB, which
// the import page does off the interface thread each time a file is chosen.

#include "BookkeepingService.h"
#include "csv/LedgerImportCSV.h"
#include "csv/LedgerImportPlan.h"
#include "model/SessionRequests.h"
#include "rules/LedgerEntryAccess.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const LedgerSnapshot &sampleCompany()
{
    static const LedgerSnapshot snapshot = [] {
        BookkeepingService service;
        DemoRequest request;
        request.locale = QStringLiteral("en-US");
        request.profile = QStringLiteral("finance");
        return service.startDemo(request).snapshot;
    }();
    return snapshot;
}

// Valid expense and income rows on the member's first usable account, ascending by day, each
// note padded so the file reaches about 100 bytes a row.
QByteArray importFile(const LedgerSnapshot &snapshot, int rows)
{
    const QList<Account> usable = LedgerEntryAccess::accounts(snapshot, QStringLiteral("expense"));
    const Account account = usable.value(0);
    const QString currency = account.currencies.value(0);
    QString text = LedgerImportCSV::templateText();
    text.reserve(rows * 110);
    const QDate first = QDate::currentDate().addDays(-rows / 200 - 1);
    for (int i = 0; i < rows; ++i) {
        const QString day = first.addDays(i / 200).toString(Qt::ISODate);
        const QString kind = i % 3 ? QStringLiteral("expense") : QStringLiteral("Income");
        text += QStringList{ day,
                             kind,
                             account.name,
                             currency,
                             QString::number(1 + i % 997) + QStringLiteral(".25"),
                             QString(),
                             QStringLiteral("Imported row %1 of the old books kept for the "
                                            "record")
                                 .arg(i),
                             QString(),
                             QString(),
                             QString() }
                    .join(u',')
            + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

void BM_PlanImportFile(benchmark::State &state)
{
    const LedgerSnapshot &snapshot = sampleCompany();
    const QByteArray file = importFile(snapshot, int(state.range(0)));
    LedgerImportPlan plan;
    for (auto _ : state) {
        plan = LedgerImportCSV::plan(file, snapshot);
        benchmark::DoNotOptimize(plan);
    }
    static std::string problem;
    if (plan.inputs.size() != state.range(0)) {
        problem = "the benchmark file did not plan cleanly: "
            + (plan.issues.isEmpty() ? std::string("no issue")
                                     : plan.issues.first().message.toStdString());
        state.SkipWithError(problem.c_str());
    }
    state.counters["bytes"] = double(file.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_PlanImportFile)->Arg(50'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
