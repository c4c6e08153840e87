// A member of a company of their own beside loads that hold every one of the 256 connections
// `brinvale-devservice` keeps (this build's, or the executable BRINVALE_BENCH_DEVSERVICE names):
//
//   0 quiet       nothing else;
//   1 signIns     256 connections, each with two wrong sign-ins for made-up addresses in flight
//                 (a new one sent as each is answered);
//   2 dripping    256 connections, each dripping a 16,000-byte sign-in body a byte a second;
//   3 holder      one other member holding 256 kept-alive connections, a GET v1/me/companies on
//                 each every 20 s;
//   4 slowHeads   300 connections, each sending a request head a header line a second;
//   5 trickle     255 connections in the middle of a head (a header line a second) and 20 new
//                 connections a second that send nothing;
//   6 busyHolder  another member holding 320 connections (the cap and the 64 places above it kept
//                 for members), each dripping a 1,000-byte POST v1/transactions body under its
//                 session a byte a second.
//
// Each load's connections connect again 50 ms after the service closes them. Once the load is on,
// the member, three times, 300 ms apart, on a new connection each: books an entry
// (`command_median_ms`, `command_max_ms`) and signs in (`signIn_median_ms`, `signIn_max_ms`); an
// attempt gives up after 10 s and counts as 10,000. `command_ok`, `signIn_ok`: how many were
// answered 200; `signIn_busy`: how many sign-ins were answered 503 (no room for a client without a
// session). Then, as the product's client does it, a read (GET v1/snapshot) and a command (POST
// v1/transactions) every 200 ms for 10 s through one QNetworkAccessManager: how many of those
// failed without an HTTP answer (`client_network`, the client's `NETWORK`), of all
// (`client_requests`).
//
// `BM_MemberBesideSilentNewcomers` (by `rate` and `holders`): one client opening `rate` new
// connections a second that send nothing (each kept until the service closes it, or for 10 s),
// with no other load or beside 256 connections each sending a request head a header line a second
// (`holders` 256). The member opens a kept-alive connection of its own before the stream. Once the
// cap is full and the stream has run for 3 s, the member 40 times, 100 ms apart (for 60 s at
// most), sends a request on that kept-alive connection (`kept_median_ms`, `kept_max_ms`,
// `kept_over_2s`; `kept_reopened`, how often it was opened again) and books an entry on a new
// connection, from its connect to its answer (`command_median_ms`, `command_max_ms`;
// `command_over_2s`; `command_unanswered`, given up at 10 s, which count as 10,000; `command_ok`,
// answered 200; `command_busy`, answered 503). `service_cpu_s` and `stream_cpu_s`: the processor
// time of the service and of the stream's own thread from the stream's start to there;
// `listen_drops`: connection attempts the system dropped meanwhile for a full listen backlog (on
// the whole machine). Then ten of the product's clients
// (`APIClient`), each made during the stream, read the snapshot and book an entry: the first
// answer of each (`client_first_median_ms`, `client_first_max_ms`), the slowest exchange
// (`client_max_ms`), and how many of the `client_requests` ended with `NETWORK`
// (`client_network`) or had not ended 120 s after they began (`client_hung`). `silent_opened`,
// `silent_closed` and `silent_given_up`: the stream's connections, those the service closed, and
// those the client closed itself after 10 s (as a client's time-out would), by the end.
//
// `BM_MemberBesideEightStreams` (by `mix`, `holders` and `busy`): the same, beside eight clients,
// each on a thread of its own, opening 3,000 new connections a second in all (375 each), which
// send nothing (`mix` 0) or, in turn, nothing, the beginning of a head that never ends, and bytes
// that are no HTTP (`mix` 1), beside no holders or 256, while `busy` threads (0 or 8, one a core
// of the 8-core machine) spin at the priority of everything else. `stream_cpu_s` is then the
// eight clients' time together.
#include "RawLoad.h"

#include "service/APIClient.h"

#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <QCoroTask>

#include <cerrno>
#include <ctime>

