// What clients without a password can hold of the service beside a member: heads of bodies they
// never send, bodies they begin and leave, connections they keep busy and open anew. Each test
// asserts the order in which the service answers, never how long it takes.
#include "DevServiceFixture.h"
#include "RawConnection.h"
#include "RawRequests.h"

#include <QElapsedTimer>
#include <QThread>

#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A connection of exact bytes that the test only writes to, and looks at for an answer.
class Holder
{
public:
    Holder(const QUrl &base, const QByteArray &bytes) : m_fd(connectedSocket(base))
    {
        EXPECT_TRUE(m_fd >= 0 && sendAll(m_fd, bytes));
    }
    ~Holder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;

    // What the service sent so far, without waiting.
    QByteArray received()
    {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            m_received.append(buffer, got);
        return m_received;
    }
    void send(const QByteArray &bytes) { EXPECT_TRUE(sendAll(m_fd, bytes)); }

private:
    int m_fd;
    QByteArray m_received;
};

// The head of a POST of `length` bytes to `path`, with `fields` (a token); the body unsent.
QByteArray postHead(const QByteArray &path, qint64 length, const QByteArray &fields = {})
{
    return "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields
        + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(length)
        + "\r\n\r\n";
}

struct Held
{
    std::unique_ptr<Holder> connection;
    bool refused; // answered at once with 413
};

// 250 connections without a session: heads of 1 MiB sign-ins and sample companies, past their
// routes' limit, and sign-ins at that limit, half of those with all but the last byte sent.
std::vector<Held> withoutASession(const QUrl &base)
{
    const qint64 limit = 16 * 1024;
    const QByteArray atTheLimit = postHead("v1/auth/login", limit);
    std::vector<Held> holders;
    for (int i = 0; i < 250; ++i) {
        switch (i % 4) {
        case 0:
            holders.push_back(
                { std::make_unique<Holder>(base, postHead("v1/demo", 1 << 20)), true });
            break;
        case 1:
            holders.push_back(
                { std::make_unique<Holder>(base, postHead("v1/auth/login", 1 << 20)), true });
            break;
        case 2:
            holders.push_back({ std::make_unique<Holder>(base, atTheLimit), false });
            break;
        default:
            holders.push_back(
                { std::make_unique<Holder>(base, atTheLimit + QByteArray(limit - 1, ' ')), false });
        }
    }
    return holders;
}

// 12 connections with a sample company's token: 4 heads of 14 MiB uploads and 8 of 1 MiB
// commands, half of them with the first byte of the body sent.
std::vector<Held> withASampleToken(const QUrl &base, const QString &token)
{
    std::vector<Held> holders;
    for (int i = 0; i < 12; ++i) {
        const bool upload = i < 4;
        QByteArray bytes = postHead(upload ? "v1/attachments" : "v1/transactions",
                                    upload ? 14 << 20 : 1 << 20, authorization(token));
        if (i % 2 == 0)
            bytes += ' ';
        holders.push_back({ std::make_unique<Holder>(base, bytes), false });
    }
    return holders;
}

using HoldersTest = DevServiceTest;

// Heads that announce bodies they never send hold nothing of the budget, bodies without a session
// are held to the small limit of their routes and count against nothing, and a sample company's
// bodies, which anyone may begin, hold no more than the guests' share: beside either kind of
// holder, a member's sign-in, command and 2 MiB receipt upload are each answered 200 while the
// holders still wait for their bodies.
TEST_F(HoldersTest, AMemberIsAnsweredBesideWhatClientsWithoutAPasswordHold)
{
    const QString password = QStringLiteral("correct horse 1");
    AuthResponse member = approvedOwner(QStringLiteral("keeper@example.com"),
                                        QStringLiteral("Keeper Ltd"), password);
    member.snapshot = snapshotOf(call(
        "POST", QStringLiteral("v1/accounts"),
        QJsonObject{ { "name", "Till" }, { "currencies", QJsonArray{ "USD" } } }, member.token));
    const QString guest = demo(QStringLiteral("owner")).token;
    const QByteArray receipt = receiptUpload(2 << 20);
    const QByteArray signIn = rawPost(
        QStringLiteral("v1/auth/login"), "application/json",
        QJsonDocument(QJsonObject{ { "email", "keeper@example.com" }, { "password", password } })
            .toJson(QJsonDocument::Compact));
    struct Case
    {
        const char *name;
        std::function<std::vector<Held>()> hold;
    } const cases[] = {
        { "without a session",
          [&] {
              return withoutASession(svc().baseUrl());
          } },
        { "with a sample company's token",
          [&] {
              return withASampleToken(svc().baseUrl(), guest);
          } },
    };
    int commands = 0;
    for (const Case &c : cases) {
        const std::vector<Held> holders = c.hold();

        TransactionInput income;
        income.kind = QStringLiteral("income");
        income.date = LedgerDay::localGregorian(QDateTime::currentDateTime().addDays(-1),
                                                QTimeZone::systemTimeZone());
        income.targetAccountID = member.snapshot.accounts.value(0).id;
        income.currency = QStringLiteral("USD");
        income.amountMinor = 100;
        income.idempotencyKey = QStringLiteral("HELD-%1").arg(++commands);
        const QByteArray command = Json::encode(income);
        const QByteArray requests[] = {
            signIn,
            postHead("v1/transactions", command.size(), authorization(member.token)) + command,
            postHead("v1/attachments", receipt.size(), authorization(member.token)) + receipt,
        };
        for (const QByteArray &request : requests) {
            RawConnection connection(svc().baseUrl());
            connection.send(request);
            EXPECT_EQ(connection.status(), 200) << c.name << ": " << request.left(30).data();
        }

        for (size_t i = 0; i < holders.size(); ++i) {
            const QByteArray received = holders[i].connection->received();
            if (holders[i].refused)
                EXPECT_TRUE(received.startsWith("HTTP/1.1 413 ")
                            && received.contains("payload_too_large"))
                    << c.name << ", holder " << i << ": " << received.left(200).data();
            else
                EXPECT_EQ(received, QByteArray()) << c.name << ", holder " << i;
        }
    }
}

