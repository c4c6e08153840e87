#include "GuardedTcpServer.h"
#include "PathEcho.h"

#include "support/LoopbackSocket.h"
#include "support/QStringPrinting.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Answers go out as a head and a body in two writes; a server socket that waited for the
// client's delayed acknowledgement between them would hold every larger answer back. (Qt's
// server is given a connection with its first request.)
TEST(GuardedTcpServerTest, AcceptedConnectionsSendWithoutDelay)
{
    GuardedTcpServer server([](const RequestGate::Head &) { return RequestGate::Decision{}; },
                            GuardedTcpServer::Limits{});
    ASSERT_TRUE(server.listenOnAcceptThread(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    client.write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000));
    QTcpSocket *accepted = server.nextPendingConnection();
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
}

const QByteArray hidden = "GET /hidden HTTP/1.1\r\nHost: x\r\n\r\n";

QByteArray lengthOfHidden()
{
    return QByteArray::number(hidden.size());
}

QByteArray manyFields(int count)
{
    QByteArray fields;
    for (int i = 0; i < count; ++i)
        fields += "X-Field-" + QByteArray::number(i) + ": y\r\n";
    return fields;
}

// Heads that a parser may end, or read the body of, otherwise than the gate (Qt's did): the gate
// would frame the request behind each as a body or a chunked trailer, while the client meant it
// as a request of its own. Each is refused on its head, and nothing behind it is read.
TEST(GuardedTcpServerTest, HeadsQtCouldReadOtherwiseAreRefusedAndNothingBehindThemIsRead)
{
    const QByteArray post = "POST /carrier HTTP/1.1\r\nHost: x\r\n";
    struct Case
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "a space before the colon of Content-Length",
          post + "Content-Length : " + lengthOfHidden() + "\r\n\r\n" + hidden },
        { "a space before the colon of Transfer-Encoding",
          post + "Transfer-Encoding : chunked\r\n\r\n0;x /hidden HTTP/1.1\r\nHost: x\r\n\r\n" },
        { "a NUL in a header name",
          post + QByteArray("X-A\0B: 1\r\n", 10) + "Content-Length: " + lengthOfHidden()
              + "\r\n\r\n" + hidden },
        { "101 header fields",
          post + manyFields(100) + "Content-Length: " + lengthOfHidden() + "\r\n\r\n" + hidden },
        { "a folded line",
          post + "X-A: 1\r\n Content-Length: " + lengthOfHidden() + "\r\n\r\n" + hidden },
        { "a line folded with a tab",
          post + "X-A: 1\r\n\tContent-Length: " + lengthOfHidden() + "\r\n\r\n" + hidden },
        { "a bare LF before the final CRLF", post + "X-A: 1\n\r\n" + hidden },
        { "a request where the chunked trailers would be",
          post + "Transfer-Encoding: chunked\r\n\r\n0\r\nXX" + hidden },
    };
    for (const Case &c : cases) {
        PathEcho echo;
        Connection connection(echo.port());
        connection.send(c.bytes);
        EXPECT_EQ(summary(connection.answers(2)), QStringList({ "400 invalid_input" })) << c.name;
        EXPECT_EQ(echo.dispatched, QStringList()) << c.name;
    }
}

