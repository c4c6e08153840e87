// How the local service shares its one thread and its connections among clients, the service
// running as a child process (this build's, or the executable BRINVALE_BENCH_DEVSERVICE names).
//
// BM_MemberBesidePipelining: a signed-in member's GET v1/me/companies on a kept-alive connection
// of its own, again and again for 5 s, beside 0, 1 or 40 connections each sending batches of
// requests one behind the other (5,000 a batch for one connection, 1,000 for 40) and reading
// their answers: GET v1/me/companies with a member's token, or GET /v1/zz without one. Reported:
// the member's answer times (`answer_median_ms`, `answer_max_ms`, over `answers`), the answers
// the other connections got meanwhile (`flood_answers`), and how long the service then takes to
// end on SIGTERM while they go on (`stop_ms`).
//
// BM_NewConnectionAtTheCap: 300 connections against the service's 256, opened 5 ms apart, each
// sending GET v1/me/companies every 20 s (or an empty line every second), reconnecting at its next
// send when the service closed it; then, three times, a member's new connection: from its connect
// to the answer to its GET v1/me/companies (`connect_median_ms`, `connect_max_ms`; an attempt
// gives up after 10 s and counts as 10,000).
#include "RawLoad.h"

#include <QThread>

#include <cerrno>

namespace {

using namespace RawLoad;

QByteArray companiesRequest(const QByteArray &token)
{
    return "GET /v1/me/companies HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token
        + "\r\n\r\n";
}

void BM_MemberBesidePipelining(benchmark::State &state)
{
    const int connections = int(state.range(0));
    const bool withToken = state.range(1) != 0;
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<Bench::SampleMember> signedIn = Bench::startWithSampleMember(
        state, process, manager,
        { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--test-hooks") });
    if (!signedIn)
        return;
    const std::optional<Bench::SampleMember> flooder
        = Bench::sampleMember(manager, signedIn->service);
    const quint16 port = quint16(signedIn->service.port());
    const int member = loopbackSocket(port);
    const QByteArray request = companiesRequest(signedIn->token);
    if (!flooder || member < 0 || !timedExchange(member, request, 5000)) {
        state.SkipWithError("the sample sign-in failed");
        Bench::stopService(process);
        return;
    }
    const QByteArray flooding = withToken
        ? companiesRequest(flooder->token)
        : QByteArrayLiteral("GET /v1/zz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");

    for (auto _ : state) {
        std::optional<PipelinedFlood> flood;
        if (connections > 0) {
            flood.emplace(port, connections, flooding, connections == 1 ? 5000 : 1000);
            QThread::msleep(300);
        }
        std::vector<double> answerMs;
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < 5000) {
            const std::optional<double> ms = timedExchange(member, request, 60000);
            if (!ms) {
                state.SkipWithError("the member's request failed");
                break;
            }
            answerMs.push_back(*ms);
        }
        Bench::reportAnswerTimes(state, answerMs);
        state.counters["flood_answers"] = flood ? double(flood->answers()) : 0;
        QElapsedTimer stop;
        stop.start();
        process.terminate();
        process.waitForFinished(60000);
        state.counters["stop_ms"] = double(stop.elapsed());
    }
    ::close(member);
    Bench::stopService(process);
}
BENCHMARK(BM_MemberBesidePipelining)
    ->ArgNames({ "pipelining", "token" })
    ->Args({ 0, 1 })
    ->Args({ 1, 1 })
    ->Args({ 40, 1 })
    ->Args({ 40, 0 })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Connections that each send `message` every `periodMs`, from a thread of their own, and read
// what comes; one the service closed connects again at its next send.
class HeldConnections
{
public:
    HeldConnections(quint16 port, int count, QByteArray message, int periodMs)
        : m_port(port), m_message(std::move(message)), m_periodMs(periodMs)
    {
        // They connect a few milliseconds apart, as clients do, each sending its first message
        // at its own time within the first period.
        m_clock.start();
        for (int i = 0; i < count; ++i) {
            m_held.push_back({ connectWithoutWaiting(port), qint64(i) * periodMs / count });
            QThread::msleep(5);
        }
        m_thread = std::thread([this] { run(); });
    }
    ~HeldConnections()
    {
        m_stop = true;
        m_thread.join();
        for (const Held &held : m_held)
            ::close(held.fd);
    }

private:
    struct Held
    {
        int fd;
        qint64 nextSendMs;
    };

    void run()
    {
        char buffer[16 * 1024];
        while (!m_stop) {
            std::vector<pollfd> polled;
            for (const Held &held : m_held)
                polled.push_back({ held.fd, POLLIN, 0 });
            ::poll(polled.data(), polled.size(), 20);
            const qint64 now = m_clock.elapsed();
            for (size_t i = 0; i < m_held.size(); ++i) {
                Held &held = m_held[i];
                if (held.fd >= 0 && (polled[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                    const ssize_t got = ::recv(held.fd, buffer, sizeof buffer, 0);
                    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                        ::close(held.fd);
                        held.fd = -1;
                    }
                }
                if (now < held.nextSendMs)
                    continue;
                held.nextSendMs += m_periodMs;
                if (held.fd < 0)
                    held.fd = connectWithoutWaiting(m_port);
                if (held.fd >= 0)
                    (void)::send(held.fd, m_message.constData(), size_t(m_message.size()),
                                 MSG_NOSIGNAL);
            }
        }
    }

    quint16 m_port;
    QByteArray m_message;
    int m_periodMs;
    QElapsedTimer m_clock;
    std::vector<Held> m_held;
    std::atomic<bool> m_stop{ false };
    std::thread m_thread;
};

void BM_NewConnectionAtTheCap(benchmark::State &state)
{
    const bool emptyLines = state.range(0) != 0;
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<Bench::SampleMember> member = Bench::startWithSampleMember(
        state, process, manager,
        { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--test-hooks") });
    if (!member)
        return;
    const quint16 port = quint16(member->service.port());
    const QByteArray request = companiesRequest(member->token);
    for (auto _ : state) {
        const HeldConnections held(port, 300, emptyLines ? QByteArrayLiteral("\r\n") : request,
                                   emptyLines ? 1000 : 20000);
        QThread::msleep(2000);
        std::vector<double> connectMs;
        for (int attempt = 0; attempt < 3; ++attempt) {
            QElapsedTimer timer;
            timer.start();
            const int fd = loopbackSocket(port);
            const std::optional<double> answered
                = fd < 0 ? std::nullopt : timedExchange(fd, request, 10000);
            connectMs.push_back(answered ? double(timer.nsecsElapsed()) / 1e6 : 10000);
            if (fd >= 0)
                ::close(fd);
            QThread::msleep(500);
        }
        Bench::reportMedianAndMax(state, "connect", connectMs);
    }
    Bench::stopService(process);
}
BENCHMARK(BM_NewConnectionAtTheCap)->ArgName("emptyLines")->Apply(Bench::onceEachWay);

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