// A member's kept-alive connection stays while a client keeps every other place busy and opens
// new connections: a new one without a session is told at once that the service is busy, never
// takes the member's place, and is let in again once a connection without a session falls idle.
TEST_F(HoldersTest, AMembersKeptAliveConnectionSurvivesAClientHoldingEveryOtherPlace)
{
    // The busy heads must outlast the test however slowly it runs.
    ServiceProcess local({ QStringLiteral("--head-timeout-ms"), QStringLiteral("600000") });
    ASSERT_TRUE(local.isRunning());
    const RawReply registered = rawRequest(
        local.baseUrl(), "POST", QStringLiteral("v1/auth/register"),
        QJsonDocument(registration(QStringLiteral("stay@example.com"), QStringLiteral("Stay Ltd")))
            .toJson(QJsonDocument::Compact));
    ASSERT_EQ(registered.status, 200);
    local.decideApplication(json(registered).value("applicationID").toString(), true);
    const AuthResponse member = authOf(
        rawRequest(local.baseUrl(), "POST", QStringLiteral("v1/auth/login"),
                   QByteArray(R"({"email":"stay@example.com","password":"correct horse 1"})")));
    const QByteArray companies = "GET /v1/me/companies HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        + authorization(member.token) + "\r\n";
    RawConnection kept(local.baseUrl());
    kept.send(companies);
    ASSERT_TRUE(kept.nextAnswer().startsWith("HTTP/1.1 200 "));

    // Every other place of the 256, each in the middle of a request head.
    std::vector<std::unique_ptr<Holder>> busy;
    for (int i = 0; i < 255; ++i)
        busy.push_back(std::make_unique<Holder>(local.baseUrl(), "GET /v1/zz HTTP/1.1\r\n"));
    const auto answerOf = [](Holder &holder) {
        QElapsedTimer timer;
        timer.start();
        while (holder.received().isEmpty() && timer.elapsed() < 20000)
            QThread::msleep(10);
        return holder.received();
    };
    std::vector<std::unique_ptr<Holder>> newcomers;
    for (int i = 0; i < 20; ++i)
        newcomers.push_back(
            std::make_unique<Holder>(local.baseUrl(), "GET /v1/zz HTTP/1.1\r\n\r\n"));
    for (size_t i = 0; i < newcomers.size(); ++i) {
        const QByteArray answer = answerOf(*newcomers[i]);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 503 ") && answer.contains("service_busy")
                    && answer.contains("Connection: close"))
            << "newcomer " << i << ": " << answer.left(200).data();
    }
    kept.send(companies);
    EXPECT_TRUE(kept.nextAnswer().startsWith("HTTP/1.1 200 ")) << "the member's connection went";

    // One busy connection ends its request, and so falls idle without a session: the next
    // newcomer takes its place.
    busy.front()->send("\r\n");
    EXPECT_TRUE(answerOf(*busy.front()).startsWith("HTTP/1.1 404 "));
    Holder next(local.baseUrl(), "GET /v1/zz HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(answerOf(next).startsWith("HTTP/1.1 404 ")) << "no newcomer was let in";
    kept.send(companies);
    EXPECT_TRUE(kept.nextAnswer().startsWith("HTTP/1.1 200 ")) << "the member's connection went";
    EXPECT_TRUE(local.stop());
}

} // namespace