// Bytes that no request line begins with, however it would go on, are refused as they come:
// whether they are the first a connection sends or follow the beginning of a request line, and
// whatever ends a line never comes. The beginning alone waits for the rest.
TEST(GuardedTcpServerTest, BytesNoRequestLineBeginsWithAreRefusedAsTheyCome)
{
    struct Case
    {
        const char *name;
        QByteArray beginning; // may begin a request line
        QByteArray rest;
    } const cases[] = {
        { "a TLS greeting", "", QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) },
        { "a control byte in the method", "GE", QByteArray("T\x00 /a", 5) },
        { "a target that is no path", "GET ", "http://x/a" },
        { "a high byte in the target", "GET /a", "\xc3\xa9" },
        { "two spaces after the method", "GET", "  /a" },
        { "another version", "GET /a ", "HTTP/2" },
        { "a bare LF ending the version", "GET /a HTTP/1.1", "\n" },
    };
    for (const Case &c : cases) {
        PathEcho echo;
        Connection connection(echo.port());
        if (!c.beginning.isEmpty()) {
            connection.send(c.beginning);
            EXPECT_EQ(summary(connection.answers(1, 300)), QStringList()) << c.name;
            EXPECT_TRUE(connection.isOpen()) << c.name;
        }
        connection.send(c.rest);
        EXPECT_EQ(summary(connection.answers(2, 5000)), QStringList({ "400 invalid_input" }))
            << c.name;
        EXPECT_TRUE(connection.closedWithin(5000)) << c.name;
        EXPECT_EQ(echo.dispatched, QStringList()) << c.name;
    }
}

// What the first bytes of a connection make of it: the beginning of a request so far, a whole
// head, or bytes no request begins with.
TEST(GuardedTcpServerTest, TheFirstBytesOfAConnectionAreToldApart)
{
    using Opening = RequestGate::Opening;
    struct Case
    {
        const char *name;
        QByteArray bytes;
        Opening opening;
    } const cases[] = {
        { "empty lines", "\r\n\r\n", Opening::partial },
        { "a method", "POST", Opening::partial },
        { "a request line", "GET /a?b=c HTTP/1.", Opening::partial },
        { "a head begun", "GET /a HTTP/1.1\r\nHost: x\r\n", Opening::partial },
        { "a whole head", "\r\nGET /a HTTP/1.0\r\n\r\n", Opening::head },
        { "a whole head and a body", "POST /a HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}",
          Opening::head },
        { "a TLS greeting", QByteArray("\x16\x03\x01\x02\x00", 5), Opening::malformed },
        { "a lower-case version", "GET /a http/1.1\r\n\r\n", Opening::malformed },
        { "a target that is no path", "OPTIONS * HTTP/1.1\r\n\r\n", Opening::malformed },
        { "text", "hello there", Opening::malformed },
    };
    for (const Case &c : cases)
        EXPECT_EQ(RequestGate::opening(c.bytes), c.opening) << c.name;
}

// The connections waiting for the serving thread (this test's, which takes none while the test
// does not run its event loop) are taken in the order they came while few wait; once more than a
// quarter of the bound wait, one whose whole head had arrived when it was heard goes ahead of
// those that came before it with the beginning of theirs alone, which they ended only later.
TEST(GuardedTcpServerTest, OnceManyWaitAWholeHeadIsTakenAheadOfThoseThatCameBeforeIt)
{
    const QStringList before{ "before-0", "before-1", "before-2", "before-3", "before-4" };
    struct Case
    {
        const char *name;
        int waitingToBeTaken;
        QStringList order;
    } const cases[] = {
        { "few waiting", 64, before + QStringList{ "whole" } },
        { "many waiting", 8, QStringList{ "whole" } + before },
    };
    for (const Case &c : cases) {
        GuardedTcpServer::Limits limits;
        limits.waitingToBeTaken = c.waitingToBeTaken;
        // None of them is closed for want of a head.
        limits.newcomerGrace = std::chrono::seconds(60);
        PathEcho echo(limits);
        std::vector<int> fds;
        for (const QString &path : before) {
            fds.push_back(loopbackSocket(echo.port()));
            ASSERT_TRUE(sendAll(fds.back(), "GET /" + path.toLatin1() + " HTTP/1.1\r\n"));
        }
        // Their beginnings are heard meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (const int fd : fds)
            ASSERT_TRUE(sendAll(fd, "Host: x\r\n\r\n"));
        fds.push_back(loopbackSocket(echo.port()));
        ASSERT_TRUE(sendAll(fds.back(), "GET /whole HTTP/1.1\r\n\r\n"));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        EXPECT_TRUE(QTest::qWaitFor([&] { return echo.dispatched.size() == 6; }, 5000)) << c.name;
        EXPECT_EQ(echo.dispatched, c.order) << c.name;
        for (const int fd : fds)
            ::close(fd);
    }
}

