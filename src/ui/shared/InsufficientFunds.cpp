/*
 * Chooses the wording for a refused request and finds the account a reversal would draw from,
 * which message() can then take as its account.
 */
#include "shared/InsufficientFunds.h"

#include "foundation/LedgerError.h"
#include "model/RecordLookup.h"
#include "service/ShortBalance.h"

namespace InsufficientFunds {

QString message(const std::exception_ptr &failure, const Account *account, const QString &locale)
{
    if (const std::optional<QString> plain
        = ShortBalance::ordinaryAccountMessage(failure, account, locale))
        return *plain;
    return ledgerError(failure, locale);
}

const Account *reversedAccount(const LedgerTransaction &original, const LedgerSnapshot &snapshot)
{
    const Account *first = nullptr;
    for (const LedgerLeg &leg : original.legs) {
        // Reversing takes back what a leg brought in, so only positive legs can leave an account
        // short.
        if (leg.amountMinor <= 0)
            continue;
        const Account *account = RecordLookup::find(snapshot.accounts, leg.accountID);
        if (!account)
            continue;
        // A leg of 500 on a balance of 300 in its currency returns this account; a balance of
        // exactly 500 still covers it.
        if (account->balance(leg.currency) < leg.amountMinor)
            return account;
        if (!first)
            first = account;
    }
    return first;
}

} // namespace InsufficientFunds
