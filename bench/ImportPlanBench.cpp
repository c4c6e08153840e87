// Planning an import file against the sample company, built in-process the way the local service
// builds it: decoding, reading, every row check and key, which the import page does off the
// interface thread each time a file is chosen. BM_PlanImportFile is a typical long file of about
// 5 MB; BM_PlanShape plans files of exactly the largest accepted size in shapes a member's file
// may take, hostile ones included, with the peak resident memory the planning adds.

#include "BenchHarness.h"
#include "BookkeepingService.h"
#include "csv/LedgerImportCSV.h"
#include "csv/LedgerImportFile.h"
#include "csv/LedgerImportPlan.h"
#include "model/SessionRequests.h"
#include "rules/LedgerEntryAccess.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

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

// The sample company's first account the member may record expenses on; shortCompany keeps
// its id and currencies.
const Account &usableAccount()
{
    static const Account account
        = LedgerEntryAccess::accounts(sampleCompany(), QStringLiteral("expense")).value(0);
    return account;
}

// Valid expense and income rows on the member's first usable account, ascending by day, each
// note padded so the file reaches about 100 bytes a row.
QString typicalRow(const QDate &first, int i)
{
    const Account &account = usableAccount();
    return QStringList{
        first.addDays(i / 200).toString(Qt::ISODate),
        i % 3 ? QStringLiteral("expense") : QStringLiteral("Income"),
        account.name,
        account.currencies.value(0),
        QString::number(1 + i % 997) + QStringLiteral(".25"),
        QString(),
        QStringLiteral("Imported row %1 of the old books kept for the record").arg(i),
        QString(),
        QString(),
        QString()
    }
               .join(u',')
        + QStringLiteral("\r\n");
}

QByteArray importFile(int rows)
{
    QString text = LedgerImportCSV::templateText();
    text.reserve(rows * 110);
    const QDate first = QDate::currentDate().addDays(-rows / 200 - 1);
    for (int i = 0; i < rows; ++i)
        text += typicalRow(first, i);
    return text.toUtf8();
}

