/*
 * Finds the account an input draws on and decides whether a failure deserves the plain shortfall
 * sentence for it. The pointer from drawnAccount, null included, can go straight into
 * ordinaryAccountMessage.
 */
#include "service/ShortBalance.h"

#include "language/AppLanguage.h"
#include "language/WordTable.h"
#include "model/RecordLookup.h"
#include "service/APIError.h"

namespace ShortBalance {

namespace {

const LocalizedText kOrdinaryAccount{
    "账户在该币种下的余额不足以支付这笔金额。",
    "Saldo akun dalam mata uang ini tidak cukup untuk jumlah ini.",
    "Số dư tài khoản bằng loại tiền này không đủ cho số tiền này.",
    "The account's balance in this currency is not enough for this amount.",
};

} // namespace

std::optional<QString> ordinaryAccountMessage(const std::exception_ptr &failure,
                                              const Account *account, const QString &locale)
{
    if (!account || account->isEmployeeAccount())
        return std::nullopt;
    const std::optional<APIError> error = APIError::from(failure);
    // Only the code is compared, so the refusal matches whatever its HTTP status.
    if (!error || error->code() != QLatin1String("insufficient_funds"))
        return std::nullopt;
    return kOrdinaryAccount.pick(AppLanguage::locale(locale));
}

const Account *drawnAccount(const TransactionInput &input, const LedgerSnapshot &snapshot)
{
    // With source A and target B this picks A; with only B it picks B; with neither, the result is
    // null.
    const std::optional<QString> &id
        = input.sourceAccountID ? input.sourceAccountID : input.targetAccountID;
    return id ? RecordLookup::find(snapshot.accounts, *id) : nullptr;
}

} // namespace ShortBalance
