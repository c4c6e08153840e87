#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// The request to open the entry form from the employee workspace; a fresh id per tap makes a
// new form every time.
struct EmployeeEntryRoute
{
    QUuid id;
    QString kind; // "expense", "income" or "transfer" (funds returned to the company)
    QString accountID;
    QString currency;
};

// Where a row of the employee workspace opens the ledger; empty texts mean every account or
// every currency.
struct EmployeeLedgerTarget
{
    QString accountID;
    QString currency;
    std::optional<QString> day;

    friend bool operator==(const EmployeeLedgerTarget &, const EmployeeLedgerTarget &) = default;
};

// The rules of the employee workspace, apart from any widget. `snapshot` is the store's whole
// snapshot unless a function says otherwise.
namespace EmployeeWorkspaceRules {

// The entry kinds offered on one account and currency, in the row's order: "expense",
// "income" and, last, "transfer" for returning funds. A kind needs the member's grant on the
// account and the account's kind to admit it for this member.
[[nodiscard]] QStringList actions(const std::optional<LedgerSnapshot> &snapshot,
                                  const Account &account, const QString &currency);

// Whether the member may return this employee account's funds in `currency`: a grant to move
// money out, and a return account that takes the currency, as a transfer destination or,
// without destinations, as an active operating account of the company.
[[nodiscard]] bool canReturn(const std::optional<LedgerSnapshot> &snapshot, const Account &account,
                             const QString &currency);

// The balance of an account in a currency without the code in front ("−1,250.00"), or "—"
// when the service gave no balance for it.
[[nodiscard]] QString balanceText(const Account &account, const QString &currency,
                                  const QString &locale);
// The spoken label of a currency row: the account's name and its full balance, or the
// incomplete-balance text.
[[nodiscard]] QString balanceAccessibleText(const Account &account, const QString &currency,
                                            const QString &locale);

// The five newest records of the member-visible snapshot: day, then creation time, then id,
// all descending as text.
[[nodiscard]] QList<LedgerTransaction> recentRecords(const LedgerSnapshot &visible,
                                                     qsizetype limit = 5);

// Where a recent record opens the ledger: the account and currency of its first counted leg
// (every account and currency without one), on its day.
[[nodiscard]] EmployeeLedgerTarget
recordTarget(const LedgerTransaction &record, const LedgerSnapshot &visible, const QString &locale);

} // namespace EmployeeWorkspaceRules
