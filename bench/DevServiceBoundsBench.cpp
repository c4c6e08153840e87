// What clients that send and leave unread cost the local service, and what a small request costs
// it, the service running as a child process (this build's, or the executable
// BRINVALE_BENCH_DEVSERVICE names). Memory figures are of the service's process: before the load
// (`before_MB`, VmRSS), while it lasts (`held_MB`, VmRSS), its peak (`peak_MB`, VmHWM) and 6 s
// after the connections closed (`settled_MB`, VmRSS).
//
// BM_UnreadAnswers: connections that each ask for a large answer and never read it, in three
// rounds (each closing its connections before the next): 250 connections asking for a 10 MiB
// receipt, or 100 asking for the snapshot of a company with 40,000 generated records (about
// 13 MB), read at the revision of the sign-in.
// BM_HeldBodies: connections that each send all but the last KiB of a large body and hold it:
// 250 sending 1 MiB to POST v1/demo without a token, or 50 sending a 14 MiB receipt upload with
// one, as fast as the service takes them for up to 10 s (`taken_MB`: what it took of them).
// BM_KeptAliveRequests: GET v1/me/companies on one kept-alive connection, 20,000 times, one at a
// time or in batches of 100 sent one behind the other: `requests_per_s`, wall time per request
// (`us_per_request`) and the service's processor time per request (`service_cpu_us`).
// BM_MemberBesideHeldHeads: connections that send the head of a body and nothing more: 250
// without a token (1 MiB to POST v1/demo and to POST v1/auth/login, half each), or 12 with a
// sample company's token (4 heads of 14 MiB receipt uploads, 8 of 1 MiB entries); then a member of
// a company of their own signs in, books an entry and uploads a 2 MiB receipt, each on a
// connection of its own: the time from sending each to its whole answer (`signIn_ms`,
// `command_ms`, `upload_ms`; 120,000 when none came within two minutes) and how many of the
// three were answered 200 (`answered_200`).
#include "RawLoad.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

using namespace RawLoad;

constexpr qint64 kReceiptBytes = 10 * 1024 * 1024;

struct Session
{
    QByteArray token;
    QString receiptID;
};

QByteArray authorized(const QByteArray &method, const QByteArray &path, const QByteArray &token)
{
    return method + " /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token
        + "\r\n";
}

// Signs in to a fresh sample company as its finance member, with a receipt of kReceiptBytes
// uploaded when `withReceipt`.
std::optional<Session> signIn(const QUrl &url, bool withReceipt)
{
    QNetworkAccessManager manager;
    QNetworkRequest demo(url.resolved(QUrl(QStringLiteral("/v1/demo"))));
    demo.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    int status = 0;
    const QByteArray answer = Bench::exchange(
        manager, demo, QByteArrayLiteral(R"({"locale":"en-US","profile":"finance"})"), &status);
    Session session{ QJsonDocument::fromJson(answer).object().value("token").toString().toLatin1(),
                     {} };
    if (status != 200 || session.token.isEmpty())
        return std::nullopt;
    if (!withReceipt)
        return session;
    const QByteArray pdf = "%PDF-1.4\n" + QByteArray(kReceiptBytes - 9, 'a');
    const QByteArray body
        = R"({"name":"scan.pdf","mime":"application/pdf","dataBase64":")" + pdf.toBase64() + "\"}";
    QNetworkRequest upload(url.resolved(QUrl(QStringLiteral("/v1/attachments"))));
    upload.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    upload.setRawHeader("Authorization", "Bearer " + session.token);
    const QByteArray stored = Bench::exchange(manager, upload, body, &status);
    session.receiptID = QJsonDocument::fromJson(stored).object().value("id").toString();
    if (status != 200 || session.receiptID.isEmpty())
        return std::nullopt;
    return session;
}

// How many requests with this method and path reached the service.
int requestCount(const QUrl &url, const QByteArray &method, const QString &path)
{
    QNetworkAccessManager manager;
    QUrl hook = url.resolved(QUrl(QStringLiteral("/_test/requests")));
    hook.setQuery(QStringLiteral("method=%1&path=%2").arg(QString::fromLatin1(method), path));
    int status = 0;
    const QByteArray answer
        = Bench::exchange(manager, QNetworkRequest(hook), std::nullopt, &status);
    return QJsonDocument::fromJson(answer).object().value("count").toInt();
}

void settleAndReport(benchmark::State &state, qint64 process)
{
    QThread::msleep(6000);
    state.counters["settled_MB"] = megabytes("VmRSS:", process);
    state.counters["peak_MB"] = megabytes("VmHWM:", process);
}

