#pragma once

#include "AcceptThread.h"
#include "ReadinessPoller.h"
#include "RequestGate.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>

class ConnectionGuard;
class GatedSocket;

// The listening side of the service, guarding it against clients that would exhaust it. Qt's
// HTTP server never gets a connection itself: each is held by a ConnectionGuard, and Qt's server
// reads and writes a GatedSocket in its place, which carries only the requests the guard's
// RequestGate let through (a request refused on its head, a declared body over its limit among
// the reasons, is answered with its body unread), one at a time, and never the end of the
// client's stream. A request head and a request body must each arrive within a deadline of their
// own, and an idle connection is closed after a time-out.
//
// The server shares the one thread among its connections. Each connection gets turns of at most
// kRequestsPerTurn requests carried out; one with more waiting goes to the back of a round of such
// connections, which get a turn each per pass of the event loop, so a request waits at most one
// turn of every other connection. Request bodies of senders with a session count against one
// budget, each from its first byte that arrives, and within shares (see Limits): one member's
// bodies, and all guests' together, hold no more than a share, and the last part of the budget
// is kept for members' small bodies. A body that does not fit waits, unread, until room frees, a
// small body going ahead of larger ones. Bodies without a session are held to their routes'
// small limit and count against nothing: the cap on connections bounds them.
//
// Past the cap a new connection is still taken, as fast as connections come, into a small room
// above it, and read for its first head within a short window; who sends that head decides what
// makes way for it. With the room full, the newcomer taken longest ago whose head is not in yet
// makes way for the next once it has had a short grace, far longer than a client on this machine
// takes to send its head: the room never stops the service from taking connections for longer
// than that, however fast they come. A member's newcomer takes the place of a connection without
// a member's session (an idle one first, else a busy one, whose request is answered 503 before it
// closes); with only members' connections left, of the one idle longest of a member holding more
// than its own member, else one of the places above the cap kept for members, else one of that
// member's busy ones (answered 503), else its own member's. Anyone else's newcomer takes the place
// of an idle connection without a member's session, waits for a connection still within its
// window to show itself, or is answered 503 at once. A connection that answers 503 to make way or
// for want of a place answers so each request that had arrived on it, and closes. A connection
// with a place that has not begun a request never makes way before its window ends, and a silent
// one then counts as idle since it was taken. The deadlines are what keep the connections from
// being held by clients that trickle bytes.
//
// Connections are taken from the listen backlog on a thread of their own (AcceptThread), as fast
// as they come, whatever this server's thread is doing; they wait there, in the order they came,
// until this server takes them in turn, as its room and its descriptors allow. Bytes that begin
// no request are answered 400 there. Once many wait, a whole first head goes ahead of the others,
// and those that have had the grace and sent nothing, or only the beginning of a head, are closed
// there at once, the first taken first: a flood of newcomers costs this server's thread only the
// ones its room takes.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Limits
    {
        std::chrono::milliseconds idleTimeout{ std::chrono::seconds(30) };
        // From the first byte of a head to its end, and from there to the end of the body;
        // unlike the idle time-out, arriving bytes do not extend them.
        std::chrono::milliseconds headTimeout{ std::chrono::seconds(10) };
        std::chrono::milliseconds bodyTimeout{ std::chrono::seconds(60) };
        int maxConnections = 256;
        // The bodies of senders with a session being received, over all connections. A body
        // takes room when its first byte arrives, as much as its head declared, so that a body
        // once begun is read to its end; a head alone takes none.
        qint64 bodyBudget = qint64(64) * 1024 * 1024;
        // A body no larger than this (the JSON routes' limit) takes room ahead of larger bodies
        // waiting for it, whenever it fits in what is left.
        qint64 smallBody = qint64(1024) * 1024;
        // What one member's bodies may hold together, and all guests' bodies together.
        qint64 sessionShare = qint64(16) * 1024 * 1024;
        // What one sample company's bodies (over all its sessions) may hold together, of the
        // guests' share, so that one of them keeps no other waiting. A company that holds nothing
        // may begin any one body all the same (a receipt upload), and no guest's body is larger
        // than the guests' share less a small body: whatever one sample company holds, another's
        // command finds room.
        qint64 sampleCompanyShare = qint64(4) * 1024 * 1024;
        // The last part of the budget, which only members' small bodies take: larger bodies and
        // guests' bodies leave it. Larger than a share, so that no one member fills it either.
        qint64 smallBodyRoom = qint64(17) * 1024 * 1024;
        // At the cap a new connection still finds one of this many places above it, and has this
        // long to send its first head; a connection below the cap that sends nothing within the
        // window counts as idle from then on. With every place of the room taken, the newcomer
        // taken longest ago whose head is not in makes way for the next, once it has had the
        // grace: loopback clients send their head within a millisecond or two of connecting, and
        // the room takes newcomerRoom / newcomerGrace connections a second however long their
        // windows (some 10,000 a second); silent newcomers past that rate are closed before they
        // reach it (see waitingToBeTaken).
        int newcomerRoom = 256;
        std::chrono::milliseconds newcomerWindow{ 1500 };
        std::chrono::milliseconds newcomerGrace{ 25 };
        // Places above the cap that members' newcomers take when nothing else may make way for
        // them; apart from the room, so that members holding them keep no newcomer out.
        int memberPlacesAboveCap = 64;
        // Connections taken from the listen backlog (on a thread of their own) that wait for the
        // serving thread to take them in turn, at most; with more than a quarter of this waiting,
        // those that have had the grace and sent no whole head are closed (see AcceptThread), so
        // that a stream of newcomers far faster than the room takes them never fills the backlog.
        int waitingToBeTaken = 1024;
    };

    // Requests a connection has carried out in one turn at most.
    static constexpr int kRequestsPerTurn = 4;
    // Connections taken in one pass of the event loop at most (from those the accept thread took
    // from the listen backlog): the connections that are ready are read, and the requests they
    // hold answered, before more are taken, however fast newcomers come.
    static constexpr int kAcceptsPerPass = 64;

    GuardedTcpServer(RequestGate::Check check, Limits limits, QObject *parent = nullptr);
    ~GuardedTcpServer() override;

    // Listens as QTcpServer::listen() does, and takes connections from the backlog on a thread
    // of its own from then on: this server's thread takes them from there in turn. False when it
    // cannot listen.
    bool listenOnAcceptThread(const QHostAddress &address, quint16 port);

    // The open files a server under `limits` may hold at once: its connections, the members'
    // places and the room above them, those that made way and are still sending their last
    // answer, and a margin for the rest of the process.
    [[nodiscard]] static int descriptorsNeeded(const Limits &limits);
    // Raises the process's limit of open files, within its hard limit, to what `limits` need; why
    // it cannot, when the hard limit is lower.
    [[nodiscard]] static std::optional<QString> reserveDescriptors(const Limits &limits);

    // What the request handlers may ask of a connection this server gave Qt's server, through
    // the socket they were handed; on any other socket they do nothing.
    //
    // The answer to the last request is still to come (a delayed fault): the connection is not
    // idle, and its next request waits until the mark is cleared, right before that answer is
    // written.
    static void setAnswerPending(QTcpSocket *socket, bool pending);
    // Closes the connection at once with a reset, before anything more is sent.
    static void resetConnection(QTcpSocket *socket);
    // Sends `bytes` after what was written before, keeping the array (shared, not copied) until
    // it is sent, where a write copies it.
    static void writeShared(QTcpSocket *socket, const QByteArray &bytes);
    // Whether the connection closes once the request being answered is: the client asked so
    // ("close", or HTTP/1.0 without keep-alive).
    [[nodiscard]] static bool closesAfterAnswer(QTcpSocket *socket);

    // What is written to the connection while one lives goes to the system together, in one
    // call, when the outermost one goes: the pieces of one answer leave in as few packets as
    // they fill. Qt's server writes an answer in many small pieces, and the connections send
    // without delay.
    class Gathering
    {
    public:
        explicit Gathering(QTcpSocket *socket);
        ~Gathering();
        Gathering(const Gathering &) = delete;
        Gathering &operator=(const Gathering &) = delete;

    private:
        QPointer<ConnectionGuard> m_guard;
    };

    QTcpSocket *nextPendingConnection() override;

