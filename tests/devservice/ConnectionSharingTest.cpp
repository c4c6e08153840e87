// How the guarded server shares its one thread and its room among connections: turns of a few
// requests each, the place of the connection idle longest at the cap, and one budget for the
// bodies being received. Each test reads the order in which requests reach Qt's server and
// answers reach their clients.
#include "support/QStringPrinting.h"

#include "GuardedTcpServer.h"
#include "PathEcho.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QByteArray get(const QByteArray &path)
{
    return "GET /" + path + " HTTP/1.1\r\n\r\n";
}

// The same, from `sender` (an "X-Sender" value, see PathEcho).
QByteArray get(const QByteArray &path, const QByteArray &sender)
{
    return "GET /" + path + " HTTP/1.1\r\nX-Sender: " + sender + "\r\n\r\n";
}

// Connections that sent thousands of requests one behind the other get turns of a few requests
// each, one per pass of the event loop: a request on another connection is carried out after no
// more than about one turn of each of them, and each of them is still answered whole, in order.
TEST(ConnectionSharingTest, ARequestWaitsForAboutOneTurnOfEachConnectionSendingMany)
{
    constexpr int kPipelining = 3;
    constexpr int kRequests = 2000;
    PathEcho echo;
    std::vector<std::unique_ptr<Connection>> pipelining;
    for (int c = 0; c < kPipelining; ++c)
        pipelining.push_back(std::make_unique<Connection>(echo.port()));
    Connection member(echo.port());
    QTest::qWait(20);
    // All of it is in the service's sockets before the service reads any of it.
    for (int c = 0; c < kPipelining; ++c) {
        QByteArray requests;
        for (int i = 0; i < kRequests; ++i)
            requests += get(QByteArray::number(c) + '-' + QByteArray::number(i));
        pipelining[c]->sendWithoutPause(requests);
    }
    member.sendWithoutPause(get("member"));

    EXPECT_EQ(summary(member.answers(1)), QStringList({ "200 member" }));
    const qsizetype ahead = echo.dispatched.indexOf(QStringLiteral("member"));
    EXPECT_GE(ahead, 0);
    EXPECT_LE(ahead, 2 * kPipelining * GuardedTcpServer::kRequestsPerTurn)
        << "requests carried out ahead of the member's";
    for (int c = 0; c < kPipelining; ++c) {
        QStringList expected;
        for (int i = 0; i < kRequests; ++i)
            expected.append(QStringLiteral("200 %1-%2").arg(c).arg(i));
        EXPECT_EQ(summary(pipelining[c]->answers(kRequests, 20000)), expected)
            << "connection " << c;
    }
}

// At the cap a new connection takes the place of the one idle longest (no request in progress,
// no answer unsent; the one whose last request was answered last is the newest idle; one that
// never sent a request has been idle since it was taken, once its window is over), and is
// answered at once; a connection in the middle of a request stays.
TEST(ConnectionSharingTest, AtTheCapANewConnectionTakesThePlaceOfTheOneIdleLongest)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 3;
    limits.newcomerWindow = std::chrono::milliseconds(200);
    PathEcho echo(limits);
    Connection early(echo.port());
    QTest::qWait(20);
    Connection inRequest(echo.port());
    QTest::qWait(20);
    Connection late(echo.port());
    QTest::qWait(20);
    early.send(get("early"));
    EXPECT_EQ(summary(early.answers(1)), QStringList({ "200 early" }));
    inRequest.send("GET /in-request HTTP/1.1\r\n");
    // Past the window of the connection that sent nothing.
    QTest::qWait(300);

    Connection newcomer(echo.port());
    newcomer.send(get("newcomer"));
    EXPECT_EQ(summary(newcomer.answers(1)), QStringList({ "200 newcomer" }));
    EXPECT_TRUE(late.closedWithin(5000));
    EXPECT_FALSE(early.closedWithin(100));
    inRequest.send("\r\n");
    EXPECT_EQ(summary(inRequest.answers(1)), QStringList({ "200 in-request" }));
    EXPECT_EQ(echo.dispatched, QStringList({ "early", "newcomer", "in-request" }));
}

