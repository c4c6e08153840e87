// The e-mail access-code flow: start (a code is mailed), verify (the code becomes a ticket) and
// complete (the ticket signs in, or sets a new password). No step carries a bearer token; only a
// completion that signs in runs under the discipline.
#include "store/LedgerStoreOperation.h"

#include "model/JsonCodec.h"
#include "model/SessionRequests.h"
#include "rules/EmailAddress.h"
#include "service/APIError.h"

namespace {

using Fields = QMap<QString, QString>;

template <class Reply>
QCoro::Task<Reply> sendWithoutToken(APIClient api, QString path, QByteArray body)
{
    const QByteArray answer = co_await api.bytes(path, QStringLiteral("POST"), std::nullopt, body);
    co_return APIClient::decodeAnswer<Reply>(answer);
}

} // namespace

QCoro::Task<AccessChallenge> LedgerStore::startAccess(QString email, QString code, QString purpose)
{
    // A reset reaches an account as it was made; a join may make one.
    checkAddress(email,
                 purpose == QLatin1String("reset") ? EmailAddress::Use::existingAccount
                                                   : EmailAddress::Use::newAddress);
    const Fields fields{ { QStringLiteral("email"), email },
                         { QStringLiteral("invitationCode"), code },
                         { QStringLiteral("purpose"), purpose },
                         { QStringLiteral("locale"), locale() } };
    const QByteArray body = Json::encode(fields);
    const APIClient api = client();
    co_return co_await sendWithoutToken<AccessChallenge>(
        api, QStringLiteral("v1/auth/access/start"), body);
}

QCoro::Task<AccessVerification> LedgerStore::verifyAccess(QString challengeID, QString code)
{
    const Fields fields{ { QStringLiteral("challengeID"), challengeID },
                         { QStringLiteral("code"), code } };
    const QByteArray body = Json::encode(fields);
    const APIClient api = client();
    co_return co_await sendWithoutToken<AccessVerification>(
        api, QStringLiteral("v1/auth/access/verify"), body);
}

QCoro::Task<void> LedgerStore::completeAccess(QString challengeID, QString ticket, QString name,
                                              QString password, bool reset)
{
    const Fields fields{ { QStringLiteral("challengeID"), challengeID },
                         { QStringLiteral("ticket"), ticket },
                         { QStringLiteral("name"), name },
                         { QStringLiteral("password"), password },
                         { QStringLiteral("locale"), locale() } };
    const QByteArray body = Json::encode(fields);
    const QString path = QStringLiteral("v1/auth/access/complete");
    if (!reset) {
        co_await authenticate(path, body, false);
        co_return;
    }
    const APIClient api = client();
    const OK reply = co_await sendWithoutToken<OK>(api, path, body);
    // The service saying the password was not set must not read as done.
    if (!reply.ok)
        throw APIError(0, APIErrorCode::kInvalidResponse);
}
