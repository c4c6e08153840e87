// 50,000 starts of the access-code flow (POST v1/auth/access/start, purpose "reset", which needs
// no sign-in) for as many made-up addresses, one after the other on one connection. Reported: the
// time per start over all of them (`start_us`) and over the last 1,000 (`last_start_us`), how many
// the service took (`started`) and refused with 429 (`refused`), and its resident memory before
// the first (`idle_MB`, VmRSS), at its peak (`peak_MB`, VmHWM) and after the last (`settled_MB`,
// VmRSS).
#include "BenchHarness.h"
#include "support/LoopbackSocket.h"

#include <QElapsedTimer>

#include <unistd.h>

namespace {

constexpr int kLast = 1000;

double megabytes(const char *field, const QProcess &process)
{
    return double(Bench::statusKilobytes(field, QString::number(process.processId()))) / 1024;
}

void BM_AccessStarts(benchmark::State &state)
{
    const int starts = int(state.range(0));
    QProcess process;
    const QUrl url
        = Bench::startService(process, { QStringLiteral("--port"), QStringLiteral("0") });
    const int fd = url.isValid() ? loopbackSocket(quint16(url.port())) : -1;
    if (fd < 0) {
        state.SkipWithError("the service did not start");
        Bench::stopService(process);
        return;
    }
    state.counters["idle_MB"] = megabytes("VmRSS:", process);
    for (auto _ : state) {
        int started = 0;
        int refused = 0;
        QElapsedTimer all;
        QElapsedTimer last;
        all.start();
        for (int i = 0; i < starts; ++i) {
            if (i == starts - kLast)
                last.start();
            const int status = Bench::postOn(
                fd, "v1/auth/access/start",
                "{\"email\":\"reset" + QByteArray::number(i)
                    + "@example.com\",\"invitationCode\":\"\",\"purpose\":\"reset\","
                      "\"locale\":\"en-US\"}");
            started += status == 200;
            refused += status == 429;
            if (status != 200 && status != 429) {
                state.SkipWithError("a start failed");
                break;
            }
        }
        state.counters["start_us"] = double(all.nsecsElapsed()) / 1e3 / starts;
        state.counters["last_start_us"]
            = last.isValid() ? double(last.nsecsElapsed()) / 1e3 / kLast : 0;
        state.counters["started"] = started;
        state.counters["refused"] = refused;
    }
    state.counters["peak_MB"] = megabytes("VmHWM:", process);
    state.counters["settled_MB"] = megabytes("VmRSS:", process);
    ::close(fd);
    Bench::stopService(process);
}
BENCHMARK(BM_AccessStarts)
    ->ArgName("starts")
    ->Arg(50'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