// With every place taken by a connection in the middle of a request, a newcomer without a
// member's session (none, or a guest's) is answered 503 at once and its connection closed. A
// member's newcomer takes the place of a busy connection without a member's session, one without
// a session first, whose request is answered 503 before it closes; once only members' connections
// are left, it takes the place of the one idle longest of the member holding the most, and with
// none of them idle, a place above the cap. Every request that arrived is answered.
TEST(ConnectionSharingTest, AtTheCapOnlyAMembersNewcomerTakesThePlaceOfABusyConnection)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 3;
    PathEcho echo(limits);
    Connection none(echo.port());
    none.send("GET /none HTTP/1.1\r\n");
    Connection guest(echo.port());
    guest.send(get("guest-before", "guest"));
    EXPECT_EQ(summary(guest.answers(1)), QStringList({ "200 guest-before" }));
    guest.send("GET /guest HTTP/1.1\r\n");
    Connection member(echo.port());
    member.send(get("member-before", "member m"));
    EXPECT_EQ(summary(member.answers(1)), QStringList({ "200 member-before" }));
    member.send("GET /member HTTP/1.1\r\n");

    for (const QByteArray &sender : { QByteArray(), QByteArray("guest") }) {
        Connection turnedAway(echo.port());
        turnedAway.send(sender.isEmpty() ? get("turned-away") : get("turned-away", sender));
        EXPECT_EQ(summary(turnedAway.answers(1)), QStringList({ "503 service_busy" }))
            << sender.data();
        EXPECT_TRUE(turnedAway.closedWithin(5000)) << sender.data();
    }

    Connection first(echo.port());
    first.send(get("first", "member f"));
    EXPECT_EQ(summary(first.answers(1)), QStringList({ "200 first" }));
    EXPECT_EQ(summary(none.answers(1)), QStringList({ "503 service_busy" }));
    EXPECT_TRUE(none.closedWithin(5000));
    Connection second(echo.port());
    second.send(get("second", "member s"));
    EXPECT_EQ(summary(second.answers(1)), QStringList({ "200 second" }));
    EXPECT_EQ(summary(guest.answers(1)), QStringList({ "503 service_busy" }));
    EXPECT_TRUE(guest.closedWithin(5000));

    // Members' connections alone: f's and s's are idle, the one idle longest goes.
    Connection third(echo.port());
    third.send(get("third", "member t"));
    EXPECT_EQ(summary(third.answers(1)), QStringList({ "200 third" }));
    EXPECT_TRUE(first.closedWithin(5000));
    EXPECT_TRUE(second.isOpen());

    // None idle: the member's newcomer takes a place above the cap.
    second.send("GET /second-again HTTP/1.1\r\n");
    third.send("GET /third-again HTTP/1.1\r\n");
    Connection fourth(echo.port());
    fourth.send(get("fourth", "member u"));
    EXPECT_EQ(summary(fourth.answers(1)), QStringList({ "200 fourth" }));
    for (Connection *busy : { &member, &second, &third })
        busy->send("\r\n");
    EXPECT_EQ(summary(member.answers(1)), QStringList({ "200 member" }));
    EXPECT_EQ(summary(second.answers(1)), QStringList({ "200 second-again" }));
    EXPECT_EQ(summary(third.answers(1)), QStringList({ "200 third-again" }));
    EXPECT_EQ(echo.dispatched,
              QStringList({ "guest-before", "member-before", "first", "second", "third", "fourth",
                            "member", "second-again", "third-again" }));
}

