// The local service at its cap on connections, filled by what a client without a password, or one
// member, can hold: sign-ins waiting for their password check, bodies dripping in, many kept-alive
// connections. A member's request on a new connection is answered; a newcomer without a member's
// session is told at once that there is no room (503, and the connection closes); every request
// that reached the service is answered. And the process makes sure it may open the files that
// many connections need before it listens. A stream of connections that send nothing, however
// fast one process opens them, keeps neither a member's new connection nor the product's client
// out.
#include "DevServiceFixture.h"
#include "RawConnection.h"
#include "RawRequests.h"

#include "service/APIClient.h"
#include "service/APIError.h"
#include "support/TaskOutcome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

QByteArray wrongSignIn(int n)
{
    return rawPost(QStringLiteral("v1/auth/login"), "application/json",
                   "{\"email\":\"made-up-" + QByteArray::number(n)
                       + "@example.com\",\"password\":\"wrong horse 1\"}");
}

// The head of a sign-in whose 16,000-byte body is to come a byte at a time, and its first byte.
QByteArray drippingSignIn()
{
    return "POST /v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
           "application/json\r\nContent-Length: 16000\r\n\r\n{";
}

// A 503 `service_busy`; the last a connection sends says that it closes.
bool isBusyRefusal(const QByteArray &answer, bool last = true)
{
    const QByteArray head = answer.left(answer.indexOf("\r\n\r\n")).toLower();
    return answer.startsWith("HTTP/1.1 503 ") && head.contains("connection: close") == last
        && answer.contains("service_busy");
}

