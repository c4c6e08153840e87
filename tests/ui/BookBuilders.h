#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>

// Records of the capital and dividend books built in a line each, for the capital, dividend and
// ledger tests.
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