protected:
    void incomingConnection(qintptr handle) override;

private:
    friend class ConnectionGuard;

    using Sender = RequestGate::Sender;
    // A body's claim on the budget: its sender and its declared length.
    struct BodyClaim
    {
        Sender sender;
        qint64 bytes = 0;
    };
    enum class Fit {
        now,
        senderShare, // its sender's share is full: others may take room before it
        guestRoom, // the guests' share is full: members may take room before it
        sharedRoom, // the budget, or the part of it open to such bodies, is full
    };
    struct RoomWait
    {
        ConnectionGuard *guard;
        BodyClaim claim;
        bool takesRoom; // otherwise it only waits to be told to go on ("100 Continue")
    };

    // The connection's side: called by its guard.
    // Hands Qt's server the socket of a connection about to carry its first request.
    void giveToHttpServer(GatedSocket *socket);
    void wantTurn(ConnectionGuard *guard);
    void setIdle(ConnectionGuard *guard, bool idle);
    // The most a body of `sender` may declare: one that could never fit is refused.
    [[nodiscard]] qint64 largestBody(const Sender &sender, qint64 bytes) const;
    // Whether the body is counted against the budget at all: bodies without a session are not.
    [[nodiscard]] static bool counts(const Sender &sender);
    [[nodiscard]] Fit fit(const BodyClaim &claim) const;
    // True when the room was taken (takesRoom) or would be there now; otherwise the guard waits
    // and is told (ConnectionGuard::roomGranted) once it is.
    bool askRoom(ConnectionGuard *guard, const BodyClaim &claim, bool takesRoom);
    void releaseBody(const BodyClaim &claim);
    // Large pieces of answers or bodies the connection let go; past a few megabytes the
    // allocator is asked to hand its free pages back once the process is quiet.
    void released(qint64 bytes);
    void cancelRoomWait(ConnectionGuard *guard);
    // The wait for room that room goes to next, if any fits now.
    std::deque<RoomWait>::iterator nextRoomWait();
    // Counts the claim's room as held (`sign` 1), or as let go (-1).
    void take(const BodyClaim &claim, qint64 sign);
    // Where a newcomer of the room goes once its head is in.
    enum class Admission {
        placed, // it has a place: it is carried on
        waiting, // a connection that has yet to show itself may make way for it soon
        refused, // nothing may make way: it is answered 503
    };
    Admission admit(ConnectionGuard *guard, const Sender &sender);
    // The newcomer takes a place under the cap, or above it.
    void place(ConnectionGuard *guard);
    // Makes way for a newcomer without a member's session, if anything may; false otherwise.
    bool makeWayForGuest();
    // Makes way for the newcomer of member `memberID`, or leaves it a place above the cap.
    void makeWayForMember(const QString &memberID);
    // Takes the connection out of the cap at once: it answers 503 and closes.
    void sendAway(ConnectionGuard *busy);
    // Idle, and no byte of a next request has arrived: it may close without dropping a request.
    [[nodiscard]] static bool isIdleWithNothingArrived(const ConnectionGuard *guard);
    [[nodiscard]] ConnectionGuard *idleWithoutMember() const;
    [[nodiscard]] ConnectionGuard *busyWithoutMember() const;
    // Of the connections of the members in `members`, the one idle longest, or the busy one to
    // answer 503 first.
    [[nodiscard]] ConnectionGuard *idleOfMembers(const QSet<QString> &members) const;
    [[nodiscard]] ConnectionGuard *busyOfMembers(const QSet<QString> &members) const;
    // With the room full, the newcomer to make way for the next one: the one taken longest ago
    // whose head is not in, once its grace is over (else when it will be, in `graceEnds`), or one
    // whose head waits for a place, which would be answered 503 anyway unless a place frees.
    [[nodiscard]] ConnectionGuard *
    leavingRoom(std::chrono::steady_clock::time_point now,
                std::optional<std::chrono::steady_clock::time_point> *graceEnds) const;
    // Frees a place of the room for a newcomer, when the room is full and one may make way.
    void makeRoom();
    // The newcomer leaves the room without a place: it closes once its answers are sent.
    void leftRoom(ConnectionGuard *guard);
    // The connection left the cap or the room: it holds its descriptor until its answers are sent,
    // or until the descriptor is needed.
    void leave(ConnectionGuard *guard);
    // The connection left the cap or the room and has sent its last answer: it goes at once when
    // its descriptor is needed.
    void startedDraining(ConnectionGuard *guard);
    // Connections with a place, the newcomers of the room and those that made way, together.
    [[nodiscard]] int connectionLimit() const;
    // Some connection with a place has not shown itself yet: its window is still open.
    [[nodiscard]] bool anyUnproven() const;
    // The window of a newcomer still in the room ended.
    void windowEnded(ConnectionGuard *guard);
    // Looks at the newcomers waiting for a place once the event loop comes back (a place freed,
    // a connection fell idle or showed itself).
    void placesMayChange();
    void servePlaceWaits();
    // The guard closed: it leaves the idle order and the wait for room, and makes room for another
    // connection.
    void connectionClosed(ConnectionGuard *guard);

    void runTurns();
    // Takes the connections waiting on the accept thread while this server accepts.
    void takeWaiting();
    // Takes a connected, non-blocking socket taken from the backlog at `takenAt`.
    void takeConnection(int descriptor, std::chrono::steady_clock::time_point takenAt);
    // The next pass of the event loop may take connections again.
    void nextAcceptPass();
    void updateAccepting();

    RequestGate::Check m_check;
    Limits m_limits;
    // Watches every connection's socket; shared with them, so that it outlives the last.
    std::shared_ptr<ReadinessPoller> m_readiness = std::make_shared<ReadinessPoller>();
    int m_open = 0; // connections with a place, under the cap or above it
    int m_room = 0; // newcomers of the room without a place yet
    int m_leaving = 0; // connections that made way or were turned away, not closed yet
    bool m_accepting = true;
    // Connections taken since the event loop last came back to this server.
    int m_acceptedThisPass = 0;
    // Takes connections from the backlog, and tells (m_waitingReady) when some wait for this
    // server; Qt's server itself never accepts.
    std::unique_ptr<AcceptThread> m_acceptThread;
    QSocketNotifier *m_waitingReady = nullptr;
    // The connections with a place, in the order they took it.
    std::map<quint64, ConnectionGuard *> m_placed;
    quint64 m_placeSequence = 0;
    // Newcomers whose head is in, waiting for a connection that has yet to show itself.
    std::deque<ConnectionGuard *> m_placeWaits;
    // The newcomers of the room, in the order they were taken.
    std::map<quint64, ConnectionGuard *> m_roomOrder;
    // Ends a full room's wait for the grace of its oldest newcomer.
    QTimer m_roomGrace;
    // Those that made way or were turned away, whose last answer has gone, in that order.
    std::map<quint64, ConnectionGuard *> m_draining;
    // Those that made way or were turned away, in the order they left.
    std::map<quint64, ConnectionGuard *> m_leavingOrder;
    quint64 m_drainSequence = 0;
    bool m_placesPosted = false;
    // Connections with requests left after their turn, in the order they get the next ones.
    std::deque<QPointer<ConnectionGuard>> m_turns;
    bool m_passPosted = false;
    // The idle connections, by when they fell idle, the longest idle first.
    std::map<quint64, ConnectionGuard *> m_idle;
    quint64 m_idleSequence = 0;
    // What the bodies that have begun hold, as a whole, outside the part kept for members' small
    // bodies, of the guests, of each sample company and of each member; and the connections
    // waiting for room in order.
    qint64 m_held = 0;
    qint64 m_heldOutsideSmallRoom = 0;
    qint64 m_heldByGuests = 0;
    QHash<QString, qint64> m_heldBySampleCompany;
    QHash<QString, qint64> m_heldByMember;
    std::deque<RoomWait> m_roomWaits;
    qint64 m_releasedSinceAsk = 0;
};