// The forms a head may take: each passes, and Qt reads it where the gate does, to the same path.
TEST(GuardedTcpServerTest, HeadsInThePlainFormPassWithThePathQtReads)
{
    const QByteArray next = "GET /next HTTP/1.1\r\n\r\n";
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString path;
    } cases[] = {
        { "no header", "GET /a HTTP/1.1\r\n\r\n", "a" },
        { "HTTP/1.0 kept alive", "GET /a HTTP/1.0\r\nHost: x\r\nConnection: keep-alive\r\n\r\n",
          "a" },
        { "a query", "GET /a/b?c=d&e HTTP/1.1\r\n\r\n", "a/b" },
        { "an escaped path", "GET /v1/%61ttachments%2Fx HTTP/1.1\r\n\r\n", "v1/attachments/x" },
        { "empty lines first", "\r\n\r\n\nGET /a HTTP/1.1\r\n\r\n", "a" },
        { "values with tabs and high bytes, or none",
          "GET /a HTTP/1.1\r\nX-A:\t1\t2 \r\nX-B:\r\nX-C: \xc3\xa9\xff\r\n\r\n", "a" },
        { "100 header fields", "GET /a HTTP/1.1\r\n" + manyFields(100) + "\r\n", "a" },
        { "a body", "POST /a HTTP/1.1\r\ncontent-length: 0004\r\n\r\nbody", "a" },
    };
    for (const Case &c : cases) {
        PathEcho echo;
        Connection connection(echo.port());
        connection.send(c.bytes + next);
        EXPECT_EQ(summary(connection.answers(2)), QStringList({ "200 " + c.path, "200 next" }))
            << c.name;
        EXPECT_EQ(echo.dispatched, QStringList({ c.path, "next" })) << c.name;
        EXPECT_EQ(echo.screened, echo.dispatched) << c.name;
    }
}

// The gate hands Qt's parser one request at a time, the next once the one before is answered,
// wherever the connection splits them.
TEST(GuardedTcpServerTest, PipelinedRequestsSplitAnywhereAreAnsweredInOrder)
{
    const QByteArray stream = "POST /first HTTP/1.1\r\nHost: x\r\nContent-Length: 12\r\n\r\n"
                              "{\"a\":\"1234\"}"
                              "\r\n"
                              "GET /second HTTP/1.1\r\nHost: x\r\n\r\n"
                              "POST /third HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\n"
                              "fifth";
    for (qsizetype split = 1; split < stream.size(); ++split) {
        PathEcho echo;
        Connection connection(echo.port());
        connection.send(stream.left(split));
        connection.send(stream.mid(split));
        EXPECT_EQ(summary(connection.answers(3)),
                  QStringList({ "200 first", "200 second", "200 third" }))
            << "split after byte " << split;
        EXPECT_EQ(echo.dispatched, QStringList({ "first", "second", "third" }))
            << "split after byte " << split;
    }
}

// A head is judged only once Qt has answered the request ahead of it.
TEST(GuardedTcpServerTest, ARequestAheadOfAMalformedHeadIsAnsweredFirst)
{
    PathEcho echo;
    Connection connection(echo.port());
    connection.send("GET /first HTTP/1.1\r\nHost: x\r\n\r\n"
                    "POST /second HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n");
    EXPECT_EQ(summary(connection.answers(3)), QStringList({ "200 first", "400 invalid_input" }));
    EXPECT_EQ(echo.dispatched, QStringList({ "first" }));
}

