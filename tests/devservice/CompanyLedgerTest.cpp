/*
 * Exercises the ledger rules of CompanyState without a server: which transactions record()
 * accepts, and how balances follow from the legs of those kept. The tests start from the same
 * three accounts, build entries with transaction() and read results through snapshot() or
 * balances(). Refusals surface as a ServiceError, whose code refusal() turns into a comparable
 * string.
 */
#include "CompanyState.h"
#include "ServiceError.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// The order matters: tests read snapshot accounts by position, cash at 0 and bank at 1.
CompanyState companyWithAccounts()
{
    CompanyState company;
    Account cash;
    cash.id = "cash";
    cash.currencies = { "VND" };
    Account bank;
    bank.id = "bank";
    bank.currencies = { "USD", "EUR" };
    Account old;
    old.id = "old";
    old.currencies = { "USD" };
    // Holds USD like the leg sent to it, so the refusal cannot come from the currency.
    old.archived = true;
    company.accounts = { cash, bank, old };
    return company;
}

LedgerTransaction transaction(QList<LedgerLeg> legs)
{
    LedgerTransaction t;
    // The id depends only on the number of legs, so two one-leg entries share one; a test that
    // must tell entries apart sets its own ids.
    t.id = QStringLiteral("t%1").arg(qHash(legs.size()));
    t.kind = "income";
    t.legs = std::move(legs);
    return t;
}

// Returns an empty string when the entry was recorded, which matches none of the expected codes.
// An accepted entry stays in the company.
QString refusal(CompanyState &company, QList<LedgerLeg> legs)
{
    try {
        company.record(transaction(std::move(legs)));
    } catch (const ServiceError &error) {
        return error.code;
    }
    return {};
}

TEST(CompanyLedgerTest, BalancesAreSummedFromLegsForEveryHeldCurrency)
{
    CompanyState company = companyWithAccounts();
    company.record(transaction({ { "bank", "USD", 10000 } }));
    company.record(transaction({ { "bank", "USD", -2500 }, { "cash", "VND", 60000 } }));
    Member me;
    const LedgerSnapshot snapshot = company.snapshot(me);
    EXPECT_EQ(snapshot.accounts[0].balances, (QMap<QString, qint64>{ { "VND", 60000 } }));
    // USD is 10000 - 2500 = 7500; EUR is held but has no legs, and is still listed as 0.
    EXPECT_EQ(snapshot.accounts[1].balances,
              (QMap<QString, qint64>{ { "USD", 7500 }, { "EUR", 0 } }));
    EXPECT_EQ(snapshot.transactions.size(), 2);
}

TEST(CompanyLedgerTest, RefusedEntriesChangeNothing)
{
    CompanyState company = companyWithAccounts();
    // Leaves room for exactly 5 more USD, so the leg of 6 in the overflow case passes the qint64
    // maximum by one.
    company.record(transaction({ { "bank", "USD", std::numeric_limits<qint64>::max() - 5 } }));
    struct Case
    {
        const char *name;
        QList<LedgerLeg> legs;
        const char *code;
    } cases[] = {
        { "no legs", {}, "invalid_input" },
        { "unknown account", { { "nope", "USD", 1 } }, "not_found" },
        { "currency not held", { { "cash", "USD", 1 } }, "invalid_input" },
        { "archived account", { { "old", "USD", 1 } }, "invalid_input" },
        { "overdraft", { { "cash", "VND", -1 } }, "insufficient_funds" },
        { "overflow", { { "bank", "USD", 6 } }, "balance_limit" },
        { "second leg overdraws",
          { { "bank", "USD", -5 }, { "cash", "VND", -1 } },
          "insufficient_funds" },
    };
    // All cases share one company, so an entry wrongly kept would also show in the cases after it.
    for (const Case &c : cases) {
        EXPECT_EQ(refusal(company, c.legs), c.code) << c.name;
        EXPECT_EQ(company.transactions.size(), 1) << c.name;
    }
}

TEST(CompanyLedgerTest, BalancesFollowTheListWhateverReplacedIt)
{
    // Balances carry over between calls; a list that is not the one they were summed over, as
    // after a rolled-back command, is summed afresh.
    struct Case
    {
        const char *name;
        std::function<void(CompanyState &)> change;
        QMap<QString, qint64> bank;
    } cases[] = {
        { "an entry appended",
          [](CompanyState &c) {
              c.record(transaction({ { "bank", "USD", 5 } }));
          },
          { { "USD", 1105 }, { "EUR", 0 } } },
        { "rolled back to the first entry",
          [](CompanyState &c) { c.transactions.removeLast(); },
          { { "USD", 1000 }, { "EUR", 0 } } },
        { "as many entries, the last another one",
          [](CompanyState &c) {
              LedgerTransaction other = transaction({ { "bank", "EUR", 7 } });
              // The list keeps its length of two here, so only the last entry tells it from the
              // one summed before.
              other.id = "other";
              c.transactions.last() = other;
          },
          { { "USD", 1000 }, { "EUR", 7 } } },
        { "none left",
          [](CompanyState &c) { c.transactions.clear(); },
          { { "USD", 0 }, { "EUR", 0 } } },
    };
    for (const Case &c : cases) {
        CompanyState company = companyWithAccounts();
        company.record(transaction({ { "bank", "USD", 1000 } }));
        company.transactions.last().id = "first";
        company.record(transaction({ { "bank", "USD", 100 } }));
        company.transactions.last().id = "second";
        // Sums both entries, 1000 + 100, before the list changes, so that there are earlier
        // balances that could wrongly carry over.
        ASSERT_EQ(company.balances().value("bank").value("USD"), 1100) << c.name;
        c.change(company);
        EXPECT_EQ(company.snapshot(Member{}).accounts[1].balances, c.bank) << c.name;
    }
}

} // namespace