// One client opening connections that send nothing, from a thread of its own, one every 2 ms (some
// 500 a second), until it is stopped; it closes the oldest itself once it holds 600, as a client
// giving up would.
class SilentStream
{
public:
    explicit SilentStream(quint16 port)
        : m_thread([this, port] {
              std::deque<int> open;
              while (!m_stop) {
                  const int fd = connectWithoutWaiting(port);
                  if (fd >= 0) {
                      open.push_back(fd);
                      ++m_opened;
                  }
                  if (open.size() > 600) {
                      ::close(open.front());
                      open.pop_front();
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
              for (const int fd : open)
                  ::close(fd);
          })
    {
    }
    SilentStream(const SilentStream &) = delete;
    SilentStream &operator=(const SilentStream &) = delete;
    ~SilentStream() { stop(); }

    [[nodiscard]] int opened() const { return m_opened; }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_opened = 0;
    std::thread m_thread;
};

class CapTest : public DevServiceTest
{
protected:
    // A service of its own with `cap` connections at most.
    static std::unique_ptr<ServiceProcess> serviceWithCap(int cap)
    {
        auto local = std::make_unique<ServiceProcess>(
            QStringList{ QStringLiteral("--max-connections"), QString::number(cap) });
        EXPECT_TRUE(local->isRunning());
        return local;
    }

    // A member of a company of their own at `local`, signed in.
    static AuthResponse memberAt(ServiceProcess &local, const QString &email)
    {
        const RawReply registered
            = rawRequest(local.baseUrl(), "POST", QStringLiteral("v1/auth/register"),
                         QJsonDocument(registration(email, "Company of " + email))
                             .toJson(QJsonDocument::Compact));
        EXPECT_EQ(registered.status, 200) << registered.body.toStdString();
        local.decideApplication(json(registered).value("applicationID").toString(), true);
        return authOf(rawRequest(
            local.baseUrl(), "POST", QStringLiteral("v1/auth/login"),
            QJsonDocument(QJsonObject{ { "email", email }, { "password", "correct horse 1" } })
                .toJson(QJsonDocument::Compact)));
    }

    static AuthResponse guestAt(ServiceProcess &local)
    {
        return authOf(rawRequest(local.baseUrl(), "POST", QStringLiteral("v1/demo"),
                                 QByteArray(R"({"locale":"en-US"})")));
    }

    // Newcomers without a member's session, each on a new connection: a sign-in, and a request
    // with a sample company's token. Each is answered 503 with `Connection: close` at once.
    static void expectTurnedAway(ServiceProcess &local, const AuthResponse &guest)
    {
        for (const QByteArray &request : { wrongSignIn(1000), snapshotRequest(guest.token) }) {
            RawConnection newcomer(local.baseUrl());
            newcomer.send(request);
            const QByteArray answer = newcomer.nextAnswer();
            EXPECT_TRUE(isBusyRefusal(answer)) << answer.data();
            EXPECT_TRUE(newcomer.closedWithin(5000));
        }
    }

    // A member's request on a new connection is answered as usual.
    static void expectMemberServed(ServiceProcess &local, const AuthResponse &member)
    {
        RawConnection newcomer(local.baseUrl());
        newcomer.send(snapshotRequest(member.token));
        const QByteArray answer = newcomer.nextAnswer();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << answer.left(300).data();
    }
};

// Every connection with two wrong sign-ins in flight, their password checks held back: none is
// ever idle. A member's new connection takes the place of one of them, whose sign-ins are each
// answered 503 before it closes; the others' sign-ins are answered once the checks run.
TEST_F(CapTest, BesideSignInsWaitingForTheirCheckAMemberIsServedAndOthersAreTurnedAway)
{
    constexpr int kCap = 4;
    const auto local = serviceWithCap(kCap);
    const AuthResponse member = memberAt(*local, QStringLiteral("keeper@example.com"));
    const AuthResponse guest = guestAt(*local);
    local->holdPasswordWork(true);
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int i = 0; i < kCap; ++i) {
        flood.push_back(std::make_unique<RawConnection>(local->baseUrl()));
        flood.back()->send(wrongSignIn(2 * i) + wrongSignIn(2 * i + 1));
    }
    flood.back()->readFor(200);

    expectTurnedAway(*local, guest);
    {
        RawConnection newcomer(local->baseUrl());
        newcomer.send(snapshotRequest(member.token));
        const QByteArray answer = newcomer.nextAnswer();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << answer.left(300).data();
    }
    // The member's connection closed, the hook finds a place.
    QThread::msleep(200);
    local->holdPasswordWork(false);

    int madeWay = 0;
    for (const auto &connection : flood) {
        const QByteArray first = connection->nextAnswer();
        if (isBusyRefusal(first, false)) {
            ++madeWay;
            const QByteArray second = connection->nextAnswer();
            EXPECT_TRUE(isBusyRefusal(second)) << second.data();
            EXPECT_TRUE(connection->closedWithin(5000));
            continue;
        }
        EXPECT_TRUE(first.startsWith("HTTP/1.1 400 ")) << first.data();
        const QByteArray second = connection->nextAnswer();
        EXPECT_TRUE(second.startsWith("HTTP/1.1 400 ")) << second.data();
    }
    EXPECT_EQ(madeWay, 1);
}

// Every place held by a sign-in whose body drips in: a member's new connection, which sends its
// request only after a pause, takes the place of one of them, whose sign-in is answered 503.
TEST_F(CapTest, BesideDrippingBodiesAMemberIsServedAndOthersAreTurnedAway)
{
    constexpr int kCap = 3;
    const auto local = serviceWithCap(kCap);
    const AuthResponse member = memberAt(*local, QStringLiteral("keeper@example.com"));
    const AuthResponse guest = guestAt(*local);
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int i = 0; i < kCap; ++i) {
        flood.push_back(std::make_unique<RawConnection>(local->baseUrl()));
        flood.back()->send(drippingSignIn());
    }
    for (const auto &connection : flood)
        connection->send("\"");

    expectTurnedAway(*local, guest);
    {
        RawConnection newcomer(local->baseUrl());
        // Its first head may come well after its connection: it is not closed meanwhile.
        QThread::msleep(500);
        newcomer.send(snapshotRequest(member.token));
        const QByteArray answer = newcomer.nextAnswer();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << answer.left(300).data();
    }
    int madeWay = 0;
    for (const auto &connection : flood) {
        if (connection->closedWithin(300)) {
            ++madeWay;
            EXPECT_TRUE(isBusyRefusal(connection->received())) << connection->received().data();
        } else {
            EXPECT_EQ(connection->received(), QByteArray());
        }
    }
    EXPECT_EQ(madeWay, 1);
}

