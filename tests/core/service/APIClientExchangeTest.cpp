#include "service/APIClient.h"
#include "support/ScriptedServer.h"
#include "support/TaskOutcome.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct Echo
{
    QString id;
    qint64 count = 0;
    friend bool operator==(const Echo &, const Echo &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &Echo::id }, Json::Field{ "count", &Echo::count } };
    }
};

APIClient clientFor(const ScriptedServer &server, APIClient::Timeouts timeouts = { 5s, 10s })
{
    return APIClient(QUrl(server.baseURL()), timeouts);
}

TEST(APIClientExchangeTest, ReturnsTheBodyOfA2xxAnswer)
{
    ScriptedServer server;
    server.enqueue(ScriptedServer::Reply::http(200, R"({"id":"a","count":2})"));
    server.enqueue(ScriptedServer::Reply::http(204));
    const APIClient client = clientFor(server);

    auto first = waitForOutcome(client.bytes("v1/snapshot", "GET"));
    ASSERT_TRUE(first.value) << "failed";
    EXPECT_EQ(*first.value, R"({"id":"a","count":2})");

    auto empty = waitForOutcome(client.bytes("v1/auth/logout", "POST", "t", QByteArray("{}")));
    ASSERT_TRUE(empty.value);
    EXPECT_TRUE(empty.value->isEmpty());
}

TEST(APIClientExchangeTest, SendsAcceptAlwaysAndTheOtherHeadersOnlyWhenNeeded)
{
    ScriptedServer server;
    const APIClient client = clientFor(server);

    waitForOutcome(client.bytes("v1/snapshot", "GET"));
    waitForOutcome(client.bytes("v1/invites", "GET", "tok-1"));
    waitForOutcome(client.bytes("v1/accounts/a1", "PATCH", "tok-2", QByteArray(R"({"name":"x"})")));
    waitForOutcome(client.bytes("v1/auth/login", "POST", std::nullopt, QByteArray("{}")));

    const auto &requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    for (const auto &request : requests)
        EXPECT_EQ(request.header("Accept"), "application/json");

    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/v1/snapshot");
    EXPECT_FALSE(requests[0].hasHeader("Authorization"));
    EXPECT_FALSE(requests[0].hasHeader("Content-Type"));

    EXPECT_EQ(requests[1].header("Authorization"), "Bearer tok-1");
    EXPECT_FALSE(requests[1].hasHeader("Content-Type"));

    EXPECT_EQ(requests[2].method, "PATCH");
    EXPECT_EQ(requests[2].target, "/v1/accounts/a1");
    EXPECT_EQ(requests[2].header("Authorization"), "Bearer tok-2");
    EXPECT_EQ(requests[2].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[2].body, R"({"name":"x"})");

    EXPECT_FALSE(requests[3].hasHeader("Authorization"));
    EXPECT_EQ(requests[3].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[3].body, "{}");
}

TEST(APIClientExchangeTest, AppendsThePathToTheBaseAddressOnce)
{
    ScriptedServer server;
    APIClient withSlash(QUrl(server.baseURL() + "/"));
    waitForOutcome(withSlash.bytes("v1/me/companies", "GET"));
    // A "?" in a path is path data; it cannot start a query.
    waitForOutcome(withSlash.bytes("v1/accounts/a?x=1", "GET"));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].target, "/v1/me/companies");
    EXPECT_EQ(server.requests()[1].target, "/v1/accounts/a%3Fx=1");
}

