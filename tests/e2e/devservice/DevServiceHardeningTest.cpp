// The local service against what any web page (it can reach loopback) or a careless client could
// send it: bodies a page may post without asking, oversized bodies, idle connections, password
// guessing; and a clean stop on SIGTERM.
#include "DevServiceFixture.h"
#include "RawConnection.h"

#include "model/TransactionInput.h"

#include <QThread>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace {

using HardeningTest = DevServiceTest;

TEST_F(HardeningTest, BodiesAPageCanPostWithoutAskingAreRefused)
{
    const QByteArray demoBody = R"({"locale":"en-US"})";
    struct Case
    {
        const char *name;
        QByteArray contentType;
        QByteArray body;
        int status;
    } cases[] = {
        { "plain text", "text/plain", demoBody, 415 },
        { "plain text with a charset", "text/plain;charset=UTF-8", demoBody, 415 },
        { "a form", "application/x-www-form-urlencoded", "locale=en-US", 415 },
        { "multipart", "multipart/form-data; boundary=x", "--x--", 415 },
        { "no type", "", demoBody, 415 },
        { "JSON", "application/json", demoBody, 200 },
        { "JSON with a charset", "Application/JSON; charset=utf-8", demoBody, 200 },
    };
    for (const Case &c : cases) {
        RawConnection connection(svc().baseUrl());
        connection.send(rawPost(QStringLiteral("v1/demo"), c.contentType, c.body));
        EXPECT_EQ(connection.status(), c.status) << c.name;
        if (c.status == 415) {
            EXPECT_TRUE(connection.readFor(300).contains("unsupported_media_type")) << c.name;
        }
    }
    // A PATCH is held to the same rule, token or not.
    const AuthResponse owner = demo("owner");
    RawConnection connection(svc().baseUrl());
    connection.send("PATCH /v1/me/profile HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
                    + owner.token.toUtf8()
                    + "\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n\r\n{\"name\":\"X\"}");
    EXPECT_EQ(connection.status(), 415);
}

// The routes that need no session take 16 KiB: what any of their requests needs, with a wide
// margin.
TEST_F(HardeningTest, AnOversizedBodyIsRefusedOnItsDeclaredLengthBeforeItIsSent)
{
    const qint64 sessionless = 16 * 1024 + 1;
    for (const auto &[path, length] :
         { std::pair{ QStringLiteral("v1/auth/login"), qint64(200) * 1024 * 1024 },
           std::pair{ QStringLiteral("v1/attachments"), qint64(20) * 1024 * 1024 },
           std::pair{ QStringLiteral("v1/auth/login"), sessionless },
           std::pair{ QStringLiteral("v1/auth/register"), sessionless },
           std::pair{ QStringLiteral("v1/auth/access/start"), sessionless },
           std::pair{ QStringLiteral("v1/auth/access/complete"), sessionless },
           std::pair{ QStringLiteral("v1/demo"), sessionless } }) {
        RawConnection connection(svc().baseUrl());
        connection.send("POST /" + path.toUtf8()
                        + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                          "Content-Length: "
                        + QByteArray::number(length) + "\r\n\r\n{");
        EXPECT_EQ(connection.status(), 413) << path.toStdString();
        EXPECT_TRUE(connection.readFor(300).contains("payload_too_large"));
        EXPECT_TRUE(connection.closedWithin(5000)) << path.toStdString();
    }
}

// Requests sent one behind the other are answered in order, the connection splitting one of them
// in its body: the gate reads each byte once, where Qt's parser reads it.
TEST_F(HardeningTest, PipelinedRequestsAreAnsweredInOrder)
{
    RawConnection connection(svc().baseUrl());
    const QByteArray signIn
        = rawPost(QStringLiteral("v1/auth/login"), "application/json",
                  R"({"email":"pipelined@example.com","password":"wrong horse 1"})");
    const QByteArray demo
        = rawPost(QStringLiteral("v1/demo"), "application/json", R"({"locale":"en-US"})");
    const QByteArray snapshot = "GET /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    connection.send(signIn + demo.chopped(5));
    connection.readFor(200);
    connection.send(demo.right(5) + snapshot);
    const QByteArray first = connection.nextAnswer();
    const QByteArray second = connection.nextAnswer();
    const QByteArray third = connection.nextAnswer();
    EXPECT_TRUE(first.startsWith("HTTP/1.1 400") && first.contains("invalid_input"))
        << first.data();
    EXPECT_TRUE(second.startsWith("HTTP/1.1 200") && second.contains("token")) << second.data();
    EXPECT_TRUE(third.startsWith("HTTP/1.1 401") && third.contains("unauthorized")) << third.data();
}

