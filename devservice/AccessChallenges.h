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
// yields a single-use ticket. Codes and tickets expire, wrong guesses are counted, and starts are
// limited per address. Only digests of codes and tickets are kept.
//
// Only an address that is sent a code (one with an account, or with an invitation) has a
// challenge kept, so what is kept of challenges is bounded by what exists: one challenge awaiting
// its code per address and purpose, a newer code for them ending the one before at once (it can
// never be verified again), and the verified ones, whose tickets stay good. A challenge is kept
// until its code expires or, once verified, until its ticket does.
//
// The starts are counted apart from the challenges, in one table for every address, sent a code
// or not, so that nothing about the limit tells who has an account: an address's record holds
// the times of its starts within the window and goes when its newest start leaves the window, or
// sooner when the table is full, the address started longest ago going first. Forgetting a
// record only lets that address's next starts be counted afresh, so no start is ever refused for
// others' starts, and no challenge goes with the record.
class AccessChallenges
{
public:
    static constexpr int kCodeLength = 6;
    static constexpr qint64 kLifetimeSeconds = 10 * 60;
    static constexpr int kMaxWrongTries = 5;
    static constexpr int kMaxSendsPerWindow = 5;
    static constexpr qint64 kSendWindowSeconds = 10 * 60;
    // About 30 MB of records; see the service's README for why this many.
    static constexpr qsizetype kMaxAddresses = 100'000;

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

    explicit AccessChallenges(qsizetype maxAddresses = kMaxAddresses)
        : m_maxAddresses(std::max<qsizetype>(maxAddresses, 1))
    {
    }

    // Throws rate_limited when the address had too many starts lately, whether or not it was sent
    // codes. With `sendCode` false only the start is kept; the same work is done and the answer
    // looks the same to the caller, so an unknown address tells an outsider nothing.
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
    // Drops the challenges past their code's or ticket's lifetime and the records of starts past
    // the window.
    void expire(const QDateTime &now);
    void clear();

    [[nodiscard]] qsizetype size() const { return m_challenges.size(); }
    // Addresses with a record of starts, whether or not they were sent codes.
    [[nodiscard]] qsizetype addresses() const { return m_starts.size(); }

private:
    using AwaitingKey = std::pair<QString, QString>; // e-mail key, purpose

    // When the challenge goes: its code's expiry, or its ticket's once verified.
    [[nodiscard]] static qint64 endOf(const Challenge &challenge);
    void remove(const QString &challengeID);
    // Counts a start for the address, or throws rate_limited; forgets the addresses started
    // longest ago past the table's size.
    void countStart(const QString &key, qint64 nowMs);

    qsizetype m_maxAddresses;
    QHash<QString, Challenge> m_challenges; // by id
    // The newest challenge of each address and purpose, until it is verified.
    QHash<AwaitingKey, QString> m_awaiting;
    std::set<std::pair<qint64, QString>> m_ends; // (endOf, id) of every challenge
    // By e-mail key: the times of the starts within the window, oldest first.
    QHash<QString, QList<qint64>> m_starts;
    // (newest start, e-mail key) of every address in m_starts, the oldest first.
    std::set<std::pair<qint64, QString>> m_startOrder;
};
