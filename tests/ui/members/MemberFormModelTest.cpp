/*
 * Checks the draft behind the member form, from loading through editing to what would be sent. A
 * model is built on a store and an optional member, reads that member once in load(), and
 * afterwards changes only through its setters and presets. Whether the draft is valid also depends
 * on the store's current snapshot: the rights of the signed-in member and the accounts that exist.
 * So the tests set a snapshot first, then create and load the model. The last test covers the
 * static comparison of two member records, which needs no store.
 */
#include "MembersFixture.h"

#include "members/MemberFormModel.h"

#include <QSignalSpy>

using namespace MembersFixture;
using SnapshotBuilders::member;

namespace {

// Supplies a company whose accounts differ in purpose: bookkeeping by a finance member is possible
// on A, B and C but not on E.
class MemberFormModelTest : public MembersStoreTest
{
protected:
    // The signed-in owner "boss" with accounts A, B and C (operating) and E (employee account
    // operated by "emp"); `others` join the member list.
    void ownerCompany(const QList<Member> &others = {}, const char *currentRole = "owner")
    {
        Member boss = member("boss", currentRole);
        // A signed-in member who is not the owner needs both rights spelled out to manage others;
        // the owner has them by role.
        if (QString::fromLatin1(currentRole) != u"owner")
            boss.permissions = QList<QString>{ "viewCompany", "manageCompany" };
        setSnapshot(company(
            boss, others,
            { operating("A"), operating("B"), operating("C"), reserve("E", "employee", "emp") }));
    }
};

TEST_F(MemberFormModelTest, LoadsOnceFromTheMemberAndItsRoleFallback)
{
    // Has neither a permission list nor grants, only the older account list. Loading must derive
    // both: the permissions from the role and a "view" grant for each listed account.
    Member admin = member("adm", "admin");
    admin.accountIDs = { "A", "B" };
    Member inactiveAdmin = admin;
    // The role gives permissions only to an active member, so the same record turned inactive
    // loads with none. The accounts still come through.
    inactiveAdmin.active = false;
    Member emptyList = admin;
    // A list that is present but empty means no permissions; only a missing list falls back to the
    // role.
    emptyList.permissions = QList<QString>{};
    Member merged = member("m", "finance");
    // Two grants for A become one entry with both actions, and B stays as an entry without
    // actions. The "income" on A is what makes recording true.
    merged.accountGrants
        = QList<AccountGrant>{ grant("A", { "view" }), grant("A", { "income" }), grant("B", {}) };
    Member owner = member("own", "owner");
    struct Case
    {
        const char *what;
        Member member;
        QSet<QString> permissions;
        MemberGrantMap grants;
        bool recording;
    };
    const Case cases[] = {
        { "active admin without list",
          admin,
          { "viewCompany", "exportData" },
          grantMap({ { "A", { "view" } }, { "B", { "view" } } }),
          false },
        { "inactive admin",
          inactiveAdmin,
          {},
          grantMap({ { "A", { "view" } }, { "B", { "view" } } }),
          false },
        { "explicit empty list",
          emptyList,
          {},
          grantMap({ { "A", { "view" } }, { "B", { "view" } } }),
          false },
        { "grants merge per account",
          merged,
          {},
          grantMap({ { "A", { "view", "income" } }, { "B", {} } }),
          true },
        { "active owner", owner, { "viewCompany", "exportData", "manageCompany" }, {}, false },
    };
    ownerCompany();
    for (const Case &c : cases) {
        MemberFormModel model(store(), c.member);
        // The constructor does not read the member. Until load() the model holds the defaults of
        // an invitation, which is why the role is "employee" even for an admin.
        EXPECT_EQ(model.role(), QStringLiteral("employee")) << c.what << ": defaults until shown";
        EXPECT_TRUE(model.permissions().isEmpty()) << c.what;
        model.load();
        EXPECT_EQ(model.role(), c.member.role) << c.what;
        EXPECT_EQ(model.name(), c.member.name) << c.what;
        EXPECT_EQ(model.permissions(), c.permissions) << c.what;
        EXPECT_EQ(model.grants(), c.grants) << c.what;
        // Every account with an entry counts as chosen, also B in the merged case, whose entry is
        // empty.
        EXPECT_EQ(model.selectedAccounts(), QSet<QString>(c.grants.keyBegin(), c.grants.keyEnd()))
            << c.what;
        EXPECT_EQ(model.recording(), c.recording) << c.what;
        EXPECT_FALSE(model.dirty()) << c.what;
        // A second load() must not overwrite what was typed in the meantime.
        model.setName(QStringLiteral("edited"));
        model.load();
        EXPECT_EQ(model.name(), QStringLiteral("edited")) << c.what << ": loads only once";
    }
    // Without a member, load() keeps the defaults: an active employee with no grants.
    MemberFormModel invite(store(), std::nullopt);
    invite.load();
    EXPECT_EQ(invite.role(), QStringLiteral("employee"));
    EXPECT_TRUE(invite.active());
    EXPECT_TRUE(invite.grants().isEmpty());
}

TEST_F(MemberFormModelTest, SendsOnlyChosenAccountsWithActionsInOrder)
{
    ownerCompany();
    // The grants are out of order on purpose, C has no actions and D is not an account of this
    // company. Sending sorts by account and sorts the actions within each, so { view, expense }
    // goes out as expense, view. C is left out as empty, while D is still sent: four grants become
    // three.
    Member target = member("m", "finance");
    target.accountGrants
        = QList<AccountGrant>{ grant("B", { "view" }), grant("A", { "view", "expense" }),
                               grant("C", {}), grant("D", { "expense" }) };
    MemberFormModel model(store(), target);
    model.load();
    const QList<AccountGrant> sent = model.serializedGrants();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0], grant("A", { "expense", "view" }));
    EXPECT_EQ(sent[1], grant("B", { "view" }));
    EXPECT_EQ(sent[2], grant("D", { "expense" }));
    // D carries no "view", so it is not in the account list.
    EXPECT_EQ(model.sentAccountIDs(), (QList<QString>{ "A", "B" }));

    // Unticking removes the grant and the choice together, so A leaves the list of sent accounts
    // as well and only B remains.
    model.tickAccount("A", false);
    EXPECT_FALSE(model.grants().contains("A"));
    EXPECT_FALSE(model.selectedAccounts().contains("A"));
    EXPECT_EQ(model.sentAccountIDs(), (QList<QString>{ "B" }));
}

