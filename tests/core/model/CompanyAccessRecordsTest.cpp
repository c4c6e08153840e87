#include "model/AccessChallenge.h"
#include "model/CompanyChoice.h"
#include "model/CompanyRegistrationResponse.h"
#include "model/InvitationPreview.h"
#include "model/JsonCodec.h"
#include "model/PendingInvitation.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

QByteArray withSnapshot(const QByteArray &prefix)
{
    return prefix + "\"snapshot\":" + readFixture("snapshot/minimal.json") + "}";
}

TEST(CompanyAccessRecordsTest, PendingRegistrationKeepsTextsAsReceived)
{
    const auto reply = Json::decode<CompanyRegistrationResponse>(
        R"({"status":"pending","applicationID":" APP-2041 ","companyName":"Kedai Sinar Jaya\n",)"
        R"("email":"sari@sinarjaya.co.id","extra":1})");
    ASSERT_TRUE(reply.pending());
    EXPECT_EQ(*reply.pending(),
              (PendingCompanyRegistration{ "pending", " APP-2041 ", "Kedai Sinar Jaya\n",
                                           "sari@sinarjaya.co.id" }));
    EXPECT_FALSE(reply.authenticated());
}

TEST(CompanyAccessRecordsTest, ReplyWithoutStatusIsASession)
{
    const auto reply = Json::decode<CompanyRegistrationResponse>(withSnapshot(R"({"token":"tk",)"));
    ASSERT_TRUE(reply.authenticated());
    EXPECT_EQ(reply.authenticated()->token, "tk");
    EXPECT_EQ(reply.authenticated()->snapshot.company.id, "cmp_7f3a9c");
    EXPECT_THROW(Json::decode<CompanyRegistrationResponse>(withSnapshot("{")), Json::DecodeError);
}

TEST(CompanyAccessRecordsTest, DoubtfulPendingRepliesAreRefused)
{
    const char *invalid = "Invalid pending company registration";
    struct Case
    {
        QByteArray json;
        const char *message; // nullptr: an ordinary missing or mistyped member
    };
    const QByteArray tail = R"("applicationID":"A1","companyName":"Lotus","email":"a@b.sg")";
    const Case cases[] = {
        { R"({"status":"Pending",)" + tail + "}", invalid },
        { R"({"status":"approved",)" + tail + "}", invalid },
        { R"({"status":"",)" + tail + "}", invalid },
        { R"({"status":"pending","token":null,)" + tail + "}", invalid },
        { R"({"status":"pending","snapshot":null,)" + tail + "}", invalid },
        { R"({"status":"pending","token":"tk",)" + tail + "}", invalid },
        { R"({"status":"pending","applicationID":"A1","companyName":"  ","email":"a@b.sg"})",
          invalid },
        { R"({"status":"pending","applicationID":"\n","companyName":"L","email":"a@b.sg"})",
          invalid },
        { R"({"status":"pending","applicationID":"A1","companyName":"L","email":" \t"})", invalid },
        { R"({"status":"pending","applicationID":"A1","companyName":"Lotus"})", nullptr },
        { R"({"status":null,)" + tail + "}", nullptr },
        { R"({"status":1,)" + tail + "}", nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        try {
            Json::decode<CompanyRegistrationResponse>(c.json);
            ADD_FAILURE() << "decoded";
        } catch (const Json::DecodeError &error) {
            const bool custom = std::string_view(error.what()).find(invalid) != std::string::npos;
            EXPECT_EQ(custom, c.message != nullptr) << error.what();
        }
    }
}

TEST(CompanyAccessRecordsTest, InvitationsDecodeWithOptionalCreationTime)
{
    const QByteArray absent
        = R"({"invitations":[{"id":"inv_1","name":"Dewi","email":"dewi@x.id","role":"employee",)"
          R"("permissions":[],"accountGrants":[{"accountID":"acc_1","actions":["view"]}],)"
          R"("expiresAt":"2025-05-01T00:00:00Z","status":"pending"}]})";
    QByteArray nulled = absent;
    nulled.replace(R"("expiresAt")", R"("createdAt":null,"expiresAt")");
    const auto list = Json::decode<InvitationListResponse>(absent);
    ASSERT_EQ(list.invitations.size(), 1);
    EXPECT_FALSE(list.invitations[0].createdAt);
    EXPECT_EQ(Json::decode<InvitationListResponse>(nulled), list);
    EXPECT_EQ(Json::encode(list), absent);

    QByteArray noExpiry = absent;
    noExpiry.replace(R"("expiresAt":"2025-05-01T00:00:00Z",)", "");
    EXPECT_THROW(Json::decode<InvitationListResponse>(noExpiry), Json::DecodeError);

    InvitationListResponse two = list;
    two.invitations.append(list.invitations[0]);
    two.invitations[1].id = "inv_2";
    InvitationListResponse swapped = two;
    swapped.invitations.swapItemsAt(0, 1);
    EXPECT_NE(two, swapped);
}

TEST(CompanyAccessRecordsTest, SmallAccessRecords)
{
    EXPECT_EQ(Json::decode<CompanyChoices>(R"({"companies":[]})").companies.size(), 0);
    EXPECT_EQ(
        Json::decode<CompanyChoices>(R"({"companies":[{"id":"c1","name":"A"}]})").companies[0],
        (CompanyChoice{ "c1", "A" }));
    EXPECT_THROW(Json::decode<CompanyChoices>(R"({"companies":[{"id":"c1"}]})"), Json::DecodeError);
    EXPECT_EQ(Json::decode<AccessVerification>(
                  R"({"ticket":"t","existingAccount":true,"companyName":"A","email":"e"})"),
              (AccessVerification{ "t", true, "A", "e" }));
    EXPECT_THROW(Json::decode<AccessVerification>(
                     R"({"ticket":"t","existingAccount":"true","companyName":"A","email":"e"})"),
                 Json::DecodeError);
    EXPECT_EQ(Json::decode<AccessChallenge>(R"({"challengeID":"ch_9"})").challengeID, "ch_9");
    EXPECT_EQ(Json::decode<InvitationPreview>(R"({"companyName":"A","email":"e"})"),
              (InvitationPreview{ "A", "e" }));
}

} // namespace
