// SessionKeychain against the Secret Service of the test session (a throw-away gnome-keyring).
#include "service/SessionKeychain.h"
#include "model/JsonCodec.h"
#include "service/APIError.h"
#include "support/TaskOutcome.h"

#include <QUuid>

#include <qt6keychain/keychain.h>

#include <gtest/gtest.h>

namespace {

// A server text no other test run uses, so entries never leak between tests.
QString freshServer()
{
    return QStringLiteral("http://127.0.0.1:48731/") + QUuid::createUuid().toString(QUuid::Id128);
}

// Stores the bytes as they are under the service name and key that SessionKeychain uses, skipping
// its JSON encoding, so a test can plant an entry that cannot be decoded.
void writeRaw(const QString &server, const QByteArray &bytes)
{
    QKeychain::WritePasswordJob job(SessionKeychain::kServiceName);
    // The job lives on the stack, while QKeychain jobs delete themselves after finishing unless
    // told otherwise.
    job.setAutoDelete(false);
    // Without a usable secret store the job must fail rather than fall back to unencrypted
    // storage.
    job.setInsecureFallback(false);
    job.setKey(server);
    job.setBinaryData(bytes);
    QEventLoop loop;
    // Connected before start() so the finished signal cannot be missed; exec() then blocks until
    // it arrives.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    // In a helper, ASSERT ends only the helper: the calling test carries on after a failed write.
    ASSERT_EQ(job.error(), QKeychain::NoError) << job.errorString().toStdString();
}

// Runs the coroutine to its end and rethrows its failure, so nullopt from here means that no entry
// exists, not that reading failed.
std::optional<SavedSession> readAsync(SessionKeychain &keychain, const QString &server)
{
    auto outcome = waitForOutcome(keychain.readSession(server));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    return *outcome.value;
}

// Like readAsync, but for tasks without a result.
void awaitVoid(QCoro::Task<void> task)
{
    // The wrapper returns a bool so that the outcome has a value to hold. The inner task is passed
    // as a parameter, not captured, so the coroutine frame owns it while suspended.
    auto wrapped = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    };
    auto outcome = waitForOutcome(wrapped(std::move(task)));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
}

} // namespace

TEST(SessionKeychainTest, SavesReadsReplacesAndDeletesOneEntryPerServerText)
{
    SessionKeychain keychain;
    const QString server = freshServer();
    const QString other = server + QLatin1Char('/'); // a trailing "/" is another entry

    EXPECT_EQ(readAsync(keychain, server), std::nullopt);

    awaitVoid(keychain.saveSession({ QStringLiteral("first"), false }, server));
    // Differs from the first save in both token and flag, so the read below shows that the whole
    // entry was replaced.
    awaitVoid(keychain.saveSession({ QStringLiteral("second"), true }, server));
    awaitVoid(keychain.saveSession({ QStringLiteral("other"), false }, other));

    EXPECT_EQ(readAsync(keychain, server), (SavedSession{ QStringLiteral("second"), true }));
    EXPECT_EQ(readAsync(keychain, other), (SavedSession{ QStringLiteral("other"), false }));

    awaitVoid(keychain.deleteSession(server));
    EXPECT_EQ(readAsync(keychain, server), std::nullopt);
    awaitVoid(keychain.deleteSession(server)); // deleting nothing succeeds
    EXPECT_EQ(readAsync(keychain, other), (SavedSession{ QStringLiteral("other"), false }));
    // The entry for server is already gone; this removes the last one the test made.
    keychain.remove(other);
}

TEST(SessionKeychainTest, BlockingOperationsMatchTheAsynchronousOnes)
{
    SessionKeychain keychain;
    const QString server = freshServer();
    EXPECT_EQ(keychain.read(server), std::nullopt);
    keychain.save({ QStringLiteral("token-1"), false }, server);
    EXPECT_EQ(keychain.read(server), (SavedSession{ QStringLiteral("token-1"), false }));
    keychain.remove(server);
    // A second removal finds nothing and must not throw, as with deleteSession.
    keychain.remove(server);
    EXPECT_EQ(keychain.read(server), std::nullopt);
}

TEST(SessionKeychainTest, WritesBothMembersAlways)
{
    // Compares exact bytes, which fixes the member order and requires a false isDemo to be written
    // out. An entry without isDemo counts as unreadable in the next test.
    EXPECT_EQ(Json::encode(SavedSession{ QStringLiteral("t"), false }),
              QByteArray(R"({"token":"t","isDemo":false})"));
}

TEST(SessionKeychainTest, UnreadableEntryIsAFailureAndStaysInPlace)
{
    SessionKeychain keychain;
    struct Case
    {
        // In turn: isDemo is absent, token is null, and the text is not JSON at all.
        const char *bytes;
    } cases[] = { { R"({"token":"t"})" }, { R"({"token":null,"isDemo":false})" }, { "not json" } };
    for (const Case &c : cases) {
        const QString server = freshServer();
        writeRaw(server, QByteArray(c.bytes));
        auto outcome = waitForOutcome(keychain.readSession(server));
        const auto error = outcome.errorAs<APIError>();
        // Stops here when there is no APIError, since the next line dereferences the optional.
        ASSERT_TRUE(error.has_value()) << c.bytes;
        EXPECT_EQ(*error, APIError(0, QStringLiteral("KEYCHAIN_UNAVAILABLE")));
        // Still there: a later save replaces it, a delete removes it.
        EXPECT_THROW((void)keychain.read(server), APIError);
        // Removal has to work on an entry that cannot be decoded; the read after it finds nothing
        // instead of throwing.
        keychain.remove(server);
        EXPECT_EQ(keychain.read(server), std::nullopt);
    }
}
