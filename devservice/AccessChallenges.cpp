#include "AccessChallenges.h"

#include "Secrets.h"
#include "ServiceError.h"
#include "UserDirectory.h"

namespace {

ServiceError invalidVerification()
{
    return ServiceError(400, QStringLiteral("invalid_verification"),
                        QStringLiteral("The code is wrong or has expired."));
}

} // namespace

AccessChallenges::Started AccessChallenges::start(const QString &email, const QString &purpose,
                                                  const QString &locale,
                                                  const std::optional<QString> &invitationID,
                                                  bool sendCode, const QDateTime &now)
{
    const QString key = UserDirectory::emailKey(email);
    QList<QDateTime> &sends = m_sends[key];
    sends.removeIf([&](const QDateTime &at) { return at.secsTo(now) >= kSendWindowSeconds; });
    if (sends.size() >= kMaxSendsPerWindow)
        throw ServiceError(429, QStringLiteral("rate_limited"),
                           QStringLiteral("Too many codes were sent to this address."));
    sends.append(now);

    // Only the newest code for an address counts.
    for (Challenge &challenge : m_challenges) {
        if (UserDirectory::emailKey(challenge.email) == key)
            challenge.superseded = true;
    }

    Challenge challenge;
    challenge.id = Secrets::randomToken(16);
    challenge.email = email.trimmed();
    challenge.purpose = purpose;
    challenge.locale = locale;
    challenge.invitationID = invitationID;
    challenge.expiresAt = now.addSecs(kLifetimeSeconds);
    Started started{ challenge.id, std::nullopt };
    if (sendCode) {
        const QString code = Secrets::randomCode(kCodeLength, u"0123456789");
        challenge.codeDigest = Secrets::digest(code);
        started.code = code;
    }
    m_challenges.insert(challenge.id, challenge);
    return started;
}

QString AccessChallenges::verify(const QString &challengeID, const QString &code,
                                 const QDateTime &now)
{
    const auto it = m_challenges.find(challengeID);
    if (it == m_challenges.end())
        throw invalidVerification();
    Challenge &challenge = *it;
    if (challenge.superseded || challenge.used || !challenge.ticketDigest.isEmpty()
        || now >= challenge.expiresAt || challenge.wrongTries >= kMaxWrongTries)
        throw invalidVerification();
    if (challenge.codeDigest.isEmpty()
        || !Secrets::equalDigests(Secrets::digest(code.trimmed()), challenge.codeDigest)) {
        ++challenge.wrongTries;
        throw invalidVerification();
    }
    const QString ticket = Secrets::randomToken(32);
    challenge.ticketDigest = Secrets::digest(ticket);
    challenge.ticketExpiresAt = now.addSecs(kLifetimeSeconds);
    return ticket;
}

AccessChallenges::Challenge AccessChallenges::checkTicket(const QString &challengeID,
                                                          const QString &ticket,
                                                          const QDateTime &now) const
{
    const auto it = m_challenges.constFind(challengeID);
    if (it == m_challenges.cend())
        throw invalidVerification();
    const Challenge &challenge = *it;
    if (challenge.used || challenge.ticketDigest.isEmpty() || now >= challenge.ticketExpiresAt
        || challenge.ticketFailures >= kMaxWrongTries
        || !Secrets::equalDigests(Secrets::digest(ticket), challenge.ticketDigest))
        throw invalidVerification();
    return challenge;
}

void AccessChallenges::markUsed(const QString &challengeID)
{
    if (auto it = m_challenges.find(challengeID); it != m_challenges.end())
        it->used = true;
}

void AccessChallenges::countFailure(const QString &challengeID)
{
    if (auto it = m_challenges.find(challengeID); it != m_challenges.end())
        ++it->ticketFailures;
}

const AccessChallenges::Challenge *AccessChallenges::find(const QString &challengeID) const
{
    const auto it = m_challenges.constFind(challengeID);
    return it == m_challenges.cend() ? nullptr : &*it;
}

void AccessChallenges::clear()
{
    m_challenges.clear();
    m_sends.clear();
}