void BM_UnreadAnswers(benchmark::State &state)
{
    const bool snapshot = state.range(0) != 0;
    const int connections = snapshot ? 100 : 250;
    QStringList arguments{ QStringLiteral("--port"), QStringLiteral("0"),
                           QStringLiteral("--test-hooks"), QStringLiteral("--max-connections"),
                           QStringLiteral("400") };
    if (snapshot)
        arguments << QStringLiteral("--seed-large") << QStringLiteral("40000");
    QProcess process;
    const QUrl url = Bench::startService(process, arguments, 60000);
    const std::optional<Session> session = url.isValid() ? signIn(url, !snapshot) : std::nullopt;
    if (!session) {
        state.SkipWithError("the service did not start, or the sign-in failed");
        Bench::stopService(process);
        return;
    }
    const QString path = snapshot ? QStringLiteral("v1/snapshot")
                                  : QStringLiteral("v1/attachments/") + session->receiptID;
    const QByteArray request = authorized("GET", path.toLatin1(), session->token) + "\r\n";
    const quint16 port = quint16(url.port());
    {
        // Once, read, so that what making the answer takes is in the figure before.
        const int fd = loopbackSocket(port);
        if (fd < 0 || !timedExchange(fd, request, 60000))
            state.SkipWithError("the answer failed");
        ::close(fd);
    }
    const qint64 pid = process.processId();
    for (auto _ : state) {
        state.counters["before_MB"] = megabytes("VmRSS:", pid);
        double held = 0;
        for (int round = 0; round < 3; ++round) {
            const int asked = requestCount(url, "GET", path);
            std::vector<int> unread;
            for (int i = 0; i < connections; ++i) {
                const int fd = loopbackSocket(port);
                if (fd >= 0 && sendAll(fd, request))
                    unread.push_back(fd);
            }
            QElapsedTimer timer;
            timer.start();
            while (requestCount(url, "GET", path) < asked + int(unread.size())
                   && timer.elapsed() < 60000)
                QThread::msleep(50);
            QThread::msleep(500);
            held = std::max(held, megabytes("VmRSS:", pid));
            for (const int fd : unread)
                ::close(fd);
            QThread::msleep(500);
        }
        state.counters["held_MB"] = held;
        settleAndReport(state, pid);
    }
    Bench::stopService(process);
}
BENCHMARK(BM_UnreadAnswers)->ArgName("snapshot")->Apply(Bench::onceEachWay);

void BM_HeldBodies(benchmark::State &state)
{
    const bool uploads = state.range(0) != 0;
    const int connections = uploads ? 50 : 250;
    const qint64 length = uploads ? qint64(14) * 1024 * 1024 : 1024 * 1024;
    QProcess process;
    const QUrl url = Bench::startService(
        process,
        { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--test-hooks"),
          QStringLiteral("--max-connections"), QStringLiteral("400") });
    const std::optional<Session> session = url.isValid() ? signIn(url, false) : std::nullopt;
    if (!session) {
        state.SkipWithError("the service did not start, or the sign-in failed");
        Bench::stopService(process);
        return;
    }
    const QByteArray head = (uploads ? authorized("POST", "v1/attachments", session->token)
                                     : QByteArrayLiteral("POST /v1/demo HTTP/1.1\r\nHost: x\r\n"))
        + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(length)
        + "\r\n\r\n";
    // All of the body but its last KiB.
    const QByteArray sent
        = head + R"({"locale":"en-US","x":")" + QByteArray(length - 1024 - 23, 'a');
    const qint64 pid = process.processId();
    for (auto _ : state) {
        state.counters["before_MB"] = megabytes("VmRSS:", pid);
        std::vector<int> holding;
        std::vector<qsizetype> at;
        for (int i = 0; i < connections; ++i) {
            holding.push_back(connectWithoutWaiting(quint16(url.port())));
            at.push_back(0);
        }
        QElapsedTimer timer;
        timer.start();
        qint64 taken = 0;
        while (timer.elapsed() < 10000 && taken < qint64(connections) * sent.size()) {
            std::vector<pollfd> polled;
            for (const int fd : holding)
                polled.push_back({ fd, POLLOUT, 0 });
            ::poll(polled.data(), polled.size(), 50);
            for (size_t i = 0; i < holding.size(); ++i) {
                if (!(polled[i].revents & POLLOUT) || at[i] == sent.size())
                    continue;
                const ssize_t count = ::send(holding[i], sent.constData() + at[i],
                                             size_t(sent.size() - at[i]), MSG_NOSIGNAL);
                at[i] += std::max<ssize_t>(count, 0);
                taken += std::max<ssize_t>(count, 0);
            }
        }
        QThread::msleep(500);
        state.counters["taken_MB"] = double(taken) / (1024 * 1024);
        state.counters["held_MB"] = megabytes("VmRSS:", pid);
        for (const int fd : holding)
            ::close(fd);
        settleAndReport(state, pid);
    }
    Bench::stopService(process);
}
BENCHMARK(BM_HeldBodies)->ArgName("uploads")->Apply(Bench::onceEachWay);

// A member's request gives up after two minutes.
constexpr int kGiveUpMs = 120000;