#include <functional>
#include <memory>
#include <pthread.h>

namespace {

using namespace RawLoad;

QByteArray post(const QByteArray &path, const QByteArray &body, const QByteArray &token = {})
{
    return "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        + (token.isEmpty() ? QByteArray() : "Authorization: Bearer " + token + "\r\n")
        + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\n\r\n" + body;
}

QByteArray get(const QByteArray &path, const QByteArray &token)
{
    return "GET /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token
        + "\r\n\r\n";
}

// Connections that each send `first` on connecting, `next` for every answer they get, and
// `periodic` every `periodMs`, from a thread of their own; one the service closes connects again
// after 50 ms. With `newPerSecond`, that many more connections a second that send nothing, kept
// until the service closes them.
class CapLoad
{
public:
    struct Script
    {
        int connections = 0;
        std::function<QByteArray()> first;
        std::function<QByteArray()> next; // empty: nothing

        QByteArray periodic;
        int periodMs = 1000;
        int newPerSecond = 0;
        // What the n-th of those new connections sends on connecting (nothing, when empty or
        // unset); it sends nothing more.
        std::function<QByteArray(int)> newcomerSends = {};
    };

    CapLoad(quint16 port, Script script) : m_port(port), m_script(std::move(script))
    {
        m_clock.start();
        for (int i = 0; i < m_script.connections; ++i) {
            // A few milliseconds apart, as clients come, each with its own time in the period.
            m_held.push_back({ -1, qint64(i) * m_script.periodMs / m_script.connections, 0, {} });
            open(m_held.back());
            QThread::msleep(2);
        }
        m_thread = std::thread([this] { run(); });
    }
    // The connections that send nothing opened so far, and those of them the service closed.
    [[nodiscard]] int silentOpened() const { return m_silentOpened; }
    [[nodiscard]] int silentClosed() const { return m_silentClosed; }
    [[nodiscard]] int silentGivenUp() const { return m_silentGivenUp; }
    // The processor time the load's thread has used so far, in microseconds.
    [[nodiscard]] qint64 cpuMicroseconds()
    {
        clockid_t clock{};
        timespec used{};
        if (::pthread_getcpuclockid(m_thread.native_handle(), &clock) != 0
            || ::clock_gettime(clock, &used) != 0)
            return 0;
        return qint64(used.tv_sec) * 1'000'000 + used.tv_nsec / 1000;
    }
    ~CapLoad()
    {
        m_stop = true;
        m_thread.join();
        for (const Held &held : m_held)
            ::close(held.fd);
        for (const Silent &silent : m_silent)
            ::close(silent.fd);
    }
    CapLoad(const CapLoad &) = delete;
    CapLoad &operator=(const CapLoad &) = delete;

private:
    struct Held
    {
        int fd;
        qint64 nextSendMs;
        qint64 reopenMs;
        AnswerCounter counter;
    };

    void open(Held &held)
    {
        held.fd = connectWithoutWaiting(m_port);
        held.counter = {};
        if (held.fd >= 0) {
            // The connect may still be under way: the first bytes wait for it.
            pollfd writable{ held.fd, POLLOUT, 0 };
            ::poll(&writable, 1, 1000);
            const QByteArray first = m_script.first();
            (void)::send(held.fd, first.constData(), size_t(first.size()), MSG_NOSIGNAL);
        }
    }

    // The connections the service closed, closed here too; true for each such one.
    static bool closedNow(int fd, AnswerCounter *counter, int *answers)
    {
        char buffer[16 * 1024];
        while (true) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) {
                if (counter)
                    *answers += counter->take(buffer, got);
                continue;
            }
            return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

