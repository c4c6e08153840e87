// Wrong-password sign-ins from 4 clients at once, each on a connection of its own and for a new
// address every time, while a signed-in member reads the snapshot 200 times on a connection of
// its own; against a quiet run of the same reads. Reported: the member's answer times
// (`answer_median_ms`, `answer_max_ms`, over `answers`) and the sign-ins answered while the reads
// lasted (`signIns`), of them refused with 429 (`refused`).
#include "BenchHarness.h"
#include "support/LoopbackSocket.h"

#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kClients = 4;
constexpr int kAnswers = 200;

struct Flood
{
    std::atomic<bool> stop{ false };
    std::atomic<int> answered{ 0 };
    std::atomic<int> refused{ 0 };
};

// One client: a wrong password for a new address, then the next once it is answered.
void signInAgainAndAgain(quint16 port, int client, Flood &flood)
{
    const int fd = loopbackSocket(port);
    for (int n = 0; fd >= 0 && !flood.stop; ++n) {
        const QByteArray body = "{\"email\":\"flood" + QByteArray::number(client) + '-'
            + QByteArray::number(n) + "@example.com\",\"password\":\"wrong horse 1\"}";
        const int status = Bench::postOn(fd, "v1/auth/login", body);
        if (status == 0)
            break;
        ++flood.answered;
        if (status == 429)
            ++flood.refused;
    }
    if (fd >= 0)
        ::close(fd);
}

void BM_SignInFlood(benchmark::State &state)
{
    const bool flooded = state.range(0) != 0;
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<Bench::SampleMember> member = Bench::startWithSampleMember(
        state, process, manager, { QStringLiteral("--port"), QStringLiteral("0") });
    if (!member)
        return;
    int status = 0;
    // The member's connection is open and warm before the measuring starts.
    (void)Bench::exchange(manager, member->snapshot, std::nullopt, &status);

    for (auto _ : state) {
        Flood flood;
        std::vector<std::thread> clients;
        if (flooded) {
            for (int client = 0; client < kClients; ++client)
                clients.emplace_back(signInAgainAndAgain, quint16(member->service.port()), client,
                                     std::ref(flood));
            // Reads start once every client has had an answer: the flood is under way.
            while (flood.answered < kClients)
                QThread::msleep(1);
        }
        const int answeredBefore = flood.answered;
        const int refusedBefore = flood.refused;
        const std::vector<double> answerMs
            = Bench::timedSnapshots(state, manager, member->snapshot,
                                    [](size_t answers) { return answers < size_t(kAnswers); });
        const int signIns = flood.answered - answeredBefore;
        const int refused = flood.refused - refusedBefore;
        flood.stop = true;
        for (std::thread &client : clients)
            client.join();
        Bench::reportAnswerTimes(state, answerMs);
        state.counters["signIns"] = signIns;
        state.counters["refused"] = refused;
    }
    Bench::stopService(process);
}
BENCHMARK(BM_SignInFlood)->ArgName("flood")->Apply(Bench::onceEachWay);

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
