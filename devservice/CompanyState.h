#pragma once

#include "UnlinkedReceipts.h"

#include "model/LedgerSnapshot.h"

#include <QByteArray>
#include <QHash>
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
    quint64 lastUse = 0; // the service's count of company-bound calls at this one's latest
    QList<Member> members;
    QList<Account> accounts;
    QList<Category> categories;
    QList<LedgerTransaction> transactions;
    QList<Attachment> attachments;
    QList<Invitation> invitations;

    // --- Ledger side: receipts, idempotency and the three books ---
    QHash<QString, QByteArray> attachmentData; // attachment id -> the stored bytes
    UnlinkedReceipts unlinkedReceipts; // uploaded receipts until an entry names them
    // Idempotency key -> what the first accepted request was (path, member and record), so a
    // retry is recognised and another request under the same key is refused.
    QHash<QString, QByteArray> idempotencyFingerprints;
    std::optional<FinancialSettings> financialSettings;
    std::optional<CapitalState> capital;
    std::optional<DividendState> dividends;
    // --- end of the ledger side ---

    [[nodiscard]] bool isApproved() const;
    [[nodiscard]] Member *member(const QString &memberID);
    [[nodiscard]] Member *memberOfUser(const QString &userID);
    [[nodiscard]] const Account *account(const QString &accountID) const;
    [[nodiscard]] const Category *category(const QString &categoryID) const;
    [[nodiscard]] Account *account(const QString &accountID);
    [[nodiscard]] LedgerTransaction *transaction(const QString &transactionID);
    [[nodiscard]] Attachment *attachment(const QString &attachmentID);

    // Appends a transaction after the ledger rules every write obeys: known, unarchived accounts
    // holding the leg's currency, and no balance pushed below zero or out of range. Throws.
    void record(const LedgerTransaction &transaction);
    // 409 financial_before_start_date for a day before the bookkeeping start date: such days
    // belong to the history that the opening balances sum up.
    void requireAfterStart(const QString &day) const;

    // Balances per account and currency, summed from the legs with overflow checks. Legs are
    // never changed once recorded and records are only appended, so the sums carry over from one
    // call to the next and each call adds the records appended since.
    [[nodiscard]] QMap<QString, QMap<QString, qint64>> balances() const;
    // The complete snapshot as `current` sees it.
    [[nodiscard]] LedgerSnapshot snapshot(const Member &current) const;
    // Accounts `current` may not view but may transfer to (funding or return).
    [[nodiscard]] QList<TransferDestination> transferDestinations(const Member &current) const;

private:
    // The sums over the first `count` transactions, the last of which had the id `lastID`; a
    // list that no longer starts with them is summed afresh.
    struct BalanceSums
    {
        QMap<QString, QMap<QString, qint64>> sums;
        qsizetype count = 0;
        QString lastID;
    };
    mutable BalanceSums m_balanceSums;
};
