#pragma once

#include "RequestGate.h"

#include <QPointer>
#include <QTcpServer>

#include <chrono>
#include <deque>
#include <map>

class ConnectionGuard;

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
// turn of every other connection. Request bodies being received count against one budget for all
// connections; a head whose body does not fit waits, unread, until room frees, a small body
// going ahead of larger ones. Past a number of open connections a new one takes the place of the
// one idle longest (no request in progress, no answer unsent); with none idle it waits in the
// backlog (instead of running the process out of file descriptors). The deadlines are what keep
// the connections from being held by clients that trickle bytes.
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
        // The bodies being received, over all connections; a declared length over it is refused.
        qint64 bodyBudget = qint64(64) * 1024 * 1024;
        // A body no larger than this (the JSON routes' limit) takes room ahead of larger bodies
        // waiting for it, whenever it fits in what is left.
        qint64 smallBody = qint64(1024) * 1024;
    };

    // Requests a connection has carried out in one turn at most.
    static constexpr int kRequestsPerTurn = 4;

    GuardedTcpServer(RequestGate::Check check, Limits limits, QObject *parent = nullptr);
    ~GuardedTcpServer() override;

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

    // The connection's side: called by its guard.
    void wantTurn(ConnectionGuard *guard);
    void setIdle(ConnectionGuard *guard, bool idle);
    // True when `bytes` of body were set aside for the guard; otherwise it waits for room and is
    // told (ConnectionGuard::roomGranted) once there is.
    bool reserveBody(ConnectionGuard *guard, qint64 bytes);
    void releaseBody(qint64 bytes);
    // Large pieces of answers or bodies the connection let go; past a few megabytes the
    // allocator is asked to hand its free pages back once the process is quiet.
    void released(qint64 bytes);
    void cancelRoomWait(ConnectionGuard *guard);
    // The wait for room that room goes to next, if any fits now.
    std::deque<std::pair<ConnectionGuard *, qint64>>::iterator nextRoomWait();
    // The guard closed: it leaves the idle order and the wait for room, and makes room for another
    // connection.
    void connectionClosed(ConnectionGuard *guard);

    void runTurns();
    void updateAccepting();

    RequestGate::Check m_check;
    Limits m_limits;
    int m_open = 0;
    bool m_accepting = true;
    int m_pendingLimit = 0; // Qt's limit of accepted connections not yet taken
    // Connections with requests left after their turn, in the order they get the next ones.
    std::deque<QPointer<ConnectionGuard>> m_turns;
    bool m_passPosted = false;
    // The idle connections, by when they fell idle, the longest idle first.
    std::map<quint64, ConnectionGuard *> m_idle;
    quint64 m_idleSequence = 0;
    // Room for bodies, and the connections waiting for room in order, each with what it needs.
    qint64 m_bodyRoom = 0;
    std::deque<std::pair<ConnectionGuard *, qint64>> m_roomWaits;
    qint64 m_releasedSinceAsk = 0;
};