// Heads Qt's server acts on by itself beside the handler: it answers an upgrade to a WebSocket
// through the handler and then again (and logs each). The service switches to no other protocol,
// so such a head is refused on its head, with nothing behind it read; so is an expectation the
// service cannot meet, CONNECT, which never names a path, and the opening of HTTP/2.
TEST(GuardedTcpServerTest, HeadsQtWouldAnswerBesideTheHandlerAreRefusedOnTheirHead)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString answer;
    } cases[] = {
        { "an upgrade to a WebSocket",
          "GET /a HTTP/1.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n\r\n",
          "400 invalid_input" },
        { "an upgrade among other connection options, in lower case",
          "GET /a HTTP/1.1\r\nConnection: keep-alive, upgrade\r\nUpgrade: WebSocket\r\n\r\n",
          "400 invalid_input" },
        { "a WebSocket among other protocols",
          "GET /a HTTP/1.1\r\nConnection: Upgrade\r\nUpgrade: h2c, websocket/13\r\n\r\n",
          "400 invalid_input" },
        { "an upgrade of a keyed POST",
          "POST /a HTTP/1.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\nIdempotency-Key: k\r\n"
          "Content-Length: 4\r\n\r\nbody",
          "400 invalid_input" },
        { "an expectation other than 100 Continue",
          "POST /a HTTP/1.1\r\nExpect: 200-ok\r\nContent-Length: 4\r\n\r\nbody",
          "417 expectation_failed" },
        { "100 Continue among other expectations",
          "POST /a HTTP/1.1\r\nExpect: 100-continue, 200-ok\r\nContent-Length: 4\r\n\r\nbody",
          "417 expectation_failed" },
        { "CONNECT", "CONNECT /a HTTP/1.1\r\nHost: x\r\n\r\n", "400 invalid_input" },
        { "the opening of HTTP/2", "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n", "400 invalid_input" },
    };
    for (const Case &c : cases) {
        PathEcho echo;
        Connection connection(echo.port());
        connection.send(c.bytes + "GET /next HTTP/1.1\r\n\r\n");
        EXPECT_EQ(summary(connection.answers(3)), QStringList({ c.answer })) << c.name;
        EXPECT_EQ(echo.dispatched, QStringList()) << c.name;
        EXPECT_EQ(echo.screened, QStringList()) << c.name;
    }
}

// The standard lets a server ignore an upgrade it does not speak, and this one ignores every
// upgrade but to a WebSocket: Qt's server never sees the fields that ask for it (some versions
// close such a connection unanswered), and the request is answered once over HTTP/1.1.
TEST(GuardedTcpServerTest, AnUpgradeOtherThanToAWebSocketIsIgnored)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "an upgrade to HTTP/2 in the clear",
          "GET /a HTTP/1.1\r\nConnection: Upgrade, HTTP2-Settings\r\nUpgrade: h2c\r\n"
          "HTTP2-Settings: AAMAAABkAARAAAAAAAIAAAAA\r\n\r\n" },
        { "a keyed POST offering HTTP/2",
          "POST /a HTTP/1.1\r\nConnection: Upgrade, HTTP2-Settings\r\nUpgrade: h2c\r\n"
          "HTTP2-Settings: AAMAAABkAARAAAAAAAIAAAAA\r\nIdempotency-Key: k\r\nContent-Length: 4\r\n"
          "\r\nbody" },
        { "a connection option naming an upgrade alone",
          "GET /a HTTP/1.1\r\nConnection: Upgrade\r\n\r\n" },
        { "an upgrade field alone", "GET /a HTTP/1.1\r\nUpgrade: h2c\r\n\r\n" },
        { "other protocols, the option among others",
          "GET /a HTTP/1.1\r\nConnection: keep-alive, x-upgraded, Upgrade\r\n"
          "Upgrade: TLS/1.2, HTTP/2.0\r\n\r\n" },
    };
    for (const Case &c : cases) {
        PathEcho echo;
        Connection connection(echo.port());
        connection.send(c.bytes + "GET /next HTTP/1.1\r\n\r\n");
        // A moment for a third answer, which must not come.
        EXPECT_EQ(summary(connection.answers(3, 500)), QStringList({ "200 a", "200 next" }))
            << c.name;
        EXPECT_EQ(echo.dispatched, QStringList({ "a", "next" })) << c.name;
        EXPECT_EQ(echo.withUpgradeOrExpectation, 0) << c.name;
    }
}

