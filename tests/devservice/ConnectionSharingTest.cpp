// How the guarded server shares its one thread and its room among connections: turns of a few
// requests each, the place of the connection idle longest at the cap, and one budget for the
// bodies being received. Each test reads the order in which requests reach Qt's server and
// answers reach their clients.
#include "support/QStringPrinting.h"

#include "GuardedTcpServer.h"
#include "PathEcho.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QByteArray get(const QByteArray &path)
{
    return "GET /" + path + " HTTP/1.1\r\n\r\n";
}

// Connections that sent thousands of requests one behind the other get turns of a few requests
// each, one per pass of the event loop: a request on another connection is carried out after no
// more than about one turn of each of them, and each of them is still answered whole, in order.
TEST(ConnectionSharingTest, ARequestWaitsForAboutOneTurnOfEachConnectionSendingMany)
{
    constexpr int kPipelining = 3;
    constexpr int kRequests = 2000;
    PathEcho echo;
    std::vector<std::unique_ptr<Connection>> pipelining;
    for (int c = 0; c < kPipelining; ++c)
        pipelining.push_back(std::make_unique<Connection>(echo.port()));
    Connection member(echo.port());
    QTest::qWait(20);
    // All of it is in the service's sockets before the service reads any of it.
    for (int c = 0; c < kPipelining; ++c) {
        QByteArray requests;
        for (int i = 0; i < kRequests; ++i)
            requests += get(QByteArray::number(c) + '-' + QByteArray::number(i));
        pipelining[c]->sendWithoutPause(requests);
    }
    member.sendWithoutPause(get("member"));

    EXPECT_EQ(summary(member.answers(1)), QStringList({ "200 member" }));
    const qsizetype ahead = echo.dispatched.indexOf(QStringLiteral("member"));
    EXPECT_GE(ahead, 0);
    EXPECT_LE(ahead, 2 * kPipelining * GuardedTcpServer::kRequestsPerTurn)
        << "requests carried out ahead of the member's";
    for (int c = 0; c < kPipelining; ++c) {
        QStringList expected;
        for (int i = 0; i < kRequests; ++i)
            expected.append(QStringLiteral("200 %1-%2").arg(c).arg(i));
        EXPECT_EQ(summary(pipelining[c]->answers(kRequests, 20000)), expected)
            << "connection " << c;
    }
}

// At the cap a new connection takes the place of the one idle longest (no request in progress,
// no answer unsent; the one whose last request was answered last is the newest idle), and is
// answered at once; a connection in the middle of a request stays. With none idle, a new
// connection waits until one is.
TEST(ConnectionSharingTest, AtTheCapANewConnectionTakesThePlaceOfTheOneIdleLongest)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 3;
    PathEcho echo(limits);
    Connection early(echo.port());
    QTest::qWait(20);
    Connection inRequest(echo.port());
    QTest::qWait(20);
    Connection late(echo.port());
    QTest::qWait(20);
    early.send(get("early"));
    EXPECT_EQ(summary(early.answers(1)), QStringList({ "200 early" }));
    inRequest.send("GET /in-request HTTP/1.1\r\n");

    Connection newcomer(echo.port());
    newcomer.send(get("newcomer"));
    EXPECT_EQ(summary(newcomer.answers(1)), QStringList({ "200 newcomer" }));
    EXPECT_TRUE(late.closedWithin(5000));
    EXPECT_FALSE(early.closedWithin(100));
    inRequest.send("\r\n");
    EXPECT_EQ(summary(inRequest.answers(1)), QStringList({ "200 in-request" }));

    // Every place taken by a connection in the middle of a request: the next one waits.
    early.send("GET /early-again HTTP/1.1\r\n");
    inRequest.send("GET /in-request-again HTTP/1.1\r\n");
    newcomer.send("GET /newcomer-again HTTP/1.1\r\n");
    Connection waiting(echo.port());
    waiting.send(get("waiting"));
    EXPECT_EQ(summary(waiting.answers(1, 300)), QStringList());
    newcomer.send("\r\n");
    EXPECT_EQ(summary(newcomer.answers(1)), QStringList({ "200 newcomer-again" }));
    EXPECT_EQ(summary(waiting.answers(1)), QStringList({ "200 waiting" }));
    EXPECT_TRUE(newcomer.closedWithin(5000));
    EXPECT_FALSE(early.closedWithin(100));
    EXPECT_FALSE(inRequest.closedWithin(100));
    EXPECT_EQ(echo.dispatched,
              QStringList({ "early", "newcomer", "in-request", "newcomer-again", "waiting" }));
}

// A new connection that sent the head of a POST to `path` with a body of `length` bytes, asking to
// be told to go on; the body is the caller's to send.
std::unique_ptr<Connection> awaitingBody(quint16 port, const QByteArray &path, qsizetype length)
{
    auto connection = std::make_unique<Connection>(port);
    connection->send("POST /" + path + " HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: "
                     + QByteArray::number(length) + "\r\n\r\n");
    return connection;
}

