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
//                 connections a second that send nothing.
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
#include "RawLoad.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUuid>

#include <cerrno>
#include <functional>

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
    ~CapLoad()
    {
        m_stop = true;
        m_thread.join();
        for (const Held &held : m_held)
            ::close(held.fd);
        for (const int fd : m_silent)
            ::close(fd);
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
        qint64 nextNew = 0;
        while (!m_stop) {
            std::vector<pollfd> polled;
            for (const Held &held : m_held)
                polled.push_back({ held.fd, POLLIN, 0 });
            for (const int fd : m_silent)
                polled.push_back({ fd, POLLIN, 0 });
            ::poll(polled.data(), polled.size(), 10);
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
                if ((polled[m_held.size() + i].revents & (POLLIN | POLLHUP | POLLERR))
                    && closedNow(m_silent[i], nullptr, nullptr)) {
                    ::close(m_silent[i]);
                    m_silent[i] = -1;
                }
            }
            std::erase(m_silent, -1);
            while (m_script.newPerSecond > 0 && now >= nextNew) {
                nextNew += 1000 / m_script.newPerSecond;
                m_silent.push_back(connectWithoutWaiting(m_port));
            }
        }
    }

    quint16 m_port;
    Script m_script;
    QElapsedTimer m_clock;
    std::vector<Held> m_held;
    std::vector<int> m_silent;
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
    ->DenseRange(0, 5)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
