// Wire rules every endpoint shares: error bodies, malformed and oversized bodies, unknown paths
// and ids, methods.
#include "DevServiceFixture.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

using WireTest = DevServiceTest;

TEST_F(WireTest, RefusedRequestsGetAnErrorEnvelope)
{
    const AuthResponse owner = demo("owner");
    const QByteArray big(1024 * 1024 + 1, 'x');
    struct Case
    {
        const char *name;
        QByteArray method;
        QString path;
        std::optional<QByteArray> body;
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
        const QJsonObject error = json(reply).value("error").toObject();
        EXPECT_EQ(error.value("code").toString(), c.code) << c.name;
        EXPECT_TRUE(error.value("message").isString()) << c.name;
    }
}

TEST_F(WireTest, AnswersAreJsonAndNeverCached)
{
    const AuthResponse owner = demo("owner");
    QNetworkAccessManager manager;
    QNetworkRequest request(svc().baseUrl().resolved(QUrl("/v1/snapshot")));
    request.setRawHeader("Authorization", "Bearer " + owner.token.toUtf8());
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reply->rawHeader("Content-Type"), "application/json");
    EXPECT_EQ(reply->rawHeader("Cache-Control"), "no-store");
    reply->deleteLater();
}

} // namespace
