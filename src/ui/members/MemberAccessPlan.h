#pragma once

#include "model/Account.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// A member's per-account grants while they are edited: account id to the set of action words.
// An entry may hold an empty set; ordered by account id, the order in which grants are sent.
using MemberGrantMap = QMap<QString, QSet<QString>>;

// The simple member setup of the member form: which accounts can carry a member's daily
// bookkeeping, with which actions, and what the bookkeeping switch does to a grant map. Only
// the role "employee" is told apart from the others. `memberID` is the edited member's id,
// absent while somebody is invited.
namespace MemberAccessPlan {

// The role codes the member form offers, in order: owner, partner, finance, employee.
[[nodiscard]] const QList<QString> &roles();

// An employee keeps books only on an account whose stored purpose is "employee" and whose
// responsible member they are; anybody else only on accounts that are not employee accounts.
[[nodiscard]] bool eligible(const Account &account, const QString &role,
                            const std::optional<QString> &memberID);

// The actions an eligible, unarchived account is given for daily bookkeeping; {view} otherwise.
[[nodiscard]] QSet<QString> daily(const Account &account, const QString &role,
                                  const std::optional<QString> &memberID);

// Whether some account carries an action other than viewing: the state of the switch.
[[nodiscard]] bool records(const MemberGrantMap &grants);

// The grant map after switching bookkeeping on or off. Off keeps only "view" on every entry
// (an entry left empty stays); on adds the daily actions to every entry whose account is in
// `accounts` and eligible. It never adds or removes an entry.
[[nodiscard]] MemberGrantMap setRecording(bool on, const MemberGrantMap &grants,
                                          const QList<Account> &accounts, const QString &role,
                                          const std::optional<QString> &memberID);

} // namespace MemberAccessPlan
