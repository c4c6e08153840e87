#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>

// Records of the capital and dividend books built in a line each.
namespace BookBuilders {

// A movement of one participant, written at `createdAt` (empty: as if never saved).
inline DividendMovement movement(const char *id, const char *kind, const char *participant,
                                 const char *currency, qint64 amount, const char *date,
                                 const QString &createdAt = {})
{
    DividendMovement m;
    m.id = QString::fromLatin1(id);
    m.kind = QString::fromLatin1(kind);
    m.participantID = QString::fromLatin1(participant);
    m.currency = QString::fromLatin1(currency);
    m.amountMinor = amount;
    m.date = QString::fromLatin1(date);
    m.createdAt = createdAt;
    return m;
}

// An allocation of `amount` over its `lines`, dated and written at the given times.
inline DividendBatch batch(const char *id, const char *period, const char *currency, qint64 amount,
                           const char *date, const char *createdAt, QList<DividendLine> lines)
{
    DividendBatch b;
    b.id = QString::fromLatin1(id);
    b.period = QString::fromUtf8(period);
    b.currency = QString::fromLatin1(currency);
    b.amountMinor = amount;
    b.date = QString::fromLatin1(date);
    b.createdAt = QString::fromLatin1(createdAt);
    b.lines = std::move(lines);
    return b;
}

// An active owner, "Member <id>", holding the company `permissions` and the same `actions` on each
// of `accounts`.
inline Member owner(const char *id, QList<QString> permissions, const QList<QString> &accounts,
                    const QList<QString> &actions)
{
    Member m;
    m.id = QLatin1String(id);
    m.userID = QStringLiteral("u-%1").arg(QLatin1String(id));
    m.name = QStringLiteral("Member %1").arg(QLatin1String(id));
    m.role = QStringLiteral("owner");
    m.active = true;
    m.permissions = std::move(permissions);
    QList<AccountGrant> grants;
    for (const QString &account : accounts)
        grants.append({ account, actions });
    m.accountGrants = grants;
    return m;
}

} // namespace BookBuilders
