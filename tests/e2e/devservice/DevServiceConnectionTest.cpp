// How the local service keeps a connection: what empty lines cost, which requests it carries out
// for a client that closes its sending side, answers of every size to a slow reader, and the
// parts of HTTP/1.1 a client may lean on (an upgrade the service may ignore, "100 Continue").
#include "DevServiceFixture.h"
#include "RawConnection.h"
#include "RawRequests.h"

#include "model/Attachment.h"
#include "model/TransactionInput.h"
#include "model/TransactionRequests.h"

#include <memory>
#include <vector>

namespace {

QByteArray receiptRequest(const QString &receiptID, const QString &token)
{
    return "GET /v1/attachments/" + receiptID.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        + authorization(token) + "\r\n";
}

class ConnectionTest : public DevServiceTest
{
protected:
    // The largest answers the service gives, both to one finance member: a receipt of
    // kReceiptBytes, and the snapshot of a service started with largeCompany().
    struct LargeAnswers
    {
        static constexpr qsizetype kReceiptBytes = 10 * 1024 * 1024;
        QString token;
        QString receiptID;
    };

    // A company of generated records whose snapshot is about 10 MB.
    static QStringList largeCompany()
    {
        return { QStringLiteral("--seed-large"), QStringLiteral("31000") };
    }

