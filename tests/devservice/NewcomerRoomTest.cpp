// The room above the connection cap: newcomers are taken as fast as they come, however many send
// nothing; the newcomer longest there without a head makes way for the next once it has had its
// grace; a head sent within a newcomer's window is judged; a connection answered 503 answers each
// request that had arrived on it; and a member holding every place gives one up for another
// member's newcomer. Each test reads the order and outcome of what reaches the clients.
#include "support/LoopbackSocket.h"
#include "support/QStringPrinting.h"

#include "GuardedTcpServer.h"
#include "PathEcho.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QByteArray getFrom(const QByteArray &path, const QByteArray &sender = {})
{
    return "GET /" + path + " HTTP/1.1\r\n"
        + (sender.isEmpty() ? QByteArray() : "X-Sender: " + sender + "\r\n") + "\r\n";
}

// Connections that send nothing, each connecting without waiting for the service to take it.
class SilentNewcomers
{
public:
    SilentNewcomers() = default;
    SilentNewcomers(const SilentNewcomers &) = delete;
    SilentNewcomers &operator=(const SilentNewcomers &) = delete;
    ~SilentNewcomers()
    {
        for (const int fd : m_fds)
            ::close(fd);
    }

    void open(quint16 port)
    {
        const int fd = connectWithoutWaiting(port);
        EXPECT_GE(fd, 0);
        m_fds.push_back(fd);
    }
    [[nodiscard]] size_t size() const { return m_fds.size(); }
    // The service closed the connection; it never sent a byte on it.
    bool closed(size_t i)
    {
        char byte = 0;
        const ssize_t got = ::recv(m_fds[i], &byte, 1, MSG_DONTWAIT);
        EXPECT_LE(got, 0) << "a silent connection was sent something";
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    std::vector<int> m_fds;
};

// Silent newcomers keep coming at the cap, many more than the room holds, and faster than their
// windows end: a member's request on a new connection is answered all the same, with or without
// connections busy in every place, and a guest's newcomer beside busy places is told at once that
// there is no room. The silent newcomers that made way are the ones taken first.
TEST(NewcomerRoomTest, AMembersNewcomerIsServedWhileSilentNewcomersComeFasterThanTheRoomClears)
{
    for (const bool holders : { false, true }) {
        GuardedTcpServer::Limits limits;
        limits.maxConnections = 4;
        limits.newcomerRoom = 32;
        limits.newcomerWindow = std::chrono::seconds(20);
        limits.headTimeout = std::chrono::seconds(60);
        PathEcho echo(limits);
        std::vector<std::unique_ptr<Connection>> held;
        for (int i = 0; holders && i < limits.maxConnections; ++i) {
            held.push_back(std::make_unique<Connection>(echo.port()));
            held.back()->send("GET /held HTTP/1.1\r\n");
        }
        SilentNewcomers silent;
        const auto stream = [&](int count) {
            for (int i = 0; i < count; ++i) {
                silent.open(echo.port());
                if (i % 8 == 7)
                    QTest::qWait(1);
            }
        };
        stream(3 * limits.newcomerRoom);

        auto member = std::make_unique<Connection>(echo.port());
        member->send(getFrom("member", "member m"));
        QList<Answer> answers;
        for (int round = 0; round < 400 && answers.isEmpty(); ++round) {
            stream(4);
            answers = member->answers(1, 10);
        }
        EXPECT_EQ(summary(answers), QStringList({ "200 member" })) << "holders " << holders;
        if (holders) {
            Connection guest(echo.port());
            guest.send(getFrom("guest", "guest"));
            EXPECT_EQ(summary(guest.answers(1)), QStringList({ "503 service_busy" }));
        }
        // Those the service closed are the ones it took first.
        size_t firstOpen = silent.size();
        for (size_t i = holders ? 0 : size_t(limits.maxConnections); i < silent.size(); ++i) {
            const bool closed = silent.closed(i);
            if (!closed && firstOpen == silent.size())
                firstOpen = i;
            EXPECT_FALSE(closed && firstOpen < i) << "newcomer " << i << ", holders " << holders;
        }
        EXPECT_GT(firstOpen, size_t(limits.newcomerRoom)) << "holders " << holders;
        EXPECT_EQ(echo.dispatched, QStringList({ "member" })) << "holders " << holders;
    }
}

// With the room full, the next newcomer waits until the grace of the one taken longest ago is
// over; then that one makes way, a silent one closed unanswered, one whose head is not whole
// answered 503, and the others stay.
TEST(NewcomerRoomTest, AFullRoomLetsTheNewcomerTakenLongestAgoGoOnceItsGraceIsOver)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 1;
    limits.newcomerRoom = 4;
    limits.newcomerGrace = std::chrono::milliseconds(300);
    limits.newcomerWindow = std::chrono::seconds(20);
    limits.headTimeout = std::chrono::seconds(60);
    PathEcho echo(limits);
    // The place is another member's, busy: the member's newcomers take places above the cap.
    Connection busy(echo.port());
    busy.send(getFrom("before", "member z"));
    EXPECT_EQ(summary(busy.answers(1)), QStringList({ "200 before" }));
    busy.send("GET /busy HTTP/1.1\r\n");
    Connection slow(echo.port());
    slow.send("GET /slow HTTP/1.1\r\n");
    SilentNewcomers silent;
    for (int i = 0; i < 3; ++i)
        silent.open(echo.port());
    QTest::qWait(50);

