#pragma once

#include "model/Account.h"
#include "model/DividendCommand.h"
#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>

#include <optional>

// What the signed-in member may do with the dividend book: which accounts may pay out or take
// back dividend money, and whether a command may be submitted at all. The service applies its
// own rules as well; these decide what the client offers.
namespace DividendAccess {

// Unarchived, unowned operating accounts holding `currency` (any currency when none is given)
// on which the member may "view" and "distribution", for a member who may post dividends.
[[nodiscard]] QList<Account> accounts(const LedgerSnapshot &snapshot,
                                      const std::optional<QString> &currency);

// Reads only the command's action, accountID, currency and movementID.
[[nodiscard]] bool canSubmit(const DividendCommand &command, const LedgerSnapshot &snapshot);

} // namespace DividendAccess
