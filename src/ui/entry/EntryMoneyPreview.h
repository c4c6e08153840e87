#pragma once

#include "model/Account.h"

#include <QString>

#include <optional>

// The informative money lines of the entry panels: balances before and after the entry and the
// reserve rule that hides them. They never block saving; the checks are the input builder's.
namespace EntryMoneyPreview {

// The largest magnitude of a previewed balance, in minor units.
inline constexpr qint64 kBalanceLimit = 9'000'000'000'000;

// The typed amount when it reads as more than zero in the currency.
[[nodiscard]] std::optional<qint64> positiveAmount(const QString &text, const QString &currency,
                                                   const QString &numericLocale);

// The balance after adding or taking `amount`: "—" without a balance, the "balanceLimit" words
// when the result overflows or passes the limit, otherwise the formatted amount.
[[nodiscard]] QString balanceAfter(const std::optional<qint64> &balance, qint64 amount, bool adds,
                                   const QString &currency, const QString &locale);

// An employee account would not cover a positive amount of an outgoing entry: its balance in the
// currency is unknown or smaller. An equal balance still covers it.
[[nodiscard]] bool reserveUnavailable(const std::optional<Account> &account, const QString &kind,
                                      const QString &amount, const QString &currency,
                                      const QString &numericLocale);

// The account's balance in the currency, when it has an entry for it.
[[nodiscard]] std::optional<qint64> balanceOf(const Account &account, const QString &currency);

} // namespace EntryMoneyPreview