    Connection first(echo.port());
    first.send(getFrom("first", "member m"));
    EXPECT_EQ(summary(first.answers(1)), QStringList({ "200 first" }));
    EXPECT_EQ(summary(slow.answers(1)), QStringList({ "503 service_busy" }));
    EXPECT_TRUE(slow.closedWithin(5000));
    for (size_t i = 0; i < silent.size(); ++i)
        EXPECT_FALSE(silent.closed(i)) << "silent " << i;

    // The room is full again; the silent newcomer taken first makes way.
    silent.open(echo.port());
    QTest::qWait(50);
    Connection second(echo.port());
    second.send(getFrom("second", "member m"));
    EXPECT_EQ(summary(second.answers(1)), QStringList({ "200 second" }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent.closed(0); }, 5000));
    for (size_t i = 1; i < silent.size(); ++i)
        EXPECT_FALSE(silent.closed(i)) << "silent " << i;
    busy.send("\r\n");
    EXPECT_EQ(summary(busy.answers(1)), QStringList({ "200 busy" }));
}

// With the room full, its oldest silent newcomer still within its grace and a guest's head waiting
// for a place, the next newcomer is taken all the same: the waiting head is answered 503, and the
// silent newcomer stays.
TEST(NewcomerRoomTest, AFullRoomAnswersAWaitingHeadWhileItsSilentNewcomersHaveTheirGrace)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 1;
    limits.newcomerRoom = 2;
    limits.newcomerGrace = std::chrono::seconds(30);
    limits.newcomerWindow = std::chrono::seconds(30);
    limits.headTimeout = std::chrono::seconds(60);
    PathEcho echo(limits);
    // The one place is taken by a connection within its window: a guest's head waits for it.
    SilentNewcomers silent;
    silent.open(echo.port());
    QTest::qWait(50);
    Connection guest(echo.port());
    guest.send(getFrom("guest", "guest"));
    QTest::qWait(50);
    silent.open(echo.port());
    QTest::qWait(50);

    Connection member(echo.port());
    member.send(getFrom("member", "member m"));
    EXPECT_EQ(summary(member.answers(1)), QStringList({ "200 member" }));
    EXPECT_EQ(summary(guest.answers(1)), QStringList({ "503 service_busy" }));
    for (size_t i = 0; i < silent.size(); ++i)
        EXPECT_FALSE(silent.closed(i)) << "silent " << i;
    EXPECT_EQ(echo.dispatched, QStringList({ "member" }));
}

// Newcomers turned away hold neither a place of the room nor, once their answers have gone, a
// descriptor the service needs for the next: many at once, none of which reads its answer or
// closes while the others come, are each answered.
TEST(NewcomerRoomTest, NewcomersTurnedAwayHoldNoPlaceTheNextNeeds)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 1;
    limits.newcomerRoom = 2;
    limits.memberPlacesAboveCap = 1;
    limits.headTimeout = std::chrono::seconds(60);
    PathEcho echo(limits);
    Connection busy(echo.port());
    busy.send("GET /busy HTTP/1.1\r\n");
    std::vector<int> newcomers;
    for (int i = 0; i < 30; ++i) {
        newcomers.push_back(loopbackSocket(echo.port()));
        EXPECT_TRUE(sendAll(newcomers.back(), getFrom(QByteArray::number(i), "guest")));
    }
    QElapsedTimer clock;
    clock.start();
    for (size_t i = 0; i < newcomers.size(); ++i) {
        QByteArray received;
        while (!received.endsWith("}") && clock.elapsed() < 5000) {
            QTest::qWait(1);
            char buffer[4096];
            const ssize_t got = ::recv(newcomers[i], buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0)
                received.append(buffer, got);
        }
        EXPECT_TRUE(received.startsWith("HTTP/1.1 503 ") && received.contains("service_busy"))
            << "newcomer " << i << ": " << received.data();
    }
    for (const int fd : newcomers)
        ::close(fd);
    busy.send("\r\n");
    EXPECT_EQ(summary(busy.answers(1)), QStringList({ "200 busy" }));
}

