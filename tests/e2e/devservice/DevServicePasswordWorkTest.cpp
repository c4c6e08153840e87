// Passwords are hashed and checked off the service's thread: other members are answered while a
// sign-in waits for its check, a full queue of such work refuses further sign-ins at once, sign-ins
// sent together cannot pass an address's limit, and the service still stops cleanly with the work
// under way. The test hook that holds the work keeps each case deterministic.
#include "DevServiceFixture.h"
#include "RawConnection.h"

#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace {

// How many password tasks the service keeps running or waiting at once (devservice/README.md).
constexpr int kMaxQueued = 16;

using Connections = std::vector<std::unique_ptr<RawConnection>>;

class PasswordWorkTest : public DevServiceTest
{
protected:
    static QByteArray signIn(const QString &email, const QString &password)
    {
        return rawPost(QStringLiteral("v1/auth/login"), "application/json",
                       QJsonDocument(QJsonObject{ { "email", email }, { "password", password } })
                           .toJson(QJsonDocument::Compact));
    }
    // One connection per request, each sent at once.
    static Connections sendEach(const QUrl &base, const QList<QByteArray> &requests)
    {
        Connections connections;
        for (const QByteArray &request : requests) {
            connections.push_back(std::make_unique<RawConnection>(base));
            connections.back()->send(request);
        }
        return connections;
    }
    // Waits until `count` more of the connections have answered (each at most once); their
    // answers by connection.
    static QHash<int, QByteArray> answersOf(Connections &connections, int count,
                                            QHash<int, QByteArray> answered = {})
    {
        const qsizetype wanted = answered.size() + count;
        QElapsedTimer timer;
        timer.start();
        while (answered.size() < wanted && timer.elapsed() < 60000) {
            for (int i = 0; i < int(connections.size()) && answered.size() < wanted; ++i) {
                if (!answered.contains(i)) {
                    if (const QByteArray answer = connections[i]->nextAnswer(10); !answer.isEmpty())
                        answered.insert(i, answer);
                }
            }
        }
        EXPECT_EQ(answered.size(), wanted);
        return answered;
    }
    static bool isRefusal(const QByteArray &answer, int status, const char *code)
    {
        return answer.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' ')
            && answer.contains(QByteArray("\"code\":\"") + code + '"');
    }
    // Waits until the service has taken `count` sign-ins in since the last reset.
    static void awaitSignInsTaken(int count)
    {
        QElapsedTimer timer;
        timer.start();
        while (svc().requestCount("POST", QStringLiteral("v1/auth/login")) < count
               && timer.elapsed() < 60000)
            QThread::msleep(5);
        ASSERT_EQ(svc().requestCount("POST", QStringLiteral("v1/auth/login")), count);
    }
};

TEST_F(PasswordWorkTest, AMembersReadIsAnsweredWhileASignInWaitsForItsPasswordCheck)
{
    const AuthResponse member = demo("owner");
    svc().holdPasswordWork(true);
    RawConnection signingIn(svc().baseUrl());
    signingIn.send(signIn(QStringLiteral("mai@example.com"), QStringLiteral("wrong horse 1")));
    awaitSignInsTaken(1);

    RawConnection reading(svc().baseUrl());
    reading.send("GET /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
                 + member.token.toUtf8() + "\r\n\r\n");
    const QByteArray read = reading.nextAnswer();
    EXPECT_TRUE(read.startsWith("HTTP/1.1 200 ")) << read.left(200).data();
    EXPECT_TRUE(read.contains(member.snapshot.company.id.toUtf8()));
    EXPECT_TRUE(signingIn.readFor(100).isEmpty()) << "the sign-in was answered first";

    svc().holdPasswordWork(false);
    EXPECT_TRUE(isRefusal(signingIn.nextAnswer(), 400, "invalid_input"));
}

// Past the bound a sign-in is refused as soon as it arrives, rather than waiting behind a backlog
// as long as the flood that made it; the requests already taken are answered in turn, and other
// requests are not held back meanwhile.
TEST_F(PasswordWorkTest, AFullQueueOfPasswordWorkRefusesFurtherSignInsAtOnce)
{
    const AuthResponse member = demo("owner");
    svc().holdPasswordWork(true);
    QList<QByteArray> requests;
    for (int i = 0; i < kMaxQueued + 2; ++i)
        requests.append(
            signIn(QStringLiteral("guess%1@example.com").arg(i), QStringLiteral("wrong horse 1")));
    Connections connections = sendEach(svc().baseUrl(), requests);

    // Two refusals mean the other sign-ins fill the queue.
    const QHash<int, QByteArray> refused = answersOf(connections, 2);
    for (const QByteArray &answer : refused)
        EXPECT_TRUE(isRefusal(answer, 429, "rate_limited")) << answer.data();
    EXPECT_EQ(snapshotOf(call("GET", "v1/snapshot", std::nullopt, member.token)).company.id,
              member.snapshot.company.id);

    svc().holdPasswordWork(false);
    const QHash<int, QByteArray> all = answersOf(connections, kMaxQueued, refused);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (!refused.contains(it.key())) {
            EXPECT_TRUE(isRefusal(it.value(), 400, "invalid_input")) << it.value().data();
        }
    }
}

// Sign-ins under way count against an address's limit as failures to be: eight wrong passwords
// sent at once get five checks, and the address is limited as after five failures in a row.
TEST_F(PasswordWorkTest, SignInsSentTogetherCannotPassAnAddresssLimit)
{
    (void)approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    svc().holdPasswordWork(true);
    QList<QByteArray> requests;
    for (int i = 0; i < 8; ++i)
        requests.append(signIn(QStringLiteral("mai@example.com"), QStringLiteral("wrong horse 1")));
    Connections connections = sendEach(svc().baseUrl(), requests);

    const QHash<int, QByteArray> limited = answersOf(connections, 3);
    for (const QByteArray &answer : limited)
        EXPECT_TRUE(isRefusal(answer, 429, "rate_limited")) << answer.data();
    svc().holdPasswordWork(false);
    const QHash<int, QByteArray> all = answersOf(connections, 5, limited);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (!limited.contains(it.key())) {
            EXPECT_TRUE(isRefusal(it.value(), 400, "invalid_input")) << it.value().data();
        }
    }
    const RawReply right
        = call("POST", "v1/auth/login",
               QJsonObject{ { "email", "mai@example.com" }, { "password", "correct horse 1" } });
    EXPECT_EQ(right.status, 429);
}

TEST_F(PasswordWorkTest, TheServiceStopsCleanlyWithPasswordWorkUnderWay)
{
    ServiceProcess local;
    ASSERT_TRUE(local.isRunning());
    local.holdPasswordWork(true);
    QList<QByteArray> requests;
    for (int i = 0; i < kMaxQueued + 1; ++i)
        requests.append(
            signIn(QStringLiteral("guess%1@example.com").arg(i), QStringLiteral("wrong horse 1")));
    Connections connections = sendEach(local.baseUrl(), requests);
    // The refusal means the queue is full; letting it go starts the workers on it.
    for (const QByteArray &answer : answersOf(connections, 1))
        EXPECT_TRUE(isRefusal(answer, 429, "rate_limited")) << answer.data();
    local.holdPasswordWork(false);
    EXPECT_TRUE(local.stop());
}

} // namespace
