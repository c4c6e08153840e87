#pragma once

#include "model/LedgerSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// An invitation a company sent. Its code is kept only as a digest.
struct Invitation
{
    QString id;
    QByteArray codeDigest;
    QString name;
    QString email;
    QString role;
    QList<QString> accountIDs;
    std::optional<QList<QString>> permissions;
    std::optional<QList<AccountGrant>> accountGrants;
    QString createdAt;
    QString expiresAt;
    QString status; // "pending", "accepted" or "revoked"
};

// Everything the service holds about one company, in the client's own records. Lists keep
// their insertion order, which is the order of every snapshot. Balances are never stored: the
// snapshot computes them from transaction legs.
struct CompanyState
{
    Company company;
    std::optional<QString> applicationID; // set while it is (or was) an application
    QList<Member> members;
    QList<Account> accounts;
    QList<Category> categories;
    QList<LedgerTransaction> transactions;
    QList<Attachment> attachments;
    QList<Invitation> invitations;

    [[nodiscard]] bool isApproved() const;
    [[nodiscard]] Member *member(const QString &memberID);
    [[nodiscard]] Member *memberOfUser(const QString &userID);
    [[nodiscard]] const Account *account(const QString &accountID) const;
    [[nodiscard]] const Category *category(const QString &categoryID) const;

    // Appends a transaction after the ledger rules every write obeys: known, unarchived accounts
    // holding the leg's currency, and no balance pushed below zero or out of range. Throws.
    void record(const LedgerTransaction &transaction);

    // Balances per account and currency, summed from the legs with overflow checks.
    [[nodiscard]] QMap<QString, QMap<QString, qint64>> balances() const;
    // The complete snapshot as `current` sees it.
    [[nodiscard]] LedgerSnapshot snapshot(const Member &current) const;
};