// With the place busy and the room and the connections waiting to be taken full of newcomers that
// send nothing, newcomers keep being taken from the backlog: no more of the silent ones stay open
// than the room and the waiting hold, the rest are closed unanswered, and a member's newcomer
// coming among them is served.
TEST(NewcomerRoomTest, SilentNewcomersPastTheRoomAndTheWaitingAreClosedWhileAMembersIsServed)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 1;
    limits.newcomerRoom = 2;
    limits.waitingToBeTaken = 4;
    limits.newcomerWindow = std::chrono::seconds(20);
    limits.headTimeout = std::chrono::seconds(60);
    PathEcho echo(limits);
    Connection busy(echo.port());
    busy.send("GET /busy HTTP/1.1\r\n");
    SilentNewcomers silent;
    const auto stream = [&](int count) {
        for (int i = 0; i < count; ++i) {
            silent.open(echo.port());
            QTest::qWait(2);
        }
    };
    stream(60);
    Connection member(echo.port());
    member.send(getFrom("member", "member m"));
    stream(20);
    EXPECT_EQ(summary(member.answers(1)), QStringList({ "200 member" }));
    QTest::qWait(200);
    size_t open = 0;
    for (size_t i = 0; i < silent.size(); ++i)
        open += silent.closed(i) ? 0 : 1;
    EXPECT_LE(open, size_t(limits.newcomerRoom + limits.waitingToBeTaken));
    EXPECT_EQ(echo.dispatched, QStringList({ "member" }));
}

// A connection that reads nothing, with the least room for what it is sent: the service's answers
// soon wait for it.
int nonReadingSocket(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int size = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    return fd;
}

// Newcomers turned away that had sent many requests one behind the other and read none of their
// 503s (more than the system holds for them) keep no descriptor the next newcomer needs: once the
// service needs one, the connection that left longest ago closes, and a member's newcomer is
// served.
TEST(NewcomerRoomTest, NewcomersTurnedAwayThatReadNoAnswerHoldNoDescriptorTheNextNeeds)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 1;
    limits.newcomerRoom = 2;
    limits.memberPlacesAboveCap = 1;
    limits.waitingToBeTaken = 2;
    limits.headTimeout = std::chrono::seconds(60);
    limits.idleTimeout = std::chrono::seconds(60);
    PathEcho echo(limits);
    Connection busy(echo.port());
    busy.send("GET /busy HTTP/1.1\r\n");
    QByteArray pipeline;
    for (int i = 0; i < 20000; ++i)
        pipeline += "GET / HTTP/1.1\r\n\r\n";
    std::vector<int> stalled;
    for (int i = 0; i < 3 * GuardedTcpServer::descriptorsNeeded(limits); ++i) {
        stalled.push_back(nonReadingSocket(echo.port()));
        QTest::qWait(5);
        (void)::send(stalled.back(), pipeline.data(), size_t(pipeline.size()),
                     MSG_DONTWAIT | MSG_NOSIGNAL);
        QTest::qWait(5);
    }
    QTest::qWait(200);

    Connection member(echo.port());
    member.send(getFrom("member", "member m"));
    EXPECT_EQ(summary(member.answers(1)), QStringList({ "200 member" }));
    // The place the member's newcomer took.
    EXPECT_EQ(summary(busy.answers(1)), QStringList({ "503 service_busy" }));
    for (const int fd : stalled)
        ::close(fd);
}

