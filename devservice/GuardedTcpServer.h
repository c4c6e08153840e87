#pragma once

#include "RequestGate.h"

#include <QTcpServer>

#include <chrono>

// The listening side of the service, guarding it against clients that would exhaust it: each
// connection's bytes pass a RequestGate just before Qt's HTTP parser reads them, request by
// request (a request refused on its head, a declared body over its limit among the reasons, is
// answered with its body unread), a request head and a request body must each arrive within a
// deadline of their own, an idle connection is closed after a time-out, and past a number of
// open connections no more are accepted until one closes (they wait in the backlog instead of
// running the process out of file descriptors). The deadlines are what keep that cap from being
// held by clients that trickle bytes.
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

    // A connection whose answer is still to come (a delayed fault) is not idle.
    static void setAnswerPending(QTcpSocket *socket, bool pending);

    QTcpSocket *nextPendingConnection() override;

protected:
    void incomingConnection(qintptr handle) override;

private:
    void connectionClosed();

    RequestGate::Check m_check;
    Limits m_limits;
    int m_open = 0;
};
