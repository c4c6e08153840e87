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
//
// BM_MemberBesideEvictionLoad: a member of a company of their own asks GET v1/me/companies on a
// kept-alive connection every 100 ms for 20 s, while one client keeps the service's other 255
// places busy (each connection in the middle of a request head, a header line a second, connecting
// again when the service closes it) and opens 20 new connections a second that send nothing.
// Reported: the member's answer times (`answer_median_ms`, `answer_max_ms`, over `answers`), how
// often the service closed the member's connection (`closed`) and how many of its requests went
// unanswered with it (`lost`; the member does not send them again).
//
// BM_SampleCommandBesideDrippingBodies: one sample company keeps sixteen 1 MiB POST v1/transactions
// bodies begun (as much as the whole guests' share), each sending a byte a second and begun
// again on a new connection when the service ends it at its body deadline; beside them, for 90 s,
// another sample company's owner opens an account (POST v1/accounts, about 50 bytes), each on a
// new connection, 200 ms after the last was answered: its answer times (`answer_median_ms`,
// `answer_max_ms`, over `answers`; one not answered within 65 s counts as 65,000), and how many
// were not answered 200 (`not_200`).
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

// The head of a POST of a JSON body of `length` bytes to `path` from the session of `token`.
QByteArray postHead(const QByteArray &path, const QByteArray &token, qint64 length)
{
    return "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(length)
        + "\r\n\r\n";
}