// A member holding many connections gives up its own, and never another member's: a member's
// newcomer at a cap of members' idle connections takes the place of the one idle longest of the
// member holding the most, though another member's has been idle longer.
TEST(ConnectionSharingTest, AtTheCapTheMemberHoldingTheMostMakesWayForAnotherMember)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 3;
    PathEcho echo(limits);
    std::vector<std::unique_ptr<Connection>> held;
    for (const char *sender : { "member b", "member a", "member a" }) {
        held.push_back(std::make_unique<Connection>(echo.port()));
        held.back()->send(get("held", sender));
        EXPECT_EQ(summary(held.back()->answers(1)), QStringList({ "200 held" }));
        QTest::qWait(20);
    }
    Connection newcomer(echo.port());
    newcomer.send(get("newcomer", "member c"));
    EXPECT_EQ(summary(newcomer.answers(1)), QStringList({ "200 newcomer" }));
    EXPECT_TRUE(held[1]->closedWithin(5000));
    EXPECT_FALSE(held[0]->closedWithin(100));
    EXPECT_FALSE(held[2]->closedWithin(100));

    // With the connections of the member holding the most all busy, no other member's makes way:
    // the newcomer takes a place above the cap.
    PathEcho busyEcho(limits);
    Connection other(busyEcho.port());
    other.send(get("other", "member b"));
    EXPECT_EQ(summary(other.answers(1)), QStringList({ "200 other" }));
    std::vector<std::unique_ptr<Connection>> busy;
    for (int i = 0; i < 2; ++i) {
        busy.push_back(std::make_unique<Connection>(busyEcho.port()));
        busy.back()->send(get("held", "member a"));
        EXPECT_EQ(summary(busy.back()->answers(1)), QStringList({ "200 held" }));
        busy.back()->send("GET /busy HTTP/1.1\r\n");
    }
    Connection another(busyEcho.port());
    another.send(get("another", "member c"));
    EXPECT_EQ(summary(another.answers(1)), QStringList({ "200 another" }));
    EXPECT_FALSE(other.closedWithin(100));
    for (const auto &connection : busy) {
        connection->send("\r\n");
        EXPECT_EQ(summary(connection->answers(1)), QStringList({ "200 busy" }));
    }
}

// A connection that has sent nothing yet keeps its place until its window ends: a newcomer's head
// waits meanwhile, and takes the place of the silent connection once the window is over, or of
// the connection once it sent its request and was answered. A newcomer above the cap that sends
// nothing within its own window is closed unanswered, and one whose head is not whole by then is
// answered 503.
TEST(ConnectionSharingTest, ANewcomerIsNotClosedBeforeItsWindowEnds)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 1;
    limits.newcomerWindow = std::chrono::milliseconds(500);
    {
        PathEcho echo(limits);
        Connection silent(echo.port());
        QTest::qWait(100);
        Connection newcomer(echo.port());
        newcomer.send(get("newcomer"));
        EXPECT_TRUE(silent.isOpen());
        EXPECT_EQ(summary(newcomer.answers(1)), QStringList({ "200 newcomer" }));
        EXPECT_TRUE(silent.closedWithin(5000));
        EXPECT_EQ(silent.rawFor(0), QByteArray());
    }
    {
        PathEcho echo(limits);
        Connection late(echo.port());
        QTest::qWait(100);
        Connection newcomer(echo.port());
        newcomer.send(get("newcomer"));
        QTest::qWait(100);
        late.send(get("late"));
        EXPECT_EQ(summary(late.answers(1)), QStringList({ "200 late" }));
        EXPECT_EQ(summary(newcomer.answers(1)), QStringList({ "200 newcomer" }));
        EXPECT_EQ(echo.dispatched, QStringList({ "late", "newcomer" }));
    }
    PathEcho echo(limits);
    Connection busy(echo.port());
    busy.send("GET /busy HTTP/1.1\r\n");
    Connection silent(echo.port());
    Connection partial(echo.port());
    partial.send("GET /partial HTTP/1.1\r\n");
    EXPECT_TRUE(silent.closedWithin(5000));
    EXPECT_EQ(silent.rawFor(0), QByteArray());
    EXPECT_EQ(summary(partial.answers(1)), QStringList({ "503 service_busy" }));
    EXPECT_TRUE(partial.closedWithin(5000));
    busy.send("\r\n");
    EXPECT_EQ(summary(busy.answers(1)), QStringList({ "200 busy" }));
}