// A client that expects "100 Continue" waits for it before it sends its body (curl does so for
// bodies over 1 MiB). It comes once the head has passed the gate, before anything reads the body,
// and the request is answered once; Qt's server never sees the expectation. An HTTP/1.0 client
// gets no interim answer, a head without a body needs none, and a head the gate refuses gets its
// refusal alone.
TEST(GuardedTcpServerTest, AnExpectationOfContinueIsMetOnceTheHeadHasPassed)
{
    {
        PathEcho echo;
        Connection connection(echo.port());
        connection.send("POST /a HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n");
        EXPECT_EQ(connection.rawFor(300), "HTTP/1.1 100 Continue\r\n\r\n");
        connection.send("body");
        EXPECT_EQ(summary(connection.answers(3, 1000)), QStringList({ "100 ", "200 a" }));
        EXPECT_EQ(echo.dispatched, QStringList({ "a" }));
        EXPECT_EQ(echo.withUpgradeOrExpectation, 0);
    }
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList answers;
    } cases[] = {
        { "the body sent with the head",
          "POST /a HTTP/1.1\r\nExpect: 100-Continue\r\nContent-Length: 4\r\n\r\nbody",
          { "100 ", "200 a", "200 next" } },
        { "HTTP/1.0",
          "POST /a HTTP/1.0\r\nConnection: keep-alive\r\nExpect: 100-continue\r\n"
          "Content-Length: 4\r\n\r\nbody",
          { "200 a", "200 next" } },
        { "no body", "GET /a HTTP/1.1\r\nExpect: 100-continue\r\n\r\n", { "200 a", "200 next" } },
        { "a body past the limit",
          "POST /a HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 4096\r\n\r\n",
          { "413 payload_too_large" } },
    };
    for (const Case &c : cases) {
        PathEcho echo;
        Connection connection(echo.port());
        connection.send(c.bytes + "GET /next HTTP/1.1\r\n\r\n");
        EXPECT_EQ(summary(connection.answers(c.answers.size() + 1, 500)), c.answers) << c.name;
        EXPECT_EQ(echo.withUpgradeOrExpectation, 0) << c.name;
    }
}

// An HTTP/1.0 connection lasts for one request unless the client asks to keep it alive, an
// HTTP/1.1 one until the client names "close": the answer goes out, then the connection closes,
// and nothing behind that request is read.
TEST(GuardedTcpServerTest, AConnectionTheClientDoesNotKeepClosesOnceItsRequestIsAnswered)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool closes;
    } cases[] = {
        { "HTTP/1.0", "GET /a HTTP/1.0\r\nHost: x\r\n\r\n", true },
        { "HTTP/1.0 with a body", "POST /a HTTP/1.0\r\nContent-Length: 4\r\n\r\nbody", true },
        { "HTTP/1.0 kept alive", "GET /a HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", false },
        { "HTTP/1.1", "GET /a HTTP/1.1\r\n\r\n", false },
        { "HTTP/1.1 with close", "GET /a HTTP/1.1\r\nConnection: close\r\n\r\n", true },
    };
    for (const Case &c : cases) {
        PathEcho echo;
        Connection connection(echo.port());
        connection.send(c.bytes + "GET /next HTTP/1.1\r\n\r\n");
        const QStringList expected
            = c.closes ? QStringList({ "200 a" }) : QStringList({ "200 a", "200 next" });
        // Until the connection closes, or a moment for an answer that must not come.
        EXPECT_EQ(summary(connection.answers(3, c.closes ? 5000 : 500)), expected) << c.name;
        EXPECT_EQ(echo.dispatched, c.closes ? QStringList({ "a" }) : QStringList({ "a", "next" }))
            << c.name;
        EXPECT_EQ(connection.isOpen(), !c.closes) << c.name;
    }
}

