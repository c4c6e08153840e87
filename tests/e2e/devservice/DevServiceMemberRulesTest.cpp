// Who may give which rights to whom: the refusals of invitations and member changes, each of
// which leaves the company as it was, and the changes the member form needs to go through.
#include "DevServiceFixture.h"

namespace {

// Builds one small company before each test, then sends invitation and member-change requests to
// it and compares the answers and the stored company with what is expected. Set-up goes through
// the same service calls as the tests, and leaves behind two tokens, the owner's and a manager's,
// and the ids of members and accounts from which request bodies are made. The refusal tests run
// tables of cases against that one company, so each case counts on the earlier ones having changed
// nothing. The later tests send changes that go through and read the snapshots returned.
class MemberRulesTest : public DevServiceTest
{
protected:
    // Mai owns the company; Budi manages it; Hoa keeps books and operates the operating account
    // "Till"; Lan is an employee operating the employee account "Float".
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base fixture's part has to be run
        // from here, before the first request.
        DevServiceTest::SetUp();
        const AuthResponse mai = approvedOwner("mai@example.com", "Mai Trading");
        owner = mai.token;
        ownerID = mai.snapshot.currentMember.id;
        // Budi's token is the only one kept from the three joins, because the refusal cases need a
        // second caller who manages the company without owning it.
        budiID = join("budi@example.com", "finance", { "viewCompany", "manageCompany" }, &manager);
        hoaID = join("hoa@example.com", "finance", {});
        lanID = join("lan@example.com", "employee", {});
        // Order matters from here: Main comes before Float, which names it as return account, and
        // both operators must already have joined, since Till and Float take their member ids.
        mainID = createAccount({ { "name", "Main" }, { "currencies", QJsonArray{ "VND" } } });
        tillID = createAccount({ { "name", "Till" },
                                 { "currencies", QJsonArray{ "VND" } },
                                 { "operatorMemberID", hoaID } });
        floatID = createAccount({ { "name", "Float" },
                                  { "currencies", QJsonArray{ "VND" } },
                                  { "purpose", "employee" },
                                  { "operatorMemberID", lanID },
                                  { "returnAccountID", mainID } });
    }

    QString join(const QString &email, const QString &role, const QJsonArray &permissions,
                 QString *token = nullptr)
    {
        const QString code = invite(owner, email, role, permissions);
        const AuthResponse home = approvedOwner(email, email.section('@', 0, 0) + " Works");
        const LedgerSnapshot joined = snapshotOf(
            call("POST", "v1/invites/accept", QJsonObject{ { "code", code } }, home.token));
        if (token)
            *token = home.token;
        // The id comes from the snapshot the acceptance returned, so it is the member of the
        // joined company; the one in `home` belongs to the invitee's own company.
        return joined.currentMember.id;
    }

    // Takes the last account of the returned snapshot as the new one, so it relies on the service
    // listing a new account after the existing ones.
    QString createAccount(const QJsonObject &body)
    {
        return snapshotOf(call("POST", "v1/accounts", body, owner)).accounts.last().id;
    }

    LedgerSnapshot current() { return snapshotOf(call("GET", "v1/snapshot", std::nullopt, owner)); }

    // The result points into the snapshot passed in, so callers keep that snapshot in a named
    // variable for as long as they use the member. An unknown id gives null, which the tests
    // assert against before reading any field.
    static const Member *find(const LedgerSnapshot &snapshot, const QString &id)
    {
        for (const Member &member : snapshot.members) {
            if (member.id == id)
                return &member;
        }
        return nullptr;
    }

    static QJsonArray grants(const QString &accountID, const QJsonArray &actions)
    {
        return { QJsonObject{ { "accountID", accountID }, { "actions", actions } } };
    }

    // Invitations already accepted in set-up are not expected here: the tests count from 0.
    qsizetype pendingInvitations()
    {
        return json(call("GET", "v1/invites", std::nullopt, owner))
            .value("invitations")
            .toArray()
            .size();
    }

    // `owner` and `manager` are session tokens, sent with a request; the others are ids, placed in
    // paths and bodies.
    QString owner, manager, ownerID, budiID, hoaID, lanID, mainID, tillID, floatID;
};

