// Passwords are hashed and checked off the service's thread: other members are answered while a
// sign-in waits for its check, the work is shared by connection so that a member's sign-in waits
// for at most one task of each other connection however they flood, sign-ins sent together cannot
// pass an address's limit, and the service still stops cleanly with the work under way. The test
// hook that holds the work, and lets it go a task at a time, keeps each case deterministic.
#include "DevServiceFixture.h"
#include "RawConnection.h"

#include <QElapsedTimer>

#include <memory>
#include <vector>

#include <sys/socket.h>

namespace {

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
    // Waits for the next answer on any of the connections: which one, and the answer to
    // `answer`; -1 when none comes.
    static int nextAnswerOf(Connections &connections, QByteArray *answer)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000) {
            for (int i = 0; i < int(connections.size()); ++i) {
                if (QByteArray next = connections[i]->nextAnswer(1); !next.isEmpty()) {
                    *answer = next;
                    return i;
                }
            }
        }
        ADD_FAILURE() << "no answer came";
        return -1;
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

// Connections sending wrong sign-ins for made-up addresses one behind the other, as fast as they
// are answered, and a member's right one: the member is let in (200, never 429) once each of the
// others has had one task at most. The tasks run one at a time, so the answers come in the order
// the tasks were taken.
TEST_F(PasswordWorkTest, AMembersSignInWaitsForAtMostOneTaskOfEachOtherConnection)
{
    constexpr int kSignInsEach = 2;
    for (const int flooders : { 16, 32 }) {
        svc().reset();
        (void)approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
        const int taken = svc().requestCount("POST", QStringLiteral("v1/auth/login"));
        svc().holdPasswordWork(true);
        Connections connections;
        for (int i = 0; i < flooders; ++i) {
            connections.push_back(std::make_unique<RawConnection>(svc().baseUrl()));
            QByteArray signIns;
            for (int n = 0; n < kSignInsEach; ++n)
                signIns += signIn(QStringLiteral("flood%1-%2@example.com").arg(i).arg(n),
                                  QStringLiteral("wrong horse 1"));
            connections.back()->send(signIns);
        }
        awaitSignInsTaken(taken + flooders);
        const int member = flooders;
        connections.push_back(std::make_unique<RawConnection>(svc().baseUrl()));
        connections.back()->send(
            signIn(QStringLiteral("mai@example.com"), QStringLiteral("correct horse 1")));
        awaitSignInsTaken(taken + flooders + 1);

        QList<int> order;
        QByteArray memberAnswer;
        while (memberAnswer.isEmpty() && order.size() < kSignInsEach * flooders + 1) {
            svc().releasePasswordWork(1);
            QByteArray answer;
            const int from = nextAnswerOf(connections, &answer);
            if (from < 0)
                break;
            order.append(from);
            if (from == member)
                memberAnswer = answer;
            else
                EXPECT_TRUE(isRefusal(answer, 400, "invalid_input")) << answer.data();
        }
        EXPECT_TRUE(memberAnswer.startsWith("HTTP/1.1 200 ")) << flooders << memberAnswer.data();
        EXPECT_TRUE(memberAnswer.contains("\"token\"")) << flooders;
        const QList<int> before = order.mid(0, order.indexOf(member));
        EXPECT_EQ(QSet<int>(before.cbegin(), before.cend()).size(), before.size())
            << flooders << ": a connection had a second task before the member's";

        // The rest of the flood is answered as wrong sign-ins, none refused for want of room.
        svc().holdPasswordWork(false);
        for (qsizetype left = kSignInsEach * flooders - before.size(); left > 0; --left) {
            QByteArray answer;
            const int from = nextAnswerOf(connections, &answer);
            ASSERT_GE(from, 0) << flooders << ": " << left << " sign-ins never answered";
            EXPECT_NE(from, member);
            EXPECT_TRUE(isRefusal(answer, 400, "invalid_input")) << answer.data();
        }
    }
}

// A connection that goes while its sign-in waits takes the sign-in with it: it is never checked,
// and counts against its address neither as a failure nor as one under way.
TEST_F(PasswordWorkTest, ASignInWhoseConnectionWentBeforeItsCheckCountsForNothing)
{
    (void)approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    const int taken = svc().requestCount("POST", QStringLiteral("v1/auth/login"));
    svc().holdPasswordWork(true);
    for (int i = 0; i < 8; ++i) {
        const int fd = connectedSocket(svc().baseUrl());
        ASSERT_TRUE(sendAll(
            fd, signIn(QStringLiteral("mai@example.com"), QStringLiteral("wrong horse 1"))));
        awaitSignInsTaken(taken + i + 1);
        // Closed with a reset, as a client that gives up does: the service learns of it at once.
        const linger abort{ 1, 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(fd);
    }
    // Each went before its check; the last ones may have waited for the service to notice.
    svc().holdPasswordWork(false);
    const RawReply right
        = call("POST", "v1/auth/login",
               QJsonObject{ { "email", "mai@example.com" }, { "password", "correct horse 1" } });
    EXPECT_EQ(right.status, 200) << right.body.data();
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
    for (int i = 0; i < 17; ++i)
        requests.append(
            signIn(QStringLiteral("guess%1@example.com").arg(i), QStringLiteral("wrong horse 1")));
    Connections connections = sendEach(local.baseUrl(), requests);
    QElapsedTimer timer;
    timer.start();
    while (local.requestCount("POST", QStringLiteral("v1/auth/login")) < int(requests.size())
           && timer.elapsed() < 60000)
        QThread::msleep(5);
    // All of them wait; letting them go starts the workers on them.
    local.holdPasswordWork(false);
    EXPECT_TRUE(local.stop());
}

} // namespace
