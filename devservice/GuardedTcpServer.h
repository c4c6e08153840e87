#pragma once

#include "RequestGate.h"

#include <QTcpServer>

#include <chrono>

// The listening side of the service, guarding it against clients that would exhaust it. Qt's
// HTTP server never gets a connection itself: each is held by a ConnectionGuard, and Qt's server
// reads and writes a GatedSocket in its place, which carries only the requests the guard's
// RequestGate let through (a request refused on its head, a declared body over its limit among
// the reasons, is answered with its body unread), one at a time, and never the end of the
// client's stream. A request head and a request body must each arrive within a deadline of their
// own, an idle connection is closed after a time-out, and past a number of open connections no
// more are accepted until one closes (they wait in the backlog instead of running the process out
// of file descriptors). The deadlines are what keep that cap from being held by clients that
// trickle bytes.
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
    };

    GuardedTcpServer(RequestGate::Check check, Limits limits, QObject *parent = nullptr);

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

    QTcpSocket *nextPendingConnection() override;

protected:
    void incomingConnection(qintptr handle) override;

private:
    void connectionClosed();

    RequestGate::Check m_check;
    Limits m_limits;
    int m_open = 0;
};