TEST_F(MemberRulesTest, RefusedChangesLeaveTheMemberAsItWas)
{
    struct Case
    {
        const char *what;
        bool byOwner;
        QString target;
        QJsonObject body;
        int status;
        const char *code;
    };
    // Built inside the test because the ids exist only after set-up. The 400 cases are sent by the
    // owner, so the refusal comes from the combination asked for and not from the caller's rights;
    // the 409 arises because Hoa still operates Till.
    const Case cases[] = {
        { "a manager gives managing",
          false,
          hoaID,
          { { "permissions", QJsonArray{ "viewCompany", "manageCompany" } } },
          403,
          "forbidden" },
        { "a manager takes managing",
          false,
          budiID,
          { { "permissions", QJsonArray{ "viewCompany" } } },
          403,
          "forbidden" },
        { "managing taken from the owner's record",
          true,
          ownerID,
          { { "permissions", QJsonArray{ "viewCompany", "exportData" } } },
          403,
          "forbidden" },
        { "managing without viewing",
          true,
          hoaID,
          { { "permissions", QJsonArray{ "manageCompany" } } },
          400,
          "invalid_input" },
        { "expense on someone else's employee account",
          true,
          hoaID,
          { { "accountGrants", grants(floatID, { "view", "expense" }) } },
          400,
          "invalid_input" },
        { "exchange on one's own employee account",
          true,
          lanID,
          { { "accountGrants", grants(floatID, { "view", "exchange" }) } },
          400,
          "invalid_input" },
        { "a manager made employee by a non-owner",
          false,
          budiID,
          { { "role", "employee" } },
          403,
          "forbidden" },
        { "the operator of a company account made employee",
          true,
          hoaID,
          { { "role", "employee" } },
          409,
          "responsible_member" },
        { "the owner's role", true, ownerID, { { "role", "finance" } }, 403, "forbidden" },
        { "the owner deactivated", true, ownerID, { { "active", false } }, 403, "forbidden" },
        { "the owner's record by a manager",
          false,
          ownerID,
          { { "accountGrants", grants(mainID, { "view" }) } },
          403,
          "forbidden" },
    };
    for (const Case &c : cases) {
        const LedgerSnapshot before = current();
        const RawReply reply
            = call("PATCH", "v1/members/" + c.target, c.body, c.byOwner ? owner : manager);
        EXPECT_EQ(reply.status, c.status) << c.what << " " << reply.body.toStdString();
        EXPECT_EQ(errorCode(reply), c.code) << c.what;
        // Compares the whole member list, so a refused request that altered somebody other than
        // its target would show as well.
        EXPECT_EQ(current().members, before.members) << c.what;
    }
}

TEST_F(MemberRulesTest, RefusedInvitationsMakeNoCode)
{
    struct Case
    {
        const char *what;
        bool byOwner;
        QJsonObject body;
        int status;
        const char *code;
    };
    // Leaves out permissions and grants, so that each case adds just the field it is about.
    const auto body = [](const char *email, const char *role) {
        return QJsonObject{
            { "name", "Tuan" }, { "email", email }, { "role", role }, { "accountIDs", QJsonArray{} }
        };
    };
    // Viewing is included so that the list is valid in itself and the refusal can only come from a
    // manager asking for it.
    QJsonObject managing = body("tuan@example.com", "partner");
    managing.insert("permissions", QJsonArray{ "viewCompany", "manageCompany" });
    QJsonObject blind = body("tuan@example.com", "partner");
    blind.insert("permissions", QJsonArray{ "manageCompany" });
    QJsonObject reserve = body("tuan@example.com", "employee");
    reserve.insert("accountGrants", grants(floatID, { "view", "transferOut" }));
    const Case cases[] = {
        { "a manager invites a manager", false, managing, 403, "forbidden" },
        { "managing without viewing", true, blind, 400, "invalid_input" },
        { "an invitee is nobody's operator", true, reserve, 400, "invalid_input" },
        { "the address of a member", true, body("LAN@example.com", "finance"), 409,
          "email_exists" },
    };
    for (const Case &c : cases) {
        const RawReply reply = call("POST", "v1/invites", c.body, c.byOwner ? owner : manager);
        EXPECT_EQ(reply.status, c.status) << c.what << " " << reply.body.toStdString();
        EXPECT_EQ(errorCode(reply), c.code) << c.what;
        EXPECT_EQ(pendingInvitations(), 0) << c.what;
    }
    // What is allowed for anybody goes through: viewing and paying into the float.
    QJsonObject funding = body("tuan@example.com", "finance");
    funding.insert("accountGrants", grants(floatID, { "view", "transferIn" }));
    EXPECT_EQ(call("POST", "v1/invites", funding, owner).status, 200);
    // Moving from 0 to 1 also shows that the count used above does notice a new invitation.
    EXPECT_EQ(pendingInvitations(), 1);
}