// An idle connection is closed at the idle time-out. At the cap a new connection takes the place
// of the one idle longest and is answered at once, while the others stay open.
TEST_F(HardeningTest, IdleConnectionsAreClosedAndTheOneIdleLongestMakesWayAtTheCap)
{
    ServiceProcess local({ QStringLiteral("--idle-timeout-ms"), QStringLiteral("3000"),
                           QStringLiteral("--max-connections"), QStringLiteral("3") });
    ASSERT_TRUE(local.isRunning());
    {
        RawConnection idle(local.baseUrl());
        EXPECT_TRUE(idle.closedWithin(10000));
    }
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<RawConnection>(local.baseUrl()));
        QThread::msleep(100);
    }
    RawConnection newcomer(local.baseUrl());
    newcomer.send("GET /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(newcomer.status(), 401);
    EXPECT_TRUE(idle[0]->closedWithin(5000));
    EXPECT_FALSE(idle[1]->closedWithin(200));
    EXPECT_FALSE(idle[2]->closedWithin(200));
    EXPECT_TRUE(local.stop());
}

TEST_F(HardeningTest, ARefusalDueOnTheHeadComesBeforeTheBodyIsSent)
{
    const QByteArray json = "Content-Type: application/json\r\n";
    // Both within their routes' limits: an upload's, and the general one.
    const QByteArray large = "Content-Length: " + QByteArray::number(14 * 1024 * 1024) + "\r\n";
    const QByteArray half = "Content-Length: " + QByteArray::number(512 * 1024) + "\r\n";
    struct Case
    {
        const char *name;
        QByteArray head;
        int status;
        const char *code;
    } cases[] = {
        { "upload without a token", "POST /v1/attachments HTTP/1.1\r\n" + json + large, 401,
          "unauthorized" },
        { "upload with an unknown token",
          "POST /v1/attachments HTTP/1.1\r\nAuthorization: Bearer nobody\r\n" + json + large, 401,
          "unauthorized" },
        // Refused as a transfer coding before the route's checks, which do not count it.
        { "chunked upload without a token",
          "POST /v1/attachments HTTP/1.1\r\nTransfer-Encoding: chunked\r\n" + json, 400,
          "invalid_input" },
        { "unknown path", "POST /v1/nowhere HTTP/1.1\r\n" + json + half, 404, "not_found" },
        { "wrong method", "PUT /v1/attachments HTTP/1.1\r\n" + json + half, 405,
          "method_not_allowed" },
        { "a form", "POST /v1/attachments HTTP/1.1\r\nContent-Type: text/plain\r\n" + large, 415,
          "unsupported_media_type" },
    };
    for (const Case &c : cases) {
        RawConnection connection(svc().baseUrl());
        connection.send(c.head + "Host: 127.0.0.1\r\n\r\n");
        EXPECT_EQ(connection.status(), c.status) << c.name;
        EXPECT_TRUE(connection.readFor(300).contains(c.code)) << c.name;
        EXPECT_TRUE(connection.closedWithin(5000)) << c.name;
    }
    EXPECT_EQ(svc().requestCount("POST", QStringLiteral("v1/attachments")), 3);
    // With a valid token the body is awaited as before.
    const AuthResponse owner = demo("owner");
    RawConnection connection(svc().baseUrl());
    connection.send("POST /v1/attachments HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
                    + owner.token.toUtf8() + "\r\n" + json + "Content-Length: 20\r\n\r\n");
    EXPECT_TRUE(connection.readFor(300).isEmpty());
}

