// Session answers the local service never gives on demand, played byte for byte by a scripted
// server: an accept whose outcome stays uncertain, and sign-up replies that contradict the request.
#include "support/Fixtures.h"
#include "support/ScriptedServer.h"
#include "support/StoreTesting.h"

namespace {

// Feeds the store prepared HTTP replies in a fixed order and checks what it concludes from them.
// Replies are queued before the store is called and are used up one per request, so their order
// has to match the order in which the store asks. The member id in the snapshot is what decides:
// signing in shows mem_01, and a different id read back after an unclear accept means that the new
// membership exists.
QByteArray snapshotWithMember(const char *memberID)
{
    QByteArray snapshot = readFixture(QStringLiteral("snapshot/minimal.json"));
    return snapshot.replace("\"mem_01\"", QByteArray("\"") + memberID + '"');
}

// The snapshot is joined in as text, in the shape of a sign-in answer. The tests look for its
// token, tok-1, again in the saved session and in the sign-out request.
QByteArray signedIn(const char *memberID)
{
    return "{\"token\":\"tok-1\",\"snapshot\":" + snapshotWithMember(memberID) + "}";
}

class ScriptedSessionTest : public ::testing::Test
{
protected:
    // The store owns its credential object, but the state behind it is shared with the fixture, so
    // a test can read what was saved or deleted.
    std::unique_ptr<LedgerStore> storeFor(const ScriptedServer &scripted)
    {
        return std::make_unique<LedgerStore>(
            QUrl(scripted.baseURL()), m_settings,
            std::make_unique<MemoryCredentialStore>(m_credentials));
    }
    QTemporaryDir m_dir;
    // Members are built in the order of declaration, so the folder must stand above the settings
    // file that lies in it. They are destroyed in reverse, the settings before the folder.
    QSettings m_settings{ m_dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat };
    std::shared_ptr<MemoryCredentialStore::State> m_credentials
        = std::make_shared<MemoryCredentialStore::State>();
};

TEST_F(ScriptedSessionTest, UncertainAcceptThatDidNotTakeEffectClosesTheNewSession)
{
    struct Case
    {
        const char *name;
        // None of the three answers shows a membership other than mem_01, so each leads to the
        // same end: the accept counts as failed.
        ScriptedServer::Reply readBack;
    } cases[] = {
        { "same member as before", ScriptedServer::Reply::http(200, snapshotWithMember("mem_01")) },
        { "no snapshot", ScriptedServer::Reply::http(200, "null") },
        { "read-back fails", ScriptedServer::Reply::http(401, "") },
    };
    for (const Case &c : cases) {
        // A new server for each case makes the request list start at index 0 again.
        ScriptedServer scripted;
        // The four replies answer the sign-in, the accept, the read-back of the snapshot and the
        // sign-out, in that order.
        scripted.enqueue(ScriptedServer::Reply::http(200, signedIn("mem_01")));
        scripted.enqueue(ScriptedServer::Reply::http(502, "<html>bad gateway</html>"));
        scripted.enqueue(c.readBack);
        scripted.enqueue(ScriptedServer::Reply::http(200, R"({"ok":true})"));
        auto store = storeFor(scripted);

        const auto error = apiErrorOf(settle(store->loginAndAcceptInvitation(
            QStringLiteral("sari@example.com"), QStringLiteral("pw"), QStringLiteral("C1"))));
        // The error of the accept itself is reported, even in the last case, where the read-back
        // failed later with 401.
        EXPECT_EQ(error, APIError(502, QStringLiteral("HTTP_ERROR"))) << c.name;
        EXPECT_FALSE(store->snapshot()) << c.name;
        EXPECT_TRUE(m_credentials->entries.isEmpty()) << c.name;

        const QList<ScriptedServer::Request> &sent = scripted.requests();
        ASSERT_EQ(sent.size(), 4) << c.name;
        EXPECT_EQ(sent.at(1).target, QByteArray("/v1/invites/accept"));
        EXPECT_EQ(sent.at(1).body, QByteArray(R"({"code":"C1"})"));
        EXPECT_EQ(sent.at(2).method + ' ' + sent.at(2).target, QByteArray("GET /v1/snapshot"));
        EXPECT_EQ(sent.at(3).method + ' ' + sent.at(3).target, QByteArray("POST /v1/auth/logout"));
        // The sign-out carries the token of the session just opened, so that session is closed and
        // not left behind on the service.
        EXPECT_EQ(sent.at(3).header("Authorization"), QByteArray("Bearer tok-1"));
        EXPECT_EQ(sent.at(3).body, QByteArray("{}"));
    }
}

TEST_F(ScriptedSessionTest, UncertainAcceptShowingTheNewMembershipSignsIn)
{
    ScriptedServer scripted;
    scripted.enqueue(ScriptedServer::Reply::http(200, signedIn("mem_01")));
    // A connection dropped without an answer leaves the accept as undecided as the 502 above.
    scripted.enqueue(ScriptedServer::Reply::drop());
    // The sign-in showed mem_01 and the read-back shows mem_02, so the accept took effect although
    // its answer was lost.
    scripted.enqueue(ScriptedServer::Reply::http(200, snapshotWithMember("mem_02")));
    auto store = storeFor(scripted);
    ASSERT_EQ(settle(store->loginAndAcceptInvitation(QStringLiteral("sari@example.com"),
                                                     QStringLiteral("pw"), QStringLiteral("C1"))),
              nullptr);
    EXPECT_EQ(store->snapshot()->currentMember.id, QStringLiteral("mem_02"));
    EXPECT_EQ(m_credentials->entries.value(scripted.baseURL()),
              (SavedSession{ QStringLiteral("tok-1"), false }));
    EXPECT_EQ(scripted.requests().size(), 3); // no sign-out
}

TEST_F(ScriptedSessionTest, SignUpWithAnInvitationAnsweredByAnApplicationIsRefused)
{
    ScriptedServer scripted;
    // The reply is a sound answer to a sign-up without a code. This call sends an invitation, so
    // it must end in a session, and the store refuses the reply in spite of its status 200.
    scripted.enqueue(ScriptedServer::Reply::http(
        200, R"({"status":"pending","applicationID":"app_1","companyName":"X","email":"a@b.c"})"));
    auto store = storeFor(scripted);
    const auto error = apiErrorOf(settle(
        store->registerAccount(QStringLiteral("A"), QStringLiteral("a@b.c"), QStringLiteral("pw"),
                               QStringLiteral("X"), {}, QStringLiteral("INVITE1"))));
    EXPECT_EQ(error, APIError(0, QStringLiteral("INVALID_RESPONSE")));
    EXPECT_FALSE(store->pendingCompanyRegistration());
    EXPECT_TRUE(store->errorMessage());
}

} // namespace