// A connection whose next request has arrived is not idle, read or not: a new connection at the
// cap takes the place of another, and the request is answered. Whether the service reads it or
// takes the new connection first varies, so it is tried several times.
TEST(ConnectionSharingTest, AtTheCapARequestThatHasArrivedIsNeverDropped)
{
    for (int run = 0; run < 20; ++run) {
        GuardedTcpServer::Limits limits;
        limits.maxConnections = 2;
        PathEcho echo(limits);
        Connection early(echo.port());
        early.send(get("early"));
        EXPECT_EQ(summary(early.answers(1)), QStringList({ "200 early" }));
        Connection late(echo.port());
        late.send(get("late"));
        EXPECT_EQ(summary(late.answers(1)), QStringList({ "200 late" }));

        // Both reach the service before it looks at either.
        early.sendWithoutPause(get("early-again"));
        Connection newcomer(echo.port());
        newcomer.sendWithoutPause(get("newcomer"));
        EXPECT_EQ(summary(early.answers(1)), QStringList({ "200 early-again" })) << "run " << run;
        EXPECT_EQ(summary(newcomer.answers(1)), QStringList({ "200 newcomer" })) << "run " << run;
        EXPECT_TRUE(late.closedWithin(5000)) << "run " << run;
        EXPECT_TRUE(early.isOpen()) << "run " << run;
    }
}

// At the cap a connection that carried a member's session never makes way for a new one without a
// member's session: what anyone can open could push it out. Connections without a session make way
// first, whichever fell idle last, then guests'; with none of those idle, the new one is answered
// 503 at once.
TEST(ConnectionSharingTest, AtTheCapMembersConnectionsStayAndGuestsMakeWayAfterOthers)
{
    GuardedTcpServer::Limits limits;
    limits.maxConnections = 3;
    PathEcho echo(limits);
    auto member = std::make_unique<Connection>(echo.port());
    member->send(get("member", "member m"));
    EXPECT_EQ(summary(member->answers(1)), QStringList({ "200 member" }));
    QTest::qWait(20);
    Connection guest(echo.port());
    guest.send(get("guest", "guest"));
    EXPECT_EQ(summary(guest.answers(1)), QStringList({ "200 guest" }));
    Connection none(echo.port());
    none.send(get("none"));
    EXPECT_EQ(summary(none.answers(1)), QStringList({ "200 none" }));

    Connection first(echo.port());
    first.send(get("first", "member f"));
    EXPECT_EQ(summary(first.answers(1)), QStringList({ "200 first" }));
    EXPECT_TRUE(none.closedWithin(5000));
    Connection second(echo.port());
    second.send(get("second", "member s"));
    EXPECT_EQ(summary(second.answers(1)), QStringList({ "200 second" }));
    EXPECT_TRUE(guest.closedWithin(5000));
    EXPECT_TRUE(member->isOpen());

    // Nothing may make way for a newcomer without a member's session: it is told so at once.
    Connection third(echo.port());
    third.send(get("third"));
    EXPECT_EQ(summary(third.answers(1)), QStringList({ "503 service_busy" }));
    EXPECT_TRUE(third.closedWithin(5000));
    EXPECT_TRUE(member->isOpen());
    EXPECT_TRUE(first.isOpen());
    EXPECT_TRUE(second.isOpen());
}

// Limits whose shares do not come into play: every body is small, one member may hold the whole
// budget, and none of it is kept for members' small bodies alone.
GuardedTcpServer::Limits budgetOf(qint64 bytes)
{
    GuardedTcpServer::Limits limits;
    limits.bodyBudget = bytes;
    limits.smallBody = bytes;
    limits.sessionShare = bytes;
    limits.smallBodyRoom = 0;
    return limits;
}