    // Signs in at `local` as a finance member and uploads the large receipt.
    static void prepareLargeAnswers(const ServiceProcess &local, LargeAnswers &answers)
    {
        answers.token = authOf(rawRequest(local.baseUrl(), "POST", "v1/demo",
                                          QByteArray(R"({"locale":"en-US","profile":"finance"})")))
                            .token;
        const RawReply uploaded
            = rawRequest(local.baseUrl(), "POST", "v1/attachments",
                         receiptUpload(LargeAnswers::kReceiptBytes), answers.token);
        ASSERT_EQ(uploaded.status, 200) << uploaded.body.left(300).toStdString();
        answers.receiptID = Json::decode<Attachment>(uploaded.body).id;
    }
};

// In an instrumented build (scripts/sanitize checks stack use after return) stack frames live in
// memory of AddressSanitizer's own, whose pages the first calls of each size touch: about a
// megabyte more of the peak, once, whatever the flood.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 kInstrumentedKilobytes = 4 * 1024;
#else
constexpr qint64 kInstrumentedKilobytes = 0;
#endif

// Empty lines carry no request, so they are dropped as they come: a connection sending nothing
// else costs the service no more than one request head would, however much it sends, and is
// closed at the idle time-out like any connection without a request.
TEST_F(ConnectionTest, EmptyLinesAreDroppedAsTheyComeAndTheirConnectionClosedWhenIdle)
{
    ServiceProcess local({ QStringLiteral("--idle-timeout-ms"), QStringLiteral("1000") });
    ASSERT_TRUE(local.isRunning());
    // One exchange first, so that what the service holds for any connection is in the mark.
    EXPECT_EQ(
        rawRequest(local.baseUrl(), "POST", "v1/demo", QByteArray(R"({"locale":"en-US"})")).status,
        200);
    const qint64 peakBefore
        = processStatusKilobytes("VmHWM:", QString::number(local.processId())).value_or(0);

    const int fd = connectedSocket(local.baseUrl());
    ASSERT_GE(fd, 0);
    const timeval sendLimit{ 5, 0 };
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
    QByteArray lines;
    for (int i = 0; i < 512 * 1024; ++i)
        lines += "\r\n";
    QElapsedTimer timer;
    timer.start();
    qint64 sent = 0;
    bool closed = false;
    while (!closed && timer.elapsed() < 30000) {
        const ssize_t written = ::send(fd, lines.constData(), size_t(lines.size()), MSG_NOSIGNAL);
        closed = written < 0;
        sent += std::max<ssize_t>(written, 0);
    }
    ::close(fd);
    EXPECT_TRUE(closed) << sent << " bytes of empty lines in " << timer.elapsed() << " ms";
    // No more over the mark than a request head and one read of what arrives, 64 KiB each.
    const qint64 growth
        = processStatusKilobytes("VmHWM:", QString::number(local.processId())).value_or(0)
        - peakBefore;
    EXPECT_LE(growth, 128 + kInstrumentedKilobytes) << sent << " bytes of empty lines";
    EXPECT_TRUE(local.stop());
}

// A client may send its requests one behind the other and close its sending side right after
// them. Every request the service carries out is answered, in order, before it closes the
// connection; one it will not answer (the end of the stream cut it short, or it follows one that
// ends the connection) is not carried out.
TEST_F(ConnectionTest, RequestsAheadOfAHalfCloseAreEachCarriedOutAndAnswered)
{
    const AuthResponse member = demo("finance");
    const auto entries = [&member](int count) {
        QByteArray requests;
        for (int i = 0; i < count; ++i)
            requests += keyedEntry(member);
        return requests;
    };
    const QByteArray cut = keyedEntry(member);
    struct Case
    {
        const char *name;
        QByteArray requests;
        int answered;
    } cases[] = {
        { "five keyed entries", entries(5), 5 },
        { "five keyed entries and the start of a sixth", entries(5) + cut.chopped(10), 5 },
        { "an HTTP/1.0 entry without keep-alive between two others",
          entries(1) + keyedEntry(member, "HTTP/1.0") + entries(1), 2 },
    };
    qsizetype booked = member.snapshot.transactions.size();
    for (const Case &c : cases) {
        const QList<QByteArray> answers
            = answersIn(exchangeThenHalfClose(svc().baseUrl(), c.requests));
        ASSERT_EQ(answers.size(), c.answered) << c.name;
        for (const QByteArray &answer : answers)
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 "))
                << c.name << ": " << answer.left(200).data();
        booked += c.answered;
        EXPECT_EQ(
            snapshotOf(call("GET", "v1/snapshot", std::nullopt, member.token)).transactions.size(),
            booked)
            << c.name;
    }

    // An answer that comes late (a delayed fault) still comes, ahead of the next request's.
    svc().armFault("POST", QStringLiteral("v1/transactions"), "delay", 300);
    const QList<QByteArray> late = answersIn(exchangeThenHalfClose(
        svc().baseUrl(), keyedEntry(member) + snapshotRequest(QStringLiteral("unknown"))));
    ASSERT_EQ(late.size(), 2);
    EXPECT_TRUE(late[0].startsWith("HTTP/1.1 200 ")) << late[0].left(200).data();
    EXPECT_TRUE(late[1].startsWith("HTTP/1.1 401 ")) << late[1].left(200).data();

    // Reads, and refusals among them, keep their order too.
    QByteArray reads;
    for (int i = 0; i < 10; ++i)
        reads += snapshotRequest(i % 3 == 2 ? QStringLiteral("unknown") : member.token);
    const QList<QByteArray> answers = answersIn(exchangeThenHalfClose(svc().baseUrl(), reads));
    ASSERT_EQ(answers.size(), 10);
    for (qsizetype i = 0; i < answers.size(); ++i) {
        EXPECT_TRUE(answers[i].startsWith(i % 3 == 2 ? "HTTP/1.1 401 " : "HTTP/1.1 200 "))
            << "answer " << i << ": " << answers[i].left(200).data();
    }
}

// The service holds the end of the stream back until every answer is out, so a client that
// closes its sending side and then reads slowly gets answers far larger than what the system
// holds on the way: the largest receipt and a large company's snapshot.
TEST_F(ConnectionTest, AHalfClosingClientThatReadsSlowlyGetsLargeAnswersWhole)
{
    ServiceProcess local(largeCompany());
    ASSERT_TRUE(local.isRunning());
    LargeAnswers large;
    ASSERT_NO_FATAL_FAILURE(prepareLargeAnswers(local, large));
    const QByteArray snapshot
        = rawRequest(local.baseUrl(), "GET", "v1/snapshot", std::nullopt, large.token).body;
    ASSERT_GE(snapshot.size(), 10'000'000);

    struct Case
    {
        const char *name;
        QByteArray request;
        qsizetype bodyBytes;
    } cases[] = {
        { "a 10 MiB receipt", receiptRequest(large.receiptID, large.token),
          LargeAnswers::kReceiptBytes },
        { "a snapshot of 10 MB", snapshotRequest(large.token), snapshot.size() },
    };
    for (const Case &c : cases) {
        for (int i = 0; i < 2; ++i) {
            const QByteArray received = exchangeThenHalfClose(local.baseUrl(), c.request, 2);
            EXPECT_TRUE(isOneWholeAnswer(received, 200))
                << c.name << ": " << received.size() << " bytes, " << received.left(200).data();
            EXPECT_EQ(received.size() - received.indexOf("\r\n\r\n") - 4, c.bodyBytes) << c.name;
        }
    }
    EXPECT_TRUE(local.stop());
}

// Connections that ask for a large answer and never read it hold no copy of it each: a receipt's
// bytes and a snapshot answer kept for its revision are sent as the arrays the service holds.
TEST_F(ConnectionTest, ConnectionsThatLeaveLargeAnswersUnreadShareTheServicesBytes)
{
    ServiceProcess local(largeCompany());
    ASSERT_TRUE(local.isRunning());
    LargeAnswers large;
    ASSERT_NO_FATAL_FAILURE(prepareLargeAnswers(local, large));
    // Each answer once, read, so that what producing it takes is in the mark.
    ASSERT_EQ(rawRequest(local.baseUrl(), "GET", "v1/attachments/" + large.receiptID, std::nullopt,
                         large.token)
                  .status,
              200);
    ASSERT_GE(
        rawRequest(local.baseUrl(), "GET", "v1/snapshot", std::nullopt, large.token).body.size(),
        10'000'000);
    const QString pid = QString::number(local.processId());
    const qint64 peakBefore = processStatusKilobytes("VmHWM:", pid).value_or(0);

    constexpr int kUnread = 12;
    struct Case
    {
        const char *name;
        QByteArray request;
        QString path;
    } cases[] = {
        { "a 10 MiB receipt", receiptRequest(large.receiptID, large.token),
          "v1/attachments/" + large.receiptID },
        { "a snapshot of 10 MB", snapshotRequest(large.token), "v1/snapshot" },
    };
    for (const Case &c : cases) {
        const int before = local.requestCount("GET", c.path);
        std::vector<std::unique_ptr<RawConnection>> unread;
        for (int i = 0; i < kUnread; ++i) {
            unread.push_back(std::make_unique<RawConnection>(local.baseUrl()));
            unread.back()->send(c.request);
        }
        QElapsedTimer timer;
        timer.start();
        while (local.requestCount("GET", c.path) < before + kUnread && timer.elapsed() < 20000)
            QThread::msleep(20);
        EXPECT_EQ(local.requestCount("GET", c.path), before + kUnread) << c.name;
        // Much less than one more answer per connection.
        const qint64 growth = processStatusKilobytes("VmHWM:", pid).value_or(0) - peakBefore;
        EXPECT_LE(growth, 3 * 10 * 1024) << c.name << ": " << growth << " KiB";
    }
    EXPECT_TRUE(local.stop());
}

// An answer after which the service closes the connection, because the client asked so, says so
// in its head; any other answer leaves the connection as HTTP/1.1 does by default.
TEST_F(ConnectionTest, AnAnswerThatEndsItsConnectionSaysSo)
{
    struct Case
    {
        const char *name;
        QByteArray request;
        bool closes;
    } cases[] = {
        { "HTTP/1.1", "GET /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", false },
        { "HTTP/1.1 asking to close",
          "GET /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", true },
        { "HTTP/1.0", "GET /v1/snapshot HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", true },
        { "HTTP/1.0 kept alive",
          "GET /v1/snapshot HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n", false },
        { "HEAD asking to close",
          "HEAD /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", true },
    };
    for (const Case &c : cases) {
        RawConnection connection(svc().baseUrl());
        connection.send(c.request);
        const QByteArray head = connection.nextHead().toLower();
        EXPECT_TRUE(head.startsWith("http/1.1 4")) << c.name << ": " << head.data();
        EXPECT_EQ(head.contains("\r\nconnection: close\r\n"), c.closes) << c.name;
        EXPECT_EQ(connection.closedWithin(c.closes ? 5000 : 300), c.closes) << c.name;
    }
}

// Qt's own client offers HTTP/2 in the clear on the first request of each connection when
// allowed to (Upgrade: h2c). The service may ignore an upgrade it does not speak, and does:
// each request is carried out and answered once over HTTP/1.1.
TEST_F(ConnectionTest, QtsClientOfferingHttp2InTheClearIsAnsweredOverHttp11)
{
    const QByteArray before = qgetenv("QT_NETWORK_H2C_ALLOWED");
    qputenv("QT_NETWORK_H2C_ALLOWED", "1");
    const RawReply signIn = call("POST", "v1/demo", QJsonObject{ { "locale", "en-US" } });
    const AuthResponse member = authOf(signIn);
    const RawReply snapshot = call("GET", "v1/snapshot", std::nullopt, member.token);
    if (before.isNull())
        qunsetenv("QT_NETWORK_H2C_ALLOWED");
    else
        qputenv("QT_NETWORK_H2C_ALLOWED", before);
    EXPECT_EQ(snapshotOf(snapshot).company.id, member.snapshot.company.id);
    EXPECT_EQ(svc().requestCount("POST", "v1/demo"), 1);
    EXPECT_EQ(svc().requestCount("GET", "v1/snapshot"), 1);
}

// curl sends a body over 1 MiB only after the service said "100 Continue" (or a second has
// passed). The service says so once the head has passed its checks, then reads the body and
// answers once; a head it refuses gets its refusal alone, with no body read, and an expectation
// it cannot meet is refused.
TEST_F(ConnectionTest, AnUploadThatAwaitsContinueIsToldToGoOnAndAnsweredOnce)
{
    const AuthResponse member = demo("finance");
    const qsizetype receiptBytes = 2 * 1024 * 1024;
    const QByteArray body = receiptUpload(receiptBytes);
    struct Case
    {
        const char *name;
        QByteArray fields;
        int status;
        const char *code; // of a refusal
    } cases[] = {
        { "an upload", authorization(member.token) + "Expect: 100-continue\r\n", 200, nullptr },
        { "an upload expecting it in other letters",
          authorization(member.token) + "Expect: 100-Continue\r\n", 200, nullptr },
        { "an upload without a token", "Expect: 100-continue\r\n", 401, "unauthorized" },
        { "another expectation", authorization(member.token) + "Expect: 200-ok\r\n", 417,
          "expectation_failed" },
    };
    int uploads = 0;
    for (const Case &c : cases) {
        RawConnection connection(svc().baseUrl());
        // The fields in curl's order.
        connection.send("POST /v1/attachments HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: "
                        "curl/7.88.1\r\nAccept: */*\r\n"
                        + c.fields + "Content-Type: application/json\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\n\r\n");
        if (c.status != 200) {
            const QByteArray refusal = connection.nextAnswer();
            EXPECT_TRUE(isOneWholeAnswer(refusal, c.status) && refusal.contains(c.code))
                << c.name << ": " << refusal.data();
            EXPECT_TRUE(connection.closedWithin(5000)) << c.name;
            EXPECT_EQ(connection.received().toStdString(), "") << c.name;
            continue;
        }
        EXPECT_EQ(connection.nextHead().toStdString(), "HTTP/1.1 100 Continue\r\n\r\n") << c.name;
        connection.send(body);
        const QByteArray answer = connection.nextAnswer();
        ASSERT_TRUE(isOneWholeAnswer(answer, 200)) << c.name << ": " << answer.left(300).data();
        EXPECT_EQ(Json::decode<Attachment>(answer.mid(answer.indexOf("\r\n\r\n") + 4)).byteCount,
                  receiptBytes)
            << c.name;
        EXPECT_TRUE(connection.readFor(300).isEmpty()) << c.name;
        ++uploads;
    }
    // The refused heads count as requests that reached the service, the refused expectation not.
    EXPECT_EQ(svc().requestCount("POST", "v1/attachments"), uploads + 1);
}

} // namespace
