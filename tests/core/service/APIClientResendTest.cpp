// When a kept-alive connection closes before any byte of the answer: a command under an
// idempotency key is sent once more, on a new connection, and nothing else is.
#include "service/APIClient.h"
#include "support/ScriptedServer.h"
#include "support/TaskOutcome.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using Reply = ScriptedServer::Reply;

const QByteArray kEarlier = R"({"idempotencyKey":"K-0","kind":"expense","amountMinor":1})";
const QByteArray kCommand = R"({"idempotencyKey":"K-1","kind":"expense","amountMinor":2})";
const QByteArray kCreate = R"({"name":"Till"})";

// How the kept-alive connection the request goes on ends without answering it.
struct Close
{
    const char *name;
    // The answer to the request before it, on the same connection.
    Reply before;
    // What the connection does with the request, when it reads it.
    std::optional<Reply> request;
    int runs;
};

// The service read the request and closed the connection; or reset it, the request unread, as it
// arrived (taking the connection for idle).
const Close kExactCloses[] = {
    { "the request read, the connection closed", Reply::keptAlive(200, "{}"), Reply::drop(), 3 },
    { "the connection reset as the request arrives", Reply::keptAliveThenReset(200, "{}", 60000),
      std::nullopt, 3 },
};
// The connection reset about when the request goes out. Qt's own resend misses some of these
// (the exchange ends with an error); where it falls against the client's send varies, so it is
// tried many times.
const Close kReset = { "the connection reset about when the request goes out",
                       Reply::keptAliveThenReset(200, "{}", 1), std::nullopt, 200 };

// Sends a keyed command whose answer leaves the connection kept alive, then `body` on it; the
// server plays `close` and then `after` for every request that follows.
TaskOutcome<QByteArray> sendOnAClosingConnection(ScriptedServer &server, const Close &close,
                                                 const QByteArray &body, APIClient::Resend resend,
                                                 const QList<Reply> &after)
{
    server.enqueue(close.before);
    if (close.request)
        server.enqueue(*close.request);
    for (const Reply &reply : after)
        server.enqueue(reply);
    const APIClient client(QUrl(server.baseURL()), { 5s, 10s });
    EXPECT_TRUE(waitForOutcome(client.bytes("v1/transactions", "POST", "tok", kEarlier,
                                            APIClient::Resend::allowed))
                    .value);
    return waitForOutcome(client.bytes("v1/transactions", "POST", "tok", body, resend));
}

// The requests the server read after the first, with the connection each came on.
QList<std::pair<ScriptedServer::Request, int>> laterRequests(const ScriptedServer &server)
{
    QList<std::pair<ScriptedServer::Request, int>> later;
    for (qsizetype i = 1; i < server.requests().size(); ++i)
        later.append({ server.requests()[i], server.connections()[i] });
    return later;
}

TEST(APIClientResendTest, AKeyedCommandIsSentOnceMoreOnANewConnection)
{
    QList<Close> closes(std::begin(kExactCloses), std::end(kExactCloses));
    closes.append(kReset);
    for (const Close &close : std::as_const(closes)) {
        for (int run = 0; run < close.runs; ++run) {
            ScriptedServer server;
            const auto outcome
                = sendOnAClosingConnection(server, close, kCommand, APIClient::Resend::allowed,
                                           { Reply::http(200, R"({"booked":1})") });
            ASSERT_TRUE(outcome.value) << close.name << ", run " << run;
            EXPECT_EQ(*outcome.value, R"({"booked":1})") << close.name;
            // The send the service read first, when it read it, and the one it answered: the
            // same request, the second on a new connection (the first carried the earlier
            // command).
            const auto later = laterRequests(server);
            ASSERT_FALSE(later.isEmpty()) << close.name << ", run " << run;
            ASSERT_LE(later.size(), 2) << close.name << ", run " << run;
            EXPECT_EQ(later.size(), close.request ? 2 : 1) << close.name << ", run " << run;
            const auto &[answered, connection] = later.constLast();
            EXPECT_GT(connection, later.size() == 2 ? later.constFirst().second : 1)
                << close.name << ", run " << run;
            for (const auto &[request, on] : later) {
                EXPECT_EQ(request.method, "POST") << close.name;
                EXPECT_EQ(request.target, "/v1/transactions") << close.name;
                EXPECT_EQ(request.body, kCommand) << close.name;
                EXPECT_EQ(request.header("Authorization"), "Bearer tok") << close.name;
            }
        }
    }
}

// A second close of the same kind ends the command with "NETWORK": it goes twice at most. A
// request without a key is never sent again.
TEST(APIClientResendTest, OnlyOneResendAndNoneWithoutAKey)
{
    for (const Close &close : kExactCloses) {
        for (int run = 0; run < close.runs; ++run) {
            ScriptedServer twice;
            const auto closedTwice
                = sendOnAClosingConnection(twice, close, kCommand, APIClient::Resend::allowed,
                                           { Reply::drop(), Reply::http(200, "{}") });
            const auto error = closedTwice.errorAs<APIError>();
            ASSERT_TRUE(error) << close.name;
            EXPECT_EQ(*error, APIError(0, "NETWORK")) << close.name;
            EXPECT_EQ(laterRequests(twice).size(), close.request ? 2 : 1) << close.name;

            ScriptedServer unkeyed;
            const auto once = sendOnAClosingConnection(
                unkeyed, close, kCreate, APIClient::Resend::refused, { Reply::http(200, "{}") });
            const auto unkeyedError = once.errorAs<APIError>();
            ASSERT_TRUE(unkeyedError) << close.name;
            EXPECT_EQ(*unkeyedError, APIError(0, "NETWORK")) << close.name;
            EXPECT_EQ(laterRequests(unkeyed).size(), close.request ? 1 : 0) << close.name;
        }
    }
}

} // namespace
