// Wrong-password sign-ins from clients on connections of their own, each for a new address every
// time and the next once the last is answered. `BM_SignInFlood`: 4 such clients while a signed-in
// member reads the snapshot 200 times on a connection of its own, against a quiet run of the same
// reads; reported: the member's answer times (`answer_median_ms`, `answer_max_ms`, over
// `answers`) and the sign-ins answered while the reads lasted (`signIns`), of them refused with
// 429 (`refused`). `BM_MemberSignInBesideFlood`: 0, 16 or 32 such clients while a member with a
// password signs in 10 times, one after the other on a connection of its own; reported: the
// member's sign-in times (`signIn_median_ms`, `signIn_max_ms`), how many of them were refused
// with 429 (`memberRefused`), and the others' sign-ins answered meanwhile (`signIns`) and refused
// (`refused`).
#include "BenchHarness.h"
#include "PostFlood.h"
#include "support/LoopbackSocket.h"

#include <QElapsedTimer>

#include <vector>

#include <unistd.h>

namespace {

constexpr int kClients = 4;
constexpr int kAnswers = 200;

// A wrong password for a new address, client `client`'s `n`th.
QByteArray wrongSignIn(int client, int n)
{
    return "{\"email\":\"flood" + QByteArray::number(client) + '-' + QByteArray::number(n)
        + "@example.com\",\"password\":\"wrong horse 1\"}";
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
        const int clients = flooded ? kClients : 0;
        Bench::PostFlood flood(quint16(member->service.port()), clients, "v1/auth/login",
                               wrongSignIn);
        // Reads start once every client has had an answer: the flood is under way.
        flood.waitForAnswers(clients);
        const int answeredBefore = flood.answered();
        const int refusedBefore = flood.refused();
        const std::vector<double> answerMs
            = Bench::timedSnapshots(state, manager, member->snapshot,
                                    [](size_t answers) { return answers < size_t(kAnswers); });
        const int signIns = flood.answered() - answeredBefore;
        const int refused = flood.refused() - refusedBefore;
        flood.stop();
        Bench::reportAnswerTimes(state, answerMs);
        state.counters["signIns"] = signIns;
        state.counters["refused"] = refused;
    }
    Bench::stopService(process);
}
BENCHMARK(BM_SignInFlood)->ArgName("flood")->Apply(Bench::onceEachWay);

constexpr int kMemberSignIns = 10;

void BM_MemberSignInBesideFlood(benchmark::State &state)
{
    const int clients = int(state.range(0));
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<QUrl> url
        = Bench::startServiceFor(state, process, Bench::testHookArguments());
    if (!url)
        return;
    // A member with a password: a company of their own, approved.
    const QByteArray member = R"({"email":"mai@example.com","password":"correct horse 1"})";
    const bool made = Bench::companyMember(manager, *url, "mai@example.com").has_value();
    const int fd = loopbackSocket(quint16(url->port()));
    if (!made || fd < 0 || Bench::postOn(fd, "v1/auth/login", member) != 200) {
        state.SkipWithError("the member could not sign in");
        if (fd >= 0)
            ::close(fd);
        Bench::stopService(process);
        return;
    }

    for (auto _ : state) {
        Bench::PostFlood flood(quint16(url->port()), clients, "v1/auth/login", wrongSignIn);
        flood.waitForAnswers(clients);
        const int answeredBefore = flood.answered();
        const int refusedBefore = flood.refused();
        std::vector<double> signInMs;
        int memberRefused = 0;
        for (int i = 0; i < kMemberSignIns; ++i) {
            QElapsedTimer timer;
            timer.start();
            const int answer = Bench::postOn(fd, "v1/auth/login", member);
            signInMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            memberRefused += answer == 429;
            if (answer != 200 && answer != 429) {
                state.SkipWithError("a sign-in failed");
                break;
            }
        }
        const int signIns = flood.answered() - answeredBefore;
        const int refused = flood.refused() - refusedBefore;
        flood.stop();
        Bench::reportMedianAndMax(state, "signIn", signInMs);
        state.counters["memberRefused"] = memberRefused;
        state.counters["signIns"] = signIns;
        state.counters["refused"] = refused;
    }
    ::close(fd);
    Bench::stopService(process);
}
BENCHMARK(BM_MemberSignInBesideFlood)
    ->ArgName("flooders")
    ->Arg(0)
    ->Arg(16)
    ->Arg(32)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
