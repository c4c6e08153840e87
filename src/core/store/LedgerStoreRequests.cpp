// The three shared requests behind the session and write operations: signing in without a token,
// sending one command that the service answers with a new snapshot, and the company's pending
// invitations.
#include "store/LedgerStoreOperation.h"

#include "model/AuthResponse.h"
#include "model/JsonCodec.h"
#include "model/SessionRequests.h"
#include "rules/EmailAddress.h"
#include "service/APIError.h"

void LedgerStore::checkApproval(const LedgerSnapshot &snapshot)
{
    const std::optional<QString> &status = snapshot.company.approvalStatus;
    if (!status || *status == QLatin1String("approved"))
        return;
    if (*status == QLatin1String("rejected"))
        throw APIError(403, QStringLiteral("company_rejected"));
    throw APIError(403, QStringLiteral("company_pending"));
}

void LedgerStore::checkAddress(const QString &email, EmailAddress::Use use)
{
    if (EmailAddress::holdsRefusedCharacter(email, use))
        throw APIError::invalidInput();
}

QCoro::Task<void> LedgerStore::authenticate(QString path, QByteArray body, bool demo)
{
    return operation(true, [this, path, body, demo] { return authenticateBody(path, body, demo); });
}

QCoro::Task<void> LedgerStore::authenticateBody(QString path, QByteArray body, bool demo)
{
    // A token without a snapshot (a restore that failed half-way) does not count as signed in.
    if (m_snapshot)
        throw APIError(0, APIErrorCode::kAlreadyAuthenticated);
    setPendingCompanyRegistration(std::nullopt);
    setNoticeMessage(std::nullopt);
    const APIClient api = client();
    QByteArray answer = co_await api.bytes(path, QStringLiteral("POST"), std::nullopt, body);
    // The snapshot's own bytes are what the session's next read answers while nothing changes.
    std::optional<AnswerDigest> snapshotDigest;
    AuthResponse response = APIClient::decodeAnswer<AuthResponse>(
        std::move(answer), [&snapshotDigest](Json::Element root, QByteArrayView text) {
            if (const auto snapshotText = Json::lastMemberText(text, root, "snapshot"))
                snapshotDigest = AnswerDigest::of(*snapshotText);
        });
    // Nothing is kept of a company that may not be used yet.
    checkApproval(response.snapshot);
    co_await completeSignIn(response.token, std::move(response.snapshot), demo, snapshotDigest);
}

QCoro::Task<void> LedgerStore::completeSignIn(QString token, LedgerSnapshot snapshot, bool demo,
                                              std::optional<AnswerDigest> digest)
{
    const QString server = client().baseURL().toString();
    m_token = token;
    setSnapshot(std::move(snapshot), digest);
    setIsDemo(demo);
    const SavedSession saved{ token, demo };
    std::exception_ptr failure;
    try {
        co_await m_credentials->saveSession(saved, server);
    } catch (...) {
        failure = std::current_exception();
    }
    // The sign-in stands for this run; the user is told it will not survive a restart.
    if (failure)
        setNoticeMessage(friendly(failure));
}

QCoro::Task<void> LedgerStore::mutate(QString path, QString method, QByteArray body,
                                      bool publishError, APIClient::Resend resend)
{
    return operation(publishError, [this, path, method, body, resend] {
        return mutateBody(path, method, body, resend);
    });
}

QCoro::Task<void> LedgerStore::mutateBody(QString path, QString method, QByteArray body,
                                          APIClient::Resend resend)
{
    const APIClient api = client();
    if (!m_token)
        throw APIError(0, APIErrorCode::kNoSession);
    QByteArray answer = co_await api.bytes(path, method, m_token, body, resend);
    // An unreadable answer leaves the old snapshot in place, although the change may have
    // been applied.
    takeSnapshotAnswer(std::move(answer));
}

QCoro::Task<QList<PendingInvitation>> LedgerStore::invitationList(QString path, QString method,
                                                                  bool publishError)
{
    return operation(publishError, [this, path, method]() -> QCoro::Task<QList<PendingInvitation>> {
        co_return co_await invitationListBody(path, method);
    });
}

QCoro::Task<QList<PendingInvitation>> LedgerStore::invitationListBody(QString path, QString method)
{
    if (!m_snapshot)
        throw APIError(0, APIErrorCode::kNoSession);
    if (!mayManage(m_snapshot->currentMember))
        throw APIError(403, APIErrorCode::kForbidden);
    const QString companyID = m_snapshot->company.id;
    const QString memberID = m_snapshot->currentMember.id;
    const APIClient api = client();
    if (!m_token)
        throw APIError(0, APIErrorCode::kNoSession);
    std::optional<QByteArray> body;
    if (method == QLatin1String("POST"))
        body = Json::encode(Empty{});
    const QByteArray answer = co_await api.bytes(path, method, m_token, body);
    InvitationListResponse response = APIClient::decodeAnswer<InvitationListResponse>(answer);
    // The company or the member may have changed while the answer was on its way; the list
    // is only handed to the member who asked for it.
    if (!m_snapshot || m_snapshot->company.id != companyID
        || m_snapshot->currentMember.id != memberID || !mayManage(m_snapshot->currentMember))
        throw APIError(403, APIErrorCode::kForbidden);
    co_return std::move(response.invitations);
}

QCoro::Task<QList<PendingInvitation>> LedgerStore::loadInvitations(bool publishError)
{
    return invitationList(QStringLiteral("v1/invites"), QStringLiteral("GET"), publishError);
}

QCoro::Task<QList<PendingInvitation>> LedgerStore::revokeInvitation(QString id, bool publishError)
{
    // A malformed id is refused before the busy flag is taken.
    const QString path = QStringLiteral("v1/invites/") + segment(id) + QStringLiteral("/revoke");
    co_return co_await invitationList(path, QStringLiteral("POST"), publishError);
}
