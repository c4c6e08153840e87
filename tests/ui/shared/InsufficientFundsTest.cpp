// Which account a refused posting or reversal would leave short, and how that is worded.
#include "shared/InsufficientFunds.h"

#include "foundation/LedgerError.h"
#include "service/APIError.h"

#include <gtest/gtest.h>

namespace {

// The balance is held in USD alone, so a case's USD legs are weighed against this one number.
Account account(const char *id, qint64 usd, const char *purpose = "operating")
{
    Account a;
    a.id = QLatin1String(id);
    a.currencies = { QStringLiteral("USD") };
    a.balances.insert(QStringLiteral("USD"), usd);
    a.purpose = QLatin1String(purpose);
    return a;
}

LedgerTransaction record(QList<LedgerLeg> legs)
{
    LedgerTransaction t;
    t.id = QStringLiteral("t1");
    t.legs = std::move(legs);
    return t;
}

// main holds nothing, till covers the 500 used below and float covers only 20. The order matters,
// because the message cases take main and float by index.
LedgerSnapshot company()
{
    LedgerSnapshot s;
    s.accounts = { account("main", 0), account("till", 9'000), account("float", 20, "employee") };
    return s;
}

// Reversing a leg takes its amount back out of the account: main at 0 cannot return 500, and float
// at 20 cannot return 50 but can return 5.
TEST(InsufficientFundsTest, AReversalWouldOverdrawAnAccountItsLegsBroughtMoneyInto)
{
    const LedgerSnapshot s = company();
    struct Case
    {
        const char *name;
        QList<LedgerLeg> legs;
        const char *expected; // "" for none
    } cases[] = {
        { "income", { { "main", "USD", 500 } }, "main" },
        { "funding", { { "main", "USD", -50 }, { "float", "USD", 50 } }, "float" },
        { "the leg no longer covered, not the first",
          { { "till", "USD", 500 }, { "float", "USD", 50 } },
          "float" },
        { "all covered: the first", { { "till", "USD", 500 }, { "float", "USD", 5 } }, "till" },
        { "an account out of sight", { { "gone", "USD", 500 } }, "" },
        { "an expense brings nothing in", { { "main", "USD", -500 } }, "" },
    };
    for (const Case &c : cases) {
        // An uncovered leg wins over an earlier covered one: till has 9000 against 500, float has
        // 20 against 50, so float is found.
        const Account *found = InsufficientFunds::reversedAccount(record(c.legs), s);
        EXPECT_EQ(found ? found->id : QString(), QLatin1String(c.expected)) << c.name;
    }
}

TEST(InsufficientFundsTest, OnlyAShortOrdinaryAccountGetsItsOwnText)
{
    // The cases below keep pointers into this snapshot's accounts, so it must outlive them.
    const LedgerSnapshot s = company();
    const QString locale = QStringLiteral("en-US");
    const auto short_ = std::make_exception_ptr(APIError(409, "insufficient_funds"));
    const auto other = std::make_exception_ptr(APIError(409, "already_reversed"));
    const QString ordinary
        = QStringLiteral("The account's balance in this currency is not enough for this amount.");
    struct Case
    {
        const char *name;
        std::exception_ptr failure;
        const Account *account;
        QString expected;
    } cases[] = {
        { "ordinary", short_, &s.accounts[0], ordinary },
        { "employee fund", short_, &s.accounts[2], ledgerError(short_, locale) },
        { "account unknown", short_, nullptr, ledgerError(short_, locale) },
        { "another refusal", other, &s.accounts[0], ledgerError(other, locale) },
    };
    // Outside the ordinary row the expected text comes from ledgerError itself, so those rows
    // check that message() agrees with it, not how it words the failure.
    for (const Case &c : cases)
        EXPECT_EQ(InsufficientFunds::message(c.failure, c.account, locale), c.expected) << c.name;
}

} // namespace
