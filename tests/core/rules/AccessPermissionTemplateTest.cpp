#include "rules/AccessPermissionTemplate.h"

#include "RuleFixtures.h"

#include <gtest/gtest.h>

namespace {

Account reserveAccount(const QString &id, std::optional<QString> purpose,
                       std::optional<QString> operatorID, std::optional<QString> ownerID = {})
{
    Account a = RuleFixtures::account(id, { "CNY" }, std::move(purpose));
    a.operatorMemberID = std::move(operatorID);
    a.ownerMemberID = std::move(ownerID);
    return a;
}

// One row per action: the answer on an operating account, then for the responsible member and
// for anybody else on an employee account, then the same two on a refund account.
TEST(AccessPermissionTemplateTest, FollowsTheMatrixOfPurposeAndResponsibility)
{
    struct Row
    {
        const char *action;
        const char *answers; // operating, employee responsible/other, refund responsible/other
    };
    const Row rows[] = {
        { "view", "yyyyy" },
        { "income", "yynnn" },
        { "expense", "yynyn" },
        { "transferOut", "yynyn" },
        { "transferIn", "yyyyy" },
        { "exchange", "ynnnn" },
        { "refund", "ynnyn" },
        { "correct", "yynyn" },
        { "opening", "yynyn" },
        { "distribution", "ynnnn" },
        { "capitalContribution", "ynnnn" },
    };
    const Account operating = reserveAccount("op", QStringLiteral("operating"), std::nullopt);
    const Account employee
        = reserveAccount("emp", QStringLiteral("employee"), QStringLiteral("m1"));
    const Account refund = reserveAccount("ref", QStringLiteral("refund"), QStringLiteral("m1"));
    const QString m1 = QStringLiteral("m1");
    const QString m2 = QStringLiteral("m2");
    for (const Row &row : rows) {
        const QString action = QString::fromLatin1(row.action);
        const bool expected[5]
            = { row.answers[0] == 'y', row.answers[1] == 'y', row.answers[2] == 'y',
                row.answers[3] == 'y', row.answers[4] == 'y' };
        EXPECT_EQ(AccessPermissionTemplate::allowed(action, operating, m2), expected[0])
            << row.action;
        EXPECT_EQ(AccessPermissionTemplate::allowed(action, operating, std::nullopt), expected[0])
            << row.action << " for an invitee";
        EXPECT_EQ(AccessPermissionTemplate::allowed(action, employee, m1), expected[1])
            << row.action;
        EXPECT_EQ(AccessPermissionTemplate::allowed(action, employee, m2), expected[2])
            << row.action;
        EXPECT_EQ(AccessPermissionTemplate::allowed(action, refund, m1), expected[3]) << row.action;
        EXPECT_EQ(AccessPermissionTemplate::allowed(action, refund, m2), expected[4]) << row.action;
        // An invitee has no membership yet, so it is nobody's responsible member.
        for (const auto &invitee :
             { std::optional<QString>(), std::optional<QString>(QString()) }) {
            EXPECT_EQ(AccessPermissionTemplate::allowed(action, employee, invitee), expected[2])
                << row.action;
            EXPECT_EQ(AccessPermissionTemplate::allowed(action, refund, invitee), expected[4])
                << row.action;
        }
    }
}

TEST(AccessPermissionTemplateTest, PurposeComesFromOwnerWhenAbsentAndUnknownTextsCountAsReserve)
{
    const QString m1 = QStringLiteral("m1");
    // No purpose and an owner member: an employee account of that owner.
    const Account owned = reserveAccount("a", std::nullopt, std::nullopt, m1);
    EXPECT_TRUE(AccessPermissionTemplate::allowed("income", owned, m1));
    EXPECT_FALSE(AccessPermissionTemplate::allowed("income", owned, QStringLiteral("m2")));
    EXPECT_FALSE(AccessPermissionTemplate::allowed("exchange", owned, m1));
    // The operator decides over the owner.
    Account handedOver = owned;
    handedOver.operatorMemberID = QStringLiteral("m2");
    EXPECT_FALSE(AccessPermissionTemplate::allowed("expense", handedOver, m1));
    EXPECT_TRUE(AccessPermissionTemplate::allowed("expense", handedOver, QStringLiteral("m2")));
    // A purpose this client does not know is treated like an employee account.
    const Account other = reserveAccount("b", QStringLiteral("savings"), m1);
    EXPECT_TRUE(AccessPermissionTemplate::allowed("expense", other, m1));
    EXPECT_FALSE(AccessPermissionTemplate::allowed("refund", other, m1));
    EXPECT_FALSE(AccessPermissionTemplate::allowed("distribution", other, m1));
    // Without purpose and owner an account is operating.
    const Account plain = reserveAccount("c", std::nullopt, std::nullopt);
    EXPECT_TRUE(AccessPermissionTemplate::allowed("capitalContribution", plain, std::nullopt));
    // Words outside the eleven are never granted, not even on an operating account, and
    // letter case counts.
    for (const char *word : { "approve", "", "View", "INCOME" })
        EXPECT_FALSE(AccessPermissionTemplate::allowed(word, plain, m1)) << word;
}

} // namespace
