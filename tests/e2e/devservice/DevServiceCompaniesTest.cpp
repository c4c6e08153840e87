// Company list, switching, applications for another company and invitations.
#include "DevServiceFixture.h"

#include "model/CompanyChoice.h"
#include "model/InvitationPreview.h"
#include "model/PendingCompanyRegistration.h"
#include "model/PendingInvitation.h"

namespace {

using CompaniesTest = DevServiceTest;

// The request ID, not the company name, tells one application from another: the same body sent
// twice gets the same reply, while the same name under "req-2" gets an application of its own. The
// test then follows the first application from pending to approved, listed and opened by a switch.
TEST_F(CompaniesTest, ApplyForAnotherCompanyIsIdempotentPerRequestID)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    const QJsonObject body{ { "companyName", "Mai Export" }, { "requestID", "req-1" } };
    const RawReply first = call("POST", "v1/me/companies", body, owner.token);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(Json::decode<PendingCompanyRegistration>(first.body).status, "pending");
    // The body carries no address, so the one in the reply comes from the account behind the
    // token.
    EXPECT_EQ(json(first).value("email").toString(), "mai@example.com");
    const RawReply again = call("POST", "v1/me/companies", body, owner.token);
    // The whole reply is compared, so a repeat must return the same application ID as well as the
    // same status.
    EXPECT_EQ(json(again), json(first));
    const RawReply other = call(
        "POST", "v1/me/companies",
        QJsonObject{ { "companyName", "Mai Export" }, { "requestID", "req-2" } }, owner.token);
    EXPECT_NE(json(other).value("applicationID"), json(first).value("applicationID"));

    // Pending companies are neither listed nor reachable.
    const RawReply listed = call("GET", "v1/me/companies", std::nullopt, owner.token);
    EXPECT_EQ(json(listed).value("companies").toArray().size(), 1);

    // Only the "req-1" application is decided. The one for "req-2" stays pending, so the list
    // grows from 1 to 2 and not to 3, although both ask for the same name.
    svc().decideApplication(json(first).value("applicationID").toString(), true);
    const QJsonArray companies = json(call("GET", "v1/me/companies", std::nullopt, owner.token))
                                     .value("companies")
                                     .toArray();
    ASSERT_EQ(companies.size(), 2);
    // Decoding into CompanyChoices checks that the reply fits the model type, which reading the
    // raw JSON does not show.
    EXPECT_EQ(
        Json::decode<CompanyChoices>(call("GET", "v1/me/companies", std::nullopt, owner.token).body)
            .companies.size(),
        2);
    // The new company is expected after the one the owner already had, so this and the name check
    // depend on the order of the list.
    const QString exportID = companies.at(1).toObject().value("id").toString();
    EXPECT_EQ(companies.at(1).toObject().value("name").toString(), "Mai Export");

    const LedgerSnapshot switched = snapshotOf(call(
        "POST", "v1/me/companies/switch", QJsonObject{ { "companyID", exportID } }, owner.token));
    EXPECT_EQ(switched.company.name, "Mai Export");
    // The same token now opens the other company.
    EXPECT_EQ(snapshotOf(call("GET", "v1/snapshot", std::nullopt, owner.token)).company.id,
              exportID);
}

// A company that exists but belongs to someone else and an ID that no company has must get the
// same 404, so the reply does not tell the two cases apart.
TEST_F(CompaniesTest, SwitchRefusesCompaniesOutsideTheList)
{
    const AuthResponse mai = approvedOwner("mai@example.com", "Mai Trading");
    const AuthResponse budi = approvedOwner("budi@example.com", "Budi Works");
    for (const QString &id : { budi.snapshot.company.id, QString("co_nope") }) {
        const RawReply reply
            = call("POST", "v1/me/companies/switch", QJsonObject{ { "companyID", id } }, mai.token);
        EXPECT_EQ(reply.status, 404);
        EXPECT_EQ(errorCode(reply), "not_found");
    }
    // A refused switch must leave the token on the company it had before.
    EXPECT_EQ(snapshotOf(call("GET", "v1/snapshot", std::nullopt, mai.token)).company.id,
              mai.snapshot.company.id);
}

