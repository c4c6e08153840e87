#pragma once

#include "model/Account.h"
#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>

#include <optional>

// Which accounts a capital contribution may be booked into: ordinary operating accounts that
// the signed-in member may see and may book capital into.
namespace CapitalAccess {

// In snapshot order; empty unless the member is active with an explicit permission list holding
// "viewCapital" and "postCapital" (no role stands in for the list). With a currency, only the
// accounts holding it; without one, every account holding some currency.
[[nodiscard]] QList<Account> accounts(const LedgerSnapshot &snapshot,
                                      const std::optional<QString> &currency);

} // namespace CapitalAccess
