#pragma once

#include "model/LedgerSnapshot.h"
#include "model/LedgerTransaction.h"

#include <QString>

#include <exception>

// How a page words the service's refusal to leave an account short ("insufficient_funds"), by
// the rule of ShortBalance. The entry form, a reversal and an import row all decide it here, each
// naming the account it would overdraw (ShortBalance::drawnAccount for an entry or a row).
namespace InsufficientFunds {

// The text for `failure`: the ordinary-account text for a short balance on `account` when that
// is known and no employee fund, otherwise `ledgerError`.
[[nodiscard]] QString message(const std::exception_ptr &failure, const Account *account,
                              const QString &locale);

// The account a reversal of `original` would overdraw: of the accounts its legs brought money
// into, the first whose balance no longer covers its leg, else the first of them. Null when the
// snapshot holds none of them.
[[nodiscard]] const Account *reversedAccount(const LedgerTransaction &original,
                                             const LedgerSnapshot &snapshot);

} // namespace InsufficientFunds
