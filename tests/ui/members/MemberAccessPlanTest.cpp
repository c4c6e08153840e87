/*
 * Checks how account permissions are grouped, narrowed and switched for a member. The actions are
 * split into responsibilities, which are then narrowed by the account's purpose, its operator and
 * what is already granted. From role and account the plan derives whether a member may keep books
 * there and which daily actions that brings, and the bookkeeping switch applies this to a whole
 * map of grants. The tests are tables of plain values with no store, so a new rule usually means a
 * new row. The last test covers the texts and the list of roles.
 */
#include "MembersFixture.h"

#include "foundation/MemberAccessCopy.h"
#include "members/AccountPermissionResponsibility.h"
#include "members/MemberAccessPlan.h"
#include "support/RecordIds.h"

using namespace MembersFixture;

namespace {

// The set comparison alone would miss an action listed in two groups, because uniting it twice
// changes nothing. The summed sizes catch that: one duplicate makes the total one larger than the
// number of known actions.
TEST(MemberAccessPlanTest, ResponsibilitiesCoverEveryActionOnce)
{
    QSet<QString> seen;
    qsizetype total = 0;
    for (const auto &group : AccountPermissionResponsibility::all()) {
        seen.unite(group.actions);
        total += group.actions.size();
    }
    EXPECT_EQ(seen, AccountGrant::knownActions());
    EXPECT_EQ(total, AccountGrant::knownActions().size());
    EXPECT_EQ(AccountPermissionResponsibility::all().size(), 7);
}

TEST(MemberAccessPlanTest, AvailableNarrowsToAllowedOrGrantedActions)
{
    struct Case
    {
        const char *what;
        Account account;
        std::optional<QString> memberID;
        QSet<QString> selected;
        // Compared as a list, so the order in which the responsibilities are offered is part of
        // the expectation.
        QList<QString> ids;
        QSet<QString> funds; // the actions of responsibilityFunds, when offered
    };
    // What is offered depends on the account's purpose and on whether memberID is its operator. On
    // m1's employee account, m2 gets reading and incoming transfers only, while m1 also gets
    // bookkeeping, outgoing transfers, correction and opening. An action already granted stays
    // offered even where it would not be allowed anew, so that it can still be seen and taken
    // away.
    const Case cases[] = {
        { "operating: all seven",
          operating("a"),
          std::nullopt,
          {},
          { "responsibilityRead", "responsibilityBookkeeping", "responsibilityFunds",
            "responsibilityCorrection", "responsibilityOpening", "responsibilityDividend",
            "responsibilityCapital" },
          { "transferOut", "transferIn", "exchange" } },
        { "someone else's employee account",
          reserve("e", "employee", "m1"),
          QString("m2"),
          {},
          { "responsibilityRead", "responsibilityFunds" },
          { "transferIn" } },
        { "granted expense stays visible",
          reserve("e", "employee", "m1"),
          QString("m2"),
          { "expense" },
          { "responsibilityRead", "responsibilityBookkeeping", "responsibilityFunds" },
          { "transferIn" } },
        { "own employee account",
          reserve("e", "employee", "m1"),
          QString("m1"),
          {},
          { "responsibilityRead", "responsibilityBookkeeping", "responsibilityFunds",
            "responsibilityCorrection", "responsibilityOpening" },
          { "transferOut", "transferIn" } },
        { "owner without purpose counts as employee account",
          [] {
              // An account with an owner but no purpose is narrowed just like an employee account
              // run by someone else.
              Account a = reserve("o", nullptr, nullptr);
              a.ownerMemberID = QStringLiteral("m1");
              return a;
          }(),
          std::nullopt,
          {},
          { "responsibilityRead", "responsibilityFunds" },
          { "transferIn" } },
    };
    for (const Case &c : cases) {
        const auto offered
            = AccountPermissionResponsibility::available(c.account, c.memberID, c.selected);
        EXPECT_EQ(idsOf(offered), c.ids) << c.what;
        for (const auto &group : offered) {
            if (group.id == u"responsibilityFunds") {
                EXPECT_EQ(group.actions, c.funds) << c.what;
            }
            // Only the row with a granted expense gets here. The group must hold exactly that
            // action: income is neither allowed nor granted on this account, so it must not slip
            // in with it.
            if (group.id == u"responsibilityBookkeeping" && !c.selected.isEmpty()) {
                EXPECT_EQ(group.actions, c.selected) << c.what;
            }
        }
    }
}

TEST(MemberAccessPlanTest, EligibilityAndDailyActionsFollowRoleAndPurpose)
{
    // Has an owner but no purpose. Being its owner does not make m1 eligible, neither as finance
    // nor as employee.
    Account owned = reserve("o", nullptr, nullptr);
    owned.ownerMemberID = QStringLiteral("m1");
    struct Case
    {
        const char *what;
        Account account;
        const char *role;
        std::optional<QString> memberID;
        bool eligible;
        QSet<QString> daily;
    };
    const QSet<QString> view{ "view" };
    // Company roles keep books on operating accounts and need no member ID for it; an employee
    // does so only on an employee account that names them as operator, so an invitee without an ID
    // never matches. An ineligible pair still has "view" as its daily set. The archived operating
    // account shows that the two results are separate: it is eligible, yet its daily set is only
    // "view".
    const Case cases[] = {
        { "finance, operating",
          operating("a"),
          "finance",
          QString("m1"),
          true,
          { "view", "income", "expense" } },
        { "legacy role, operating",
          operating("a"),
          "admin",
          std::nullopt,
          true,
          { "view", "income", "expense" } },
        { "finance, archived operating", operating("a", true), "finance", QString("m1"), true,
          view },
        { "finance, employee account", reserve("e", "employee", "m1"), "finance", QString("m1"),
          false, view },
        { "finance, refund account", reserve("r", "refund", nullptr), "partner", std::nullopt,
          false, view },
        { "finance, owned account", owned, "finance", QString("m1"), false, view },
        { "employee, own employee account",
          reserve("e", "employee", "m1"),
          "employee",
          QString("m1"),
          true,
          { "view", "expense", "transferOut" } },
        { "employee, someone else's", reserve("e", "employee", "m2"), "employee", QString("m1"),
          false, view },
        { "employee, invitee", reserve("e", "employee", "m1"), "employee", std::nullopt, false,
          view },
        { "employee, owned without purpose", owned, "employee", QString("m1"), false, view },
        { "employee, own refund account", reserve("r", "refund", "m1"), "employee", QString("m1"),
          false, view },
        { "employee, operating", operating("a"), "employee", QString("m1"), false, view },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MemberAccessPlan::eligible(c.account, c.role, c.memberID), c.eligible) << c.what;
        EXPECT_EQ(MemberAccessPlan::daily(c.account, c.role, c.memberID), c.daily) << c.what;
    }
}