TEST_F(MemberFormModelTest, DirtyFollowsEveryEditAndItsUndo)
{
    ownerCompany();
    Member target = member("m", "finance");
    target.permissions = QList<QString>{ "exportData" };
    target.accountGrants = QList<AccountGrant>{ grant("A", { "view" }) };
    // An edit and the step that takes it back. After the undo the draft must equal the loaded one,
    // so an edit with a lasting side effect elsewhere in the draft would fail here.
    struct Edit
    {
        const char *what;
        std::function<void(MemberFormModel &)> apply;
        std::function<void(MemberFormModel &)> undo;
    };
    const Edit edits[] = {
        { "name", [](auto &m) { m.setName("x"); },
          [&](auto &m) {
              m.setName(target.name);
          } },
        { "email", [](auto &m) { m.setEmail("x@y"); },
          [&](auto &m) {
              m.setEmail(target.email);
          } },
        { "active", [](auto &m) { m.setActive(false); },
          [](auto &m) {
              m.setActive(true);
          } },
        { "permission", [](auto &m) { m.setPermission("viewCapital", true); },
          [](auto &m) {
              m.setPermission("viewCapital", false);
          } },
        { "grant",
          [](auto &m) {
              // Taken by its position in the full list, so reordering the responsibilities changes
              // which one is tested. It must be one that adds something to A's { view }, or the
              // draft would not become dirty.
              m.setResponsibility(AccountPermissionResponsibility::all()[3], "A", true);
          },
          [](auto &m) {
              m.setResponsibility(AccountPermissionResponsibility::all()[3], "A", false);
          } },
        { "selection", [](auto &m) { m.chooseAccount("B", true); },
          [](auto &m) {
              // Choosing an account is an edit in itself, without ticking any responsibility for
              // it.
              m.chooseAccount("B", false);
          } },
    };
    for (const Edit &edit : edits) {
        // A new model for each edit keeps the edits from influencing one another.
        MemberFormModel model(store(), target);
        // Before loading, the defaults already differ from the member, for example "employee"
        // against "finance", yet this must not count as a change by the user.
        EXPECT_FALSE(model.dirty()) << edit.what << ": not loaded";
        model.load();
        EXPECT_FALSE(model.dirty()) << edit.what;
        edit.apply(model);
        EXPECT_TRUE(model.dirty()) << edit.what;
        EXPECT_TRUE(model.hasChanges()) << edit.what;
        // Dirty is a comparison with the loaded state and not a flag that stays set once something
        // was touched.
        edit.undo(model);
        EXPECT_FALSE(model.dirty()) << edit.what << ": undone";
    }
}

