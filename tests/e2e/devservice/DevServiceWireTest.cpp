// Wire rules every endpoint shares: error bodies, malformed and oversized bodies, unknown paths
// and ids, methods.
#include "DevServiceFixture.h"

#include "model/TransactionInput.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

using WireTest = DevServiceTest;

// One table drives the same three checks for each refusal: the status, the code inside the "error"
// object, and a message that is a string. The row's name is streamed into each expectation,
// because a failure in the loop would otherwise not tell which request it was.
TEST_F(WireTest, RefusedRequestsGetAnErrorEnvelope)
{
    const AuthResponse owner = demo("owner");
    // One byte past 1 MiB, 1,048,577 bytes. A run of x is not JSON either, yet its row expects 413
    // and not 400, so the size has to be judged ahead of the content.
    const QByteArray big(1024 * 1024 + 1, 'x');
    struct Case
    {
        const char *name;
        QByteArray method;
        QString path;
        std::optional<QByteArray> body;
        // False for the login rows and the mail lookup, which must give their own error without a
        // sign-in. The other rows send the owner's token, so that a missing sign-in cannot be the
        // reason for the refusal.
        bool withToken;
        int status;
        const char *code;
    } cases[] = {
        { "malformed JSON", "POST", "v1/auth/login", QByteArray("{\"email\":"), false, 400,
          "invalid_input" },
        { "wrong member type", "POST", "v1/auth/login",
          QByteArray(R"({"email":"a@b.c","password":5})"), false, 400, "invalid_input" },
        { "malformed JSON with a token", "PATCH", "v1/me/profile", QByteArray("[1,"), true, 400,
          "invalid_input" },
        { "too large", "POST", "v1/auth/login", big, false, 413, "payload_too_large" },
        { "unknown path", "GET", "v1/nothing", std::nullopt, true, 404, "not_found" },
        { "trailing slash", "GET", "v1/snapshot/", std::nullopt, true, 404, "not_found" },
        { "wrong method", "DELETE", "v1/snapshot", std::nullopt, true, 405, "method_not_allowed" },
        { "unknown member id", "PATCH", "v1/members/mem_nope", QByteArray(R"({"active":false})"),
          true, 404, "not_found" },
        { "id with a dot", "PATCH", "v1/members/..", QByteArray(R"({"active":false})"), true, 404,
          "not_found" },
        { "unknown invitation id", "POST", "v1/invites/inv_nope/revoke", QByteArray("{}"), true,
          404, "not_found" },
        { "no mail for the address", "GET", "_test/mail?email=x", std::nullopt, false, 404,
          "not_found" },
    };
    for (const Case &c : cases) {
        const RawReply reply = rawRequest(svc().baseUrl(), c.method, c.path, c.body,
                                          c.withToken ? owner.token : QString());
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body.toStdString();
        // A body without the envelope gives an empty object here, so the two expectations below
        // fail with the row's name and the loop goes on.
        const QJsonObject error = json(reply).value("error").toObject();
        EXPECT_EQ(error.value("code").toString(), c.code) << c.name;
        EXPECT_TRUE(error.value("message").isString()) << c.name;
    }
}

TEST_F(WireTest, AnswersAreJsonAndNeverCached)
{
    const AuthResponse owner = demo("owner");
    QNetworkAccessManager manager;
    // The leading slash resolves the path from the root of the service's address.
    QNetworkRequest request(svc().baseUrl().resolved(QUrl("/v1/snapshot")));
    request.setRawHeader("Authorization", "Bearer " + owner.token.toUtf8());
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // get() returns before the answer is there; the loop holds the test until finished() ends it.
    // Headers read earlier would be empty.
    loop.exec();
    EXPECT_EQ(reply->rawHeader("Content-Type"), "application/json");
    EXPECT_EQ(reply->rawHeader("Cache-Control"), "no-store");
    reply->deleteLater();
}

// A large company's snapshot answer goes out in several writes (its transaction list in blocks of
// a thousand or so records). Read back, it is byte for byte the answer kept from the sign-in,
// another company's reads in between change nothing in it, and after a posted entry it holds the
// same records and the new one.
TEST_F(WireTest, AnAnswerWrittenInPiecesReadsBackAsTheWholeAnswer)
{
    // This process stands in for svc() throughout the test, so each request below has to name
    // local.baseUrl().
    ServiceProcess local({ QStringLiteral("--seed-large"), QStringLiteral("2500") });
    ASSERT_TRUE(local.isRunning());
    const auto signIn = [&] {
        return authOf(rawRequest(local.baseUrl(), "POST", "v1/demo",
                                 QByteArray(R"({"locale":"en-US","profile":"finance"})")));
    };
    const auto read = [&](const QString &token) {
        return rawRequest(local.baseUrl(), "GET", "v1/snapshot", std::nullopt, token);
    };
    // A refused write changes nothing, but no answer kept from before it is given again.
    const auto refusedWrite = [&](const QString &token) {
        EXPECT_EQ(
            rawRequest(local.baseUrl(), "POST", "v1/transactions", QByteArray("{}"), token).status,
            400);
    };
    const AuthResponse first = signIn();
    // With blocks of about a thousand records, more than 2000 make sure that the list is split. A
    // small company would pass the comparisons below without testing that.
    ASSERT_GT(first.snapshot.transactions.size(), 2000);
    const RawReply kept = read(first.token);
    // Compares whole snapshots, so from here on the bytes of `kept` stand for the sign-in's answer
    // too.
    ASSERT_EQ(snapshotOf(kept), first.snapshot);

    // Without this refusal the next read could be given the kept answer again, and the comparison
    // would say nothing about one encoded anew.
    refusedWrite(first.token);
    const RawReply encoded = read(first.token);
    EXPECT_EQ(encoded.body, kept.body);

    const AuthResponse second = signIn();
    refusedWrite(second.token);
    EXPECT_EQ(snapshotOf(read(second.token)).company.id, second.snapshot.company.id);
    // Needed again: the read at the end must be encoded after the second company's, not taken from
    // an answer kept earlier.
    refusedWrite(first.token);
    EXPECT_EQ(read(first.token).body, kept.body);

    std::optional<TransactionInput> expense = smallExpense(first.snapshot);
    ASSERT_TRUE(expense);
    TransactionInput input = *expense;
    input.note = QStringLiteral("Posted between reads");
    // A fixed key will do, since the process is new and this is the only entry posted with one.
    input.idempotencyKey = QStringLiteral("7C1D5A52-2C1B-4C8E-9E0B-5B0F6B9E0A11");
    const RawReply posted
        = rawRequest(local.baseUrl(), "POST", "v1/transactions", Json::encode(input), first.token);
    const LedgerSnapshot after = snapshotOf(posted);
    ASSERT_EQ(after.transactions.size(), first.snapshot.transactions.size() + 1);
    // The old records must lead the list unchanged and in the same order, with the new one after
    // them.
    EXPECT_EQ(after.transactions.first(first.snapshot.transactions.size()),
              first.snapshot.transactions);
    EXPECT_EQ(after.transactions.last().note, input.note);
    // The answer to the post and a later read must encode the same snapshot to the same bytes.
    EXPECT_EQ(read(first.token).body, posted.body);
}

} // namespace
