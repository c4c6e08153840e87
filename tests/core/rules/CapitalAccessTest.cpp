/*
 * Checks which accounts CapitalAccess::accounts offers the current member, with and without a
 * currency filter. capitalSnapshot builds a fresh ledger from a permission list and a role, so
 * each call can vary the member alone. The tests expect an account only for an active member who
 * holds both viewCapital and postCapital and has both view and capitalContribution on that
 * account.
 */
#include "RuleFixtures.h"

#include "rules/CapitalAccess.h"

#include <gtest/gtest.h>

namespace {

using namespace RuleFixtures;

LedgerSnapshot capitalSnapshot(std::optional<QList<QString>> permissions,
                               const QString &role = "employee")
{
    LedgerSnapshot s;
    s.currentMember = member("m", std::move(permissions), role);
    s.accounts = bookAccounts(account("op", { "CNY", "USD" }), "m");
    // Each of these two lacks one of the two grants. The other accounts get both, so one missing
    // from the results is ruled out by something other than its grants.
    s.accounts << account("viewOnly") << account("noView");
    for (const Account &a : s.accounts) {
        if (a.id == "viewOnly")
            grant(s.currentMember, a.id, { "view" });
        else if (a.id == "noView")
            grant(s.currentMember, a.id, { "capitalContribution" });
        else
            grant(s.currentMember, a.id, { "view", "capitalContribution" });
    }
    return s;
}

TEST(CapitalAccessTest, ContributionAccounts)
{
    const QList<QString> rights{ "viewCapital", "postCapital" };
    EXPECT_EQ(idsOf(CapitalAccess::accounts(capitalSnapshot(rights), std::nullopt)),
              (QList<QString>{ "op", "usd" }));
    EXPECT_EQ(idsOf(CapitalAccess::accounts(capitalSnapshot(rights), QString("CNY"))),
              (QList<QString>{ "op" }));
    EXPECT_TRUE(CapitalAccess::accounts(capitalSnapshot(rights), QString("EUR")).isEmpty());
}

TEST(CapitalAccessTest, NoRoleStandsInForThePermissionList)
{
    struct Case
    {
        const char *who;
        std::optional<QList<QString>> permissions;
        QString role;
    };
    // Three rows lack at least viewCapital, and "view only" lacks postCapital. In "post only"
    // manageCompany does not stand in for viewCapital.
    const Case cases[] = {
        { "owner without a list", std::nullopt, "owner" },
        { "view only", QList<QString>{ "viewCapital" }, "owner" },
        { "post only", QList<QString>{ "postCapital", "manageCompany" }, "owner" },
        { "empty list", QList<QString>{}, "owner" },
    };
    for (const Case &c : cases)
        EXPECT_TRUE(
            CapitalAccess::accounts(capitalSnapshot(c.permissions, c.role), std::nullopt).isEmpty())
            << c.who;
    LedgerSnapshot inactive = capitalSnapshot(QList<QString>{ "viewCapital", "postCapital" });
    inactive.currentMember.active = false;
    EXPECT_TRUE(CapitalAccess::accounts(inactive, std::nullopt).isEmpty());
}

} // namespace