TEST_F(MemberFormModelTest, ValidityChecksRightsBookkeepingManagingGrantsAndIdentity)
{
    ownerCompany();
    MemberFormModel invite(store(), std::nullopt);
    invite.load();
    EXPECT_FALSE(invite.valid()) << "no name";
    // The name is judged without its surrounding spaces, so three spaces are as good as empty,
    // while " Lan " further down is accepted. The same goes for the e-mail address with its spaces
    // and line break.
    invite.setName(QStringLiteral("   "));
    invite.setEmail(QStringLiteral("lan@example.com"));
    EXPECT_FALSE(invite.valid()) << "only spaces";
    invite.setName(QStringLiteral(" Lan "));
    invite.setEmail(QStringLiteral("lan.example.com"));
    EXPECT_FALSE(invite.valid()) << "no @";
    invite.setEmail(QStringLiteral("  lan@example.com \n"));
    EXPECT_TRUE(invite.valid());

    // Managing the company requires viewing it: "manageCompany" alone makes the form invalid until
    // "viewCompany" joins it.
    invite.setPermission("manageCompany", true);
    EXPECT_FALSE(invite.valid()) << "managing without viewing";
    invite.setPermission("viewCompany", true);
    EXPECT_TRUE(invite.valid());
    // Taken back before the preset, because the finance preset treats someone who manages the
    // company differently from someone who does not.
    invite.setPermission("manageCompany", false);

    invite.applyTemplate("finance");
    // While recording is off, ticking an account grants only "view". The switch then adds the
    // daily set of finance on an operating account, income and expense.
    invite.tickAccount("A", true);
    EXPECT_EQ(invite.grants().value("A"), QSet<QString>{ "view" });
    invite.switchRecording(true);
    EXPECT_TRUE(invite.recording());
    EXPECT_EQ(invite.grants().value("A"), (QSet<QString>{ "view", "income", "expense" }));
    EXPECT_TRUE(invite.valid());
    // Switching on while no chosen account can keep books leaves the switch on and the form
    // invalid.
    MemberFormModel viewer(store(), std::nullopt);
    viewer.load();
    viewer.setName("Lan");
    viewer.setEmail("lan@example.com");
    viewer.applyTemplate("finance");
    // E is an employee account, on which a finance member cannot keep books, so the switch finds
    // nothing to add to.
    viewer.chooseAccount("E", true);
    viewer.switchRecording(true);
    EXPECT_TRUE(viewer.recording());
    EXPECT_FALSE(viewer.valid());

    // A grant that is not allowed on its account spoils the whole form.
    MemberFormModel stale(store(), std::nullopt);
    stale.load();
    stale.setName("Lan");
    stale.setEmail("lan@example.com");
    stale.chooseAccount("E", true);
    // The invitee has no member ID and so cannot be the operator of E; the action is refused at
    // the setter and the grants stay valid.
    stale.setResponsibility({ "responsibilityBookkeeping", { "expense" } }, "E", true);
    EXPECT_TRUE(stale.grantsValid()) << "not allowed for an invitee: nothing added";
    Member legacy = member("m", "finance");
    // The same action on E is already in this member's record. Loading keeps it instead of
    // dropping it, so the form becomes invalid until someone deals with the grant.
    legacy.accountGrants = QList<AccountGrant>{ grant("E", { "view", "expense" }) };
    MemberFormModel edited(store(), legacy);
    edited.load();
    EXPECT_FALSE(edited.grantsValid());
    EXPECT_FALSE(edited.valid());
    Member vanished = member("m", "finance");
    // The account no longer exists in the snapshot. The grant is kept and listed as unavailable,
    // and it blocks the form until it is removed explicitly.
    vanished.accountGrants = QList<AccountGrant>{ grant("gone", { "view" }) };
    MemberFormModel missing(store(), vanished);
    missing.load();
    EXPECT_EQ(missing.unavailableAccountIDs(), QList<QString>{ "gone" });
    EXPECT_FALSE(missing.valid());
    missing.removeUnavailable("gone");
    EXPECT_TRUE(missing.valid());

    // Without the right to manage nothing is valid.
    Member plain = member("boss", "finance");
    // The invitation was valid at its last check and A is still there; only the rights of the
    // signed-in member change. The result turns false because validity is worked out from the
    // current snapshot, not from the one at loading.
    plain.permissions = QList<QString>{ "viewCompany" };
    setSnapshot(company(plain, {}, { operating("A") }));
    EXPECT_FALSE(invite.valid());
}

