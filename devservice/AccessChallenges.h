#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

// E-mail access codes: a challenge carries a six-character code that was mailed; verifying it
// yields a single-use ticket. Codes and tickets expire, wrong guesses are counted, and sending
// is limited per address. Only digests of codes and tickets are kept.
//
// Only an address that is sent a code (one with an account, or with an invitation) has a
// challenge kept, so what is kept is bounded by what exists: one challenge awaiting its code per
// address and purpose, a newer code for them ending the one before at once (it can never be
// verified again), and the verified ones, whose tickets stay good, within the address's sends. A
// challenge is kept until its code expires or, once verified, until its ticket does; the record of
// the codes sent to an address goes with its last challenge, which outlives the window of its
// sends.
//
// A start for an address that is sent no code (one without an account) keeps no challenge: its id
// is one no challenge has, which verifies as a wrong code does. Only its sends are remembered, so
// that it meets the same limit as any address, and only for the latest `maxUnknownAddresses` such
// addresses: past that the one started longest ago is forgotten. Nothing those starts keep is
// room anybody else needs, so no start is refused for others' starts.
class AccessChallenges
{
public:
    static constexpr int kCodeLength = 6;
    static constexpr qint64 kLifetimeSeconds = 10 * 60;
    static constexpr int kMaxWrongTries = 5;
    static constexpr int kMaxSendsPerWindow = 5;
    static constexpr qint64 kSendWindowSeconds = 10 * 60;
    static constexpr qsizetype kMaxUnknownAddresses = 10'000;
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
        QByteArray codeDigest; // of the code mailed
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

    explicit AccessChallenges(qsizetype maxUnknownAddresses = kMaxUnknownAddresses)
        : m_maxUnknownAddresses(std::max<qsizetype>(maxUnknownAddresses, 1))
    {
    }

    // Throws rate_limited when the address had too many starts lately, whether or not it was sent
    // codes. With `sendCode` false nothing is kept but the start (see above); the answer looks the
    // same to the caller, so an unknown address tells an outsider nothing.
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
    // left without one, and the unknown addresses' starts past the window.
    void expire(const QDateTime &now);
    void clear();

    [[nodiscard]] qsizetype size() const { return m_challenges.size(); }
    // Addresses with a record of sends, those without a challenge (unknown addresses) included.
    [[nodiscard]] qsizetype addresses() const { return m_addresses.size(); }

private:
    struct Address
    {
        QList<QDateTime> sends; // starts within the window, oldest first, mailed or not
        // The newest challenge of each purpose, until it is verified.
        QHash<QString, QString> awaiting;
        int challenges = 0; // none: an unknown address, kept for its sends alone
    };
    // When the challenge goes: its code's expiry, or its ticket's once verified.
    [[nodiscard]] static qint64 endOf(const Challenge &challenge);
    void remove(const QString &challengeID);
    void forgetUnknown(const QString &key, const Address &address);

    qsizetype m_maxUnknownAddresses;
    QHash<QString, Challenge> m_challenges; // by id
    QHash<QString, Address> m_addresses; // by e-mail key
    std::set<std::pair<qint64, QString>> m_ends; // (endOf, id) of every challenge
    // (newest start, e-mail key) of the addresses without a challenge, the oldest first.
    std::set<std::pair<qint64, QString>> m_unknown;
};