// The head of a POST to `path` with a body of `length` bytes from `sender` (an "X-Sender" value,
// see PathEcho), on a new connection; the body is the caller's to send. With `expectContinue`
// the head asks to be told to go on.
std::unique_ptr<Connection> headOf(quint16 port, const QByteArray &path, qsizetype length,
                                   const QByteArray &sender, bool expectContinue = true)
{
    auto connection = std::make_unique<Connection>(port);
    connection->send("POST /" + path + " HTTP/1.1\r\nX-Sender: " + sender + "\r\n"
                     + (expectContinue ? "Expect: 100-continue\r\n" : "")
                     + "Content-Length: " + QByteArray::number(length) + "\r\n\r\n");
    return connection;
}

// The same head with the first byte of its body: the body has begun.
std::unique_ptr<Connection> begunBody(quint16 port, const QByteArray &path, qsizetype length,
                                      const QByteArray &sender)
{
    auto connection = headOf(port, path, length, sender, false);
    connection->send("x");
    return connection;
}

// The bodies of senders with a session count against one budget for all connections, each from
// its first byte, at the length its head declared: heads alone hold nothing, however much they
// declare. A head that asks to be told to go on is told once its body would fit; a body that does
// not fit is not read until room frees. The wait counts against the body's deadline, and a body
// larger than the whole budget is refused on its head.
TEST(ConnectionSharingTest, ABodyTakesRoomFromItsFirstByteAndAHeadAloneTakesNone)
{
    {
        PathEcho echo(budgetOf(2000));
        std::vector<std::unique_ptr<Connection>> heads;
        for (const char *sender : { "member a", "member b", "member c", "member d" })
            heads.push_back(headOf(echo.port(), "head", 2000, sender, false));
        const std::unique_ptr<Connection> first = begunBody(echo.port(), "first", 1000, "member e");
        const std::unique_ptr<Connection> second
            = begunBody(echo.port(), "second", 1000, "member f");
        const std::unique_ptr<Connection> third = headOf(echo.port(), "third", 500, "member g");
        EXPECT_EQ(summary(third->answers(1, 300)), QStringList()) << "told to go on, no room";
        first->send(QByteArray(999, 'x'));
        EXPECT_EQ(summary(first->answers(1)), QStringList({ "200 first" }));
        EXPECT_EQ(summary(third->answers(1)), QStringList({ "100 " }));
        third->send(QByteArray(500, 'x'));
        EXPECT_EQ(summary(third->answers(1)), QStringList({ "200 third" }));
        second->send(QByteArray(999, 'x'));
        EXPECT_EQ(summary(second->answers(1)), QStringList({ "200 second" }));
        EXPECT_EQ(echo.dispatched, QStringList({ "first", "third", "second" }));
    }
    GuardedTcpServer::Limits limits = budgetOf(1000);
    limits.bodyTimeout = std::chrono::milliseconds(300);
    PathEcho echo(limits);
    const std::unique_ptr<Connection> holding = begunBody(echo.port(), "holding", 1000, "member a");
    const std::unique_ptr<Connection> waiting = begunBody(echo.port(), "waiting", 1000, "member b");
    const std::unique_ptr<Connection> larger = headOf(echo.port(), "larger", 1001, "member d");
    EXPECT_EQ(summary(holding->answers(1)), QStringList({ "408 request_timeout" }));
    EXPECT_EQ(summary(waiting->answers(1)), QStringList({ "408 request_timeout" }));
    EXPECT_EQ(summary(larger->answers(2)), QStringList({ "413 payload_too_large" }));
    EXPECT_EQ(echo.dispatched, QStringList());
}

// Bodies without a session are held to their routes' small limit and so count against nothing:
// they are read at once, whatever the budget holds, and the connection cap bounds what they
// hold.
TEST(ConnectionSharingTest, ABodyWithoutASessionNeverWaitsForRoom)
{
    PathEcho echo(budgetOf(1000));
    const std::unique_ptr<Connection> holding = begunBody(echo.port(), "holding", 1000, "member a");
    const std::unique_ptr<Connection> signIn = headOf(echo.port(), "sign-in", 1000, "none");
    EXPECT_EQ(summary(signIn->answers(1)), QStringList({ "100 " }));
    signIn->send(QByteArray(1000, 'x'));
    EXPECT_EQ(summary(signIn->answers(1)), QStringList({ "200 sign-in" }));
    EXPECT_EQ(echo.dispatched, QStringList({ "sign-in" }));
}