// The bodies being received count against one budget for all connections, each from the end of
// its head: a head whose body does not fit is not told to go on ("100 Continue"), and its body is
// not read, until room frees. The wait counts against the body's deadline, and a body larger than
// the whole budget is refused on its head.
TEST(ConnectionSharingTest, BodiesBeingReceivedStayWithinOneBudget)
{
    {
        GuardedTcpServer::Limits limits;
        limits.bodyBudget = 2000;
        PathEcho echo(limits);
        const std::unique_ptr<Connection> first = awaitingBody(echo.port(), "first", 1000);
        const std::unique_ptr<Connection> second = awaitingBody(echo.port(), "second", 1000);
        const std::unique_ptr<Connection> third = awaitingBody(echo.port(), "third", 500);
        EXPECT_EQ(summary(first->answers(1)), QStringList({ "100 " }));
        EXPECT_EQ(summary(second->answers(1)), QStringList({ "100 " }));
        EXPECT_EQ(summary(third->answers(1, 300)), QStringList());
        first->send(QByteArray(1000, 'x'));
        EXPECT_EQ(summary(first->answers(1)), QStringList({ "200 first" }));
        EXPECT_EQ(summary(third->answers(1)), QStringList({ "100 " }));
        third->send(QByteArray(500, 'x'));
        EXPECT_EQ(summary(third->answers(1)), QStringList({ "200 third" }));
        second->send(QByteArray(1000, 'x'));
        EXPECT_EQ(summary(second->answers(1)), QStringList({ "200 second" }));
        EXPECT_EQ(echo.dispatched, QStringList({ "first", "third", "second" }));
    }
    GuardedTcpServer::Limits limits;
    limits.bodyBudget = 1000;
    limits.bodyTimeout = std::chrono::milliseconds(300);
    PathEcho echo(limits);
    const std::unique_ptr<Connection> holding = awaitingBody(echo.port(), "holding", 1000);
    const std::unique_ptr<Connection> waiting = awaitingBody(echo.port(), "waiting", 1000);
    const std::unique_ptr<Connection> larger = awaitingBody(echo.port(), "larger", 1001);
    EXPECT_EQ(summary(holding->answers(2)), QStringList({ "100 ", "408 request_timeout" }));
    EXPECT_EQ(summary(waiting->answers(2)), QStringList({ "100 ", "408 request_timeout" }));
    EXPECT_EQ(summary(larger->answers(2)), QStringList({ "413 payload_too_large" }));
    EXPECT_EQ(echo.dispatched, QStringList());
}

// A body waiting for room carries no byte either way, and yet its connection is not idle: the wait
// ends at the body's deadline with 408, however much shorter the idle time-out. The connection
// holding the room keeps from idling by sending its body a byte at a time; its own deadline, which
// began first, may free the room just before the waiting one's ends.
TEST(ConnectionSharingTest, ABodyWaitingForRoomGetsItsDeadlineNotTheIdleTimeOut)
{
    GuardedTcpServer::Limits limits;
    limits.bodyBudget = 1000;
    limits.idleTimeout = std::chrono::milliseconds(100);
    limits.bodyTimeout = std::chrono::milliseconds(600);
    PathEcho echo(limits);
    const std::unique_ptr<Connection> holding = awaitingBody(echo.port(), "holding", 1000);
    EXPECT_EQ(summary(holding->answers(1)), QStringList({ "100 " }));
    const std::unique_ptr<Connection> waiting = awaitingBody(echo.port(), "waiting", 1000);

    QElapsedTimer timer;
    timer.start();
    while (waiting->isOpen() && timer.elapsed() < 5000) {
        if (holding->isOpen())
            holding->sendWithoutPause("x");
        QTest::qWait(20);
    }
    const QStringList answered = summary(waiting->answers(2, 100));
    ASSERT_FALSE(answered.isEmpty()) << "closed without an answer";
    EXPECT_EQ(answered.constLast(), QStringLiteral("408 request_timeout"));
    EXPECT_EQ(summary(holding->answers(1)), QStringList({ "408 request_timeout" }));
    EXPECT_EQ(echo.dispatched, QStringList());
}

// A small body (no larger than the JSON routes' limit) takes room ahead of larger ones waiting
// whenever it fits in what is left, so uploads filling the budget keep no sign-in waiting; the
// larger ones keep the order their heads came in, even where a later one would fit first.
TEST(ConnectionSharingTest, ASmallBodyGoesAheadOfLargerOnesWaitingForRoom)
{
    GuardedTcpServer::Limits limits;
    limits.bodyBudget = 2000;
    limits.smallBody = 100;
    PathEcho echo(limits);
    const std::unique_ptr<Connection> holding = awaitingBody(echo.port(), "holding", 1000);
    const std::unique_ptr<Connection> other = awaitingBody(echo.port(), "other", 900);
    EXPECT_EQ(summary(holding->answers(1)), QStringList({ "100 " }));
    EXPECT_EQ(summary(other->answers(1)), QStringList({ "100 " }));
    const std::unique_ptr<Connection> large = awaitingBody(echo.port(), "large", 1024);
    const std::unique_ptr<Connection> later = awaitingBody(echo.port(), "later", 500);

    const std::unique_ptr<Connection> small = awaitingBody(echo.port(), "small", 100);
    EXPECT_EQ(summary(small->answers(1)), QStringList({ "100 " }));
    small->send(QByteArray(100, 'x'));
    EXPECT_EQ(summary(small->answers(1)), QStringList({ "200 small" }));

    other->send(QByteArray(900, 'x'));
    EXPECT_EQ(summary(other->answers(1)), QStringList({ "200 other" }));
    EXPECT_EQ(summary(later->answers(1, 300)), QStringList()) << "went ahead of a larger one";
    holding->send(QByteArray(1000, 'x'));
    EXPECT_EQ(summary(holding->answers(1)), QStringList({ "200 holding" }));
    EXPECT_EQ(summary(large->answers(1)), QStringList({ "100 " }));
    EXPECT_EQ(summary(later->answers(1)), QStringList({ "100 " }));
    large->send(QByteArray(1024, 'x'));
    later->send(QByteArray(500, 'x'));
    EXPECT_EQ(summary(large->answers(1)), QStringList({ "200 large" }));
    EXPECT_EQ(summary(later->answers(1)), QStringList({ "200 later" }));
    EXPECT_EQ(echo.dispatched, QStringList({ "small", "other", "holding", "large", "later" }));
}

} // namespace