// An answer to HEAD has no body, even when the gate refuses the request before anything reads
// it: a client takes what follows the head as the next answer.
TEST(GuardedTcpServerTest, AHeadRequestRefusedByTheGateIsAnsweredWithoutABody)
{
    GuardedTcpServer::Limits limits;
    limits.headTimeout = std::chrono::milliseconds(200);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *statusLine;
    } cases[] = {
        { "a declared length past the limit", "HEAD /a HTTP/1.1\r\nContent-Length: 4096\r\n\r\n",
          "HTTP/1.1 413 " },
        { "two lengths", "HEAD /a HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\n",
          "HTTP/1.1 400 " },
        { "an upgrade", "HEAD /a HTTP/1.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n\r\n",
          "HTTP/1.1 400 " },
        { "a head past its deadline", "HEAD /a HTTP/1.1\r\nHost: x\r\n", "HTTP/1.1 408 " },
        { "a request line past its deadline", "HEAD /a HT", "HTTP/1.1 408 " },
        { "a request line past the size of a head",
          "HEAD /" + QByteArray(RequestGate::kMaxHeadBytes, 'a') + " HTTP/1.1\r\n\r\n",
          "HTTP/1.1 431 " },
    };
    for (const Case &c : cases) {
        PathEcho echo(limits);
        Connection connection(echo.port());
        connection.send(c.bytes);
        const QByteArray received = connection.rawFor(5000);
        EXPECT_TRUE(received.startsWith(c.statusLine)) << c.name << ": " << received.data();
        EXPECT_TRUE(received.endsWith("\r\n\r\n")) << c.name << ": " << received.data();
        EXPECT_EQ(received.count("HTTP/1.1"), 1) << c.name << ": " << received.data();
        EXPECT_FALSE(received.contains("\r\n\r\n{")) << c.name << ": " << received.data();
        EXPECT_EQ(echo.dispatched, QStringList()) << c.name;
    }
}

// Qt's parser skips empty lines before a request line, so a client may end each request with
// an extra CRLF; they begin no request, and so no deadline that would close the connection with
// an answer nobody asked for.
TEST(GuardedTcpServerTest, EmptyLinesBetweenRequestsStartNoDeadline)
{
    GuardedTcpServer::Limits limits;
    limits.headTimeout = std::chrono::milliseconds(200);
    PathEcho echo(limits);
    Connection connection(echo.port());
    connection.send("GET /first HTTP/1.1\r\n\r\n\r\n\r\n");
    EXPECT_EQ(summary(connection.answers(2, 1000)), QStringList({ "200 first" }));
    ASSERT_TRUE(connection.isOpen());
    connection.send("\r\nGET /second HTTP/1.1\r\n\r\n\r\n");
    EXPECT_EQ(summary(connection.answers(2, 1000)), QStringList({ "200 second" }));
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(echo.dispatched, QStringList({ "first", "second" }));
}

// Empty lines carry no request either, so they do not keep a connection from being idle: one
// that sends nothing else is closed at the idle time-out, without an answer, however often they
// come.
TEST(GuardedTcpServerTest, ATrickleOfEmptyLinesDoesNotHoldAConnectionOpen)
{
    GuardedTcpServer::Limits limits;
    limits.idleTimeout = std::chrono::milliseconds(600);
    limits.headTimeout = std::chrono::milliseconds(200);
    PathEcho echo(limits);
    Connection connection(echo.port());
    connection.send("GET /first HTTP/1.1\r\n\r\n");
    QElapsedTimer timer;
    timer.start();
    while (connection.isOpen() && timer.elapsed() < 5000) {
        connection.send("\r\n");
        QTest::qWait(100);
    }
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(summary(connection.answers(2, 100)), QStringList({ "200 first" }));
}

} // namespace