// A body waiting for room carries no byte either way, and yet its connection is not idle: the wait
// ends at the body's deadline with 408, however much shorter the idle time-out. The connection
// holding the room keeps from idling by sending its body a byte at a time; its own deadline, which
// began first, may free the room just before the waiting one's ends.
TEST(ConnectionSharingTest, ABodyWaitingForRoomGetsItsDeadlineNotTheIdleTimeOut)
{
    GuardedTcpServer::Limits limits = budgetOf(1000);
    limits.idleTimeout = std::chrono::milliseconds(100);
    limits.bodyTimeout = std::chrono::milliseconds(600);
    PathEcho echo(limits);
    const std::unique_ptr<Connection> holding = begunBody(echo.port(), "holding", 1000, "member a");
    const std::unique_ptr<Connection> waiting = headOf(echo.port(), "waiting", 1000, "member b");

    QElapsedTimer timer;
    timer.start();
    while (waiting->isOpen() && timer.elapsed() < 5000) {
        if (holding->isOpen())
            holding->sendWithoutPause("x");
        QTest::qWait(20);
    }
    const QStringList answered = summary(waiting->answers(2, 100));
    ASSERT_FALSE(answered.isEmpty()) << "closed without an answer";
    EXPECT_EQ(answered.constLast(), QStringLiteral("408 request_timeout"));
    EXPECT_EQ(summary(holding->answers(1)), QStringList({ "408 request_timeout" }));
    EXPECT_EQ(echo.dispatched, QStringList());
}

// A small body (no larger than the JSON routes' limit) takes room ahead of larger ones waiting
// whenever it fits in what is left, so uploads filling the budget keep no sign-in waiting; the
// larger ones keep the order their heads came in, even where a later one would fit first.
TEST(ConnectionSharingTest, ASmallBodyGoesAheadOfLargerOnesWaitingForRoom)
{
    GuardedTcpServer::Limits limits = budgetOf(2000);
    limits.smallBody = 100;
    PathEcho echo(limits);
    const std::unique_ptr<Connection> holding = begunBody(echo.port(), "holding", 1000, "member a");
    const std::unique_ptr<Connection> other = begunBody(echo.port(), "other", 900, "member b");
    const std::unique_ptr<Connection> large = headOf(echo.port(), "large", 1024, "member c");
    const std::unique_ptr<Connection> later = headOf(echo.port(), "later", 500, "member d");

    const std::unique_ptr<Connection> small = headOf(echo.port(), "small", 100, "member e");
    EXPECT_EQ(summary(small->answers(1)), QStringList({ "100 " }));
    small->send(QByteArray(100, 'x'));
    EXPECT_EQ(summary(small->answers(1)), QStringList({ "200 small" }));

    other->send(QByteArray(899, 'x'));
    EXPECT_EQ(summary(other->answers(1)), QStringList({ "200 other" }));
    EXPECT_EQ(summary(later->answers(1, 300)), QStringList()) << "went ahead of a larger one";
    holding->send(QByteArray(999, 'x'));
    EXPECT_EQ(summary(holding->answers(1)), QStringList({ "200 holding" }));
    EXPECT_EQ(summary(large->answers(1)), QStringList({ "100 " }));
    EXPECT_EQ(summary(later->answers(1)), QStringList({ "100 " }));
    large->send(QByteArray(1024, 'x'));
    later->send(QByteArray(500, 'x'));
    EXPECT_EQ(summary(large->answers(1)), QStringList({ "200 large" }));
    EXPECT_EQ(summary(later->answers(1)), QStringList({ "200 later" }));
    EXPECT_EQ(echo.dispatched, QStringList({ "small", "other", "holding", "large", "later" }));
}

