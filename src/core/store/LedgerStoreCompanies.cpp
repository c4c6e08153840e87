// Company choice and invitations of the signed-in user. The list, the preview and the application
// only return a record to the page; switching and accepting replace the snapshot under the
// discipline.
#include "store/LedgerStoreOperation.h"

#include "model/JsonCodec.h"
#include "service/APIError.h"

namespace {

using Fields = QMap<QString, QString>;

// Reply appears in no parameter, so each caller names it explicitly. The arguments are taken by
// value: the coroutine frame keeps its own client and token across the await, even if the store's
// m_token changes meanwhile. Nothing here goes through operation(), so the busy flag is not taken
// and a failure reaches the awaiting caller without ending the session.
template <class Reply>
QCoro::Task<Reply> sendWithToken(APIClient api, std::optional<QString> token, QString path,
                                 QString method, std::optional<QByteArray> body)
{
    // Checked before the request, so a call without a session fails with kNoSession and sends
    // nothing.
    if (!token)
        throw APIError(0, APIErrorCode::kNoSession);
    const QByteArray answer = co_await api.bytes(path, method, token, body);
    co_return APIClient::decodeAnswer<Reply>(answer);
}

} // namespace

QCoro::Task<CompanyChoices> LedgerStore::listCompanies()
{
    const APIClient api = client();
    co_return co_await sendWithToken<CompanyChoices>(
        api, m_token, QStringLiteral("v1/me/companies"), QStringLiteral("GET"), std::nullopt);
}

// Runs through mutate(), so it throws kBusy while another operation holds the flag, and a failed
// switch leaves its message in the store.
QCoro::Task<void> LedgerStore::switchCompany(QString id)
{
    return mutate(QStringLiteral("v1/me/companies/switch"), QStringLiteral("POST"),
                  Json::encode(Fields{ { QStringLiteral("companyID"), id } }), true);
}

QCoro::Task<InvitationPreview> LedgerStore::previewInvitation(QString code)
{
    // Built before the await: GCC 12 mishandles braced lists inside a co_await expression.
    const QByteArray body = Json::encode(Fields{ { QStringLiteral("code"), code } });
    const APIClient api = client();
    co_return co_await sendWithToken<InvitationPreview>(
        api, m_token, QStringLiteral("v1/me/invitation"), QStringLiteral("POST"), body);
}

QCoro::Task<void> LedgerStore::acceptCompanyInvitation(QString code)
{
    // The language is read when the call is made and travels with the code.
    const Fields body{ { QStringLiteral("code"), code }, { QStringLiteral("locale"), locale() } };
    return mutate(QStringLiteral("v1/invites/accept"), QStringLiteral("POST"), Json::encode(body),
                  true);
}

// The registration goes back to the caller only; the store's snapshot and token stay as they were.
// requestID is sent exactly as given.
QCoro::Task<PendingCompanyRegistration> LedgerStore::createAnotherCompany(QString name,
                                                                          QString requestID)
{
    const APIClient api = client();
    const Fields fields{ { QStringLiteral("companyName"), name },
                         { QStringLiteral("requestID"), requestID } };
    const QByteArray body = Json::encode(fields);
    co_return co_await sendWithToken<PendingCompanyRegistration>(
        api, m_token, QStringLiteral("v1/me/companies"), QStringLiteral("POST"), body);
}