// Qt's parser and the gate must agree on where a body ends: a head the gate took as bodiless
// while Qt read a body would pass the token check, the body limit and the body deadline. A body
// is told by one plain Content-Length only; the client sends no other. No body byte is sent, so
// an answer proves the head alone was judged.
TEST_F(HardeningTest, AHeadWhoseBodyLengthIsInDoubtIsRefusedUnread)
{
    const QByteArray upload = "POST /v1/attachments HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                              "Content-Type: application/json\r\n";
    struct Case
    {
        const char *name;
        QByteArray headers;
    } cases[] = {
        { "a large length, then none", "Content-Length: 67108864\r\nContent-Length: 0\r\n" },
        { "none, then a large length", "Content-Length: 0\r\nContent-Length: 67108864\r\n" },
        { "the same length twice", "Content-Length: 20\r\nContent-Length: 20\r\n" },
        { "names in other cases", "content-length: 67108864\r\nCONTENT-LENGTH: 0\r\n" },
        { "a length beside chunks", "Content-Length: 20\r\nTransfer-Encoding: chunked\r\n" },
        { "chunks beside a length", "Transfer-Encoding: chunked\r\ncontent-length: 0\r\n" },
        { "a signed length", "Content-Length: +20\r\n" },
        { "a negative length", "Content-Length: -1\r\n" },
        { "a hexadecimal length", "Content-Length: 0x10\r\n" },
        { "a list of lengths", "Content-Length: 1,2\r\n" },
        { "an empty length", "Content-Length:\r\n" },
        { "a length past 64 bits", "Content-Length: 18446744073709551616\r\n" },
        { "chunks, then another coding",
          "Transfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n" },
        { "chunks not the last coding", "Transfer-Encoding: chunked, gzip\r\n" },
        { "a coding without chunks", "Transfer-Encoding: gzip\r\n" },
        { "chunks", "Transfer-Encoding: chunked\r\n" },
        { "no coding", "Transfer-Encoding: identity\r\n" },
    };
    for (const Case &c : cases) {
        RawConnection connection(svc().baseUrl());
        connection.send(upload + c.headers + "\r\n");
        EXPECT_EQ(connection.status(), 400) << c.name;
        EXPECT_TRUE(connection.readFor(300).contains("invalid_input")) << c.name;
        EXPECT_TRUE(connection.closedWithin(5000)) << c.name;
    }

    // One plain length, white space around it or not, is read as before.
    const QByteArray body = R"({"locale":"en-US"})";
    const QByteArray length = QByteArray::number(body.size());
    for (const QByteArray &header :
         { "Content-Length: " + length, "content-length:" + length,
           "Content-Length: \t" + length + " \t", "Content-Length: 000" + length }) {
        RawConnection connection(svc().baseUrl());
        connection.send("POST /v1/demo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                        "application/json\r\n"
                        + header + "\r\n\r\n" + body);
        EXPECT_EQ(connection.status(), 200) << header.toStdString();
    }
}

// Heads the gate once read a length from while Qt's parser read none: Qt ended the request at
// its head and took the upload behind it, which the gate had taken for a body, as a request of
// its own, unscreened (no token, 64 MiB). Such heads are refused on the head now.
TEST_F(HardeningTest, AnUploadBehindAHeadQtReadsOtherwiseIsNeverRead)
{
    const QByteArray upload = "POST /v1/attachments HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                              "Content-Type: application/json\r\nContent-Length: 67108864\r\n\r\n";
    const QByteArray length = QByteArray::number(upload.size());
    QByteArray fields;
    for (int i = 0; i < 100; ++i)
        fields += "X-Field-" + QByteArray::number(i) + ": y\r\n";
    struct Case
    {
        const char *name;
        QByteArray headers;
    } cases[] = {
        { "a space before the colon", "Content-Length : " + length + "\r\n" },
        { "a folded line", "X-Note: a\r\n Content-Length: " + length + "\r\n" },
        { "101 fields", fields + "Content-Length: " + length + "\r\n" },
    };
    for (const Case &c : cases) {
        RawConnection connection(svc().baseUrl());
        connection.send("POST /v1/demo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                        "application/json\r\n"
                        + c.headers + "\r\n" + upload);
        EXPECT_EQ(connection.status(), 400) << c.name;
        EXPECT_TRUE(connection.readFor(300).contains("invalid_input")) << c.name;
        EXPECT_TRUE(connection.closedWithin(5000)) << c.name;
    }
    EXPECT_EQ(svc().requestCount("POST", QStringLiteral("v1/demo")), 0);
    EXPECT_EQ(svc().requestCount("POST", QStringLiteral("v1/attachments")), 0);
}

