#pragma once

#include "RequestGate.h"

#include <QTcpServer>

#include <chrono>

// The listening side of the service, guarding it against clients that would exhaust it: each
// connection's bytes pass a RequestGate before Qt's HTTP parser reads them (a body over its
// limit is refused unread), an idle connection is closed after a time-out, and past a number of
// open connections no more are accepted until one closes (they wait in the backlog instead of
// running the process out of file descriptors).
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Limits
    {
        std::chrono::milliseconds idleTimeout{ std::chrono::seconds(30) };
        int maxConnections = 256;
    };

    GuardedTcpServer(RequestGate::Limit bodyLimit, Limits limits, QObject *parent = nullptr);

    // A connection whose answer is still to come (a delayed fault) is not idle.
    static void setAnswerPending(QTcpSocket *socket, bool pending);

    QTcpSocket *nextPendingConnection() override;

protected:
    void incomingConnection(qintptr handle) override;

private:
    void connectionClosed();

    RequestGate::Limit m_bodyLimit;
    Limits m_limits;
    int m_open = 0;
};