TEST(APIClientExchangeTest, TurnsEveryFailedAnswerIntoAnAPIError)
{
    using Reply = ScriptedServer::Reply;
    struct Case
    {
        const char *what;
        Reply reply;
        APIError expected;
    };
    // Asks for the snapshot; the scripted exchange must end in the case's error.
    const auto expectRefusal = [](ScriptedServer &server, const Case &c) {
        const auto outcome = waitForOutcome(clientFor(server).bytes("v1/snapshot", "GET", "tok"));
        const auto error = outcome.errorAs<APIError>();
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(*error, c.expected)
            << c.what << ": " << error->status() << " " << error->code().toStdString();
    };
    const Case answers[] = {
        { "envelope with a known code",
          Reply::http(409, R"({"error":{"code":"insufficient_funds","message":"short"}})"),
          APIError(409, "insufficient_funds", "short") },
        { "envelope with an unknown code",
          Reply::http(422, R"({"error":{"code":"brand_new","message":"m"},"extra":1})"),
          APIError(422, "brand_new", "m") },
        { "401 envelope",
          Reply::http(401, R"({"error":{"code":"unauthorized","message":""}})",
                      { "WWW-Authenticate: Bearer" }),
          APIError(401, "unauthorized", "") },
        { "HTML error page",
          Reply::http(500, "<html><body>Internal error</body></html>",
                      { "Content-Type: text/html" }),
          APIError(500, "HTTP_ERROR") },
        { "envelope without message", Reply::http(400, R"({"error":{"code":"x"}})"),
          APIError(400, "HTTP_ERROR") },
        { "empty 404", Reply::http(404), APIError(404, "HTTP_ERROR") },
        { "other JSON", Reply::http(503, R"({"status":"down"})"), APIError(503, "HTTP_ERROR") },
        { "redirect", Reply::http(302, {}, { "Location: /v1/elsewhere" }),
          APIError(302, "HTTP_ERROR") },
        { "redirect with an envelope",
          Reply::http(301, R"({"error":{"code":"moved","message":"m"}})",
                      { "Location: https://elsewhere.example.com/v1/snapshot" }),
          APIError(301, "moved", "m") },
    };
    for (const Case &c : answers) {
        ScriptedServer server;
        server.enqueue(c.reply);
        expectRefusal(server, c);
        // Nothing is followed or retried: the token went out exactly once.
        EXPECT_EQ(server.requests().size(), 1) << c.what;
    }

    // Broken exchanges. The network layer may resend a request whose connection broke before
    // any answer, so each of these is scripted for every attempt.
    const Case broken[] = {
        { "dropped connection", Reply::drop(), APIError(0, "NETWORK") },
        { "body cut short",
          Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n{\"id\":"),
          APIError(0, "NETWORK") },
        { "not HTTP", Reply::raw("hello there\r\n\r\n"), APIError(0, "NETWORK") },
    };
    for (const Case &c : broken) {
        ScriptedServer server;
        for (int attempt = 0; attempt < 4; ++attempt)
            server.enqueue(c.reply);
        expectRefusal(server, c);
    }
}

// When the connection closes only after the client has read every byte that came, Qt may end
// the exchange without an error and hand over the cut body; it happens in some of the
// exchanges, so several are tried.
TEST(APIClientExchangeTest, AnAnswerShorterThanItsAnnouncedLengthIsNetwork)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        ScriptedServer server;
        server.enqueue(ScriptedServer::Reply::rawThenLateClose(
            "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"id\":"));
        const auto outcome = waitForOutcome(clientFor(server).bytes("v1/snapshot", "GET", "tok"));
        const auto error = outcome.errorAs<APIError>();
        ASSERT_TRUE(error) << "attempt " << attempt << " ended as a complete answer";
        EXPECT_EQ(*error, APIError(0, "NETWORK")) << "attempt " << attempt;
    }
}

TEST(APIClientExchangeTest, ReportsAnUnreachableServiceAsNetwork)
{
    quint16 closedPort = 0;
    {
        ScriptedServer server;
        closedPort = server.port();
    }
    const APIClient client(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)));
    const auto error = waitForOutcome(client.bytes("v1/snapshot", "GET")).errorAs<APIError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, APIError(0, "NETWORK"));
}

TEST(APIClientExchangeTest, SendsNothingWhenTheBaseAddressFailsThePolicy)
{
    ScriptedServer server;
    for (const QString &address : { server.baseURL() + "/api", server.baseURL() + "?x=1",
                                    QStringLiteral("ftp://127.0.0.1:%1").arg(server.port()) }) {
        const APIClient client{ QUrl(address) };
        const auto error
            = waitForOutcome(client.bytes("v1/snapshot", "GET", "tok")).errorAs<APIError>();
        ASSERT_TRUE(error) << address.toStdString();
        EXPECT_EQ(*error, APIError(0, "INVALID_SERVER_URL"));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(APIClientExchangeTest, NeverSendsATokenThatCouldAddHeaders)
{
    ScriptedServer server;
    const APIClient client = clientFor(server);
    for (const QString &token : { QStringLiteral("abc\r\nX-Injected: 1"), QStringLiteral("a b"),
                                  QStringLiteral("abc\n"), QString::fromUtf8("t\xc3\xa9") }) {
        const auto error
            = waitForOutcome(client.bytes("v1/snapshot", "GET", token)).errorAs<APIError>();
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, APIError(0, "NO_SESSION"));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(APIClientExchangeTest, AFailedTLSHandshakeIsNetwork)
{
    // A peer that answers the TLS greeting with plain HTTP: the handshake fails, and nothing
    // may carry on past it.
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
    int connections = 0;
    QObject::connect(&peer, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = peer.nextPendingConnection()) {
            ++connections;
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
            socket->disconnectFromHost();
        }
    });
    const APIClient client(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(peer.serverPort())),
                           { 30s, 30s });
    QElapsedTimer clock;
    clock.start();
    const auto outcome = waitForOutcome(client.bytes("v1/snapshot", "GET", "tok"));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_GE(connections, 1);
    const auto error = outcome.errorAs<APIError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, APIError(0, "NETWORK"));
}