// A newcomer of the room whose head arrives shortly before its window ends is judged on it (a
// member's is served), not closed as silent: the window ends when it says, and what arrived by
// then is read first. Ten newcomers, a tenth of a second apart, so that the window ends at every
// point of a second.
TEST(NewcomerRoomTest, AHeadSentJustBeforeTheWindowEndsIsAnswered)
{
    constexpr int kNewcomers = 10;
    constexpr int kWindowMs = 8000;
    constexpr int kEarlyMs = 200;
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 1;
    limits.newcomerWindow = std::chrono::milliseconds(kWindowMs);
    limits.headTimeout = std::chrono::seconds(60);
    PathEcho echo(limits);
    Connection busy(echo.port());
    busy.send("GET /busy HTTP/1.1\r\n");

    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<Connection>> newcomers;
    std::vector<qint64> sendAt;
    for (int i = 0; i < kNewcomers; ++i) {
        sendAt.push_back(clock.elapsed() + kWindowMs - kEarlyMs);
        newcomers.push_back(std::make_unique<Connection>(echo.port()));
        QTest::qWait(100);
    }
    for (int i = 0; i < kNewcomers; ++i) {
        while (clock.elapsed() < sendAt[size_t(i)])
            QTest::qWait(1);
        newcomers[size_t(i)]->send(getFrom(QByteArray::number(i), "member m"));
    }
    for (int i = 0; i < kNewcomers; ++i) {
        EXPECT_EQ(summary(newcomers[size_t(i)]->answers(1)),
                  QStringList({ QStringLiteral("200 %1").arg(i) }))
            << "newcomer " << i;
    }
}

// A connection answered 503 `service_busy` (a newcomer turned away, or one that makes way for a
// member's newcomer) answers each request that had arrived on it, in order, each with its own 503
// (a HEAD request's a head alone), and says that it closes on the last alone.
TEST(NewcomerRoomTest, EachRequestBehindABusyAnswerGetsItsOwn)
{
    const QByteArray pipelined = getFrom("a") + "HEAD /b HTTP/1.1\r\n\r\n" + getFrom("c");
    const auto expectEachAnswered = [](Connection &connection, const char *name) {
        const QByteArray raw = connection.rawFor(5000);
        EXPECT_EQ(raw.count("HTTP/1.1 "), 3) << name << ": " << raw.data();
        EXPECT_EQ(raw.count("HTTP/1.1 503 Service Unavailable\r\n"), 3) << name;
        // On the last answer alone, which ends the stream.
        EXPECT_EQ(raw.count("Connection: close"), 1) << name;
        EXPECT_GT(raw.indexOf("Connection: close"), raw.lastIndexOf("HTTP/1.1 ")) << name;
        EXPECT_TRUE(raw.endsWith("}")) << name;
        EXPECT_EQ(raw.count("service_busy"), 2) << name << ": the HEAD request's has no body";
        EXPECT_FALSE(connection.isOpen()) << name;
    };

    GuardedTcpServer::Limits limits;
    limits.maxConnections = 1;
    limits.headTimeout = std::chrono::seconds(60);
    {
        PathEcho echo(limits);
        Connection busy(echo.port());
        busy.send("GET /busy HTTP/1.1\r\n");
        Connection newcomer(echo.port());
        newcomer.sendWithoutPause(pipelined);
        expectEachAnswered(newcomer, "turned away");
        EXPECT_EQ(echo.dispatched, QStringList());
    }

    // A guest's body waits for room another guest's begun body holds, with two requests behind it;
    // a member's newcomer takes its place.
    limits.maxConnections = 2;
    limits.bodyBudget = 1000;
    limits.smallBody = 100;
    limits.sessionShare = 1000;
    limits.sampleCompanyShare = 1000;
    limits.smallBodyRoom = 0;
    PathEcho echo(limits);
    Connection waiting(echo.port());
    Connection holder(echo.port());
    holder.send("POST /holder HTTP/1.1\r\nX-Sender: guest h\r\nContent-Length: 900\r\n\r\nx");
    // Its head and the first byte of its body are read together, before the waiting one is sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return echo.screened.contains("holder"); }, 5000));
    waiting.send("POST /a HTTP/1.1\r\nX-Sender: guest w\r\nContent-Length: 200\r\n\r\n"
                 + QByteArray(200, 'y') + "HEAD /b HTTP/1.1\r\n\r\n" + getFrom("c"));
    Connection member(echo.port());
    member.send(getFrom("member", "member m"));
    EXPECT_EQ(summary(member.answers(1)), QStringList({ "200 member" }));
    expectEachAnswered(waiting, "made way");
    EXPECT_TRUE(holder.isOpen());
    EXPECT_EQ(echo.dispatched, QStringList({ "member" }));
}

