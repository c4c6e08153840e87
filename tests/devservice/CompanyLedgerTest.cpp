#include "CompanyState.h"
#include "ServiceError.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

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
    old.archived = true;
    company.accounts = { cash, bank, old };
    return company;
}

LedgerTransaction transaction(QList<LedgerLeg> legs)
{
    LedgerTransaction t;
    t.id = QStringLiteral("t%1").arg(qHash(legs.size()));
    t.kind = "income";
    t.legs = std::move(legs);
    return t;
}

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
    EXPECT_EQ(snapshot.accounts[1].balances,
              (QMap<QString, qint64>{ { "USD", 7500 }, { "EUR", 0 } }));
    EXPECT_EQ(snapshot.transactions.size(), 2);
}

TEST(CompanyLedgerTest, RefusedEntriesChangeNothing)
{
    CompanyState company = companyWithAccounts();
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
    for (const Case &c : cases) {
        EXPECT_EQ(refusal(company, c.legs), c.code) << c.name;
        EXPECT_EQ(company.transactions.size(), 1) << c.name;
    }
}

} // namespace
