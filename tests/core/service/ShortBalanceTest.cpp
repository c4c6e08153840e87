// The refusal to leave an account short, worded for the account it concerns.
#include "service/ShortBalance.h"
#include "service/APIError.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

// Accounts differ only in id and purpose; the purpose is what separates an ordinary account from
// an employee fund in these tests.
Account account(const char *id, const char *purpose)
{
    Account a;
    a.id = QLatin1String(id);
    a.currencies = { QStringLiteral("USD") };
    a.purpose = QLatin1String(purpose);
    return a;
}

TEST(ShortBalanceTest, OnlyAShortOrdinaryAccountIsToldPlainlyInEachLanguage)
{
    const Account main = account("main", "operating");
    const Account fund = account("float", "employee");
    // Wraps the error without throwing it, in the form a caught failure would have.
    const auto short_ = std::make_exception_ptr(APIError(409, "insufficient_funds"));
    struct Case
    {
        const char *locale;
        const char *text;
    } languages[] = {
        { "zh-CN", "账户在该币种下的余额不足以支付这笔金额。" },
        { "id-ID", "Saldo akun dalam mata uang ini tidak cukup untuk jumlah ini." },
        { "vi-VN", "Số dư tài khoản bằng loại tiền này không đủ cho số tiền này." },
        { "en-US", "The account's balance in this currency is not enough for this amount." },
    };
    for (const Case &c : languages) {
        EXPECT_EQ(ShortBalance::ordinaryAccountMessage(short_, &main, c.locale),
                  QString::fromUtf8(c.text))
            << c.locale;
    }
    // The message table's text stands for an employee fund, an account not known and any other
    // failure.
    EXPECT_EQ(ShortBalance::ordinaryAccountMessage(short_, &fund, "en-US"), std::nullopt);
    EXPECT_EQ(ShortBalance::ordinaryAccountMessage(short_, nullptr, "en-US"), std::nullopt);
    // Same 409 status and same account as the cases that get a message, so the error code alone
    // must make the difference.
    EXPECT_EQ(ShortBalance::ordinaryAccountMessage(
                  std::make_exception_ptr(APIError(409, "already_reversed")), &main, "en-US"),
              std::nullopt);
}

// Results are compared by address: drawnAccount must return a pointer into the snapshot's own
// accounts, not to a copy. Such a pointer is good only while the snapshot lives and its list is
// unchanged.
TEST(ShortBalanceTest, AnEntryDrawsOnTheAccountItPaysFromElseTheOneItNames)
{
    LedgerSnapshot s;
    s.accounts = { account("main", "operating"), account("till", "operating"),
                   account("float", "employee") };
    TransactionInput expense;
    expense.sourceAccountID = QStringLiteral("till");
    // Copies the source "till" and adds the target "float", so the transfer names two accounts and
    // the source must win: accounts[1], not accounts[2].
    TransactionInput transfer = expense;
    transfer.targetAccountID = QStringLiteral("float");
    TransactionInput income;
    // With no source set, the target is the account drawn on, here accounts[2].
    income.targetAccountID = QStringLiteral("float");
    TransactionInput gone;
    // No account in the snapshot has this id, so the result is nullptr, which
    // ordinaryAccountMessage accepts and answers with nullopt.
    gone.sourceAccountID = QStringLiteral("closed");
    EXPECT_EQ(ShortBalance::drawnAccount(expense, s), &s.accounts[1]);
    EXPECT_EQ(ShortBalance::drawnAccount(transfer, s), &s.accounts[1]);
    EXPECT_EQ(ShortBalance::drawnAccount(income, s), &s.accounts[2]);
    EXPECT_EQ(ShortBalance::drawnAccount(gone, s), nullptr);
}

} // namespace