TEST(APIClientExchangeTest, TimesOutAStalledExchangeAsNetwork)
{
    struct Case
    {
        const char *what;
        APIClient::Timeouts timeouts;
    } const cases[] = {
        { "no data moves", { 200ms, 30s } },
        { "whole exchange too long", { 30s, 200ms } },
    };
    for (const Case &c : cases) {
        ScriptedServer server;
        server.enqueue(ScriptedServer::Reply::stall());
        QElapsedTimer clock;
        clock.start();
        const auto outcome
            = waitForOutcome(clientFor(server, c.timeouts).bytes("v1/snapshot", "GET"));
        EXPECT_LT(clock.elapsed(), 10000) << c.what;
        const auto error = outcome.errorAs<APIError>();
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(*error, APIError(0, "NETWORK")) << c.what;
    }
}

TEST(APIClientExchangeTest, CancellationIsNotAFailure)
{
    ScriptedServer server;
    server.enqueue(ScriptedServer::Reply::stall());
    const APIClient client = clientFor(server);
    const APIClient copy = client;
    // Cancels once the request has surely reached the server and is waiting for its answer.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!server.requests().isEmpty()) {
            poll.stop();
            copy.cancelAll();
        }
    });
    poll.start(10ms);
    const auto outcome = waitForOutcome(client.bytes("v1/snapshot", "GET"));
    EXPECT_FALSE(outcome.value);
    EXPECT_TRUE(outcome.errorAs<APICancelled>());
    EXPECT_FALSE(outcome.errorAs<APIError>());

    // The session stays usable after a cancellation.
    server.enqueue(ScriptedServer::Reply::http(200, "{}"));
    EXPECT_TRUE(waitForOutcome(client.bytes("v1/snapshot", "GET")).value);
}

TEST(APIClientExchangeTest, DecodesTheRecordOrFailsWithInvalidResponse)
{
    using Reply = ScriptedServer::Reply;
    ScriptedServer server;
    server.enqueue(Reply::http(200, R"({"id":"a","count":3,"unknown":[1]})"));
    server.enqueue(Reply::http(204));
    server.enqueue(Reply::http(200, R"({"id":"a"})"));
    server.enqueue(Reply::http(200, "<html>maintenance</html>"));
    server.enqueue(Reply::http(201, R"({"id":"b","count":1})"));
    const APIClient client = clientFor(server);

    const auto decoded = waitForOutcome(client.request<Echo>("v1/echo", "GET"));
    ASSERT_TRUE(decoded.value);
    EXPECT_EQ(*decoded.value, (Echo{ "a", 3 }));

    for (int i = 0; i < 3; ++i) {
        const auto error
            = waitForOutcome(client.request<Echo>("v1/echo", "GET")).errorAs<APIError>();
        ASSERT_TRUE(error) << i;
        EXPECT_EQ(*error, APIError(0, "INVALID_RESPONSE")) << i;
    }

    const auto sent = waitForOutcome(client.send<Echo>("v1/echo", "POST", "tok", Echo{ "q", 9 }));
    ASSERT_TRUE(sent.value);
    EXPECT_EQ(*sent.value, (Echo{ "b", 1 }));
    EXPECT_EQ(server.requests().last().body, R"({"id":"q","count":9})");
    EXPECT_EQ(server.requests().last().header("Content-Type"), "application/json");
}

TEST(APIClientExchangeTest, NeitherKeepsNorSendsCookies)
{
    ScriptedServer server;
    server.enqueue(ScriptedServer::Reply::http(200, "{}", { "Set-Cookie: session=abc; Path=/" }));
    server.enqueue(ScriptedServer::Reply::http(200, "{}"));
    const APIClient client = clientFor(server);
    waitForOutcome(client.bytes("v1/snapshot", "GET"));
    waitForOutcome(client.bytes("v1/snapshot", "GET"));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_FALSE(server.requests()[1].hasHeader("Cookie"));
}

} // namespace
