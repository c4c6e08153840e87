#pragma once

#include "GuardedTcpServer.h"
#include "RequestGate.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <deque>
#include <functional>

class GatedSocket;

// One client connection of the service. It holds the system socket, reads what the client sends
// through a RequestGate and hands Qt's HTTP server, through the GatedSocket it is a child of, one
// request at a time: the next only once the one before has been answered. Answers go out in the
// order they were written, each handed to the system as soon as it can take it. When the client
// ends its stream, or a request or a refusal ends the connection, it is closed once every request
// handed on has been answered and every answer sent; a request that will not be answered is never
// handed on. It also holds each request head and body to a deadline of its own and closes a
// connection that carries no byte either way for the idle time-out.
class ConnectionGuard : public QObject
{
public:
    // Takes `descriptor`, a connected stream socket, and closes it when done; `closed` is called
    // then.
    ConnectionGuard(int descriptor, GatedSocket *socket, RequestGate::Check check,
                    const GuardedTcpServer::Limits &limits, std::function<void()> closed);
    ~ConnectionGuard() override;

    // Queues bytes of an answer after those written before (shared, not copied).
    void send(const QByteArray &bytes);
    // Bytes of answers not yet handed to the system.
    [[nodiscard]] qint64 unsent() const { return m_unsent; }
    // No further request is read; the connection closes once what was written is sent.
    void finishWhenAnswered();
    // Closes the connection at once with a reset, dropping what is not sent yet.
    void reset();
    // The answer to the request handed on last is still to come (a delayed fault): the connection
    // is not idle, and the next request waits for it.
    void setAnswerPending(bool pending);
    [[nodiscard]] bool sendsWithoutDelay() const;

private:
    enum class State {
        open, // reading requests
        finishing, // sending what is left, then closing
        draining, // all sent and the sending side closed; dropping what still comes, briefly
        closed,
    };

    void readable();
    void writable();
    // Hands the system as much of the answers as it takes now; false when the client is gone.
    bool flushOutput();
    void advance();
    void followDeadline();
    void refuse(const QByteArray &answer);
    void finishIfAnswered();
    void closeNow();
    void idleTimeout();
    void updateReading();
    [[nodiscard]] qsizetype unjudged() const { return m_input.size() - m_inputAt; }

    int m_descriptor;
    GatedSocket *m_socket;
    RequestGate m_gate;
    GuardedTcpServer::Limits m_limits;
    std::function<void()> m_closed;
    State m_state = State::open;
    QSocketNotifier m_readable;
    QSocketNotifier m_writable;
    QByteArray m_input; // read from the client, not yet through the gate from m_inputAt on
    qsizetype m_inputAt = 0;
    bool m_streamEnded = false; // the client closed its sending side
    std::deque<QByteArray> m_output; // answers, the first sent up to m_outputAt
    qsizetype m_outputAt = 0;
    qint64 m_unsent = 0;
    bool m_answerPending = false;
    QTimer m_idle;
    QTimer m_deadline;
    QTimer m_drain;
    std::pair<RequestGate::Phase, quint64> m_followed{ RequestGate::Phase::idle, 0 };
};