// One member holding every place on kept-alive connections: another member's new connection takes
// the place of the one idle longest of them, and the rest stay; newcomers without a member's
// session are turned away.
TEST_F(CapTest, BesideOneMemberHoldingEveryPlaceAnotherMemberIsServed)
{
    constexpr int kCap = 4;
    const auto local = serviceWithCap(kCap);
    const AuthResponse holder = memberAt(*local, QStringLiteral("holder@example.com"));
    const AuthResponse member = memberAt(*local, QStringLiteral("keeper@example.com"));
    const AuthResponse guest = guestAt(*local);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < kCap; ++i) {
        held.push_back(std::make_unique<RawConnection>(local->baseUrl()));
        held.back()->send(snapshotRequest(holder.token));
        EXPECT_TRUE(held.back()->nextAnswer().startsWith("HTTP/1.1 200 "));
    }

    expectTurnedAway(*local, guest);
    expectMemberServed(*local, member);
    EXPECT_TRUE(held.front()->closedWithin(5000));
    for (size_t i = 1; i < held.size(); ++i) {
        held[i]->send(snapshotRequest(holder.token));
        EXPECT_TRUE(held[i]->nextAnswer().startsWith("HTTP/1.1 200 ")) << "connection " << i;
    }
}

// A stream of connections that send nothing, far more than the cap and the room above it hold and
// faster than their windows end, goes on the whole time: a member's request on a new connection is
// answered, the product's client made meanwhile reads the company's snapshot without `NETWORK`,
// and a sign-in on a new connection is answered, each while the stream still runs.
TEST_F(CapTest, BesideAStreamOfSilentNewcomersAMemberAndTheProductsClientAreServed)
{
    constexpr int kCap = 4;
    const auto local = serviceWithCap(kCap);
    const AuthResponse member = memberAt(*local, QStringLiteral("keeper@example.com"));
    SilentStream stream(quint16(local->baseUrl().port()));
    // The cap, the room above it and the system's backlog are full many times over.
    while (stream.opened() < 1500)
        QThread::msleep(10);

    int before = stream.opened();
    {
        RawConnection newcomer(local->baseUrl());
        newcomer.send(snapshotRequest(member.token));
        const QByteArray answer = newcomer.nextAnswer();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << answer.left(300).data();
    }
    {
        const APIClient client(local->baseUrl(),
                               { std::chrono::seconds(20), std::chrono::seconds(30) });
        const TaskOutcome<QByteArray> snapshot = waitForOutcome(
            client.bytes(QStringLiteral("v1/snapshot"), HTTPMethod::kGet, member.token));
        const std::optional<APIError> error = snapshot.errorAs<APIError>();
        EXPECT_TRUE(snapshot.value.has_value())
            << (error ? error->code().toStdString() : std::string("no answer"));
    }
    {
        RawConnection newcomer(local->baseUrl());
        newcomer.send(rawPost(QStringLiteral("v1/auth/login"), "application/json",
                              R"({"email":"keeper@example.com","password":"wrong horse 1"})"));
        const int status = newcomer.status();
        // Turned away at once, or its password checked (and found wrong) in a place.
        EXPECT_TRUE(status == 400 || status == 503) << newcomer.readFor(300).data();
    }
    // All of it while the stream went on.
    EXPECT_GT(stream.opened(), before);
    stream.stop();
}

// Looks at `done` every few milliseconds until it holds; false when it did not within 20 s.
bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 20000)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// The connections that have come and wait in the listen backlog of the service at `port` to be
// taken, as the system counts them (a listening socket's receive queue); -1 when not found.
int waitingInBacklog(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray local
        = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // sl, local address, remote address, state (0A: listening), tx_queue:rx_queue
        if (fields.size() > 4 && fields[1] == local && fields[3] == "0A")
            return fields[4].mid(fields[4].indexOf(':') + 1).toInt(nullptr, 16);
    }
    return -1;
}

// Whether `fd` has something to read (an answer, or its end) now.
bool hasArrived(int fd)
{
    pollfd watched{ fd, POLLIN, 0 };
    return ::poll(&watched, 1, 0) == 1;
}

// An HTTP status line arrives on `fd` within 20 s.
bool answered(int fd)
{
    pollfd watched{ fd, POLLIN, 0 };
    char head[16] = {};
    return ::poll(&watched, 1, 20000) == 1 && ::recv(fd, head, sizeof head - 1, 0) > 9
        && QByteArray(head).startsWith("HTTP/1.1 ");
}

void raiseOpenFiles(rlim_t wanted)
{
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < wanted) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, wanted);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
    }
}