// One member holds every place, and every place above the cap kept for members, each connection
// in the middle of a request: another member's newcomer takes the place of the one of them placed
// first, whose request is answered 503; a newcomer of the member holding them all then takes the
// place of its own member's next one. Guests' newcomers are turned away meanwhile.
TEST(NewcomerRoomTest, AMembersNewcomerTakesAPlaceOfAMemberHoldingEveryPlace)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 2;
    limits.headTimeout = std::chrono::seconds(60);
    PathEcho echo(limits);
    const int holding = limits.maxConnections + limits.memberPlacesAboveCap;
    std::vector<std::unique_ptr<Connection>> held;
    for (int i = 0; i < holding; ++i) {
        held.push_back(std::make_unique<Connection>(echo.port()));
        held.back()->send(getFrom("held", "member a"));
        ASSERT_EQ(summary(held.back()->answers(1)), QStringList({ "200 held" })) << i;
        held.back()->send("GET /busy HTTP/1.1\r\n");
    }

    Connection guest(echo.port());
    guest.send(getFrom("guest", "guest"));
    EXPECT_EQ(summary(guest.answers(1)), QStringList({ "503 service_busy" }));
    Connection other(echo.port());
    other.send(getFrom("other", "member b"));
    EXPECT_EQ(summary(other.answers(1)), QStringList({ "200 other" }));
    EXPECT_EQ(summary(held[0]->answers(1)), QStringList({ "503 service_busy" }));
    EXPECT_TRUE(held[0]->closedWithin(5000));

    Connection own(echo.port());
    own.send(getFrom("own", "member a"));
    EXPECT_EQ(summary(own.answers(1)), QStringList({ "200 own" }));
    EXPECT_EQ(summary(held[1]->answers(1)), QStringList({ "503 service_busy" }));
    for (size_t i = 2; i < held.size(); ++i) {
        held[i]->send("\r\n");
        EXPECT_EQ(summary(held[i]->answers(1)), QStringList({ "200 busy" })) << i;
    }
    EXPECT_TRUE(other.isOpen());
}

// Every place, and every place above the cap kept for members, is held by a connection that is
// idle, and the next request of each arrives just as a member's newcomer shows itself, before the
// service reads any of them: one of them makes way all the same, the one placed first, its
// arrived request answered 503, so that the places never pass the cap and those kept for members.
// The others' requests are served.
TEST(NewcomerRoomTest, AnIdleConnectionWhoseNextRequestArrivedMakesWayForAMembersNewcomer)
{
    struct Case
    {
        const char *label;
        QByteArray holder;
        QByteArray newcomer;
    };
    const Case cases[] = {
        { "another member's places", "member a", "member b" },
        { "its own member's places", "member a", "member a" },
        { "guests' places", "guest", "member b" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        GuardedTcpServer::Limits limits;
        limits.maxConnections = 2;
        limits.memberPlacesAboveCap = 2;
        limits.headTimeout = std::chrono::seconds(60);
        PathEcho echo(limits);
        const int holding = c.holder.startsWith("member")
            ? limits.maxConnections + limits.memberPlacesAboveCap
            : limits.maxConnections;
        std::vector<std::unique_ptr<Connection>> held;
        for (int i = 0; i < holding; ++i) {
            held.push_back(std::make_unique<Connection>(echo.port()));
            held.back()->send(getFrom("held", c.holder));
            ASSERT_EQ(summary(held.back()->answers(1)), QStringList({ "200 held" })) << i;
        }
        QTest::qWait(20);
        // On loopback the bytes are there to read as soon as they are written.
        echo.onScreened = [&](const RequestGate::Head &head) {
            if (head.path != QLatin1String("newcomer"))
                return;
            for (const auto &connection : held)
                connection->sendWithoutPause(getFrom("next", c.holder));
        };

        Connection newcomer(echo.port());
        newcomer.send(getFrom("newcomer", c.newcomer));
        EXPECT_EQ(summary(newcomer.answers(1)), QStringList({ "200 newcomer" }));
        EXPECT_EQ(summary(held[0]->answers(1)), QStringList({ "503 service_busy" }));
        EXPECT_TRUE(held[0]->closedWithin(5000));
        for (size_t i = 1; i < held.size(); ++i)
            EXPECT_EQ(summary(held[i]->answers(1)), QStringList({ "200 next" })) << i;
    }
}

} // namespace