TEST_F(CompaniesTest, InvitationListNeverShowsCodesAndRevokeAnswersTheRest)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    const QString first = invite(owner.token, "budi@example.com", "finance",
                                 QJsonArray{ QStringLiteral("exportData") });
    invite(owner.token, "dewi@example.com", "employee");

    const RawReply listed = call("GET", "v1/invites", std::nullopt, owner.token);
    ASSERT_EQ(listed.status, 200);
    // The search covers the raw body, not one field, so the code would be found under whatever key
    // it appeared.
    EXPECT_FALSE(listed.body.contains(first.toUtf8()));
    EXPECT_EQ(Json::decode<InvitationListResponse>(listed.body).invitations.size(), 2);
    const QJsonArray invitations = json(listed).value("invitations").toArray();
    ASSERT_EQ(invitations.size(), 2);
    // Entry 0 is the invitation sent first, so the checks below rely on the list keeping the order
    // of sending.
    const QJsonObject budi = invitations.at(0).toObject();
    EXPECT_EQ(budi.value("email").toString(), "budi@example.com");
    EXPECT_EQ(budi.value("role").toString(), "finance");
    EXPECT_EQ(budi.value("permissions").toArray(), QJsonArray{ QStringLiteral("exportData") });
    EXPECT_EQ(budi.value("status").toString(), "pending");
    // The times are compared as text, which orders them correctly only while both share one format
    // with the largest unit first. A missing expiresAt reads as an empty string and fails the
    // check.
    EXPECT_GT(budi.value("expiresAt").toString(), budi.value("createdAt").toString());

    // Revoking takes the invitation's ID from the list, not its code, and answers with what is
    // left: two sent, one revoked, one remaining.
    const RawReply revoked
        = call("POST", QStringLiteral("v1/invites/%1/revoke").arg(budi.value("id").toString()),
               QJsonObject{}, owner.token);
    ASSERT_EQ(revoked.status, 200);
    EXPECT_EQ(json(revoked).value("invitations").toArray().size(), 1);
    // A revoked code opens nothing.
    const AuthResponse budiUser = approvedOwner("budi@example.com", "Budi Works");
    // This user has the invited address, so the refusal comes from the revocation and not from a
    // mismatch of addresses.
    EXPECT_EQ(errorCode(call("POST", "v1/invites/accept", QJsonObject{ { "code", first } },
                             budiUser.token)),
              "invalid_invitation");
}

TEST_F(CompaniesTest, AcceptedInvitationCannotBeRevoked)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    const QString code = invite(owner.token, "budi@example.com");
    // invite() returns the code, but revoking needs the ID, so the ID is looked up in the list
    // while the invitation is still pending.
    const QString id = json(call("GET", "v1/invites", std::nullopt, owner.token))
                           .value("invitations")
                           .toArray()
                           .at(0)
                           .toObject()
                           .value("id")
                           .toString();
    const AuthResponse budi = approvedOwner("budi@example.com", "Budi Works");
    // Stopping here on failure matters: an invitation that was not accepted would still be
    // pending, and the 409 below would test nothing.
    ASSERT_EQ(call("POST", "v1/invites/accept", QJsonObject{ { "code", code } }, budi.token).status,
              200);
    const RawReply reply
        = call("POST", QStringLiteral("v1/invites/%1/revoke").arg(id), QJsonObject{}, owner.token);
    EXPECT_EQ(reply.status, 409);
    EXPECT_EQ(errorCode(reply), "invitation_used");
}

