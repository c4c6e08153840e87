#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <set>
#include <utility>

// E-mail access codes: a challenge carries a six-character code that was mailed; verifying it
// yields a single-use ticket. Codes and tickets expire, wrong guesses are counted, and sending
// is limited per address. Only digests of codes and tickets are kept.
//
// A challenge is kept until its code expires or, once verified, until its ticket does; a newer
// code for the same address ends an unverified one at once (it can never be verified again), but
// not a verified one, whose ticket stays good. An address's record of the codes sent to it is
// kept while it has a challenge: its newest challenge lives at least as long as the window of
// its sends. At most `maxChallenges` challenges are kept at once. Past that a start for an
// address without an unverified challenge is refused (rate_limited) until some expire; live
// challenges are never dropped to make room, so people already in the flow are not cut off by
// others starting it, and an address whose unverified challenge a new code replaces still gets
// its new code.
class AccessChallenges
{
public:
    static constexpr int kCodeLength = 6;
    static constexpr qint64 kLifetimeSeconds = 10 * 60;
    static constexpr int kMaxWrongTries = 5;
    static constexpr int kMaxSendsPerWindow = 5;
    static constexpr qint64 kSendWindowSeconds = 10 * 60;
    static constexpr qsizetype kMaxChallenges = 10'000;
    static_assert(kSendWindowSeconds <= kLifetimeSeconds,
                  "an address's sends are forgotten with its last challenge");

    struct Challenge
    {
        QString id;
        QString email;
        QString emailKey; // UserDirectory::emailKey of the address
        QString purpose; // "join" or "reset"
        QString locale;
        std::optional<QString> invitationID; // for a join
        QByteArray codeDigest; // empty: no code was sent, nothing verifies
        QDateTime expiresAt;
        int wrongTries = 0;
        QByteArray ticketDigest;
        QDateTime ticketExpiresAt;
        int ticketFailures = 0;
        bool used = false;
    };

    struct Started
    {
        QString challengeID;
        std::optional<QString> code; // present when a code is to be mailed
    };

    explicit AccessChallenges(qsizetype maxChallenges = kMaxChallenges)
        : m_maxChallenges(maxChallenges)
    {
    }

    // Throws rate_limited when the address had too many codes lately, or when no more challenges
    // can be kept. With `sendCode` false the challenge looks the same to the caller but can never
    // be verified, so an unknown address tells an outsider nothing.
    Started start(const QString &email, const QString &purpose, const QString &locale,
                  const std::optional<QString> &invitationID, bool sendCode, const QDateTime &now);
    // Throws invalid_verification. Returns the ticket.
    QString verify(const QString &challengeID, const QString &code, const QDateTime &now);
    // Checks a ticket; throws invalid_verification. The caller then either uses the ticket up
    // (`markUsed`) or counts a failed completion against it (`countFailure`).
    [[nodiscard]] Challenge checkTicket(const QString &challengeID, const QString &ticket,
                                        const QDateTime &now) const;
    void markUsed(const QString &challengeID);
    void countFailure(const QString &challengeID);
    [[nodiscard]] const Challenge *find(const QString &challengeID) const;
    // Drops the challenges past their code's or ticket's lifetime, with the records of addresses
    // left without one.
    void expire(const QDateTime &now);
    void clear();

    [[nodiscard]] qsizetype size() const { return m_challenges.size(); }
    // Addresses with a record of sends.
    [[nodiscard]] qsizetype addresses() const { return m_addresses.size(); }

private:
    struct Address
    {
        QList<QDateTime> sends; // within the window, oldest first
        std::optional<QString> awaiting; // the newest challenge, until it is verified
        int challenges = 0;
    };
    // When the challenge goes: its code's expiry, or its ticket's once verified.
    [[nodiscard]] static qint64 endOf(const Challenge &challenge);
    void remove(const QString &challengeID);

    qsizetype m_maxChallenges;
    QHash<QString, Challenge> m_challenges; // by id
    QHash<QString, Address> m_addresses; // by e-mail key
    std::set<std::pair<qint64, QString>> m_ends; // (endOf, id) of every challenge
};