void BM_MemberBesidePipelining(benchmark::State &state)
{
    const int connections = int(state.range(0));
    const bool withToken = state.range(1) != 0;
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<Bench::SampleMember> signedIn
        = Bench::startWithSampleMember(state, process, manager, Bench::testHookArguments());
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

// One client's load, from a thread of its own: `busy` connections each in the middle of a request
// (`opening` sent; by default a request head), sending `drip` a second (by default a header line)
// and connecting again when the service closes one, and `newPerSecond` new connections a second
// that send nothing, kept until the service closes them.
class BusyLoad
{
public:
    BusyLoad(quint16 port, int busy, int newPerSecond,
             QByteArray opening = QByteArrayLiteral("GET /v1/zz HTTP/1.1\r\n"),
             QByteArray drip = QByteArrayLiteral("X-Busy: 1\r\n"))
        : m_port(port), m_newEveryMs(newPerSecond > 0 ? 1000 / newPerSecond : 0),
          m_opening(std::move(opening)), m_drip(std::move(drip))
    {
        for (int i = 0; i < busy; ++i) {
            m_busy.push_back(openBusy());
            QThread::msleep(5);
        }
        m_thread = std::thread([this] { run(); });
    }
    ~BusyLoad()
    {
        m_stop = true;
        m_thread.join();
        for (const int fd : m_busy)
            ::close(fd);
        for (const int fd : m_new)
            ::close(fd);
    }

private:
    int openBusy() const
    {
        const int fd = connectWithoutWaiting(m_port);
        if (fd >= 0)
            (void)::send(fd, m_opening.constData(), size_t(m_opening.size()), MSG_NOSIGNAL);
        return fd;
    }

    // Closes the connections the service closed; true for each such one.
    static std::vector<bool> closedOf(const std::vector<int> &fds)
    {
        std::vector<pollfd> polled;
        for (const int fd : fds)
            polled.push_back({ fd, POLLIN, 0 });
        ::poll(polled.data(), polled.size(), 0);
        std::vector<bool> closed(fds.size(), false);
        char buffer[4096];
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i] < 0 || !(polled[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t got = ::recv(fds[i], buffer, sizeof buffer, MSG_DONTWAIT);
            closed[i] = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        }
        return closed;
    }

    void run()
    {
        QElapsedTimer clock;
        clock.start();
        qint64 nextLine = 1000;
        qint64 nextNew = 0;
        while (!m_stop) {
            QThread::msleep(10);
            const std::vector<bool> busyClosed = closedOf(m_busy);
            for (size_t i = 0; i < m_busy.size(); ++i) {
                if (busyClosed[i] || m_busy[i] < 0) {
                    ::close(m_busy[i]);
                    m_busy[i] = openBusy();
                }
            }
            const std::vector<bool> newClosed = closedOf(m_new);
            for (size_t i = 0; i < m_new.size(); ++i) {
                if (newClosed[i]) {
                    ::close(m_new[i]);
                    m_new[i] = -1;
                }
            }
            std::erase(m_new, -1);
            const qint64 now = clock.elapsed();
            if (now >= nextLine) {
                nextLine += 1000;
                for (const int fd : m_busy)
                    (void)::send(fd, m_drip.constData(), size_t(m_drip.size()), MSG_NOSIGNAL);
            }
            while (m_newEveryMs > 0 && now >= nextNew) {
                nextNew += m_newEveryMs;
                m_new.push_back(connectWithoutWaiting(m_port));
            }
        }
    }

    quint16 m_port;
    int m_newEveryMs;
    QByteArray m_opening;
    QByteArray m_drip;
    std::vector<int> m_busy;
    std::vector<int> m_new;
    std::atomic<bool> m_stop{ false };
    std::thread m_thread;
};

void BM_MemberBesideEvictionLoad(benchmark::State &state)
{
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<QUrl> url
        = Bench::startServiceFor(state, process, Bench::testHookArguments());
    if (!url)
        return;
    const quint16 port = quint16(url->port());
    const std::optional<Bench::CompanyMember> member
        = Bench::companyMember(manager, *url, "keeper@example.com");
    if (!member) {
        state.SkipWithError("the member's sign-in failed");
        Bench::stopService(process);
        return;
    }
    const QByteArray request = companiesRequest(member->token);
    for (auto _ : state) {
        int fd = loopbackSocket(port);
        if (fd < 0 || !timedExchange(fd, request, 5000)) {
            state.SkipWithError("the member's first request failed");
            break;
        }
        const BusyLoad load(port, 255, 20);
        std::vector<double> answerMs;
        int closed = 0;
        int lost = 0;
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < 20000) {
            QThread::msleep(100);
            // Closed while idle: the member connects again before asking.
            pollfd readable{ fd, POLLIN, 0 };
            char byte = 0;
            if (::poll(&readable, 1, 0) > 0 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) {
                ++closed;
                ::close(fd);
                fd = loopbackSocket(port);
            }
            const std::optional<double> ms = timedExchange(fd, request, 10000);
            if (ms) {
                answerMs.push_back(*ms);
                continue;
            }
            ++lost;
            ++closed;
            ::close(fd);
            fd = loopbackSocket(port);
        }
        Bench::reportAnswerTimes(state, answerMs);
        state.counters["closed"] = closed;
        state.counters["lost"] = lost;
        ::close(fd);
    }
    Bench::stopService(process);
}
BENCHMARK(BM_MemberBesideEvictionLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NewConnectionAtTheCap(benchmark::State &state)
{
    const bool emptyLines = state.range(0) != 0;
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<Bench::SampleMember> member
        = Bench::startWithSampleMember(state, process, manager, Bench::testHookArguments());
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

void BM_SampleCommandBesideDrippingBodies(benchmark::State &state)
{
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<Bench::SampleMember> commanding
        = Bench::startWithSampleMember(state, process, manager, Bench::testHookArguments());
    if (!commanding)
        return;
    const std::optional<Bench::SampleMember> holding
        = Bench::sampleMember(manager, commanding->service);
    if (!holding) {
        state.SkipWithError("the second sample sign-in failed");
        Bench::stopService(process);
        return;
    }
    const quint16 port = quint16(commanding->service.port());
    for (auto _ : state) {
        const BusyLoad dripping(port, 16, 0,
                                postHead("v1/transactions", holding->token, 1 << 20) + ' ', " ");
        QThread::msleep(1000);
        std::vector<double> answerMs;
        int notAnswered200 = 0;
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < 90000) {
            const QByteArray body = R"({"name":"Till )" + QByteArray::number(answerMs.size())
                + R"(","currencies":["USD"]})";
            const int fd = loopbackSocket(port);
            int status = 0;
            const std::optional<double> ms = fd < 0
                ? std::nullopt
                : timedExchange(fd, postHead("v1/accounts", commanding->token, body.size()) + body,
                                65000, &status);
            if (fd >= 0)
                ::close(fd);
            answerMs.push_back(ms.value_or(65000));
            notAnswered200 += ms && status == 200 ? 0 : 1;
            QThread::msleep(200);
        }
        Bench::reportAnswerTimes(state, answerMs);
        state.counters["not_200"] = notAnswered200;
    }
    Bench::stopService(process);
}
BENCHMARK(BM_SampleCommandBesideDrippingBodies)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
