#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Who funds an employee (petty-cash) account, and who may. Funding means moving money in from an
// ordinary company account, so a funding member must be able to send money out of one that holds
// a currency of the employee account. Employee-role members never fund, whatever their grants.
// Pure passes over the snapshot; nothing is cached.
namespace ReserveFundingPlan {

// The account's current funding members: the non-employee members who may transfer into it.
// Empty for an unknown id and for an account whose effective purpose is "operating".
[[nodiscard]] QSet<QString> fundingMemberIDs(const LedgerSnapshot &snapshot,
                                             const QString &accountID);

// The active non-employee members, in snapshot order, who may transfer out of some unarchived
// ordinary account (stored purpose "operating" or none) other than the excluded one that holds
// one of `currencies`. An empty currency set admits nobody.
[[nodiscard]] QList<Member> eligibleMembers(const LedgerSnapshot &snapshot,
                                            const QSet<QString> &currencies,
                                            const std::optional<QString> &excludingAccountID);

// The ids of eligibleMembers().
[[nodiscard]] QSet<QString> eligibleMemberIDs(const LedgerSnapshot &snapshot,
                                              const QSet<QString> &currencies,
                                              const std::optional<QString> &excludingAccountID);

// Whether an account counts as an ordinary company account for returns and funding: only its
// stored purpose decides, so an old account with an owner but no purpose still counts.
[[nodiscard]] bool isOrdinaryAccount(const Account &account);

// Whether `account` may receive what is returned from the account `editedID` (none while
// creating) holding `currencies`: unarchived, another account, ordinary, sharing a currency.
[[nodiscard]] bool isReturnCandidate(const Account &account, const std::optional<QString> &editedID,
                                     const QSet<QString> &currencies);

// The return-account candidates, in snapshot order.
[[nodiscard]] QList<Account> returnAccounts(const LedgerSnapshot &snapshot,
                                            const std::optional<QString> &editedID,
                                            const QSet<QString> &currencies);

// The operator candidates, in snapshot order: active members; for any purpose other than
// "employee" only those outside the employee role.
[[nodiscard]] QList<Member> operatorCandidates(const LedgerSnapshot &snapshot,
                                               const QString &purpose);

} // namespace ReserveFundingPlan