    void run()
    {
        const qint64 spacingNs
            = m_script.newPerSecond > 0 ? 1'000'000'000 / m_script.newPerSecond : 0;
        qint64 nextNewNs = 0;
        while (!m_stop) {
            std::vector<pollfd> polled;
            for (const Held &held : m_held)
                polled.push_back({ held.fd, POLLIN, 0 });
            for (const Silent &silent : m_silent)
                polled.push_back({ silent.fd, POLLIN, 0 });
            // Soon enough for the next new connection, so that they come evenly spaced.
            const qint64 untilNewMs = spacingNs > 0
                ? std::max<qint64>((nextNewNs - m_clock.nsecsElapsed()) / 1'000'000, 0)
                : 10;
            ::poll(polled.data(), polled.size(), int(std::min<qint64>(untilNewMs, 10)));
            const qint64 now = m_clock.elapsed();
            for (size_t i = 0; i < m_held.size(); ++i) {
                Held &held = m_held[i];
                if (held.fd < 0) {
                    if (now >= held.reopenMs)
                        open(held);
                    continue;
                }
                int answers = 0;
                if ((polled[i].revents & (POLLIN | POLLHUP | POLLERR))
                    && closedNow(held.fd, &held.counter, &answers)) {
                    ::close(held.fd);
                    held.fd = -1;
                    held.reopenMs = now + 50;
                    continue;
                }
                for (int a = 0; a < answers && m_script.next; ++a) {
                    const QByteArray next = m_script.next();
                    (void)::send(held.fd, next.constData(), size_t(next.size()), MSG_NOSIGNAL);
                }
                if (!m_script.periodic.isEmpty() && now >= held.nextSendMs) {
                    held.nextSendMs += m_script.periodMs;
                    (void)::send(held.fd, m_script.periodic.constData(),
                                 size_t(m_script.periodic.size()), MSG_NOSIGNAL);
                }
            }
            for (size_t i = 0; i < m_silent.size(); ++i) {
                Silent &silent = m_silent[i];
                const bool closed
                    = (polled[m_held.size() + i].revents & (POLLIN | POLLHUP | POLLERR))
                    && closedNow(silent.fd, nullptr, nullptr);
                if (closed || now - silent.openedMs >= kSilentGiveUpMs) {
                    ::close(silent.fd);
                    silent.fd = -1;
                    ++(closed ? m_silentClosed : m_silentGivenUp);
                }
            }
            std::erase_if(m_silent, [](const Silent &silent) { return silent.fd < 0; });
            while (spacingNs > 0 && m_clock.nsecsElapsed() >= nextNewNs) {
                nextNewNs += spacingNs;
                const int fd = connectWithoutWaiting(m_port);
                if (fd >= 0) {
                    // A loopback connect is made by the time it returns; if not, it sends nothing.
                    const QByteArray sends = m_script.newcomerSends
                        ? m_script.newcomerSends(m_silentOpened)
                        : QByteArray();
                    if (!sends.isEmpty())
                        (void)::send(fd, sends.constData(), size_t(sends.size()),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
                    m_silent.push_back({ fd, now });
                    ++m_silentOpened;
                }
            }
        }
    }

    quint16 m_port;
    Script m_script;
    QElapsedTimer m_clock;
    std::vector<Held> m_held;
    // A connection that sends nothing, and when it was opened.
    struct Silent
    {
        int fd;
        qint64 openedMs;
    };
    // The client gives a connection the service has not closed up after this long, as a client's
    // time-out would; it holds no more descriptors than that.
    static constexpr qint64 kSilentGiveUpMs = 10000;
    std::vector<Silent> m_silent;
    std::atomic<int> m_silentOpened{ 0 };
    std::atomic<int> m_silentClosed{ 0 };
    std::atomic<int> m_silentGivenUp{ 0 };
    std::atomic<bool> m_stop{ false };
    std::thread m_thread;
};

QByteArray wrongSignIn()
{
    return post("v1/auth/login",
                "{\"email\":\"made-up-" + QUuid::createUuid().toByteArray(QUuid::Id128)
                    + "@example.com\",\"password\":\"wrong horse 1\"}");
}

CapLoad::Script scriptOf(int load, const QByteArray &holderToken)
{
    const auto constant = [](QByteArray bytes) {
        return [bytes] {
            return bytes;
        };
    };
    const QByteArray slowHead = "GET /v1/zz HTTP/1.1\r\n";
    switch (load) {
    case 1:
        return { 256, [] { return wrongSignIn() + wrongSignIn(); }, wrongSignIn, {}, 1000, 0 };
    case 2:
        return { 256,
                 constant("POST /v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                          "application/json\r\nContent-Length: 16000\r\n\r\n{"),
                 {},
                 " ",
                 1000,
                 0 };
    case 3:
        return { 256,   constant(get("v1/me/companies", holderToken)),
                 {},    get("v1/me/companies", holderToken),
                 20000, 0 };
    case 4:
        return { 300, constant(slowHead), {}, "X-Slow: 1\r\n", 1000, 0 };
    case 5:
        return { 255, constant(slowHead), {}, "X-Slow: 1\r\n", 1000, 20 };
    case 6:
        return { 320,
                 constant("POST /v1/transactions HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: "
                          "Bearer "
                          + holderToken
                          + "\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{"),
                 {},
                 " ",
                 1000,
                 0 };
    default:
        return { 0, constant({}), {}, {}, 1000, 0 };
    }
}

// A request of the member's on a new connection gives up after 10 s.
constexpr int kGiveUpMs = 10000;

QByteArray entry(const QByteArray &account)
{
    return R"({"kind":"income","date":")"
        + QDate::currentDate().addDays(-1).toString(Qt::ISODate).toLatin1()
        + R"(","targetAccountID":")" + account
        + R"(","currency":"USD","amountMinor":100,"note":"","attachmentIDs":[],)"
        + R"("idempotencyKey":")" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "\"}";
}

void BM_MemberBesideLoadAtTheCap(benchmark::State &state)
{
    const int load = int(state.range(0));
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<QUrl> url
        = Bench::startServiceFor(state, process, Bench::testHookArguments());
    if (!url)
        return;
    const quint16 port = quint16(url->port());
    const std::optional<Bench::CompanyMember> member
        = Bench::companyMember(manager, *url, "keeper@example.com");
    const std::optional<Bench::CompanyMember> holder
        = Bench::companyMember(manager, *url, "holder@example.com");
    const QByteArray account = member ? openTill(manager, *url, member->token) : QByteArray();
    if (!member || !holder || account.isEmpty()) {
        state.SkipWithError("the members' sign-ins or the account failed");
        Bench::stopService(process);
        return;
    }
    int status = 0;
    const QByteArray signIn
        = post("v1/auth/login",
               R"({"email":")" + member->email + R"(","password":")" + member->password + "\"}");
    for (auto _ : state) {
        const CapLoad held(port, scriptOf(load, holder->token));
        QThread::msleep(3000);
        std::vector<double> commandMs;
        std::vector<double> signInMs;
        int commandOk = 0;
        int signInOk = 0;
        int signInBusy = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            commandMs.push_back(timedRequest(
                port, post("v1/transactions", entry(account), member->token), kGiveUpMs, &status));
            commandOk += status == 200 ? 1 : 0;
            // The place the command's connection left is the load's again meanwhile.
            QThread::msleep(300);
            signInMs.push_back(timedRequest(port, signIn, kGiveUpMs, &status));
            signInOk += status == 200 ? 1 : 0;
            signInBusy += status == 503 ? 1 : 0;
            QThread::msleep(300);
        }
        Bench::reportMedianAndMax(state, "command", commandMs);
        Bench::reportMedianAndMax(state, "signIn", signInMs);
        state.counters["command_ok"] = commandOk;
        state.counters["signIn_ok"] = signInOk;
        state.counters["signIn_busy"] = signInBusy;

