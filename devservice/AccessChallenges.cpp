/*
 * Runs each e-mailed code from its start, through verification, to a ticket that is used up or
 * expires. A start drops what has expired, counts itself against the address, then stores a
 * challenge; verifying trades the code for a ticket, which checkTicket tests without changing
 * anything. The hash of challenges is mirrored by an index of the newest unverified one and by a
 * set ordered by end time, so changes to a challenge's end or existence must update all of them
 * together.
 */
#include "AccessChallenges.h"

#include "Secrets.h"
#include "ServiceError.h"
#include "UserDirectory.h"

namespace {

// One answer for an unknown, expired, used or wrongly answered challenge, so the caller can't tell
// which it was.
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
    // Counted before anything is stored: a refused start throws here and leaves the address's
    // pending challenge in place.
    countStart(key, now.toMSecsSinceEpoch());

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
    const AwaitingKey awaiting{ key, purpose };
    const std::optional<QString> replaced
        = m_awaiting.contains(awaiting) ? std::optional(m_awaiting.value(awaiting)) : std::nullopt;
    // Points at the new challenge before the old one is removed, so remove() finds another id here
    // and leaves the entry alone.
    m_awaiting.insert(awaiting, challenge.id);
    m_ends.emplace(endOf(challenge), challenge.id);
    m_challenges.insert(challenge.id, challenge);
    if (replaced)
        remove(*replaced);
    // A start that mails nothing makes and keeps its challenge as any other, then drops it at
    // once, as a member's newer code drops the one before: the same work either way, so that a
    // start takes as long whether or not it is mailed. Its id is then one no challenge has.
    if (!sendCode) {
        remove(challenge.id);
        return Started{ challenge.id, std::nullopt };
    }
    return Started{ challenge.id, code };
}

void AccessChallenges::countStart(const QString &key, qint64 nowMs)
{
    constexpr qint64 kWindowMs = kSendWindowSeconds * 1000;
    auto record = m_starts.find(key);
    if (record != m_starts.end()) {
        // Read before old times are dropped, because the address's entry in m_startOrder is keyed
        // by it.
        const qint64 newest = record->constLast();
        record->removeIf([&](qint64 at) { return nowMs - at >= kWindowMs; });
        // A refused start is not recorded, so retrying doesn't lengthen the wait. With starts at
        // minutes 0 to 4, one at minute 5 is refused, and one at minute 10 passes because the
        // first has left the window.
        if (record->size() >= kMaxSendsPerWindow)
            throw ServiceError::rateLimited(
                QStringLiteral("Too many codes were sent to this address."));
        m_startOrder.erase({ newest, key });
    } else {
        record = m_starts.insert(key, {});
    }
    record->append(nowMs);
    m_startOrder.emplace(nowMs, key);
    // With room for two addresses, last started at 1000 and 2000 ms, a third at 3000 pushes out
    // the one from 1000.
    while (qsizetype(m_startOrder.size()) > m_maxAddresses) {
        m_starts.remove(m_startOrder.begin()->second);
        m_startOrder.erase(m_startOrder.begin());
    }
}

QString AccessChallenges::verify(const QString &challengeID, const QString &code,
                                 const QDateTime &now)
{
    const auto it = m_challenges.find(challengeID);
    if (it == m_challenges.end())
        throw invalidVerification();
    Challenge &challenge = *it;
    // Expiry is tested here because verify() doesn't call expire(). After five wrong codes even
    // the right one is refused.
    if (challenge.used || !challenge.ticketDigest.isEmpty() || now >= challenge.expiresAt
        || challenge.wrongTries >= kMaxWrongTries)
        throw invalidVerification();
    if (challenge.codeDigest.isEmpty()
        || !Secrets::equalDigests(Secrets::digest(code.trimmed()), challenge.codeDigest)) {
        ++challenge.wrongTries;
        throw invalidVerification();
    }
    const QString ticket = Secrets::randomToken(32);
    // Must come before the ticket digest is set: endOf() then switches to the ticket's expiry and
    // would no longer match the stored pair.
    m_ends.erase({ endOf(challenge), challenge.id });
    challenge.ticketDigest = Secrets::digest(ticket);
    challenge.ticketExpiresAt = now.addSecs(kLifetimeSeconds);
    m_ends.emplace(endOf(challenge), challenge.id);
    // A newer code no longer ends it: its ticket stays good for its lifetime.
    if (const AwaitingKey awaiting{ challenge.emailKey, challenge.purpose };
        m_awaiting.value(awaiting) == challenge.id)
        m_awaiting.remove(awaiting);
    return ticket;
}

// Returns a copy and counts nothing itself; a failure counts only when the caller reports it
// through countFailure().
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

// The challenge stays stored until its ticket's end, but checkTicket() refuses it from now on.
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

// The pointer leads into the hash, so it holds only until the challenges next change.
const AccessChallenges::Challenge *AccessChallenges::find(const QString &challengeID) const
{
    const auto it = m_challenges.constFind(challengeID);
    return it == m_challenges.cend() ? nullptr : &*it;
}

void AccessChallenges::expire(const QDateTime &now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    while (!m_ends.empty() && m_ends.begin()->first <= nowMs) {
        // A copy, since remove() erases the set entry that holds the id.
        const QString id = m_ends.begin()->second;
        if (m_challenges.contains(id))
            remove(id);
        else
            m_ends.erase(m_ends.begin());
    }
    // An address's starts have all left the window once its newest has.
    constexpr qint64 kWindowMs = kSendWindowSeconds * 1000;
    // The same boundary as in countStart(): a start exactly 600 seconds old is outside the window.
    while (!m_startOrder.empty() && m_startOrder.begin()->first + kWindowMs <= nowMs) {
        m_starts.remove(m_startOrder.begin()->second);
        m_startOrder.erase(m_startOrder.begin());
    }
}

void AccessChallenges::clear()
{
    m_challenges.clear();
    m_awaiting.clear();
    m_ends.clear();
    m_starts.clear();
    m_startOrder.clear();
}

// A code started at 12:00 ends at 12:10; verified at 12:08, its challenge ends at 12:18 instead.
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
    // Finds the entry by recomputing its end, so the expiry fields must still be those it was
    // stored under.
    m_ends.erase({ endOf(*it), challengeID });
    if (const AwaitingKey awaiting{ it->emailKey, it->purpose };
        m_awaiting.value(awaiting) == challengeID)
        m_awaiting.remove(awaiting);
    m_challenges.erase(it);
}