TEST_F(HardeningTest, TricklingRequestsAreClosedAtTheirDeadlineAndOthersGetTheirTurn)
{
    ServiceProcess local({ QStringLiteral("--head-timeout-ms"), QStringLiteral("1000"),
                           QStringLiteral("--body-timeout-ms"), QStringLiteral("1000"),
                           QStringLiteral("--max-connections"), QStringLiteral("2") });
    ASSERT_TRUE(local.isRunning());
    // Two connections fill the service, trickling one into its head and one into its body, a
    // byte well inside the idle time-out each; a third, without a session, is told at once that
    // there is no room for it, and a fourth, once their deadlines closed them, is served.
    QElapsedTimer timer;
    timer.start();
    RawConnection head(local.baseUrl());
    RawConnection body(local.baseUrl());
    head.send("G");
    body.send(rawPost(QStringLiteral("v1/auth/login"), "application/json", QByteArray(64, ' '))
                  .chopped(64));
    QThread::msleep(100);
    RawConnection waiting(local.baseUrl());
    waiting.send("GET /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const QByteArray slowHead = "ET /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (qsizetype i = 0; timer.elapsed() < 15000
         && (waiting.status(0) == 0 || !head.closedWithin(0) || !body.closedWithin(0));
         ++i) {
        if (!head.closedWithin(0))
            head.send(slowHead.mid(i % slowHead.size(), 1));
        if (!body.closedWithin(0))
            body.send(" ");
        waiting.readFor(100);
        head.readFor(50);
        body.readFor(50);
    }
    EXPECT_EQ(waiting.status(0), 503);
    EXPECT_TRUE(waiting.received().contains("service_busy"));
    EXPECT_TRUE(head.received().contains("request_timeout"));
    EXPECT_TRUE(body.received().contains("request_timeout"));
    // Cut at their deadline: never before it, and long before the idle time-out (30 s) that
    // their bytes keep putting off.
    EXPECT_GE(timer.elapsed(), 1000);
    EXPECT_LT(timer.elapsed(), 10000);
    RawConnection later(local.baseUrl());
    later.send("GET /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(later.status(), 401);
    EXPECT_TRUE(local.stop());
}

// Qt's server carries a WebSocket upgrade out through the handler and then answers it a second
// time, writing a warning to the error output each time (which stops the service once nobody
// reads that), so such a head is refused on its head. Any other upgrade the service may ignore,
// and an expectation of "100 Continue" it meets: a keyed entry sent with either is booked once and
// answered once. Another expectation is refused, and the service writes nothing.
TEST_F(HardeningTest, AnEntryIsBookedAndAnsweredOnceWhateverUpgradeOrExpectationItCarries)
{
    ServiceProcess local;
    ASSERT_TRUE(local.isRunning());
    const AuthResponse owner
        = authOf(rawRequest(local.baseUrl(), "POST", "v1/demo",
                            QByteArray(R"({"locale":"en-US","profile":"finance"})")));
    std::optional<TransactionInput> expense = smallExpense(owner.snapshot);
    ASSERT_TRUE(expense);
    TransactionInput input = *expense;
    struct Case
    {
        const char *name;
        QByteArray fields;
        QByteArray interim; // an answer ahead of the final one
        int status;
        const char *code; // of a refusal
    } cases[] = {
        { "an upgrade to a WebSocket", "Connection: Upgrade\r\nUpgrade: websocket\r\n", "", 400,
          "invalid_input" },
        { "an upgrade to HTTP/2 in the clear",
          "Connection: Upgrade, HTTP2-Settings\r\nUpgrade: h2c\r\n"
          "HTTP2-Settings: AAMAAABkAARAAAAAAAIAAAAA\r\n",
          "", 200, nullptr },
        { "an expectation of 100 Continue, the body sent at once", "Expect: 100-continue\r\n",
          "HTTP/1.1 100 Continue\r\n\r\n", 200, nullptr },
        { "another expectation", "Expect: 200-ok\r\n", "", 417, "expectation_failed" },
    };
    int booked = 0;
    for (const Case &c : cases) {
        input.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        const QByteArray body = Json::encode(input);
        RawConnection connection(local.baseUrl());
        connection.send("POST /v1/transactions HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Authorization: Bearer "
                        + owner.token.toUtf8()
                        + "\r\nContent-Type: application/json\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\n" + c.fields + "\r\n" + body);
        if (!c.interim.isEmpty()) {
            EXPECT_EQ(connection.nextHead().toStdString(), c.interim.toStdString()) << c.name;
        }
        const QByteArray answer = connection.nextAnswer();
        EXPECT_TRUE(isOneWholeAnswer(answer, c.status) && (!c.code || answer.contains(c.code)))
            << c.name << ": " << answer.left(300).data();
        if (c.code) {
            EXPECT_TRUE(connection.closedWithin(5000)) << c.name;
        } else {
            ++booked;
        }
        EXPECT_EQ(connection.readFor(300).toStdString(), "") << c.name;
    }
    EXPECT_EQ(local.requestCount("POST", QStringLiteral("v1/transactions")), booked);
    const RawReply snapshot
        = rawRequest(local.baseUrl(), "GET", "v1/snapshot", std::nullopt, owner.token);
    EXPECT_EQ(snapshotOf(snapshot).transactions.size(),
              owner.snapshot.transactions.size() + booked);
    ASSERT_TRUE(local.stop());
    EXPECT_EQ(local.errorOutput().toStdString(), "");
}

// An answer to HEAD is its head alone, so a client reads the answer to its next request right
// after it. The service offers HEAD on no path: it is refused as any other method without a
// route, with no body, also when the refusal comes on the head of a request announcing one.
TEST_F(HardeningTest, HeadRequestsAreAnsweredWithoutABody)
{
    const AuthResponse owner = demo("owner");
    struct Case
    {
        const char *name;
        QByteArray head;
        int status;
    } cases[] = {
        { "a path read with GET, with a token",
          "HEAD /v1/snapshot HTTP/1.1\r\nAuthorization: Bearer " + owner.token.toUtf8() + "\r\n",
          405 },
        { "a path read with GET, without a token", "HEAD /v1/snapshot HTTP/1.1\r\n", 405 },
        { "a path written with POST", "HEAD /v1/demo HTTP/1.1\r\n", 405 },
        { "an unknown path", "HEAD /v1/nowhere HTTP/1.1\r\n", 404 },
    };
    for (const Case &c : cases) {
        RawConnection connection(svc().baseUrl());
        connection.send(c.head + "Host: 127.0.0.1\r\n\r\n"
                        + "GET /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const QByteArray head = connection.nextHead();
        EXPECT_TRUE(head.startsWith("HTTP/1.1 " + QByteArray::number(c.status) + ' '))
            << c.name << ": " << head.data();
        const QByteArray next = connection.nextAnswer();
        EXPECT_TRUE(next.startsWith("HTTP/1.1 401 ") && next.contains("unauthorized"))
            << c.name << ": " << next.data();
    }

    RawConnection announcing(svc().baseUrl());
    announcing.send("HEAD /v1/demo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                    "application/json\r\nContent-Length: 18\r\n\r\n");
    EXPECT_TRUE(announcing.closedWithin(5000));
    EXPECT_TRUE(announcing.received().startsWith("HTTP/1.1 405 ")
                && announcing.received().endsWith("\r\n\r\n")
                && announcing.received().count("\r\n\r\n") == 1)
        << announcing.received().data();
}

// Some clients close their sending side once the request is out. Qt's socket would close the
// connection as soon as it read that end, with whatever of the answer it still held; the service
// keeps that end from it: every request here is carried out and answered whole.
TEST_F(HardeningTest, AClientThatClosesItsSendingSideAfterItsRequestGetsTheWholeAnswer)
{
    struct Case
    {
        const char *name;
        QByteArray request;
        int status;
    } cases[] = {
        { "a refusal", "GET /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 401 },
        { "a sample company started",
          rawPost(QStringLiteral("v1/demo"), "application/json", R"({"locale":"en-US"})"), 200 },
    };
    constexpr int kRepeats = 20;
    for (const Case &c : cases) {
        int whole = 0;
        for (int i = 0; i < kRepeats; ++i)
            whole += isOneWholeAnswer(exchangeThenHalfClose(svc().baseUrl(), c.request), c.status);
        EXPECT_EQ(whole, kRepeats) << c.name;
    }
    EXPECT_EQ(svc().requestCount("GET", QStringLiteral("v1/snapshot")), kRepeats);
    EXPECT_EQ(svc().requestCount("POST", QStringLiteral("v1/demo")), kRepeats);
}

TEST_F(HardeningTest, WrongPasswordsAreSlowedDownPerAddress)
{
    (void)approvedOwner("mai@example.com", "Mai Trading");
    const auto login = [](const char *email, const char *password) {
        return call("POST", "v1/auth/login",
                    QJsonObject{ { "email", email }, { "password", password } });
    };
    for (const char *email : { "mai@example.com", "nobody@example.com" }) {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(login(email, "wrong horse 1").status, 400) << email;
        const RawReply limited = login(email, "correct horse 1");
        EXPECT_EQ(limited.status, 429) << email;
        EXPECT_EQ(errorCode(limited), "rate_limited") << email;
    }
    // Another address is not held back by them.
    EXPECT_EQ(login("other@example.com", "wrong horse 1").status, 400);
    svc().advanceClock(5 * 60);
    EXPECT_EQ(login("mai@example.com", "correct horse 1").status, 200);
    // A success forgets the failures.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(login("mai@example.com", "wrong horse 1").status, 400);
    EXPECT_EQ(login("mai@example.com", "correct horse 1").status, 200);
    EXPECT_EQ(login("mai@example.com", "wrong horse 1").status, 400);
    EXPECT_EQ(login("mai@example.com", "correct horse 1").status, 200);
}

TEST_F(HardeningTest, TheServiceStopsCleanlyOnSigterm)
{
    ServiceProcess local;
    ASSERT_TRUE(local.isRunning());
    EXPECT_EQ(
        rawRequest(local.baseUrl(), "POST", "v1/demo", QByteArray(R"({"locale":"en-US"})")).status,
        200);
    EXPECT_TRUE(local.stop());
}

} // namespace