TEST_F(CompaniesTest, InvitationIsAcceptedOnlyByItsAddress)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    const QString code = invite(owner.token, "budi@example.com", "finance");
    const AuthResponse eve = approvedOwner("eve@example.com", "Eve Ltd");
    const AuthResponse budi = approvedOwner("budi@example.com", "Budi Works");

    // A preview is not tied to the invited address: any signed-in holder of the code, here eve,
    // sees the company and whom it invites. Only accepting is tied to it.
    const RawReply preview
        = call("POST", "v1/me/invitation", QJsonObject{ { "code", code } }, eve.token);
    ASSERT_EQ(preview.status, 200);
    EXPECT_EQ(Json::decode<InvitationPreview>(preview.body).companyName, "Mai Trading");
    EXPECT_EQ(json(preview).value("email").toString(), "budi@example.com");

    const RawReply stolen = call("POST", "v1/invites/accept",
                                 QJsonObject{ { "code", code }, { "locale", "en-US" } }, eve.token);
    EXPECT_EQ(stolen.status, 400);
    EXPECT_EQ(errorCode(stolen), "invalid_invitation");
    EXPECT_EQ(snapshotOf(call("GET", "v1/snapshot", std::nullopt, eve.token)).company.name,
              "Eve Ltd");

    // The code is the one eve just failed with, so a refused attempt must not use it up.
    const LedgerSnapshot joined
        = snapshotOf(call("POST", "v1/invites/accept",
                          QJsonObject{ { "code", code }, { "locale", "id-ID" } }, budi.token));
    EXPECT_EQ(joined.company.id, owner.snapshot.company.id);
    // The user stays the same while the member ID changes, because membership is a separate record
    // in each company. The locale comes from the accepting request, the role from the invitation.
    EXPECT_EQ(joined.currentMember.userID, budi.snapshot.currentMember.userID);
    EXPECT_NE(joined.currentMember.id, budi.snapshot.currentMember.id);
    EXPECT_EQ(joined.currentMember.locale, "id-ID");
    EXPECT_EQ(joined.currentMember.role, "finance");
    // Accepting also moves the token to the joined company, without a call to the switch endpoint.
    EXPECT_EQ(snapshotOf(call("GET", "v1/snapshot", std::nullopt, budi.token)).company.id,
              owner.snapshot.company.id);
}

// The body asks for none of the things InvitationsAreChecked sees refused, so the 403 comes from
// the caller's role. Listing is refused as well as sending.
TEST_F(CompaniesTest, OnlyManagersHandleInvitations)
{
    const AuthResponse finance = demo("finance");
    const QJsonObject body{ { "name", "X" },
                            { "email", "x@example.com" },
                            { "role", "employee" },
                            { "accountIDs", QJsonArray{} } };
    const RawReply invite = call("POST", "v1/invites", body, finance.token);
    EXPECT_EQ(invite.status, 403);
    EXPECT_EQ(errorCode(invite), "forbidden");
    EXPECT_EQ(call("GET", "v1/invites", std::nullopt, finance.token).status, 403);
}

TEST_F(CompaniesTest, InvitationsAreChecked)
{
    const AuthResponse owner = demo("owner");
    // A real account, so that the "unknown action" case is refused for "transfer" and not for its
    // account ID.
    const QString account = owner.snapshot.accounts.at(0).id;
    // Each row breaks one rule and gives the expected status and error code. Inviting an owner is
    // forbidden even to an owner (403), unknown values are bad input (400), and an address that
    // already belongs to a member is a conflict (409). The last row needs at least two members in
    // the demo company.
    const Refusal cases[] = {
        { "owner role",
          { { "name", "X" },
            { "email", "x@e.com" },
            { "role", "owner" },
            { "accountIDs", QJsonArray{} } },
          403,
          "forbidden" },
        { "unknown account",
          { { "name", "X" },
            { "email", "x@e.com" },
            { "role", "finance" },
            { "accountIDs", QJsonArray{ "acc_nope" } } },
          400,
          "invalid_input" },
        { "unknown permission",
          { { "name", "X" },
            { "email", "x@e.com" },
            { "role", "finance" },
            { "accountIDs", QJsonArray{} },
            { "permissions", QJsonArray{ "everything" } } },
          400,
          "invalid_input" },
        { "unknown action",
          { { "name", "X" },
            { "email", "x@e.com" },
            { "role", "finance" },
            { "accountIDs", QJsonArray{} },
            { "accountGrants",
              QJsonArray{ QJsonObject{ { "accountID", account },
                                       { "actions", QJsonArray{ "transfer" } } } } } },
          400,
          "invalid_input" },
        { "existing member",
          { { "name", "X" },
            { "email", owner.snapshot.members.at(1).email },
            { "role", "finance" },
            { "accountIDs", QJsonArray{} } },
          409,
          "email_exists" },
    };
    for (const Refusal &c : cases)
        expectRefused(call("POST", "v1/invites", c.body, owner.token), c);
}

} // namespace
