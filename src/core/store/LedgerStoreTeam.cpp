// The people of the company and its own settings: invitations, members' roles and rights, the
// signed-in member's display name and the company's name, countries and language.
#include "store/LedgerStoreOperation.h"

#include "model/JsonCodec.h"
#include "rules/EmailAddress.h"
#include "service/APIError.h"

#include <utility>

QCoro::Task<QString> LedgerStore::invite(Invite invitation, bool publishError)
{
    return operation(publishError, [this, invitation]() -> QCoro::Task<QString> {
        // Who may invite whom is the service's decision.
        const APIClient api = client();
        if (!m_token)
            throw APIError(0, APIErrorCode::kNoSession);
        checkAddress(invitation.email, EmailAddress::Use::newAddress);
        const QByteArray body = Json::encode(invitation);
        const QByteArray answer = co_await api.bytes(QStringLiteral("v1/invites"),
                                                     QStringLiteral("POST"), m_token, body);
        co_return APIClient::decodeAnswer<InviteResponse>(answer).code;
    });
}

QCoro::Task<void> LedgerStore::acceptInvitation(QString code)
{
    const QByteArray body = Json::encode(InviteResponse{ code });
    co_await mutate(QStringLiteral("v1/invites/accept"), QStringLiteral("POST"), body, true);
}

QCoro::Task<void> LedgerStore::updateProfile(QString name, bool publishError)
{
    return operation(publishError, [this, name]() -> QCoro::Task<void> {
        if (!m_snapshot)
            throw APIError(0, APIErrorCode::kNoSession);
        if (!m_snapshot->currentMember.active)
            throw APIError(403, QStringLiteral("inactive_member"));
        const SessionIdentity identity = identityOf(*m_snapshot);
        const QString userID = m_snapshot->currentMember.userID;
        const APIClient api = client();
        if (!m_token)
            throw APIError(0, APIErrorCode::kNoSession);
        const QByteArray body = Json::encode(ProfileUpdate{ name });
        const QByteArray answer = co_await api.bytes(QStringLiteral("v1/me/profile"),
                                                     HTTPMethod::kPatch, m_token, body);
        LedgerSnapshot snapshot = APIClient::decodeAnswer<LedgerSnapshot>(answer);
        // The name belongs to one person: an answer about anybody else is not taken.
        if (!stillSignedInAs(identity) || !carries(snapshot, identity)
            || snapshot.currentMember.userID != userID)
            throw APIError(0, APIErrorCode::kInvalidResponse);
        // A company that lost its approval is not shown; the refusal ends the session.
        checkApproval(snapshot);
        setSnapshot(std::move(snapshot));
    });
}

QCoro::Task<void> LedgerStore::updateMember(QString id, MemberUpdate changes, bool publishError)
{
    const QString path = QStringLiteral("v1/members/") + segment(id);
    const QByteArray body = Json::encode(changes);
    co_await mutate(path, HTTPMethod::kPatch, body, publishError);
}

QCoro::Task<void> LedgerStore::updateSettings(SettingsUpdate changes)
{
    const QByteArray body = Json::encode(changes);
    co_await mutate(QStringLiteral("v1/settings"), HTTPMethod::kPatch, body, true);
}
