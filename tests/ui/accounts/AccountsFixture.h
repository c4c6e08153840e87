#pragma once

#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

// A small company for the accounts tests, and a store that holds a snapshot without a service.
namespace AccountsFixture {

inline AccountGrant accountGrant(const char *accountID, QList<QString> actions)
{
    return { QString::fromLatin1(accountID), std::move(actions) };
}

// Accounts: "ops" (operating, CNY and USD, both zero), "usd" (operating, USD 12.50), "emp"
// (employee account of e1 returning to "ops"), "legacy" (no purpose, owned by e1). Members: the
// owner "boss" (signed in), "fin" who may send from "ops", the employee "e1" and the inactive
// employee "e2".
inline LedgerSnapshot company()
{
    using SnapshotBuilders::account;
    using SnapshotBuilders::member;
    LedgerSnapshot s;
    s.company.id = QStringLiteral("c1");
    s.company.name = QStringLiteral("Lotus Trading");
    Account ops = account("ops", { "CNY", "USD" }, { { "CNY", 0 }, { "USD", 0 } });
    ops.name = QStringLiteral("Main");
    ops.purpose = QStringLiteral("operating");
    Account usd = account("usd", { "USD" }, { { "USD", 1250 } });
    usd.name = QStringLiteral("Dollars");
    usd.purpose = QStringLiteral("operating");
    Account emp = account("emp", { "CNY" }, { { "CNY", 5000 } });
    emp.name = QStringLiteral("Petty cash");
    emp.purpose = QStringLiteral("employee");
    emp.operatorMemberID = QStringLiteral("e1");
    emp.ownerMemberID = QStringLiteral("e1");
    emp.returnAccountID = QStringLiteral("ops");
    Account legacy = account("legacy", { "CNY" }, { { "CNY", 0 } });
    legacy.name = QStringLiteral("Old float");
    legacy.ownerMemberID = QStringLiteral("e1");
    s.accounts = { ops, usd, emp, legacy };

    const QList<QString> all{ "view",       "income",   "expense", "transferOut",
                              "transferIn", "exchange", "opening" };
    Member boss = member("boss", "owner");
    boss.name = QStringLiteral("Boss");
    boss.accountGrants = QList<AccountGrant>{ accountGrant("ops", all), accountGrant("usd", all),
                                              accountGrant("emp", { "view", "transferIn" }),
                                              accountGrant("legacy", { "view", "transferIn" }) };
    Member fin = member("fin", "finance");
    fin.name = QStringLiteral("Fin");
    fin.permissions = QList<QString>{};
    fin.accountGrants = QList<AccountGrant>{ accountGrant("ops", { "view", "transferOut" }),
                                             accountGrant("emp", { "view", "transferIn" }) };
    Member e1 = member("e1", "employee");
    e1.name = QStringLiteral("Eka");
    e1.permissions = QList<QString>{};
    e1.accountGrants = QList<AccountGrant>{ accountGrant("emp", { "view", "expense" }),
                                            accountGrant("legacy", { "view", "expense" }) };
    Member e2 = member("e2", "employee", false);
    e2.name = QStringLiteral("Gone");
    s.members = { boss, fin, e1, e2 };
    s.currentMember = boss;
    return s;
}

} // namespace AccountsFixture

// A store with no service behind it, holding the company above until a test gives it another
// snapshot.
class AccountsStoreTest : public OfflineStoreTest
{
protected:
    void SetUp() override { setSnapshot(AccountsFixture::company()); }
};
