#include "RuleFixtures.h"

#include "rules/ReserveFundingPlan.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace RuleFixtures;

// Ordinary accounts in CNY and USD, an archived EUR account, an employee account, an old
// owner-only account without purpose, and a JPY account that nobody may send from. Members cover
// each reason to fund or not: rights on ordinary accounts, on the archived one only, on the
// employee account only, on the old owner-only account, the employee role, and being inactive.
LedgerSnapshot fundingCompany()
{
    LedgerSnapshot s;
    s.accounts = { account("ops", { "CNY", "USD" }, "operating"),
                   account("usd", { "USD" }),
                   account("arch", { "EUR" }, "operating"),
                   account("emp", { "CNY" }, "employee"),
                   account("legacy", { "CNY" }),
                   account("plain", { "JPY" }) };
    s.accounts[2].archived = true;
    s.accounts[3].operatorMemberID = "e1";
    s.accounts[4].ownerMemberID = "e1";
    Member boss = member("boss", QList<QString>{}, "owner");
    grant(boss, "ops", { "transferOut", "transferIn" });
    grant(boss, "emp", { "transferIn" });
    grant(boss, "legacy", { "transferIn" });
    Member fin = member("fin", QList<QString>{}, "finance");
    grant(fin, "usd", { "transferOut" });
    grant(fin, "emp", { "transferIn" });
    Member archOnly = member("archOnly", QList<QString>{}, "finance");
    grant(archOnly, "arch", { "transferOut" });
    Member empOnly = member("empOnly", QList<QString>{}, "partner");
    grant(empOnly, "emp", { "transferOut" });
    Member legacyOnly = member("legacyOnly", QList<QString>{}, "partner");
    grant(legacyOnly, "legacy", { "transferOut" });
    Member e1 = member("e1", QList<QString>{}, "employee");
    grant(e1, "ops", { "transferOut" });
    grant(e1, "emp", { "transferIn" });
    Member gone = member("gone", QList<QString>{}, "finance");
    grant(gone, "ops", { "transferOut" });
    gone.active = false;
    s.members = { boss, fin, archOnly, empOnly, legacyOnly, e1, gone };
    s.currentMember = boss;
    return s;
}

QStringList memberIDs(const QList<Member> &members)
{
    QStringList ids;
    for (const Member &m : members)
        ids.append(m.id);
    return ids;
}

QStringList sortedIDs(const QSet<QString> &ids)
{
    QStringList list(ids.cbegin(), ids.cend());
    list.sort();
    return list;
}

TEST(ReserveFundingPlanTest, EligibleMembersSendFromAnUnarchivedOrdinaryAccountInTheCurrency)
{
    struct Case
    {
        QSet<QString> currencies;
        std::optional<QString> excluding;
        QStringList expected;
    };
    const Case cases[] = {
        // The old owner-only account counts as ordinary; employees and inactive members never.
        { { "CNY" }, std::nullopt, { "boss", "legacyOnly" } },
        { { "USD" }, std::nullopt, { "boss", "fin" } },
        { { "CNY", "USD" }, std::nullopt, { "boss", "fin", "legacyOnly" } },
        // Rights on an archived account, an employee account or an excluded account do not count.
        { { "EUR" }, std::nullopt, {} },
        { { "CNY" }, QString("ops"), { "legacyOnly" } },
        { { "CNY" }, QString("legacy"), { "boss" } },
        { { "JPY" }, std::nullopt, {} },
        { {}, std::nullopt, {} },
    };
    const LedgerSnapshot s = fundingCompany();
    for (const Case &c : cases) {
        EXPECT_EQ(memberIDs(ReserveFundingPlan::eligibleMembers(s, c.currencies, c.excluding)),
                  c.expected)
            << sortedIDs(c.currencies).join(',').toStdString() << " excluding "
            << c.excluding.value_or("-").toStdString();
        QStringList expectedSet = c.expected;
        expectedSet.sort();
        EXPECT_EQ(sortedIDs(ReserveFundingPlan::eligibleMemberIDs(s, c.currencies, c.excluding)),
                  expectedSet);
    }
}

TEST(ReserveFundingPlanTest, FundingMembersAreNonEmployeesWhoMayTransferIn)
{
    struct Case
    {
        const char *account;
        QStringList expected;
    };
    const Case cases[] = {
        { "emp", { "boss", "fin" } }, // e1 holds "transferIn" but is in the employee role
        { "legacy", { "boss" } }, // no purpose, an owner: an employee account
        { "ops", {} }, // operating
        { "plain", {} }, // no purpose, no owner: operating
        { "nowhere", {} },
    };
    const LedgerSnapshot s = fundingCompany();
    for (const Case &c : cases)
        EXPECT_EQ(sortedIDs(ReserveFundingPlan::fundingMemberIDs(s, c.account)), c.expected)
            << c.account;
}

TEST(ReserveFundingPlanTest, ReturnAccountsAreOtherUnarchivedOrdinaryAccountsSharingACurrency)
{
    struct Case
    {
        std::optional<QString> edited;
        QSet<QString> currencies;
        QStringList expected;
    };
    const Case cases[] = {
        { std::nullopt, { "CNY" }, { "ops", "legacy" } },
        { QString("ops"), { "CNY", "USD" }, { "usd", "legacy" } },
        { std::nullopt, { "EUR" }, {} },
        { std::nullopt, {}, {} },
    };
    const LedgerSnapshot s = fundingCompany();
    for (const Case &c : cases) {
        QStringList ids;
        for (const Account &a : ReserveFundingPlan::returnAccounts(s, c.edited, c.currencies))
            ids.append(a.id);
        EXPECT_EQ(ids, c.expected) << c.edited.value_or("-").toStdString();
    }
}

TEST(ReserveFundingPlanTest, OnlyAnEmployeeAccountMayBeRunByAnEmployee)
{
    const LedgerSnapshot s = fundingCompany();
    const QStringList staff{ "boss", "fin", "archOnly", "empOnly", "legacyOnly" };
    EXPECT_EQ(memberIDs(ReserveFundingPlan::operatorCandidates(s, "operating")), staff);
    EXPECT_EQ(memberIDs(ReserveFundingPlan::operatorCandidates(s, "refund")), staff);
    EXPECT_EQ(memberIDs(ReserveFundingPlan::operatorCandidates(s, "employee")),
              staff + QStringList{ "e1" });
}

} // namespace
