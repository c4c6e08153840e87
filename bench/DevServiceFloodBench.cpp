// A connection that sends the local service nothing but empty lines: 256 MiB of CRLF, as fast
// as loopback takes them, while a signed-in member reads the snapshot again and again on a
// connection of its own; against a quiet run with the same reads and no flood. Reported: the
// service's peak resident memory (VmHWM of its process, `peak_MB`), the member's answer times
// while the flood lasts (`answer_median_ms`, `answer_max_ms`, over `answers`), and how long the
// flood took (`flood_s`) and how much of it the service took before closing it (`flood_MiB`).
#include "BenchHarness.h"
#include "support/LoopbackSocket.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr qint64 kFloodBytes = qint64(256) * 1024 * 1024;
// The reads of the quiet run; the flooded run reads for as long as the flood lasts.
constexpr int kQuietAnswers = 200;

struct Flood
{
    std::atomic<bool> done{ false };
    qint64 sent = 0;
    qint64 elapsedMs = 0;
};

// Sends kFloodBytes of CRLF on a connection of its own, or as much as the service takes before
// it closes the connection.
void flood(quint16 port, Flood &result)
{
    QElapsedTimer timer;
    timer.start();
    const int fd = loopbackSocket(port);
    if (fd >= 0) {
        QByteArray lines;
        for (int i = 0; i < 512 * 1024; ++i)
            lines += "\r\n";
        while (result.sent < kFloodBytes) {
            const ssize_t sent = ::send(fd, lines.constData(), size_t(lines.size()), MSG_NOSIGNAL);
            if (sent <= 0)
                break;
            result.sent += sent;
        }
    }
    if (fd >= 0)
        ::close(fd);
    result.elapsedMs = timer.elapsed();
    result.done = true;
}

void BM_EmptyLineFlood(benchmark::State &state)
{
    const bool flooded = state.range(0) != 0;
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<Bench::SampleMember> member
        = Bench::startWithSampleMember(state, process, manager, Bench::testHookArguments());
    if (!member)
        return;
    int status = 0;
    // The member's connection is open and warm before the measuring starts.
    (void)Bench::exchange(manager, member->snapshot, std::nullopt, &status);

    for (auto _ : state) {
        Flood result;
        std::thread flooder;
        if (flooded)
            flooder = std::thread(flood, quint16(member->service.port()), std::ref(result));
        const std::vector<double> answerMs
            = Bench::timedSnapshots(state, manager, member->snapshot, [&](size_t answers) {
                  return flooded ? !result.done : answers < size_t(kQuietAnswers);
              });
        if (flooder.joinable())
            flooder.join();
        Bench::reportAnswerTimes(state, answerMs);
        state.counters["flood_MiB"] = double(result.sent) / (1024 * 1024);
        state.counters["flood_s"] = double(result.elapsedMs) / 1000;
    }
    state.counters["peak_MB"]
        = double(Bench::statusKilobytes("VmHWM:", QString::number(process.processId()))) / 1024;
    Bench::stopService(process);
}
BENCHMARK(BM_EmptyLineFlood)->ArgName("flood")->Apply(Bench::onceEachWay);

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
