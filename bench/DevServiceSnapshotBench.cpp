// GET v1/snapshot of a sample company carrying 100,000 generated transactions: the answer the
// client waits for after every change on a large ledger. The service runs as a child process
// with --seed-large; each iteration is one full request and answer over loopback HTTP.
#include "BenchHarness.h"

namespace {

constexpr int kTransactions = 100000;

void BM_SnapshotOfLargeLedger(benchmark::State &state)
{
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<Bench::SampleMember> member = Bench::startWithSampleMember(
        state, process, manager,
        { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--test-hooks"),
          QStringLiteral("--seed-large"), QString::number(kTransactions) });
    if (!member)
        return;
    int status = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray answer = Bench::exchange(manager, member->snapshot, std::nullopt, &status);
        if (status != 200) {
            state.SkipWithError("the snapshot failed");
            break;
        }
        bytes += answer.size();
    }
    state.SetBytesProcessed(bytes);
    Bench::stopService(process);
}
BENCHMARK(BM_SnapshotOfLargeLedger)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
