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
        if (address->challenges == 0)
            forgetUnknown(key, *address);
    } else {
        address = m_addresses.insert(key, Address{});
    }
    address->sends.append(now);

    if (!sendCode) {
        // An address still holding challenges (its account went meanwhile) keeps its record with
        // them; another is remembered among the unknown ones, for its sends alone.
        if (address->challenges == 0)
            m_unknown.emplace(now.toMSecsSinceEpoch(), key);
        while (qsizetype(m_unknown.size()) > m_maxUnknownAddresses) {
            const QString oldest = m_unknown.begin()->second;
            m_unknown.erase(m_unknown.begin());
            m_addresses.remove(oldest);
        }
        // An id like any other, which no challenge has.
        return Started{ Secrets::randomToken(16), std::nullopt };
    }

    Challenge challenge;
    challenge.id = Secrets::randomToken(16);
    challenge.email = email.trimmed();
    challenge.emailKey = key;
    challenge.purpose = purpose;
    challenge.locale = locale;
    challenge.invitationID = invitationID;
    challenge.expiresAt = now.addSecs(kLifetimeSeconds);
    const QString code = Secrets::randomCode(kCodeLength, u"0123456789");
    challenge.codeDigest = Secrets::digest(code);
    // Only the newest code of an address and purpose counts: the challenge it replaces goes.
    const std::optional<QString> replaced = address->awaiting.contains(purpose)
        ? std::optional(address->awaiting.value(purpose))
        : std::nullopt;
    ++address->challenges;
    address->awaiting.insert(purpose, challenge.id);
    m_ends.emplace(endOf(challenge), challenge.id);
    m_challenges.insert(challenge.id, challenge);
    // After the new one is in, so that the address keeps its record of sends.
    if (replaced)
        remove(*replaced);
    return Started{ challenge.id, code };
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
        address != m_addresses.end() && address->awaiting.value(challenge.purpose) == challenge.id)
        address->awaiting.remove(challenge.purpose);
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
    // An unknown address's starts have all left the window once its newest has.
    constexpr qint64 kWindowMs = kSendWindowSeconds * 1000;
    while (!m_unknown.empty() && m_unknown.begin()->first + kWindowMs <= nowMs) {
        m_addresses.remove(m_unknown.begin()->second);
        m_unknown.erase(m_unknown.begin());
    }
}

void AccessChallenges::clear()
{
    m_challenges.clear();
    m_addresses.clear();
    m_ends.clear();
    m_unknown.clear();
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
    const QString purpose = it->purpose;
    m_challenges.erase(it);
    if (address == m_addresses.end())
        return;
    if (address->awaiting.value(purpose) == challengeID)
        address->awaiting.remove(purpose);
    if (--address->challenges <= 0)
        m_addresses.erase(address);
}

void AccessChallenges::forgetUnknown(const QString &key, const Address &address)
{
    if (!address.sends.isEmpty())
        m_unknown.erase({ address.sends.constLast().toMSecsSinceEpoch(), key });
}
