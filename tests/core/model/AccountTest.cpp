#include "model/Account.h"

#include <gtest/gtest.h>

namespace {

Account account(std::optional<QString> purpose, std::optional<QString> owner,
                std::optional<QString> operatorID)
{
    Account a;
    a.id = "acc_1";
    a.purpose = std::move(purpose);
    a.ownerMemberID = std::move(owner);
    a.operatorMemberID = std::move(operatorID);
    return a;
}

TEST(AccountTest, EmployeeAccountAndResponsibleMember)
{
    struct Case
    {
        std::optional<QString> purpose, owner, operatorID;
        bool employee;
        std::optional<QString> responsible;
    };
    const Case cases[] = {
        { "operating", "mem_1", std::nullopt, true, "mem_1" },
        { "refund", std::nullopt, std::nullopt, true, std::nullopt },
        { "employee", std::nullopt, "mem_2", true, "mem_2" },
        { std::nullopt, std::nullopt, std::nullopt, false, std::nullopt },
        { "operating", std::nullopt, "mem_2", false, "mem_2" },
        { "Employee", std::nullopt, std::nullopt, false, std::nullopt },
        { std::nullopt, "mem_1", "mem_2", true, "mem_2" },
    };
    for (const Case &c : cases) {
        const Account a = account(c.purpose, c.owner, c.operatorID);
        SCOPED_TRACE(c.purpose.value_or("-").toStdString());
        EXPECT_EQ(a.isEmployeeAccount(), c.employee);
        EXPECT_EQ(a.responsibleMemberID(), c.responsible);
    }
}

TEST(AccountTest, BalanceByExactCurrencyCodeOrZero)
{
    Account a;
    a.balances = { { "IDR", 125000 }, { "usd", 5 } };
    EXPECT_EQ(a.balance("IDR"), 125000);
    EXPECT_EQ(a.balance("USD"), 0);
}

} // namespace
