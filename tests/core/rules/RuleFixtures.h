/*
 * Builds members, grants, accounts, legs and transactions with fixed defaults, so that a test
 * spells out just the values its rule depends on. The defaults fit together: accounts and legs use
 * CNY, and transactions belong to member "m". Nothing is validated, which lets tests pass
 * impossible dates or contradictory links on purpose.
 */
#pragma once

#include "model/LedgerSnapshot.h"
#include "support/RecordIds.h"

#include <QList>
#include <QString>

#include <optional>

// Small builders for the snapshots of the rule tests in this folder.
namespace RuleFixtures {

inline Member member(const QString &id, std::optional<QList<QString>> permissions = std::nullopt,
                     const QString &role = "employee")
{
    Member m;
    m.id = id;
    m.userID = "user-" + id;
    m.name = "Member " + id;
    m.role = role;
    m.active = true;
    m.locale = "en-US";
    m.permissions = std::move(permissions);
    // grant() appends through this optional, so it has to hold a list, even an empty one, before
    // the first grant.
    m.accountGrants = QList<AccountGrant>{};
    return m;
}

// Adds a new entry on each call and does not merge with an earlier one for the same account.
inline void grant(Member &m, const QString &accountID, const QList<QString> &actions)
{
    AccountGrant g;
    g.accountID = accountID;
    g.actions = actions;
    m.accountGrants->append(g);
}

inline Account account(const QString &id, const QList<QString> &currencies = { "CNY" },
                       std::optional<QString> purpose = std::nullopt)
{
    Account a;
    a.id = id;
    a.name = "Account " + id;
    a.currencies = currencies;
    a.purpose = std::move(purpose);
    return a;
}

// `first`, then the accounts the capital and dividend rules tell apart: "usd" (operating, USD),
// "archived", "reserve" (employee), "refund", "owned" (by `owner`) and "none" (no currency).
inline QList<Account> bookAccounts(const Account &first, const QString &owner)
{
    QList<Account> accounts{ first,
                             account("usd", { "USD" }, "operating"),
                             account("archived"),
                             account("reserve", { "CNY" }, "employee"),
                             account("refund", { "CNY" }, "refund"),
                             account("owned"),
                             account("none", {}) };
    // Positions count `first` as 0, so 2 is "archived" and 5 is "owned"; reordering the list means
    // changing both.
    accounts[2].archived = true;
    accounts[5].ownerMemberID = owner;
    return accounts;
}

inline LedgerLeg leg(const QString &accountID, qint64 amount, const QString &currency = "CNY")
{
    LedgerLeg l;
    l.accountID = accountID;
    l.currency = currency;
    l.amountMinor = amount;
    return l;
}

inline LedgerTransaction transaction(const QString &id, const QString &kind,
                                     const QList<LedgerLeg> &legs,
                                     const QString &date = "2024-01-01")
{
    LedgerTransaction t;
    t.id = id;
    t.kind = kind;
    t.date = date;
    // Stays the same whatever `date` is, so records with different dates still share one creation
    // time.
    t.createdAt = "2024-01-01T00:00:00Z";
    t.memberID = "m";
    t.legs = legs;
    return t;
}

} // namespace RuleFixtures