const QByteArray kStrayRequest = "GET /v1/zz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// Newcomers that came, each with a request, when a member's second request reaches its kept-alive
// connection are not all taken and answered before that request is: it is answered while most of
// them still wait. The service is held still (SIGSTOP) while the newcomers come and the requests
// are sent, so that all of them are there together; it is held again as soon as the member's answer
// is in, and the newcomers that have an answer counted. Taking every waiting connection first
// would leave the member's request unread for as long as a stream of them lasts. Every newcomer is
// answered afterwards.
TEST_F(CapTest, AMembersRequestOnItsOpenConnectionGoesAheadOfTheNewcomersWaiting)
{
    constexpr int kNewcomers = 900;
    raiseOpenFiles(kNewcomers + 600);
    for (const bool holders : { false, true }) {
        SCOPED_TRACE(holders ? "beside connections holding every other place" : "no other load");
        const auto local = serviceWithCap(256);
        const quint16 port = quint16(local->baseUrl().port());
        const AuthResponse member = memberAt(*local, QStringLiteral("keeper@example.com"));
        RawConnection kept(local->baseUrl());
        kept.send(snapshotRequest(member.token));
        ASSERT_TRUE(kept.nextAnswer().startsWith("HTTP/1.1 200 "));
        std::vector<int> held;
        for (int i = 0; holders && i < 255; ++i) {
            held.push_back(loopbackSocket(port));
            ASSERT_TRUE(sendAll(held.back(), "GET /v1/zz HTTP/1.1\r\n"));
        }
        // Every holder is in a place before the service stops.
        ASSERT_TRUE(waitUntil([&] { return waitingInBacklog(port) == 0; }));
        QThread::msleep(200);

        const auto pid = pid_t(local->processId());
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        std::vector<int> newcomers;
        for (int i = 0; i < kNewcomers; ++i) {
            newcomers.push_back(loopbackSocket(port));
            ASSERT_TRUE(sendAll(newcomers.back(), kStrayRequest));
        }
        kept.send(snapshotRequest(member.token));
        ASSERT_EQ(::kill(pid, SIGCONT), 0);
        const QByteArray answer = kept.nextHead();
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        const auto answeredFirst = std::ranges::count_if(newcomers, hasArrived);
        ASSERT_EQ(::kill(pid, SIGCONT), 0);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << answer.data();
        // A few of the service's batches (64 a pass of its event loop) at most; not every place
        // free and the room above the cap.
        EXPECT_LE(answeredFirst, 3 * 64) << "answered before the member's request";
        EXPECT_EQ(std::ranges::count_if(newcomers, answered), kNewcomers);
        for (const int fd : newcomers)
            ::close(fd);
        for (const int fd : held)
            ::close(fd);
    }
}

// The service's serving thread (the process's first) held still while its other threads run, as
// when it is not given a processor, until this goes. `refused` says this system lets no process
// trace its child (EPERM), which a test may skip for; a thread not held for any other reason, a
// service that is not running above all (no process to trace), is a failure.
class HeldServingThread
{
public:
    explicit HeldServingThread(pid_t pid) : m_pid(pid)
    {
        if (pid <= 0) {
            m_why = "no process to trace: the service is not running";
            return;
        }
        if (::ptrace(PTRACE_SEIZE, pid, nullptr, nullptr) != 0) {
            const int error = errno;
            m_why = std::strerror(error);
            m_refused = error == EPERM;
            return;
        }
        int status = 0;
        m_held = ::ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr) == 0
            && ::waitpid(pid, &status, __WALL) == pid && WIFSTOPPED(status);
    }
    ~HeldServingThread() { release(); }
    HeldServingThread(const HeldServingThread &) = delete;
    HeldServingThread &operator=(const HeldServingThread &) = delete;

    [[nodiscard]] bool refused() const { return m_refused; }
    [[nodiscard]] bool held() const { return m_held; }
    [[nodiscard]] const std::string &whyNot() const { return m_why; }
    // Lets the thread go on; false when the system would not let it go.
    bool release()
    {
        return !std::exchange(m_held, false)
            || ::ptrace(PTRACE_DETACH, m_pid, nullptr, nullptr) == 0;
    }

private:
    pid_t m_pid;
    bool m_held = false;
    bool m_refused = false;
    std::string m_why;
};

