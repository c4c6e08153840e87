// A sign-in's answer carries the token and the snapshot the codec reads back unchanged; the
// snapshot's bytes are kept for the session's next read, and only until something changes.
#include "BookkeepingService.h"

#include "model/JsonCodec.h"
#include "model/SessionRequests.h"

#include <gtest/gtest.h>

namespace {

TEST(SignInAnswerTest, TheNextReadGetsTheSameSnapshotUntilAChange)
{
    BookkeepingService service;
    service.setLargeSeed(50);
    service.noteChange(); // as the front end does before any request that is not a read
    DemoRequest request;
    request.locale = QStringLiteral("en-US");
    request.profile = QStringLiteral("finance");
    const AuthResponse reply = service.startDemo(request);
    const QByteArray answer = service.encodedSignIn(reply);

    const AuthResponse decoded = Json::decode<AuthResponse>(answer);
    EXPECT_EQ(decoded.token, reply.token);
    EXPECT_EQ(decoded.snapshot, reply.snapshot);

    const BookkeepingService::Session session = *service.sessions().find(reply.token);
    const QByteArray read = service.encodedSnapshot(session).joined();
    EXPECT_TRUE(answer.contains(read));
    EXPECT_EQ(Json::decode<LedgerSnapshot>(read), reply.snapshot);

    service.noteChange();
    (void)service.updateProfile(session, ProfileUpdate{ QStringLiteral("Changed") });
    const LedgerSnapshot changed
        = Json::decode<LedgerSnapshot>(service.encodedSnapshot(session).joined());
    EXPECT_EQ(changed.currentMember.name, QStringLiteral("Changed"));
}

} // namespace
