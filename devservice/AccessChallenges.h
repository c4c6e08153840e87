#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// E-mail access codes: a challenge carries a six-character code that was mailed; verifying it
// yields a single-use ticket. Codes and tickets expire, wrong guesses are counted, and sending
// is limited per address. Only digests of codes and tickets are kept.
class AccessChallenges
{
public:
    static constexpr int kCodeLength = 6;
    static constexpr qint64 kLifetimeSeconds = 10 * 60;
    static constexpr int kMaxWrongTries = 5;
    static constexpr int kMaxSendsPerWindow = 5;
    static constexpr qint64 kSendWindowSeconds = 10 * 60;

    struct Challenge
    {
        QString id;
        QString email;
        QString purpose; // "join" or "reset"
        QString locale;
        std::optional<QString> invitationID; // for a join
        QByteArray codeDigest; // empty: no code was sent, nothing verifies
        QDateTime expiresAt;
        int wrongTries = 0;
        bool superseded = false;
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

    // Throws rate_limited when the address had too many codes lately. With `sendCode` false the
    // challenge looks the same to the caller but can never be verified, so an unknown address
    // tells an outsider nothing.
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
    void clear();

private:
    QHash<QString, Challenge> m_challenges;
    QHash<QString, QList<QDateTime>> m_sends; // e-mail key -> recent send times
};