        // The product's client: its own network manager, kept-alive connections, a transfer
        // time-out.
        QNetworkAccessManager client;
        QNetworkRequest read(url->resolved(QUrl(QStringLiteral("/v1/snapshot"))));
        read.setRawHeader("Authorization", "Bearer " + member->token);
        read.setTransferTimeout(10000);
        QNetworkRequest command(url->resolved(QUrl(QStringLiteral("/v1/transactions"))));
        command.setRawHeader("Authorization", "Bearer " + member->token);
        command.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        command.setTransferTimeout(10000);
        int requests = 0;
        int network = 0;
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < 10000) {
            QElapsedTimer round;
            round.start();
            (void)Bench::exchange(client, read, std::nullopt, &status);
            network += status == 0 ? 1 : 0;
            (void)Bench::exchange(client, command, entry(account), &status);
            network += status == 0 ? 1 : 0;
            requests += 2;
            QThread::msleep(ulong(std::max<qint64>(200 - round.elapsed(), 0)));
        }
        state.counters["client_requests"] = requests;
        state.counters["client_network"] = network;
    }
    Bench::stopService(process);
}
BENCHMARK(BM_MemberBesideLoadAtTheCap)
    ->ArgName("load")
    ->DenseRange(0, 6)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// `request` on a new connection, from the start of its connect to its whole answer: the