TEST_F(MemberRulesTest, OwnerSavesOwnRecordAndListsKeepTheirOrder)
{
    // The member form sends every field, the owner's unchanged role and active flag included.
    const QJsonObject own{ { "role", "owner" },
                           { "active", true },
                           { "accountIDs", QJsonArray{ mainID } },
                           { "permissions",
                             QJsonArray{ "exportData", "manageCompany", "viewCapital",
                                         "viewCompany" } },
                           { "accountGrants", grants(mainID, { "income", "view" }) } };
    // The role and active flag are sent with their present values; a different value for either is
    // refused with 403 in the table of member changes.
    const LedgerSnapshot saved = snapshotOf(call("PATCH", "v1/members/" + ownerID, own, owner));
    const Member *me = find(saved, ownerID);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->role, "owner");
    EXPECT_TRUE(me->canManage());
    EXPECT_TRUE(me->canViewCapital());
    EXPECT_EQ(me->accountGrants, (QList<AccountGrant>{ { mainID, { "income", "view" } } }));

    // Lists are stored as sent, not sorted.
    const QJsonObject reordered{
        { "permissions", QJsonArray{ "viewCompany", "exportData" } },
        { "accountGrants",
          QJsonArray{
              QJsonObject{ { "accountID", tillID },
                           { "actions", QJsonArray{ "view", "expense" } } },
              QJsonObject{ { "accountID", floatID }, { "actions", QJsonArray{ "view" } } },
              QJsonObject{ { "accountID", mainID }, { "actions", QJsonArray{ "income" } } } } }
    };
    // The lists sent are in neither alphabetical nor creation order: "viewCompany" stands before
    // "exportData", and Till, Float, Main were created as Main, Till, Float.
    const LedgerSnapshot afterReorder
        = snapshotOf(call("PATCH", "v1/members/" + hoaID, reordered, owner));
    const Member *hoa = find(afterReorder, hoaID);
    ASSERT_NE(hoa, nullptr);
    EXPECT_EQ(hoa->permissions, (QList<QString>{ "viewCompany", "exportData" }));
    EXPECT_EQ(hoa->accountGrants,
              (QList<AccountGrant>{ { tillID, { "view", "expense" } },
                                    { floatID, { "view" } },
                                    { mainID, { "income" } } }));

    // The owner may hand out and take back managing, and make a manager an employee.
    const LedgerSnapshot afterPromotion = snapshotOf(call(
        "PATCH", "v1/members/" + hoaID,
        QJsonObject{ { "permissions", QJsonArray{ "viewCompany", "manageCompany" } } }, owner));
    const Member *promoted = find(afterPromotion, hoaID);
    ASSERT_NE(promoted, nullptr);
    EXPECT_TRUE(promoted->canManage());
    // Budi operates no account, so the change of role is not stopped as Hoa's is; the managing
    // permission is taken away in the same request.
    const LedgerSnapshot afterDemotion = snapshotOf(
        call("PATCH", "v1/members/" + budiID,
             QJsonObject{ { "role", "employee" }, { "permissions", QJsonArray{} } }, owner));
    const Member *demoted = find(afterDemotion, budiID);
    ASSERT_NE(demoted, nullptr);
    EXPECT_EQ(demoted->role, "employee");
    // The employee keeps books on their own float.
    const LedgerSnapshot afterGrant = snapshotOf(call(
        "PATCH", "v1/members/" + lanID,
        QJsonObject{ { "accountGrants", grants(floatID, { "view", "expense", "transferOut" }) } },
        owner));
    const Member *keeper = find(afterGrant, lanID);
    ASSERT_NE(keeper, nullptr);
    // Lan operates Float, which is what makes "expense" acceptable here; the same grant for Hoa is
    // refused with 400.
    EXPECT_TRUE(keeper->can("expense", floatID));
}

TEST_F(MemberRulesTest, WhoeverOpensAnAccountGetsOnlyWhatItsPurposeAllows)
{
    const LedgerSnapshot snapshot = current();
    const Member *me = find(snapshot, ownerID);
    ASSERT_NE(me, nullptr);
    // Main was opened without a purpose and Float for an employee, both with the owner's token.
    // The opener may pay into Float but not spend from it, since Lan is its operator.
    EXPECT_TRUE(me->can("capitalContribution", mainID));
    EXPECT_TRUE(me->can("transferIn", floatID));
    EXPECT_FALSE(me->can("expense", floatID));
    EXPECT_FALSE(me->can("distribution", floatID));
}

} // namespace