QByteArray jsonPost(const QByteArray &path, const QByteArray &body, const QByteArray &token = {})
{
    return (token.isEmpty() ? "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            : authorized("POST", path, token))
        + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\n\r\n" + body;
}

void BM_MemberBesideHeldHeads(benchmark::State &state)
{
    const bool sampleToken = state.range(0) != 0;
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<QUrl> url
        = Bench::startServiceFor(state, process, Bench::testHookArguments());
    if (!url)
        return;
    const quint16 port = quint16(url->port());
    const std::optional<Bench::CompanyMember> member
        = Bench::companyMember(manager, *url, "keeper@example.com");
    const std::optional<Session> guest = signIn(*url, false);
    int status = 0;
    // The company's one account.
    const QByteArray account = member ? openTill(manager, *url, member->token) : QByteArray();
    if (!member || !guest || account.isEmpty()) {
        state.SkipWithError("the member's or the guest's sign-in failed");
        Bench::stopService(process);
        return;
    }
    const QByteArray pdf = "%PDF-1.4\n" + QByteArray(2 * 1024 * 1024 - 9, 'a');
    const QByteArray receipt
        = R"({"name":"scan.pdf","mime":"application/pdf","dataBase64":")" + pdf.toBase64() + "\"}";
    int round = 0;
    for (auto _ : state) {
        std::vector<int> holding;
        const auto hold = [&](const QByteArray &head) {
            const int fd = loopbackSocket(port);
            if (fd >= 0 && sendAll(fd, head))
                holding.push_back(fd);
        };
        const auto head = [](QByteArray request, qint64 length) {
            return request + "Content-Type: application/json\r\nContent-Length: "
                + QByteArray::number(length) + "\r\n\r\n";
        };
        if (sampleToken) {
            for (int i = 0; i < 12; ++i)
                hold(head(
                    authorized("POST", i < 4 ? "v1/attachments" : "v1/transactions", guest->token),
                    i < 4 ? qint64(14) << 20 : qint64(1) << 20));
        } else {
            for (int i = 0; i < 250; ++i)
                hold(head(QByteArray("POST /") + (i % 2 ? "v1/demo" : "v1/auth/login")
                              + " HTTP/1.1\r\nHost: 127.0.0.1\r\n",
                          qint64(1) << 20));
        }
        QThread::msleep(500);

        int answered = 0;
        const QByteArray entry = R"({"kind":"income","date":")"
            + QDate::currentDate().addDays(-1).toString(Qt::ISODate).toLatin1()
            + R"(","targetAccountID":")" + account
            + R"(","currency":"USD","amountMinor":100,"note":"","attachmentIDs":[],)"
            + R"("idempotencyKey":"HELD-)" + QByteArray::number(++round) + "\"}";
        const std::pair<const char *, QByteArray> requests[] = {
            { "signIn_ms",
              jsonPost("v1/auth/login",
                       R"({"email":")" + member->email + R"(","password":")" + member->password
                           + "\"}") },
            { "command_ms", jsonPost("v1/transactions", entry, member->token) },
            { "upload_ms", jsonPost("v1/attachments", receipt, member->token) },
        };
        for (const auto &[counter, request] : requests) {
            state.counters[counter] = timedRequest(port, request, kGiveUpMs, &status);
            answered += status == 200 ? 1 : 0;
        }
        state.counters["answered_200"] = answered;
        for (const int fd : holding)
            ::close(fd);
    }
    Bench::stopService(process);
}
BENCHMARK(BM_MemberBesideHeldHeads)->ArgName("sampleToken")->Apply(Bench::onceEachWay);

void BM_KeptAliveRequests(benchmark::State &state)
{
    constexpr int kRequests = 20000;
    const int batch = state.range(0) != 0 ? 100 : 1;
    QProcess process;
    const QUrl url = Bench::startService(process, Bench::testHookArguments());
    const std::optional<Session> session = url.isValid() ? signIn(url, false) : std::nullopt;
    const int fd = session ? loopbackSocket(quint16(url.port())) : -1;
    if (fd < 0) {
        state.SkipWithError("the service did not start, or the sign-in failed");
        Bench::stopService(process);
        return;
    }
    QByteArray requests;
    for (int i = 0; i < batch; ++i)
        requests += authorized("GET", "v1/me/companies", session->token) + "\r\n";
    // Reads until `count` answers are whole.
    const auto answers = [fd](int count) {
        AnswerCounter counter;
        char buffer[64 * 1024];
        while (count > 0) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            count -= counter.take(buffer, got);
        }
        return true;
    };
    for (int i = 0; i < 100 / batch; ++i)
        (void)(sendAll(fd, requests) && answers(batch));
    const qint64 pid = process.processId();
    for (auto _ : state) {
        const qint64 processorBefore = processorMicroseconds(pid);
        QElapsedTimer timer;
        timer.start();
        for (int sent = 0; sent < kRequests; sent += batch) {
            if (!sendAll(fd, requests) || !answers(batch)) {
                state.SkipWithError("a request failed");
                break;
            }
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.counters["requests_per_s"] = kRequests / seconds;
        state.counters["us_per_request"] = seconds * 1e6 / kRequests;
        state.counters["service_cpu_us"]
            = double(processorMicroseconds(pid) - processorBefore) / kRequests;
    }
    ::close(fd);
    Bench::stopService(process);
}
BENCHMARK(BM_KeptAliveRequests)->ArgName("pipelined")->Apply(Bench::onceEachWay);

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