TEST_F(MemberFormModelTest, RolePresetsByRoleAndCaller)
{
    // Manages the company, so turning this member into an employee would take management rights
    // away, which only an owner may do.
    Member manager = member("mgr", "finance");
    manager.permissions = QList<QString>{ "viewCompany", "manageCompany" };
    manager.accountGrants = QList<AccountGrant>{ grant("A", { "view" }) };
    // Operates E, as its ID matches the operator of that account below, but not A. This is the
    // member on which the presets show what they keep and what they drop.
    Member worker = member("emp", "finance");
    worker.permissions = QList<QString>{ "viewCompany", "exportData", "viewCapital" };
    worker.accountGrants = QList<AccountGrant>{ grant("A", { "view", "income" }),
                                                grant("E", { "view", "expense" }) };
    // Holds no permissions or grants, but is the operator of the operating account H. That alone
    // prevents the change to employee.
    Member handler = member("hand", "finance");
    Member owner = member("own", "owner");

    struct Case
    {
        const char *what;
        const char *caller; // role of the signed-in member
        Member target;
        const char *role;
        const char *expectedRole;
        QSet<QString> permissions;
        MemberGrantMap grants;
        // A refusal leaves role, permissions and grants as loaded and sets the recovery message.
        // The owner's record and the unknown role code also stay unchanged, but without a message.
        bool refused;
    };
    // To employee: all permissions go, and only employee accounts that the member operates remain,
    // filled up with the daily set, so E goes from { view, expense } to { view, expense,
    // transferOut } and A disappears. To partner: viewing and downloading are present afterwards
    // and the rest stays. To finance: "viewCompany" goes, unless the member manages the company,
    // since managing needs it. Neither partner nor finance touches the grants.
    const Case cases[] = {
        { "employee for a manager by a non-owner",
          "finance",
          manager,
          "employee",
          "finance",
          { "viewCompany", "manageCompany" },
          grantMap({ { "A", { "view" } } }),
          true },
        { "employee for a manager by the owner",
          "owner",
          manager,
          "employee",
          "employee",
          {},
          {},
          false },
        { "employee keeps only own employee accounts",
          "owner",
          worker,
          "employee",
          "employee",
          {},
          grantMap({ { "E", { "view", "expense", "transferOut" } } }),
          false },
        { "employee for the operator of a company account",
          "owner",
          handler,
          "employee",
          "finance",
          {},
          {},
          true },
        { "partner adds viewing and downloading",
          "owner",
          worker,
          "partner",
          "partner",
          { "viewCompany", "exportData", "viewCapital" },
          grantMap({ { "A", { "view", "income" } }, { "E", { "view", "expense" } } }),
          false },
        { "finance drops viewing for a non-manager",
          "owner",
          worker,
          "finance",
          "finance",
          { "exportData", "viewCapital" },
          grantMap({ { "A", { "view", "income" } }, { "E", { "view", "expense" } } }),
          false },
        { "finance leaves a manager's rights",
          "owner",
          manager,
          "finance",
          "finance",
          { "viewCompany", "manageCompany" },
          grantMap({ { "A", { "view" } } }),
          false },
        { "an owner's record never changes",
          "owner",
          owner,
          "employee",
          "owner",
          { "viewCompany", "exportData", "manageCompany" },
          {},
          false },
        { "a code outside the four",
          "owner",
          worker,
          "viewer",
          "finance",
          { "viewCompany", "exportData", "viewCapital" },
          grantMap({ { "A", { "view", "income" } }, { "E", { "view", "expense" } } }),
          false },
    };
    for (const Case &c : cases) {
        Member caller = member("boss", c.caller);
        // Both kinds of caller get the same rights, so the two manager rows differ only by the
        // caller's role.
        caller.permissions = QList<QString>{ "viewCompany", "manageCompany" };
        // Present in every case but operated by "hand" alone, so it affects only the row of that
        // member.
        Account handed = operating("H");
        handed.operatorMemberID = QStringLiteral("hand");
        setSnapshot(company(caller, { c.target },
                            { operating("A"), reserve("E", "employee", "emp"), handed }));
        MemberFormModel model(store(), c.target);
        model.load();
        model.applyTemplate(c.role);
        EXPECT_EQ(model.role(), QString::fromLatin1(c.expectedRole)) << c.what;
        EXPECT_EQ(model.permissions(), c.permissions) << c.what;
        EXPECT_EQ(model.grants(), c.grants) << c.what;
        // A preset that drops a grant must drop the choice of that account too, otherwise the form
        // would show an account ticked without an entry behind it.
        EXPECT_EQ(model.selectedAccounts(),
                  QSet<QString>(model.grants().keyBegin(), model.grants().keyEnd()))
            << c.what;
        EXPECT_EQ(model.recoveryMessage().has_value(), c.refused) << c.what;
        if (c.refused) {
            // One message serves both reasons for a refusal, the management rights and the company
            // account.
            EXPECT_EQ(*model.recoveryMessage(),
                      QStringLiteral("The owner must remove management access and hand over "
                                     "company accounts before changing to employee."))
                << c.what;
        }
    }
}

