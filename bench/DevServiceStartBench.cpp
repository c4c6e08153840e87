// Starting the local service and signing in to a fresh sample company: what a test program or
// `./run` waits for before the first answer. Each iteration starts `brinvale-devservice --port 0`,
// waits for its first line, asks POST v1/demo and stops the process.
#include "BenchHarness.h"

namespace {

void BM_StartUntilListening(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess process;
        if (!Bench::startServiceFor(state, process,
                                    { QStringLiteral("--port"), QStringLiteral("0") }))
            break;
        state.PauseTiming();
        Bench::stopService(process);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUntilListening)->Unit(benchmark::kMillisecond);

void BM_StartAndSampleSignIn(benchmark::State &state)
{
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QProcess process;
        const QUrl url
            = Bench::startService(process, { QStringLiteral("--port"), QStringLiteral("0") });
        int status = 0;
        benchmark::DoNotOptimize(Bench::signInToSample(manager, url, &status));
        state.PauseTiming();
        Bench::stopService(process);
        state.ResumeTiming();
        if (status != 200) {
            state.SkipWithError("the sample sign-in failed");
            break;
        }
    }
}
BENCHMARK(BM_StartAndSampleSignIn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
