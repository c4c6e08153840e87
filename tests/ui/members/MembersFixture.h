#pragma once

#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include "members/MemberAccessPlan.h"

// Builders for the member pages' tests, and a store that holds a snapshot without a service.
namespace MembersFixture {

inline Account reserve(const char *id, const char *purpose, const char *operatorID,
                       bool archived = false)
{
    Account a = SnapshotBuilders::account(id, { "CNY" }, {});
    if (purpose)
        a.purpose = QString::fromLatin1(purpose);
    if (operatorID)
        a.operatorMemberID = QString::fromLatin1(operatorID);
    a.archived = archived;
    return a;
}

inline Account operating(const char *id, bool archived = false)
{
    return reserve(id, "operating", nullptr, archived);
}

inline AccountGrant grant(const char *accountID, QList<QString> actions)
{
    return { QString::fromLatin1(accountID), std::move(actions) };
}

inline MemberGrantMap grantMap(std::initializer_list<std::pair<const char *, QSet<QString>>> rows)
{
    MemberGrantMap map;
    for (const auto &[id, actions] : rows)
        map.insert(QString::fromLatin1(id), actions);
    return map;
}

// A company "c1" whose signed-in member is `current`, listed with `others`.
inline LedgerSnapshot company(const Member &current, const QList<Member> &others,
                              const QList<Account> &accounts)
{
    LedgerSnapshot snapshot;
    snapshot.company.id = QStringLiteral("c1");
    snapshot.company.name = QStringLiteral("Lotus Trading");
    snapshot.currentMember = current;
    snapshot.members = QList<Member>{ current } + others;
    snapshot.accounts = accounts;
    return snapshot;
}

} // namespace MembersFixture

// A store with no service behind it, holding whatever snapshot a test gives it.
using MembersStoreTest = OfflineStoreTest;