// Whose bodies may hold what: all guests together, and one member, hold at most a share; larger
// bodies and guests' bodies leave the last part of the budget to members' small bodies, and it
// is larger than a share, so no one member fills it. A body whose sender's share is full holds
// back no one else's, and a guest's body waiting for the guests' share no member's. Each step asks
// to be told to go on, and a body told begins at once.
TEST(ConnectionSharingTest, NeitherGuestsNorOneMemberTakeTheRoomAMembersSmallBodyNeeds)
{
    GuardedTcpServer::Limits limits;
    limits.bodyBudget = 4000;
    limits.smallBody = 500;
    limits.sessionShare = 1000;
    limits.smallBodyRoom = 1500;
    PathEcho echo(limits);
    struct Step
    {
        const char *sender;
        qsizetype length;
        bool told; // at once
        bool toldOnceTheGuestsBodyIsIn;
    } const steps[] = {
        { "guest", 500, true, true },
        { "guest", 500, true, true }, // the guests' share is full
        { "guest", 100, false, true }, // held back by the guests' share only
        { "member a", 1000, true, true }, // the larger bodies' part: 2000 of 2500
        { "member b", 1000, false, true }, // past the larger bodies' part
        { "member f", 500, true, true }, // small: goes ahead of the larger one waiting
        { "member a", 100, false, false }, // a's share is full
        { "member c", 500, true, true },
        { "member c", 500, true, true }, // c's share is full, with 1000 of the kept part
        { "member c", 100, false, false },
        { "member d", 500, true, true }, // the budget is full
        { "member e", 100, false, true },
    };
    std::vector<std::unique_ptr<Connection>> connections;
    for (const Step &step : steps) {
        connections.push_back(headOf(echo.port(), "body", step.length, step.sender));
        const QStringList told = summary(connections.back()->answers(1, step.told ? 5000 : 200));
        EXPECT_EQ(told, step.told ? QStringList({ "100 " }) : QStringList())
            << step.sender << ", " << step.length;
        if (!told.isEmpty())
            connections.back()->send("x");
    }
    // The guests' bodies come in whole and are answered: their room goes to those waiting for it.
    for (const size_t guest : { 0, 1 }) {
        connections[guest]->send(QByteArray(499, 'x'));
        EXPECT_EQ(summary(connections[guest]->answers(1)), QStringList({ "200 body" }));
    }
    for (size_t i = 2; i < std::size(steps); ++i) {
        if (steps[i].told)
            continue;
        const QStringList told
            = summary(connections[i]->answers(1, steps[i].toldOnceTheGuestsBodyIsIn ? 5000 : 200));
        EXPECT_EQ(told,
                  steps[i].toldOnceTheGuestsBodyIsIn ? QStringList({ "100 " }) : QStringList())
            << "step " << i << ": " << steps[i].sender << ", " << steps[i].length;
    }
}

// The budget in small numbers, in the proportions the service has, the guests' share split so that
// one sample company holds at most a quarter of it: a body of at most 50 bytes is small.
GuardedTcpServer::Limits sampleCompanyLimits()
{
    GuardedTcpServer::Limits limits;
    limits.bodyBudget = 4000;
    limits.smallBody = 50;
    limits.sessionShare = 1000;
    limits.smallBodyRoom = 1100;
    limits.sampleCompanyShare = 250;
    return limits;
}