TEST_F(MemberFormModelTest, StateMatchesIgnoreOrderAndFillInFallbacks)
{
    // Both lists are filled in, so the rows can edit them directly; the changes that append to or
    // shorten a list rely on its being there.
    Member base = member("m", "finance");
    base.permissions = QList<QString>{ "viewCompany", "exportData" };
    base.accountGrants
        = QList<AccountGrant>{ grant("A", { "view", "income" }), grant("B", { "view" }) };
    struct Case
    {
        const char *what;
        std::function<void(Member &)> change;
        bool matches;
    };
    const Case cases[] = {
        { "identical", [](Member &) {}, true },
        { "permissions reordered",
          [](Member &m) {
              m.permissions = QList<QString>{ "exportData", "viewCompany" };
          },
          true },
        { "grants reordered",
          [](Member &m) {
              m.accountGrants
                  = QList<AccountGrant>{ grant("B", { "view" }), grant("A", { "income", "view" }) };
          },
          true },
        { "grant split in two",
          [](Member &m) {
              // The two grants for A add up to { view, income } again, and the one for C has no
              // actions and so carries no weight. The result equals the two grants of the base.
              m.accountGrants = QList<AccountGrant>{ grant("A", { "view" }), grant("B", { "view" }),
                                                     grant("A", { "income" }), grant("C", {}) };
          },
          true },
        { "name, e-mail and account list ignored",
          [](Member &m) {
              // These fields are not part of the compared state. The account list does not count
              // here because the record has grants of its own.
              m.name = "other";
              m.email = "o@x";
              m.accountIDs = { "Z" };
          },
          true },
        { "role", [](Member &m) { m.role = "partner"; }, false },
        { "active", [](Member &m) { m.active = false; }, false },
        { "a permission more", [](Member &m) { m.permissions->append("viewCapital"); }, false },
        { "a grant less", [](Member &m) { m.accountGrants->removeLast(); }, false },
        { "another id", [](Member &m) { m.id = "n"; }, false },
    };
    for (const Case &c : cases) {
        // Each change works on its own copy, so the base stays the same for the next row.
        Member other = base;
        c.change(other);
        EXPECT_EQ(MemberFormModel::managementMemberStateMatches(base, other), c.matches) << c.what;
    }
    // Without lists the role and the account list stand in.
    Member admin = member("a", "admin");
    admin.accountIDs = { "A" };
    // The admin's role stands for viewCompany and exportData, and its account list { A } for a
    // "view" grant on A. Writing exactly that out must therefore compare as equal.
    Member explicitAdmin = admin;
    explicitAdmin.permissions = QList<QString>{ "exportData", "viewCompany" };
    explicitAdmin.accountGrants = QList<AccountGrant>{ grant("A", { "view" }) };
    EXPECT_TRUE(MemberFormModel::managementMemberStateMatches(admin, explicitAdmin));
}

} // namespace
