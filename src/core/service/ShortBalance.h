#pragma once

#include "model/Account.h"
#include "model/LedgerSnapshot.h"
#include "model/TransactionInput.h"

#include <QString>

#include <exception>
#include <optional>

// The service's refusal to leave an account short ("insufficient_funds"), worded for the account
// it concerns. The message table's text for that code speaks of employee funds, which is right
// only when that account is one; an ordinary account is told plainly that its balance does not
// cover the amount. The store's published message and every page that names the account decide
// it here.
namespace ShortBalance {

// The plain text when `failure` is that refusal and `account` is an ordinary account; none
// otherwise (an employee fund, an account not known, another failure), where the message table's
// text stands.
[[nodiscard]] std::optional<QString> ordinaryAccountMessage(const std::exception_ptr &failure,
                                                            const Account *account,
                                                            const QString &locale);

// The account an entry or an imported row draws on: the one it pays from, else (an income, an
// opening) the one it names. Null when the snapshot does not hold it.
[[nodiscard]] const Account *drawnAccount(const TransactionInput &input,
                                          const LedgerSnapshot &snapshot);

} // namespace ShortBalance