// A process that is not there is no refusal to trace: a test holding a service that did not start
// fails rather than skipping.
TEST(HeldServingThreadTest, NoProcessToTraceIsAFailureNotARefusal)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (const pid_t pid : { pid_t(0), child }) {
        SCOPED_TRACE(pid);
        const HeldServingThread serving(pid);
        EXPECT_FALSE(serving.refused()) << serving.whyNot();
        EXPECT_FALSE(serving.held());
        EXPECT_FALSE(serving.whyNot().empty());
    }
}

// Connections keep being taken from the listen backlog while the service's serving thread is held
// (stopped alone, its other threads running, as when it is busy or not given a processor), so
// that a stream of newcomers finds no full backlog; each is served once the thread goes on.
TEST_F(CapTest, ConnectionsComingWhileTheServingThreadIsHeldAreTakenAndThenServed)
{
    constexpr int kNewcomers = 600;
    raiseOpenFiles(kNewcomers + 200);
    const auto local = serviceWithCap(256);
    const quint16 port = quint16(local->baseUrl().port());
    const AuthResponse member = memberAt(*local, QStringLiteral("keeper@example.com"));
    RawConnection kept(local->baseUrl());
    kept.send(snapshotRequest(member.token));
    ASSERT_TRUE(kept.nextAnswer().startsWith("HTTP/1.1 200 "));

    HeldServingThread serving(pid_t(local->processId()));
    if (serving.refused())
        GTEST_SKIP() << "this system lets no process trace its child (" << serving.whyNot()
                     << "), so the service's serving thread cannot be held alone";
    ASSERT_TRUE(serving.held()) << serving.whyNot();
    std::vector<int> newcomers;
    for (int i = 0; i < kNewcomers; ++i) {
        newcomers.push_back(loopbackSocket(port));
        ASSERT_GE(newcomers.back(), 0);
        ASSERT_TRUE(sendAll(newcomers.back(), kStrayRequest));
    }
    kept.send(snapshotRequest(member.token));
    const bool backlogTaken = waitUntil([&] { return waitingInBacklog(port) == 0; });
    const auto answeredWhileHeld = std::ranges::count_if(newcomers, hasArrived);
    ASSERT_TRUE(serving.release()) << std::strerror(errno);
    EXPECT_TRUE(backlogTaken) << waitingInBacklog(port) << " still in the backlog";
    EXPECT_EQ(answeredWhileHeld, 0);

    EXPECT_TRUE(kept.nextAnswer().startsWith("HTTP/1.1 200 "));
    EXPECT_EQ(std::ranges::count_if(newcomers, answered), kNewcomers);
    for (const int fd : newcomers)
        ::close(fd);
}

// What arrived on `fd` so far and whether the service closed it, without waiting.
struct Received
{
    QByteArray bytes;
    bool closed = false;
};

Received receivedOn(int fd)
{
    Received received;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            received.bytes.append(buffer, got);
            continue;
        }
        received.closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        return received;
    }
}

