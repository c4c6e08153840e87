/*
 * Checks what a member may do, first across the company, then on single accounts, then when
 * recording. The member helper builds each subject from a role, an optional permission list and an
 * active flag, and tests add account IDs and grants where they matter. The tables pin down which
 * source decides: a permission list that is present, even empty, takes the place of the role, and
 * account grants that are present take the place of accountIDs. An inactive member gets nothing
 * from any of them. Two closing tests apply the same rules to decoded snapshots and fix the sets
 * of action words.
 */
#include "model/JsonCodec.h"
#include "model/LedgerSnapshot.h"
#include "model/Member.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Passing std::nullopt leaves the decision to the role, while a list, even an empty one, replaces
// it. Account IDs and grants keep their defaults, so a test about accounts has to set them itself.
Member member(const QString &role, std::optional<QList<QString>> permissions, bool active = true)
{
    Member m;
    m.id = "mem_1";
    m.role = role;
    m.active = active;
    m.permissions = std::move(permissions);
    return m;
}

// Company-wide answers in a fixed order, so each case lists the true ones.
const std::pair<const char *, std::function<bool(const Member &)>> kAnswers[] = {
    { "viewCompany", &Member::canViewCompany },
    { "export", &Member::canExport },
    { "manage", &Member::canManage },
    { "viewDividends", &Member::canViewDividends },
    { "postDividends", &Member::canPostDividends },
    { "settleDividends", &Member::canSettleDividends },
    { "correctDividends", &Member::canCorrectDividends },
    { "exportDividends", &Member::canExportDividends },
    { "viewCapital", &Member::canViewCapital },
    { "postCapital", &Member::canPostCapital },
    { "correctCapital", &Member::canCorrectCapital },
    { "exportCapital", &Member::canExportCapital },
    { "manageCapital", &Member::canManageCapital },
    { "copyOwnership", &Member::canCopyOwnershipToDividends },
    { "accessCapital", &Member::canAccessCapital },
};

// Permissions build on one another. Posting or settling dividends counts only beside the right to
// view them, so "postDividends" alone grants nothing. "manageCompany" brings the dividend view
// with it, which is why adding "exportDividends" to it is enough to export. Managing capital takes
// both "viewCapital" and "manageCompany".
TEST(MemberRightsTest, CompanyWideAnswersByRoleAndPermissionList)
{
    using List = std::optional<QList<QString>>;
    struct Case
    {
        Member member;
        QList<QString> granted; // answers that are true; all others false
    };
    const List all{ { "viewCompany", "exportData", "manageCompany", "viewCapital", "postCapital",
                      "correctCapital", "exportCapital", "viewDividends", "settleDividends",
                      "postDividends", "correctDividends", "exportDividends" } };
    // In these rows accessCapital is true exactly where viewDividends or viewCapital is. An owner
    // without a list therefore has accessCapital but not viewCapital. Roles and permissions match
    // by exact case: "Owner" gets nothing, and "viewdividends" adds nothing to the row that holds
    // it.
    const Case cases[] = {
        { member("owner", std::nullopt),
          { "viewCompany", "export", "manage", "viewDividends", "accessCapital" } },
        { member("admin", std::nullopt), { "viewCompany", "export" } },
        { member("employee", std::nullopt), {} },
        { member("Owner", std::nullopt), {} },
        { member("owner", std::nullopt, false), {} },
        { member("owner", List{ QList<QString>{} }), {} },
        { member("employee", all),
          { "viewCompany", "export", "manage", "viewDividends", "postDividends", "settleDividends",
            "correctDividends", "exportDividends", "viewCapital", "postCapital", "correctCapital",
            "exportCapital", "manageCapital", "copyOwnership", "accessCapital" } },
        { member("owner", all, false), {} },
        { member("employee", List{ { "viewDividends", "postDividends" } }),
          { "viewDividends", "postDividends", "accessCapital" } },
        { member("employee", List{ { "postDividends", "settleDividends", "postCapital" } }), {} },
        { member("employee", List{ { "manageCompany" } }),
          { "manage", "viewDividends", "accessCapital" } },
        { member("employee", List{ { "manageCompany", "exportDividends" } }),
          { "manage", "viewDividends", "exportDividends", "accessCapital" } },
        { member("employee", List{ { "viewCapital", "manageCompany" } }),
          { "manage", "viewDividends", "viewCapital", "manageCapital", "accessCapital" } },
        { member("employee", List{ { "viewCapital", "correctCapital", "viewdividends" } }),
          { "viewCapital", "correctCapital", "accessCapital" } },
    };
    for (const Case &c : cases) {
        // The trace keeps the two kinds of empty apart: a missing list prints "absent", an empty
        // one prints nothing after the equals sign.
        SCOPED_TRACE(
            c.member.role.toStdString() + " active=" + (c.member.active ? "1" : "0")
            + " permissions="
            + (c.member.permissions ? c.member.permissions->join(',').toStdString() : "absent"));
        // The loop runs over all the answers and not just the granted ones, so a right given by
        // mistake fails as surely as one that is missing.
        for (const auto &[name, answer] : kAnswers)
            EXPECT_EQ(answer(c.member), c.granted.contains(name)) << name;
    }
}