TEST(MemberAccessPlanTest, RecordsAndSwitchingBookkeeping)
{
    // A map counts as recording once a single account holds an action beyond "view"; "correct" on
    // B is enough. An entry without actions does not count.
    EXPECT_FALSE(MemberAccessPlan::records({}));
    EXPECT_FALSE(MemberAccessPlan::records(grantMap({ { "A", { "view" } }, { "B", { "view" } } })));
    EXPECT_TRUE(
        MemberAccessPlan::records(grantMap({ { "A", { "view" } }, { "B", { "correct" } } })));
    EXPECT_FALSE(MemberAccessPlan::records(grantMap({ { "A", {} } })));

    const QList<Account> accounts{ operating("A"), reserve("E", "employee", "m1"),
                                   operating("Z", true) };
    struct Case
    {
        const char *what;
        bool on;
        MemberGrantMap before;
        const char *role;
        std::optional<QString> memberID;
        MemberGrantMap after;
    };
    // Switching off keeps "view" where it was and never adds it, so { income, expense } becomes an
    // empty entry rather than a missing one. Switching on unites the entry with the daily set: {
    // correct } on A becomes { correct, view, income, expense }. Only accounts already in the map
    // are touched, which is why an empty map stays empty, and IDs not found in the account list
    // pass through unchanged.
    const Case cases[] = {
        { "off empties an entry without view", false,
          grantMap({ { "A", { "income", "expense" } } }), "finance", QString("m1"),
          grantMap({ { "A", {} } }) },
        { "off keeps view", false, grantMap({ { "A", { "view", "expense" } } }), "finance",
          QString("m1"), grantMap({ { "A", { "view" } } }) },
        { "on adds the daily set", true, grantMap({ { "A", { "correct" } } }), "finance",
          QString("m1"), grantMap({ { "A", { "correct", "view", "income", "expense" } } }) },
        { "on for the operator of an employee account", true, grantMap({ { "E", { "view" } } }),
          "employee", QString("m1"), grantMap({ { "E", { "view", "expense", "transferOut" } } }) },
        { "on leaves an unknown account alone", true, grantMap({ { "gone", { "view" } } }),
          "finance", QString("m1"), grantMap({ { "gone", { "view" } } }) },
        { "on gives an archived account only view", true, grantMap({ { "Z", {} } }), "finance",
          QString("m1"), grantMap({ { "Z", { "view" } } }) },
        { "on leaves an ineligible account alone", true, grantMap({ { "E", { "view" } } }),
          "finance", QString("m1"), grantMap({ { "E", { "view" } } }) },
        { "no entry is added", true, {}, "finance", QString("m1"), {} },
    };
    for (const Case &c : cases) {
        // The new map is returned and the one passed in must stay as it was; this copy is what the
        // second check compares with.
        const MemberGrantMap before = c.before;
        EXPECT_EQ(MemberAccessPlan::setRecording(c.on, c.before, accounts, c.role, c.memberID),
                  c.after)
            << c.what;
        EXPECT_EQ(c.before, before) << c.what;
    }
}

// Only the start of the locale selects the language. A locale without a table of its own, here
// de-DE, falls back to Chinese, and an unknown key comes back as its own text.
TEST(MemberAccessPlanTest, WordTableFollowsTheLocalePrefix)
{
    EXPECT_EQ(MemberAccessCopy::text("choose", "vi-VN"),
              QString::fromUtf8("Chọn ít nhất một tài khoản"));
    EXPECT_EQ(MemberAccessCopy::text("choose", "de-DE"),
              QString::fromUtf8("请选择至少一个负责账户"));
    EXPECT_EQ(MemberAccessCopy::text("missing", "en-US"), QStringLiteral("missing"));
    // The order matters here as well, since lists are compared. "admin" is not among the roles,
    // although the plan still accepts it as a legacy role above.
    EXPECT_EQ(MemberAccessPlan::roles(),
              (QList<QString>{ "owner", "partner", "finance", "employee" }));
}

} // namespace
