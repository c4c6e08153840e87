#include "shared/InsufficientFunds.h"

#include "foundation/LedgerError.h"
#include "model/RecordLookup.h"
#include "service/APIError.h"
#include "shared/EntryWords.h"

namespace InsufficientFunds {

QString message(const std::exception_ptr &failure, const Account *account, const QString &locale)
{
    const std::optional<APIError> error = APIError::from(failure);
    if (error && error->code() == QLatin1String("insufficient_funds") && account
        && !account->isEmployeeAccount())
        return EntryWords::text(QStringLiteral("balanceInsufficient"), locale);
    return ledgerError(failure, locale);
}

const Account *drawnAccount(const TransactionInput &input, const LedgerSnapshot &snapshot)
{
    const std::optional<QString> &id
        = input.sourceAccountID ? input.sourceAccountID : input.targetAccountID;
    return id ? RecordLookup::find(snapshot.accounts, *id) : nullptr;
}

const Account *reversedAccount(const LedgerTransaction &original, const LedgerSnapshot &snapshot)
{
    const Account *first = nullptr;
    for (const LedgerLeg &leg : original.legs) {
        if (leg.amountMinor <= 0)
            continue;
        const Account *account = RecordLookup::find(snapshot.accounts, leg.accountID);
        if (!account)
            continue;
        if (account->balance(leg.currency) < leg.amountMinor)
            return account;
        if (!first)
            first = account;
    }
    return first;
}

} // namespace InsufficientFunds