// One sample company's begun bodies, left dripping, hold its part of the guests' share and no
// more: its further bodies wait for its own room, while another sample company's command and a
// member's command and upload are told to go on at once and answered. Once one of its bodies is
// in, the first of its waiting ones goes on.
TEST(ConnectionSharingTest, OneSampleCompanysDrippingBodiesKeepNoOtherWaiting)
{
    PathEcho echo(sampleCompanyLimits());
    // As many small bodies as the whole guests' share would hold.
    // Each begins as soon as it is told to go on, and so holds room before the next head comes.
    std::vector<std::unique_ptr<Connection>> dripping;
    QList<bool> told;
    for (int i = 0; i < 20; ++i) {
        dripping.push_back(headOf(echo.port(), "dripping", 50, "guest a"));
        told.append(!summary(dripping.back()->answers(1, i < 5 ? 5000 : 50)).isEmpty());
        if (told.constLast())
            dripping.back()->send("x");
    }
    EXPECT_EQ(told, QList<bool>(5, true) + QList<bool>(15, false));
    for (int i = 0; i < 20; ++i) {
        if (told[i])
            dripping[i]->send("x");
    }

    struct Step
    {
        const char *path;
        qsizetype length;
        const char *sender;
    } const others[] = {
        { "other-company", 50, "guest b" },
        { "member", 50, "member m" },
        { "member-upload", 1000, "member m" },
    };
    for (const Step &step : others) {
        const std::unique_ptr<Connection> connection
            = headOf(echo.port(), step.path, step.length, step.sender);
        EXPECT_EQ(summary(connection->answers(1)), QStringList({ "100 " })) << step.path;
        connection->send(QByteArray(step.length, 'x'));
        EXPECT_EQ(summary(connection->answers(1)),
                  QStringList({ QStringLiteral("200 ") + step.path }));
    }
    const std::unique_ptr<Connection> next = headOf(echo.port(), "next", 50, "guest a");
    EXPECT_EQ(summary(next->answers(1, 300)), QStringList()) << "its own room is full";

    dripping.front()->send(QByteArray(48, 'x'));
    EXPECT_EQ(summary(dripping.front()->answers(1)), QStringList({ "200 dripping" }));
    EXPECT_EQ(summary(dripping[5]->answers(1)), QStringList({ "100 " }));
    EXPECT_EQ(echo.dispatched,
              QStringList({ "other-company", "member", "member-upload", "dripping" }));
}

// A sample company that holds nothing begins any one body (its receipt uploads are larger than
// its part), but none larger than the guests' share less a small body, which is refused on its
// head: whatever one sample company holds, another's command finds room. Several sample companies
// together fill the guests' share; a guest's body then waits, and keeps no member waiting.
TEST(ConnectionSharingTest, ASampleCompanysOneLargerBodyLeavesOthersRoomForACommand)
{
    PathEcho echo(sampleCompanyLimits());
    struct Step
    {
        const char *sender;
        qsizetype length;
        bool told; // at once
    } const steps[] = {
        { "guest a", 950, true }, // past its part, as the only body it holds
        { "guest a", 50, false }, // its part is full
        { "guest b", 50, true }, // the guests' share is full
        { "guest c", 50, false }, { "member m", 50, true }, { "member n", 1000, true },
    };
    std::vector<std::unique_ptr<Connection>> connections;
    for (const Step &step : steps) {
        connections.push_back(headOf(echo.port(), "body", step.length, step.sender));
        const QStringList answered
            = summary(connections.back()->answers(1, step.told ? 5000 : 200));
        EXPECT_EQ(answered, step.told ? QStringList({ "100 " }) : QStringList())
            << step.sender << ", " << step.length;
        if (!answered.isEmpty())
            connections.back()->send("x");
    }
    const std::unique_ptr<Connection> tooLarge = headOf(echo.port(), "too-large", 951, "guest d");
    EXPECT_EQ(summary(tooLarge->answers(1)), QStringList({ "413 payload_too_large" }));

    // The larger body comes in whole: its company and the guest waiting for the guests' share go
    // on.
    connections.front()->send(QByteArray(949, 'x'));
    EXPECT_EQ(summary(connections.front()->answers(1)), QStringList({ "200 body" }));
    EXPECT_EQ(summary(connections[1]->answers(1)), QStringList({ "100 " }));
    EXPECT_EQ(summary(connections[3]->answers(1)), QStringList({ "100 " }));
}

} // namespace
