#pragma once

#include "model/Account.h"

#include <QString>

#include <optional>

// Which account actions may be granted on which account to whom. The member form checks every
// grant with it, the employee workspace asks it for the signed-in member, and the service
// refuses a grant it rejects.
//
// Operating accounts take any known action for anybody. Every other account (an employee or
// refund account, or any purpose this client does not know) never takes dividend or capital
// actions; anybody may view it or pay into it; everything else belongs to its responsible member
// alone, and even they may not exchange, record income into a refund account or refund from an
// employee account.
namespace AccessPermissionTemplate {

// `memberID` is the member being given the grant; absent (or empty) while inviting somebody who
// has no membership yet.
[[nodiscard]] bool allowed(const QString &action, const Account &account,
                           const std::optional<QString> &memberID);

} // namespace AccessPermissionTemplate
