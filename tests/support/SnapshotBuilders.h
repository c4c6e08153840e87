/*
 * Builds ledger model values in memory, with most texts derived from the id so that a test can
 * predict them. The pieces nest: legs go into record(), which reversalOf() builds on and
 * categorised() can wrap, while a member goes into snapshot(). Nothing is checked for consistency,
 * so a test can also build states that do not add up.
 */
#pragma once

#include "model/LedgerSnapshot.h"

#include <optional>

// Small snapshots for the shell's tests: a company, members with roles, permissions or grants,
// accounts and records built in a line each.
namespace SnapshotBuilders {

inline Member member(const char *id, const char *role, bool active = true)
{
    Member m;
    m.id = id;
    m.userID = QStringLiteral("user-%1").arg(id);
    m.name = QStringLiteral("Name %1").arg(id);
    m.email = QStringLiteral("%1@example.test").arg(id);
    m.role = role;
    m.locale = "en-US";
    m.active = active;
    return m;
}

// A member who may use only the listed accounts, through grants.
inline Member grantedMember(const char *id, const QList<AccountGrant> &grants)
{
    Member m = member(id, "member");
    m.permissions = QList<QString>{ "record" };
    m.accountGrants = grants;
    return m;
}

inline Account account(const char *id, QList<QString> currencies, QMap<QString, qint64> balances)
{
    // Currencies and balances are taken as given; a balance in a currency that is not listed is
    // not refused.
    Account a;
    a.id = id;
    a.name = QStringLiteral("Account %1").arg(id);
    a.currencies = std::move(currencies);
    a.balances = std::move(balances);
    return a;
}

inline LedgerLeg leg(const char *accountID, const char *currency, qint64 amount)
{
    LedgerLeg l;
    l.accountID = accountID;
    l.currency = currency;
    l.amountMinor = amount;
    return l;
}

inline LedgerTransaction record(const char *id, const char *kind, const char *date,
                                QList<LedgerLeg> legs)
{
    LedgerTransaction t;
    t.id = id;
    t.kind = kind;
    t.date = date;
    t.note = QStringLiteral("note of %1").arg(id);
    // The date must be a plain day: "2024-03-01" becomes "2024-03-01T10:00:00Z".
    t.createdAt = QStringLiteral("%1T10:00:00Z").arg(date);
    // Each record belongs to "m1", whoever the snapshot's current member is.
    t.memberID = "m1";
    t.legs = std::move(legs);
    return t;
}

inline LedgerTransaction categorised(LedgerTransaction t, const char *categoryID)
{
    // Works on its own copy, so a record the caller keeps stays unchanged.
    t.categoryID = categoryID;
    return t;
}

inline LedgerTransaction reversalOf(const char *id, const char *date, const char *original,
                                    QList<LedgerLeg> legs)
{
    // The legs are stored as passed; nothing here negates those of the original.
    LedgerTransaction t = record(id, "reversal", date, std::move(legs));
    t.reversalOf = original;
    return t;
}

inline Attachment receipt(const char *id, std::optional<QString> transactionID)
{
    Attachment a;
    a.id = id;
    // Without a value the receipt belongs to no record.
    a.transactionID = std::move(transactionID);
    a.name = QStringLiteral("%1.jpg").arg(id);
    a.mime = "image/jpeg";
    a.byteCount = 1024;
    a.createdAt = "2024-03-01T10:00:00Z";
    return a;
}

inline LedgerSnapshot snapshot(Member current)
{
    LedgerSnapshot s;
    s.company.id = "c1";
    s.company.name = "Company";
    s.currentMember = current;
    // The current member is also the sole entry in the list; a test adds other members, accounts
    // and records to the returned value.
    s.members = { current };
    return s;
}

} // namespace SnapshotBuilders