// milliseconds, or `giveUpMs` when it did not come by then. Its status goes to `status`, 0 without
// an answer.
double timedOnNewConnection(quint16 port, const QByteArray &request, int giveUpMs, int *status)
{
    *status = 0;
    QElapsedTimer timer;
    timer.start();
    const int fd = connectWithoutWaiting(port);
    if (fd < 0)
        return giveUpMs;
    // The system tries again by itself when the service's backlog dropped the attempt.
    pollfd connected{ fd, POLLOUT, 0 };
    int error = 0;
    socklen_t size = sizeof error;
    const bool made = ::poll(&connected, 1, giveUpMs) == 1
        && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    const int left = int(giveUpMs - timer.elapsed());
    std::optional<double> answered;
    if (made && left > 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        answered = timedExchange(fd, request, left, status);
    }
    ::close(fd);
    return answered ? double(timer.nsecsElapsed()) / 1e6 : double(giveUpMs);
}

// How one of the client's exchanges ended; it is looked at from the event loop.
struct ClientOutcome
{
    bool ended = false;
    bool network = false;
};

QCoro::Task<void> awaitOutcome(QCoro::Task<QByteArray> exchange,
                               std::shared_ptr<ClientOutcome> outcome)
{
    try {
        (void)co_await std::move(exchange);
    } catch (const APIError &error) {
        outcome->network = error.code() == QLatin1String("NETWORK");
    }
    outcome->ended = true;
}

// An exchange that has not ended this long after it began counts as hung, and is left to run.
constexpr int kClientHungMs = 120000;

// The product's client started while the stream runs: ten clients made one after the other, 200
// ms apart (for 60 s at most), each reading the snapshot and then booking an entry, its first
// request opening its first connection. The first answer of each (`client_first_median_ms`,
// `client_first_max_ms`), the slowest exchange (`client_max_ms`), how many of the
// `client_requests` ended with `NETWORK` (`client_network`) and how many had not ended 120 s
// after they began (`client_hung`).
void reportClientsStartedBesideLoad(benchmark::State &state, const QUrl &url,
                                    const QByteArray &token, const QByteArray &account)
{
    int requests = 0;
    int network = 0;
    int hung = 0;
    std::vector<double> firstMs;
    double slowestMs = 0;
    const auto timed = [&](QCoro::Task<QByteArray> exchange) {
        QElapsedTimer timer;
        timer.start();
        const auto outcome = std::make_shared<ClientOutcome>();
        QCoro::Task<void> awaiting = awaitOutcome(std::move(exchange), outcome);
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (outcome->ended || timer.elapsed() >= kClientHungMs)
                loop.quit();
        });
        look.start(5);
        if (!outcome->ended)
            loop.exec();
        // One left running goes on by itself: its task lets go of it when it ends.
        hung += outcome->ended ? 0 : 1;
        network += outcome->network ? 1 : 0;
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        slowestMs = std::max(slowestMs, ms);
        ++requests;
        return ms;
    };
    const QString bearer = QString::fromLatin1(token);
    QElapsedTimer run;
    run.start();
    for (int started = 0; started < 10 && run.elapsed() < 60000; ++started) {
        const APIClient client(url);
        firstMs.push_back(
            timed(client.bytes(QStringLiteral("v1/snapshot"), HTTPMethod::kGet, bearer)));
        timed(client.bytes(QStringLiteral("v1/transactions"), HTTPMethod::kPost, bearer,
                           entry(account), APIClient::Resend::allowed));
        QThread::msleep(200);
    }
    Bench::reportMedianAndMax(state, "client_first", firstMs);
    state.counters["client_max_ms"] = slowestMs;
    state.counters["client_requests"] = requests;
    state.counters["client_network"] = network;
    state.counters["client_hung"] = hung;
}

