// The e-mail access-code flow against the local service: joining by invitation and resetting a
// password.
#include "support/ScriptedServer.h"
#include "support/StoreTesting.h"

namespace {

// Walks the access-code steps on the store itself, with no page involved: starting yields a
// challenge id, verifying the mailed code yields a ticket, and completing needs both. The same
// three calls serve joining and resetting, but only joining ends in a session. Most of the tests
// talk to the local service, while the one on malformed answers uses a scripted server. Errors
// come back as results, and the store's error message stays empty.
const QString kDewi = QStringLiteral("dewi@example.com");

class AccessCodeTest : public StoreServiceTest
{
protected:
    void SetUp() override
    {
        StoreServiceTest::SetUp();
        // Written before makeStore(), so the store starts in Indonesian; the join test finds this
        // language again as the new member's locale.
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("id-ID"));
        approvedOwner(kMai, QStringLiteral("Mai Trading"));
        store = makeStore();
    }
    std::unique_ptr<LedgerStore> store;
};

TEST_F(AccessCodeTest, JoinByInvitationSignsInANewPerson)
{
    const QString invitation = invite(tokenOf(kMai), kDewi);
    const auto challenge = settle(store->startAccess(kDewi, invitation, QStringLiteral("join")));
    ASSERT_TRUE(challenge.value) << (challenge.error ? "failed" : "");

    // A wrong guess must not use up the challenge: the same id is verified with the right code
    // next.
    const auto wrong
        = settle(store->verifyAccess(challenge.value->challengeID, QStringLiteral("000000")));
    EXPECT_TRUE(apiErrorOf(wrong.error));
    EXPECT_EQ(store->errorMessage(), std::nullopt); // these steps publish nothing

    const auto verified = settle(
        store->verifyAccess(challenge.value->challengeID, service().lastAccessCode(kDewi)));
    ASSERT_TRUE(verified.value);
    // Dewi has no account yet, so completing has to supply a name and a password for a new one.
    EXPECT_FALSE(verified.value->existingAccount);
    EXPECT_EQ(verified.value->companyName, QStringLiteral("Mai Trading"));

    // The last argument is false for a join and true for a reset.
    ASSERT_EQ(settle(store->completeAccess(challenge.value->challengeID, verified.value->ticket,
                                           QStringLiteral("Dewi"), kPassword, false)),
              nullptr);
    ASSERT_TRUE(store->snapshot());
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Mai Trading"));
    EXPECT_EQ(store->snapshot()->currentMember.locale, QStringLiteral("id-ID"));
    EXPECT_TRUE(m_credentials->entries.contains(server()));
}

TEST_F(AccessCodeTest, PasswordResetLeavesTheUserSignedOut)
{
    const QString newPassword = QStringLiteral("a new horse 22");
    const auto challenge = settle(store->startAccess(kMai, QString(), QStringLiteral("reset")));
    ASSERT_TRUE(challenge.value);
    const auto verified
        = settle(store->verifyAccess(challenge.value->challengeID, service().lastAccessCode(kMai)));
    ASSERT_TRUE(verified.value);
    EXPECT_TRUE(verified.value->existingAccount);
    ASSERT_EQ(settle(store->completeAccess(challenge.value->challengeID, verified.value->ticket,
                                           QString(), newPassword, true)),
              nullptr);
    EXPECT_FALSE(store->snapshot());
    // No session was opened, so none may be written to the saved credentials either.
    EXPECT_EQ(m_credentials->writes, 0);

    // The old password is tried first, while the store is still signed out; the log-in with the
    // new one then opens a session.
    EXPECT_EQ(apiErrorOf(settle(store->login(kMai, kPassword)))->status(), 400);
    EXPECT_EQ(settle(store->login(kMai, newPassword)), nullptr);
}

TEST_F(AccessCodeTest, ResetAnsweredNotOkIsAFailure)
{
    struct Case
    {
        QByteArray body;
        std::optional<APIError> error;
    } cases[] = {
        { R"({"ok":true})", std::nullopt },
        { R"({"ok":false})", APIError(0, QStringLiteral("INVALID_RESPONSE")) },
        { R"({})", APIError(0, QStringLiteral("INVALID_RESPONSE")) },
    };
    for (const Case &c : cases) {
        ScriptedServer scripted;
        // The status is 200 in each case, so success hangs on the body alone: a missing "ok" fails
        // just as a false one does.
        scripted.enqueue(ScriptedServer::Reply::http(200, c.body));
        auto local = makeStore(QStringLiteral("http://127.0.0.1:%1").arg(scripted.port()));
        const auto error = apiErrorOf(settle(local->completeAccess(
            QStringLiteral("ch"), QStringLiteral("tk"), QString(), kPassword, true)));
        // Compares optionals, so the first case expects no error at all.
        EXPECT_EQ(error, c.error) << c.body.toStdString();
        EXPECT_EQ(local->errorMessage(), std::nullopt);
    }
}

TEST_F(AccessCodeTest, JoinCompletionWhileSignedInIsRefusedWithoutARequest)
{
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    const auto error = apiErrorOf(settle(store->completeAccess(
        QStringLiteral("ch"), QStringLiteral("tk"), QStringLiteral("Mai"), kPassword, false)));
    // The status is 0 because no HTTP answer is behind this error, unlike the 400 for the old
    // password above.
    EXPECT_EQ(error, APIError(0, QStringLiteral("ALREADY_AUTHENTICATED")));
    // The refusal leaves the session that was already open in place.
    EXPECT_TRUE(store->snapshot());
}

} // namespace