// While the serving thread is held, newcomers keep coming, far more than the 256 that make the
// queue of those waiting for it deep: each that sent bytes no request begins with is answered 400
// and closed, and most of those that sent only the beginning of a head are closed unanswered once
// they have had their grace, all without the serving thread; each that sent its whole head at once
// is kept, and answered once the thread goes on. Before, every connection that had sent a byte
// waited for the serving thread, and a flood of them filled the queue and then the backlog.
TEST_F(CapTest, WhileTheServingThreadIsHeldNewcomersAreAnsweredOrClosedByWhatTheySent)
{
    enum class Outcome { refused, closed, kept };
    struct Kind
    {
        const char *name;
        QByteArray bytes;
        Outcome outcome;
    } const kinds[] = {
        { "a TLS greeting", QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11),
          Outcome::refused },
        { "text", "hello there", Outcome::refused },
        { "the beginning of a head", "GET /v1/zz HTTP/1.1\r\nX-Slow: 1\r\n", Outcome::closed },
        { "the beginning of a request line", "GET /v1/z", Outcome::closed },
        { "a whole request", kStrayRequest, Outcome::kept },
    };
    constexpr int kRounds = 200;
    raiseOpenFiles(kRounds * std::size(kinds) + 300);
    const auto local = serviceWithCap(256);
    const quint16 port = quint16(local->baseUrl().port());
    HeldServingThread serving(pid_t(local->processId()));
    if (serving.refused())
        GTEST_SKIP() << "this system lets no process trace its child (" << serving.whyNot()
                     << "), so the service's serving thread cannot be held alone";
    ASSERT_TRUE(serving.held()) << serving.whyNot();
    struct Newcomer
    {
        const Kind *kind;
        int fd;
    };
    std::vector<Newcomer> newcomers;
    for (int round = 0; round < kRounds; ++round) {
        for (const Kind &kind : kinds) {
            newcomers.push_back({ &kind, loopbackSocket(port) });
            ASSERT_GE(newcomers.back().fd, 0);
            ASSERT_TRUE(sendAll(newcomers.back().fd, kind.bytes));
        }
    }
    std::vector<Received> received(newcomers.size());
    std::map<const Kind *, int> closed;
    std::map<const Kind *, int> refused;
    const auto look = [&] {
        closed.clear();
        refused.clear();
        for (size_t i = 0; i < newcomers.size(); ++i) {
            if (!received[i].closed) {
                const Received now = receivedOn(newcomers[i].fd);
                received[i].bytes += now.bytes;
                received[i].closed = now.closed;
            }
            if (!received[i].closed)
                continue;
            const QByteArray &bytes = received[i].bytes;
            ++closed[newcomers[i].kind];
            refused[newcomers[i].kind] += bytes.startsWith("HTTP/1.1 400 ")
                    && bytes.contains("\"invalid_input\"")
                    && bytes.toLower().contains("connection: close")
                ? 1
                : 0;
        }
    };
    // Every refusal and, of the others, all but the 256 the queue keeps.
    const bool settled = waitUntil([&] {
        look();
        int unfinishedClosed = 0;
        for (const Kind &kind : kinds) {
            if (kind.outcome == Outcome::closed)
                unfinishedClosed += closed[&kind];
        }
        return refused[&kinds[0]] == kRounds && refused[&kinds[1]] == kRounds
            && unfinishedClosed >= 2 * kRounds - 256;
    });
    std::string counts;
    for (const Kind &kind : kinds)
        counts += std::string(kind.name) + ": " + std::to_string(closed[&kind]) + " closed, "
            + std::to_string(refused[&kind]) + " answered 400; ";
    EXPECT_TRUE(settled) << counts;
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        switch (kind.outcome) {
        case Outcome::refused:
            EXPECT_EQ(refused[&kind], kRounds);
            break;
        case Outcome::closed:
            EXPECT_EQ(refused[&kind], 0);
            break;
        case Outcome::kept:
            EXPECT_EQ(closed[&kind], 0);
            break;
        }
    }
    serving.release();
    for (const Newcomer &newcomer : newcomers) {
        if (newcomer.kind->outcome == Outcome::kept) {
            EXPECT_TRUE(answered(newcomer.fd));
        }
        ::close(newcomer.fd);
    }
}

// The service needs twice its cap of open files and some: it raises its own limit to that, within
// the hard limit, and refuses to start, saying why, when the hard limit is lower.
TEST_F(CapTest, TheServiceRaisesItsLimitOfOpenFilesOrRefusesToStart)
{
    struct Case
    {
        const char *name;
        const char *limit; // as `ulimit` sets it
        bool starts;
    } const cases[] = {
        { "a soft limit below the need", "-Sn 100", true },
        { "a hard limit below the need", "-n 300", false },
    };
    for (const Case &c : cases) {
        QProcess process;
        process.start(QStringLiteral("/bin/sh"),
                      { QStringLiteral("-c"),
                        QStringLiteral("ulimit %1 && exec \"$0\" --port 0 --max-connections 256")
                            .arg(QLatin1String(c.limit)),
                        ServiceProcess::executable() });
        ASSERT_TRUE(process.waitForStarted(5000)) << c.name;
        if (c.starts) {
            QByteArray out;
            while (!out.contains('\n') && process.waitForReadyRead(10000))
                out += process.readAllStandardOutput();
            EXPECT_TRUE(out.startsWith("listening on ")) << c.name << ": " << out.data();
            process.terminate();
            EXPECT_TRUE(process.waitForFinished(10000)) << c.name;
            continue;
        }
        EXPECT_TRUE(process.waitForFinished(10000)) << c.name;
        EXPECT_EQ(process.exitCode(), 2) << c.name;
        const QByteArray error = process.readAllStandardError();
        EXPECT_TRUE(error.contains("--max-connections 256") && error.contains("open files"))
            << c.name << ": " << error.data();
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray()) << c.name;
    }
}

} // namespace
