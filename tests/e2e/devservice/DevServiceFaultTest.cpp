// Fault injection: the change is made, then the answer is lost, failed, garbled or late; or the
// request is refused as unavailable before anything is done.
#include "DevServiceFixture.h"

#include "service/APIError.h"

namespace {

using FaultTest = DevServiceTest;

TEST_F(FaultTest, EachFaultFollowsAnAppliedChange)
{
    struct Case
    {
        const char *mode;
        int delayMs;
        int status;
        bool transportFails;
        bool bodyIsSnapshot;
    } cases[] = {
        { "drop", 0, 200, true, false }, // cut off after the status line
        { "error500", 0, 500, false, false },
        { "garbled", 0, 200, false, false },
        { "delay", 300, 200, false, true },
    };
    const AuthResponse owner = demo("owner");
    for (const Case &c : cases) {
        const QString name = QStringLiteral("Name after %1").arg(QLatin1String(c.mode));
        svc().armFault("PATCH", "v1/me/profile", c.mode, c.delayMs);
        const RawReply reply
            = call("PATCH", "v1/me/profile", QJsonObject{ { "name", name } }, owner.token);
        EXPECT_EQ(reply.status, c.status) << c.mode;
        EXPECT_EQ(reply.transportFailed, c.transportFails) << c.mode;
        bool decodes = true;
        try {
            (void)Json::decode<LedgerSnapshot>(reply.body);
        } catch (const Json::DecodeError &) {
            decodes = false;
        }
        EXPECT_EQ(decodes, c.bodyIsSnapshot) << c.mode;
        EXPECT_GE(reply.elapsedMs, c.delayMs) << c.mode;
        EXPECT_EQ(
            snapshotOf(call("GET", "v1/snapshot", std::nullopt, owner.token)).currentMember.name,
            name)
            << c.mode;
    }
}

// Why the client sends bodies without a key so that they cannot be replayed: with a reset
// before any answer byte, Qt sends a body it can rewind a second time by itself.
TEST_F(FaultTest, AResetBeforeTheAnswerMakesQtSendARewindableBodyAgain)
{
    const AuthResponse owner = demo("owner");
    svc().armFault("PATCH", "v1/me/profile", "reset");
    const RawReply reply
        = call("PATCH", "v1/me/profile", QJsonObject{ { "name", "Twice" } }, owner.token);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(svc().requestCount("PATCH", "v1/me/profile"), 2);
}

TEST_F(FaultTest, AFaultFiresOnceAndOnlyForItsRequest)
{
    const AuthResponse owner = demo("owner");
    svc().armFault("PATCH", "v1/me/profile", "error500");
    EXPECT_EQ(call("GET", "v1/snapshot", std::nullopt, owner.token).status, 200);
    EXPECT_EQ(call("PATCH", "v1/me/profile", QJsonObject{ { "name", "A" } }, owner.token).status,
              500);
    EXPECT_EQ(call("PATCH", "v1/me/profile", QJsonObject{ { "name", "B" } }, owner.token).status,
              200);
}

TEST_F(FaultTest, UnavailableRefusesWithTheEnvelopeAndChangesNothing)
{
    const AuthResponse owner = demo("owner");
    const QString before
        = snapshotOf(call("GET", "v1/snapshot", std::nullopt, owner.token)).currentMember.name;
    svc().armFault("PATCH", "v1/me/profile", "unavailable");
    const RawReply reply
        = call("PATCH", "v1/me/profile", QJsonObject{ { "name", "Never applied" } }, owner.token);
    EXPECT_EQ(reply.status, 503);
    EXPECT_FALSE(reply.transportFailed);
    const APIError error = APIError::fromErrorAnswer(reply.status, reply.body);
    EXPECT_EQ(error.code(), "service_unavailable");
    EXPECT_EQ(snapshotOf(call("GET", "v1/snapshot", std::nullopt, owner.token)).currentMember.name,
              before);
    // Fired once: the same request now goes through.
    EXPECT_EQ(
        call("PATCH", "v1/me/profile", QJsonObject{ { "name", "Applied" } }, owner.token).status,
        200);
}

} // namespace
