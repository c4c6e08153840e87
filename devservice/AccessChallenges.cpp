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
    expire(now);
    const QString key = UserDirectory::emailKey(email);
    auto address = m_addresses.find(key);
    if (address != m_addresses.end()) {
        address->sends.removeIf(
            [&](const QDateTime &at) { return at.secsTo(now) >= kSendWindowSeconds; });
        if (address->sends.size() >= kMaxSendsPerWindow)
            throw ServiceError::rateLimited(
                QStringLiteral("Too many codes were sent to this address."));
    }
    // Only the newest code for an address counts: the challenge it replaces goes, and leaves
    // its room to it.
    const std::optional<QString> replaced
        = address != m_addresses.end() ? address->awaiting : std::nullopt;
    if (m_challenges.size() - (replaced ? 1 : 0) >= m_maxChallenges)
        throw ServiceError::rateLimited(
            QStringLiteral("Too many access codes are pending; try again in a few minutes."));
    if (address == m_addresses.end())
        address = m_addresses.insert(key, Address{});
    address->sends.append(now);

    Challenge challenge;
    challenge.id = Secrets::randomToken(16);
    challenge.email = email.trimmed();
    challenge.emailKey = key;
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
    ++address->challenges;
    address->awaiting = challenge.id;
    m_ends.emplace(endOf(challenge), challenge.id);
    m_challenges.insert(challenge.id, challenge);
    // After the new one is in, so that the address keeps its record of sends.
    if (replaced)
        remove(*replaced);
    return started;
}

QString AccessChallenges::verify(const QString &challengeID, const QString &code,
                                 const QDateTime &now)
{
    const auto it = m_challenges.find(challengeID);
    if (it == m_challenges.end())
        throw invalidVerification();
    Challenge &challenge = *it;
    if (challenge.used || !challenge.ticketDigest.isEmpty() || now >= challenge.expiresAt
        || challenge.wrongTries >= kMaxWrongTries)
        throw invalidVerification();
    if (challenge.codeDigest.isEmpty()
        || !Secrets::equalDigests(Secrets::digest(code.trimmed()), challenge.codeDigest)) {
        ++challenge.wrongTries;
        throw invalidVerification();
    }
    const QString ticket = Secrets::randomToken(32);
    m_ends.erase({ endOf(challenge), challenge.id });
    challenge.ticketDigest = Secrets::digest(ticket);
    challenge.ticketExpiresAt = now.addSecs(kLifetimeSeconds);
    m_ends.emplace(endOf(challenge), challenge.id);
    // A newer code no longer ends it: its ticket stays good for its lifetime.
    if (const auto address = m_addresses.find(challenge.emailKey);
        address != m_addresses.end() && address->awaiting == challenge.id)
        address->awaiting.reset();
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

void AccessChallenges::expire(const QDateTime &now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    while (!m_ends.empty() && m_ends.begin()->first <= nowMs) {
        const QString id = m_ends.begin()->second;
        if (m_challenges.contains(id))
            remove(id);
        else
            m_ends.erase(m_ends.begin());
    }
}

void AccessChallenges::clear()
{
    m_challenges.clear();
    m_addresses.clear();
    m_ends.clear();
}

qint64 AccessChallenges::endOf(const Challenge &challenge)
{
    return (challenge.ticketDigest.isEmpty() ? challenge.expiresAt : challenge.ticketExpiresAt)
        .toMSecsSinceEpoch();
}

void AccessChallenges::remove(const QString &challengeID)
{
    const auto it = m_challenges.find(challengeID);
    if (it == m_challenges.end())
        return;
    m_ends.erase({ endOf(*it), challengeID });
    const auto address = m_addresses.find(it->emailKey);
    m_challenges.erase(it);
    if (address == m_addresses.end())
        return;
    if (address->awaiting == challengeID)
        address->awaiting.reset();
    if (--address->challenges <= 0)
        m_addresses.erase(address);
}