void BM_PlanImportFile(benchmark::State &state)
{
    const LedgerSnapshot &snapshot = sampleCompany();
    const QByteArray file = importFile(int(state.range(0)));
    LedgerImportPlan plan;
    for (auto _ : state) {
        plan = LedgerImportCSV::plan(file, snapshot);
        benchmark::DoNotOptimize(plan);
    }
    static std::string problem;
    if (plan.inputs.size() != state.range(0)) {
        problem = "the benchmark file did not plan cleanly: "
            + (plan.issues.isEmpty() ? std::string("no issue")
                                     : plan.issues.first().message().toStdString());
        state.SkipWithError(problem.c_str());
    }
    state.counters["bytes"] = double(file.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_PlanImportFile)->Arg(50'000)->Unit(benchmark::kMillisecond);

enum class Shape {
    lineFeeds,
    crlfs,
    commas,
    quotes,
    openQuote,
    hugeField,
    shortValidRows,
    shortBadRows,
    typical,
};

// The header, `head`, then `unit` repeated and line feeds up to exactly the largest accepted size.
QByteArray filled(const QByteArray &unit, const QByteArray &head = {})
{
    QByteArray bytes = LedgerImportCSV::templateText().toUtf8() + head;
    bytes.reserve(LedgerImportFile::maximumBytes);
    for (qsizetype n = (LedgerImportFile::maximumBytes - bytes.size()) / unit.size(); n > 0; --n)
        bytes += unit;
    bytes += QByteArray(LedgerImportFile::maximumBytes - bytes.size(), '\n');
    return bytes;
}

QByteArray shapedFile(Shape shape)
{
    const Account &account = usableAccount();
    switch (shape) {
    case Shape::lineFeeds:
        return filled("\n");
    case Shape::crlfs:
        return filled("\r\n");
    case Shape::commas:
        return filled(",");
    case Shape::quotes:
        // An even run of quotes: one field of quote characters, closed before the end.
        return filled("\"\"");
    case Shape::openQuote:
        // A quoted field that runs to the end of the file.
        return filled("a", "\"");
    case Shape::hugeField:
        return filled("a");
    case Shape::shortValidRows:
    case Shape::typical: {
        // Short rows: about the fewest bytes a valid row takes, on an account of a one-letter
        // name (shortCompany), each on a day of its own, so that no two rows share a text.
        QByteArray bytes = LedgerImportCSV::templateText().toUtf8();
        const QDate first(1900, 1, 1);
        const QByteArray tail = ",expense,A," + account.currencies.value(0).toUtf8() + ",1,,,,,\n";
        for (int i = 0;; ++i) {
            const QByteArray row = shape == Shape::typical
                ? typicalRow(first, i).toUtf8()
                : first.addDays(i).toString(Qt::ISODate).toLatin1() + tail;
            if (bytes.size() + row.size() > LedgerImportFile::maximumBytes)
                break;
            bytes += row;
        }
        return bytes + QByteArray(LedgerImportFile::maximumBytes - bytes.size(), '\n');
    }
    case Shape::shortBadRows:
        return filled("x\n");
    }
    return {};
}

// Lets the peak resident figure start again from what is resident now, once the memory freed
// before has gone back to the system.
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The sample company with its first usable account renamed "A".
const LedgerSnapshot &shortCompany()
{
    static const LedgerSnapshot snapshot = [] {
        LedgerSnapshot s = sampleCompany();
        for (Account &account : s.accounts) {
            if (account.id == usableAccount().id)
                account.name = QStringLiteral("A");
        }
        return s;
    }();
    return snapshot;
}

void BM_PlanShape(benchmark::State &state, Shape shape)
{
    const LedgerSnapshot &snapshot
        = shape == Shape::shortValidRows ? shortCompany() : sampleCompany();
    const QByteArray file = shapedFile(shape);
    if (file.size() != LedgerImportFile::maximumBytes) {
        state.SkipWithError("the file is not of the largest accepted size");
        return;
    }
    qint64 rise = 0;
    qint64 peak = 0;
    qsizetype inputs = 0;
    qsizetype issues = 0;
    const bool valid = shape == Shape::shortValidRows || shape == Shape::typical;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const qint64 before = Bench::statusKilobytes("VmRSS:");
        state.ResumeTiming();
        {
            const LedgerImportPlan plan = LedgerImportCSV::plan(file, snapshot);
            benchmark::DoNotOptimize(plan);
            state.PauseTiming();
            inputs = plan.inputs.size();
            issues = plan.issues.size();
        }
        const qint64 high = Bench::statusKilobytes("VmHWM:");
        peak = std::max(peak, high);
        rise = std::max(rise, high - before);
        state.ResumeTiming();
    }
    if (valid && issues > 0)
        state.SkipWithError("the valid rows did not plan cleanly");
    else if (rise * 1024 > LedgerImportFile::planningBytesPerByte * file.size())
        state.SkipWithError("planning held more than LedgerImportFile::planningBytesPerByte");
    state.counters["inputs"] = double(inputs);
    state.counters["issues"] = double(issues);
    state.counters["peak_rss_MB"] = double(peak) / 1024;
    state.counters["peak_rise_MB"] = double(rise) / 1024;
    state.counters["rise_per_byte"] = double(rise) * 1024 / double(file.size());
}

BENCHMARK_CAPTURE(BM_PlanShape, lineFeeds, Shape::lineFeeds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanShape, crlfs, Shape::crlfs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanShape, commas, Shape::commas)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanShape, quotes, Shape::quotes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanShape, openQuote, Shape::openQuote)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanShape, hugeField, Shape::hugeField)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanShape, shortValidRows, Shape::shortValidRows)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanShape, shortBadRows, Shape::shortBadRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlanShape, typical, Shape::typical)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