// Viewing has several sources and the other actions have one. Whoever may view the company views
// any named account; otherwise grants decide if present, and accountIDs if not. Actions such as
// "income" or "expense" need a grant on that very account, even for an owner.
TEST(MemberRightsTest, AccountActionsPerGrantAndView)
{
    using Grants = std::optional<QList<AccountGrant>>;
    struct Case
    {
        const char *what;
        Member member;
        const char *action;
        const char *account;
        bool allowed;
    };
    Member owner = member("owner", std::nullopt);
    Member clerk = member("employee", std::nullopt);
    clerk.accountIDs = { "acc_a" };
    // Copied after accountIDs is set, so this clerk still lists acc_a. That gives the grants
    // something to override: viewing acc_a is refused although the ID is assigned.
    Member clerkWithGrants = clerk;
    // acc_c appears in two grants with one action each, so a lookup that stopped at the first
    // match would allow "income" and miss "expense".
    clerkWithGrants.accountGrants = Grants{ { { "acc_b", { "view", "transferOut" } },
                                              { "acc_c", { "income" } },
                                              { "acc_c", { "expense" } } } };
    // Grants that are present but empty differ from absent ones: they hide acc_a, which the plain
    // clerk may view.
    Member clerkEmptyGrants = clerk;
    clerkEmptyGrants.accountGrants = Grants{ QList<AccountGrant>{} };
    Member viewer = member("employee", std::optional<QList<QString>>{ { "viewCompany" } });
    // The empty list takes away the company view that the admin role would give, which leaves
    // accountIDs to decide.
    Member adminWithEmptyList = member("admin", std::optional<QList<QString>>{ QList<QString>{} });
    adminWithEmptyList.accountIDs = { "acc_a" };
    // Copied once the grants are in place, so the active flag is the single difference from a
    // member who is allowed the same actions.
    Member inactive = clerkWithGrants;
    inactive.active = false;

    const Case cases[] = {
        { "owner views any account", owner, "view", "acc_z", true },
        { "owner views no empty id", owner, "view", "", false },
        { "owner needs a grant to spend", owner, "expense", "acc_z", false },
        { "viewCompany views any account", viewer, "view", "acc_z", true },
        { "admin with empty list falls back to accountIDs", adminWithEmptyList, "view", "acc_a",
          true },
        { "without grants accountIDs decide view", clerk, "view", "acc_a", true },
        { "without grants other accounts are hidden", clerk, "view", "acc_b", false },
        { "without grants nothing else", clerk, "income", "acc_a", false },
        { "with grants accountIDs no longer decide", clerkWithGrants, "view", "acc_a", false },
        { "empty grants hide assigned accounts", clerkEmptyGrants, "view", "acc_a", false },
        { "granted view", clerkWithGrants, "view", "acc_b", true },
        { "granted transferOut", clerkWithGrants, "transferOut", "acc_b", true },
        { "transfer is not an action word", clerkWithGrants, "transfer", "acc_b", false },
        { "action words are case-sensitive", clerkWithGrants, "TransferOut", "acc_b", false },
        { "second grant of an account counts", clerkWithGrants, "expense", "acc_c", true },
        { "first grant of an account counts", clerkWithGrants, "income", "acc_c", true },
        { "grant is per account", clerkWithGrants, "income", "acc_b", false },
        { "inactive gets nothing", inactive, "view", "acc_b", false },
        { "inactive gets no grant", inactive, "transferOut", "acc_b", false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.member.can(c.action, c.account), c.allowed) << c.what;
}

TEST(MemberRightsTest, RecordingNeedsACreationActionOnANamedAccount)
{
    struct Case
    {
        std::optional<QList<AccountGrant>> grants;
        bool active;
        bool canRecord;
    };
    // Viewing and "transferIn" do not create a record, so a grant with just those is not enough,
    // nor is "income" on an empty account ID. One creation action on one named account suffices,
    // as with "opening" on acc_b in the second grant.
    const Case cases[] = {
        { std::nullopt, true, false },
        { QList<AccountGrant>{}, true, false },
        { QList<AccountGrant>{ { "acc_a", { "view", "transferIn" } } }, true, false },
        { QList<AccountGrant>{ { "", { "income" } } }, true, false },
        { QList<AccountGrant>{ { "acc_a", { "refund" } } }, true, true },
        { QList<AccountGrant>{ { "acc_a", { "view" } }, { "acc_b", { "opening" } } }, true, true },
        { QList<AccountGrant>{ { "acc_a", { "refund" } } }, false, false },
    };
    for (const Case &c : cases) {
        // The role is owner in each case, which shows that even the highest role does not record
        // without a grant.
        Member m = member("owner", std::nullopt, c.active);
        m.accountGrants = c.grants;
        EXPECT_EQ(m.canRecord(), c.canRecord);
    }
}

TEST(MemberRightsTest, MembersAsTheServiceSendsThem)
{
    const auto roles
        = Json::decode<LedgerSnapshot>(readFixture("snapshot/roles-without-permissions.json"));
    // These references point into the decoded snapshot, so it has to stay alive as long as they
    // are used.
    const Member &owner = roles.members[0];
    const Member &admin = roles.members[1];
    EXPECT_TRUE(owner.canManage() && owner.canAccessCapital() && owner.can("view", "acc_x"));
    // Joining with || under EXPECT_FALSE demands that each answer be false, just as && under
    // EXPECT_TRUE demands that each be true.
    EXPECT_FALSE(owner.canRecord() || owner.can("expense", "acc_cash"));
    EXPECT_TRUE(admin.canViewCompany() && admin.canExport());
    EXPECT_FALSE(admin.canManage() || admin.canViewDividends());

    const auto team = Json::decode<LedgerSnapshot>(readFixture("snapshot/member-with-grants.json"));
    const Member &clerk = team.currentMember;
    EXPECT_TRUE(clerk.canRecord() && clerk.canExport() && clerk.canViewDividends());
    EXPECT_FALSE(clerk.canViewCompany() || clerk.canPostDividends());
    // The two grants are checked crosswise: "income" holds on acc_petty but is refused on acc_ops,
    // which has "transferOut".
    EXPECT_TRUE(clerk.can("transferOut", "acc_ops") && clerk.can("income", "acc_petty"));
    EXPECT_FALSE(clerk.can("income", "acc_ops") || clerk.can("view", "acc_other"));
    const Member &former = team.members[1];
    EXPECT_FALSE(former.canRecord() || former.can("view", "acc_ops"));
}

TEST(MemberRightsTest, ActionVocabularies)
{
    // The count makes a word added to or dropped from the vocabulary show up here, so this number
    // has to change along with the set.
    EXPECT_EQ(AccountGrant::knownActions().size(), 11);
    EXPECT_TRUE(AccountGrant::knownActions().contains("capitalContribution"));
    EXPECT_EQ(
        AccountGrant::creationActions(),
        (QSet<QString>{ "income", "expense", "transferOut", "exchange", "refund", "opening" }));
    // Given a set, contains asks whether all its elements are present, so a creation action has to
    // be a known action too.
    EXPECT_TRUE(AccountGrant::knownActions().contains(AccountGrant::creationActions()));
}

} // namespace