// Connection attempts the system dropped for a full listen backlog, on the whole machine, so far.
qint64 listenDrops()
{
    QFile netstat(QStringLiteral("/proc/net/netstat"));
    if (!netstat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = netstat.readAll().split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const QList<QByteArray> names = lines[i].simplified().split(' ');
        const QList<QByteArray> values = lines[i + 1].simplified().split(' ');
        const qsizetype at = names.indexOf("ListenDrops");
        if (names.value(0) == "TcpExt:" && at > 0 && at < values.size())
            return values[at].toLongLong();
    }
    return 0;
}

// A connection of the member's own, kept alive: opened, with a first request answered, before
// the stream begins.
int keptAliveConnection(quint16 port, const QByteArray &request)
{
    const int fd = loopbackSocket(port);
    if (fd >= 0 && !timedExchange(fd, request, kGiveUpMs)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Threads that keep `count` processors busy, at the priority of everything else, until it goes.
class BusyProcessors
{
public:
    explicit BusyProcessors(int count)
    {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                volatile quint64 spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~BusyProcessors()
    {
        m_stop = true;
        for (std::thread &thread : m_threads)
            thread.join();
    }
    BusyProcessors(const BusyProcessors &) = delete;
    BusyProcessors &operator=(const BusyProcessors &) = delete;

private:
    std::atomic<bool> m_stop{ false };
    std::vector<std::thread> m_threads;
};

// What the n-th new connection of the mix sends: nothing, the beginning of a head that never
// ends, or bytes that are no HTTP at all, in turn.
QByteArray mixedNewcomer(int n)
{
    switch (n % 3) {
    case 1:
        return QByteArrayLiteral("GET /v1/zz HTTP/1.1\r\nX-Slow: 1\r\n");
    case 2:
        return QByteArrayLiteral("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03garbage\xff\xfe");
    default:
        return {};
    }
}

// The member beside `rate` new connections a second in all, opened by `streams` clients of their
// own (each a thread, `rate` / `streams` a second), silent or (`mix`) the mix, beside `holders`
// slow heads, while `busy` threads keep processors busy.
void memberBesideNewcomers(benchmark::State &state, int rate, int holders, int streams, bool mix,
                           int busy)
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
    const QByteArray account = member ? openTill(manager, *url, member->token) : QByteArray();
    if (!member || account.isEmpty()) {
        state.SkipWithError("the member's sign-in or the account failed");
        Bench::stopService(process);
        return;
    }
    const QByteArray read = get("v1/me/companies", member->token);
    for (auto _ : state) {
        int kept = keptAliveConnection(port, read);
        int keptReopened = 0;
        const qint64 serviceBefore = processorMicroseconds(process.processId());
        const qint64 dropsBefore = listenDrops();
        const BusyProcessors others(busy);
        std::vector<std::unique_ptr<CapLoad>> loads;
        for (int i = 0; i < streams; ++i) {
            CapLoad::Script script{ i == 0 ? holders : 0,
                                    [] { return QByteArrayLiteral("GET /v1/zz HTTP/1.1\r\n"); },
                                    {},
                                    "X-Slow: 1\r\n",
                                    1000,
                                    rate / streams,
                                    mix ? std::function<QByteArray(int)>(mixedNewcomer)
                                        : std::function<QByteArray(int)>() };
            loads.push_back(std::make_unique<CapLoad>(port, std::move(script)));
        }
        const auto total = [&](auto count) {
            qint64 sum = 0;
            for (const auto &load : loads)
                sum += count(*load);
            return sum;
        };
        // Without holders the stream fills the 256 places first.
        QThread::msleep(ulong(3000 + (holders > 0 ? 0 : 256 * 1000 / rate)));
        std::vector<double> commandMs;
        std::vector<double> keptMs;
        int ok = 0;
        int busyAnswers = 0;
        int status = 0;
        QElapsedTimer phase;
        phase.start();
        for (int attempt = 0; attempt < 40 && phase.elapsed() < 60000; ++attempt) {
            // The member's second request on the connection it already holds, then a command
            // on a new one.
            if (kept < 0) {
                kept = keptAliveConnection(port, read);
                ++keptReopened;
            }
            const std::optional<double> keptAnswer
                = kept < 0 ? std::nullopt : timedExchange(kept, read, kGiveUpMs);
            keptMs.push_back(keptAnswer.value_or(double(kGiveUpMs)));
            if (!keptAnswer && kept >= 0) {
                ::close(kept);
                kept = -1;
            }
            commandMs.push_back(timedOnNewConnection(
                port, post("v1/transactions", entry(account), member->token), kGiveUpMs, &status));
            ok += status == 200 ? 1 : 0;
            busyAnswers += status == 503 ? 1 : 0;
            QThread::msleep(100);
        }
        const auto over2s = [](const std::vector<double> &ms) {
            return double(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 2000; }));
        };
        Bench::reportMedianAndMax(state, "kept", keptMs);
        state.counters["kept_over_2s"] = over2s(keptMs);
        state.counters["kept_reopened"] = keptReopened;
        Bench::reportMedianAndMax(state, "command", commandMs);
        state.counters["command_ok"] = ok;
        state.counters["command_busy"] = busyAnswers;
        state.counters["command_over_2s"] = over2s(commandMs);
        state.counters["command_unanswered"]
            = double(std::count(commandMs.begin(), commandMs.end(), double(kGiveUpMs)));
        // What the stream cost the service, and its own client, up to here.
        const double serviceS
            = double(processorMicroseconds(process.processId()) - serviceBefore) / 1e6;
        const double streamS
            = double(total([](CapLoad &load) { return load.cpuMicroseconds(); })) / 1e6;
        state.counters["service_cpu_s"] = serviceS;
        state.counters["stream_cpu_s"] = streamS;
        state.counters["listen_drops"] = double(listenDrops() - dropsBefore);
        reportClientsStartedBesideLoad(state, *url, member->token, account);
        state.counters["silent_opened"]
            = double(total([](CapLoad &load) { return load.silentOpened(); }));
        state.counters["silent_closed"]
            = double(total([](CapLoad &load) { return load.silentClosed(); }));
        state.counters["silent_given_up"]
            = double(total([](CapLoad &load) { return load.silentGivenUp(); }));
        if (kept >= 0)
            ::close(kept);
    }
    Bench::stopService(process);
}
void BM_MemberBesideSilentNewcomers(benchmark::State &state)
{
    memberBesideNewcomers(state, int(state.range(0)), int(state.range(1)), 1, false, 0);
}
BENCHMARK(BM_MemberBesideSilentNewcomers)
    ->ArgNames({ "rate", "holders" })
    ->ArgsProduct({ { 30, 70, 100, 300, 1000, 2500, 5000, 10000 }, { 0, 256 } })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_MemberBesideEightStreams(benchmark::State &state)
{
    memberBesideNewcomers(state, 3000, int(state.range(1)), 8, state.range(0) != 0,
                          int(state.range(2)));
}
BENCHMARK(BM_MemberBesideEightStreams)
    ->ArgNames({ "mix", "holders", "busy" })
    ->ArgsProduct({ { 0, 1 }, { 0, 256 }, { 0, 8 } })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
