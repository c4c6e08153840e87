#include "GuardedTcpServer.h"

#include "ServiceError.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <sys/socket.h>

namespace {

const char *const kAnswerPending = "brinvaleAnswerPending";

// After a refusal the remaining bytes of the request are read and dropped for this long, so the
// refusal is not lost to a reset by closing with unread data; then the connection goes.
constexpr int kDrainMs = 2000;

// The first look at the unread bytes of a connection on a read signal.
constexpr qint64 kFirstWindow = 16 * 1024;

QByteArray refusal(RequestGate::Verdict verdict, bool toHeadRequest)
{
    switch (verdict) {
    case RequestGate::Verdict::tooLarge:
        return ServiceError(413, QStringLiteral("payload_too_large"),
                            QStringLiteral("The request body is too large."))
            .closingAnswer("Payload Too Large", toHeadRequest);
    case RequestGate::Verdict::headTooLarge:
        return ServiceError(431, QStringLiteral("headers_too_large"),
                            QStringLiteral("The request head is too large."))
            .closingAnswer("Request Header Fields Too Large", toHeadRequest);
    case RequestGate::Verdict::upgrade:
        return ServiceError::invalidInput(QStringLiteral("The service speaks no other protocol."))
            .closingAnswer("Bad Request", toHeadRequest);
    case RequestGate::Verdict::expectation:
        return ServiceError(417, QStringLiteral("expectation_failed"),
                            QStringLiteral("Send the request without an expectation."))
            .closingAnswer("Expectation Failed", toHeadRequest);
    default:
        return ServiceError::invalidInput(QStringLiteral("The request is malformed."))
            .closingAnswer("Bad Request", toHeadRequest);
    }
}

QByteArray lateRequest(bool toHeadRequest)
{
    return ServiceError(408, QStringLiteral("request_timeout"),
                        QStringLiteral("The request did not arrive in time."))
        .closingAnswer("Request Timeout", toHeadRequest);
}

// Watches one connection: feeds its gate ahead of Qt's parser, holds each request head and body
// to its deadline and closes the connection when idle. It is a child of the socket, so it goes
// with it.
class ConnectionGuard : public QObject
{
public:
    ConnectionGuard(QTcpSocket *socket, RequestGate::Check check,
                    const GuardedTcpServer::Limits &limits, std::function<void()> closed)
        : QObject(socket), m_socket(socket), m_gate(std::move(check)), m_limits(limits),
          m_closed(std::move(closed))
    {
        m_idle.setSingleShot(true);
        m_idle.setInterval(limits.idleTimeout);
        connect(&m_idle, &QTimer::timeout, this, &ConnectionGuard::idleTimeout);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this,
                [this] { refuse(lateRequest(m_gate.isHeadRequest())); });
        // Connected before the HTTP server's own handler, so it runs first on every read.
        connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::bytesArrived);
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { m_idle.start(); });
        m_idle.start();
    }
    ~ConnectionGuard() override { m_closed(); }

private:
    void bytesArrived()
    {
        if (m_refused) {
            drain();
            return;
        }
        const bool wasIdle = m_gate.phase() == RequestGate::Phase::idle;
        const quint64 begun = m_gate.requestsBegun();
        const RequestGate::Verdict verdict = feedGate();
        // Empty lines between requests begin none, so they keep no connection from being idle:
        // only bytes of a request do.
        const bool emptyLinesOnly = wasIdle && m_gate.phase() == RequestGate::Phase::idle
            && m_gate.requestsBegun() == begun;
        if (!emptyLinesOnly)
            m_idle.start();
        if (verdict == RequestGate::Verdict::refused)
            refuse(m_gate.refusal());
        else if (verdict != RequestGate::Verdict::pass)
            refuse(refusal(verdict, m_gate.isHeadRequest()));
        else
            followDeadline();
    }

    // Gives the gate the bytes Qt's parser reads on this signal. The socket holds what Qt has not
    // read yet (what it read of a request it has not finished stays held, but out of sight, in
    // its read transaction), and Qt reads from there to the end of one request, then signals
    // again for the rest. The gate reads the same bytes and stops where Qt stops, so the next
    // signal finds both at the same place, and a request is judged before Qt answers the one
    // ahead of it. The bytes are looked at in growing windows, so a request behind many
    // pipelined ones is not copied once for each of them.
    RequestGate::Verdict feedGate()
    {
        const qint64 unread = m_socket->bytesAvailable();
        qint64 taken = 0;
        for (qint64 window = kFirstWindow; taken < unread; window *= 2) {
            const QByteArray bytes = m_socket->peek(std::min(unread, taken + window));
            const RequestGate::Step step = m_gate.feed(QByteArrayView(bytes).sliced(taken));
            taken += step.taken;
            if (step.verdict != RequestGate::Verdict::pass || step.requestEnded)
                return step.verdict;
        }
        return RequestGate::Verdict::pass;
    }

    // Starts the deadline of a head or body that has just begun, and drops it between requests.
    void followDeadline()
    {
        const std::pair now{ m_gate.phase(), m_gate.requestsBegun() };
        if (now == m_followed)
            return;
        m_followed = now;
        switch (now.first) {
        case RequestGate::Phase::idle:
            m_deadline.stop();
            break;
        case RequestGate::Phase::head:
            m_deadline.start(m_limits.headTimeout);
            break;
        case RequestGate::Phase::body:
            m_deadline.start(m_limits.bodyTimeout);
            break;
        }
    }

    void refuse(const QByteArray &answer)
    {
        m_refused = true;
        m_deadline.stop();
        // Qt's parser must see nothing more of this connection, and what it kept goes too.
        disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
        connect(m_socket, &QTcpSocket::readyRead, this, &ConnectionGuard::bytesArrived);
        drain();
        m_socket->write(answer);
        m_socket->flush();
        ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
        QTimer::singleShot(kDrainMs, this, [this] { m_socket->abort(); });
    }

    void drain()
    {
        if (m_socket->isTransactionStarted())
            m_socket->commitTransaction();
        m_socket->skip(m_socket->bytesAvailable());
    }

    void idleTimeout()
    {
        if (m_socket->property(kAnswerPending).toBool()) {
            m_idle.start();
            return;
        }
        m_socket->abort();
    }

    QTcpSocket *m_socket;
    RequestGate m_gate;
    GuardedTcpServer::Limits m_limits;
    std::function<void()> m_closed;
    QTimer m_idle;
    QTimer m_deadline;
    std::pair<RequestGate::Phase, quint64> m_followed{ RequestGate::Phase::idle, 0 };
    bool m_refused = false;
};

} // namespace

GuardedTcpServer::GuardedTcpServer(RequestGate::Check check, Limits limits, QObject *parent)
    : QTcpServer(parent), m_check(std::move(check)), m_limits(limits)
{
}

void GuardedTcpServer::setAnswerPending(QTcpSocket *socket, bool pending)
{
    socket->setProperty(kAnswerPending, pending);
}

void GuardedTcpServer::incomingConnection(qintptr handle)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    // Head and body go out in separate writes; without this the second waits for the client's
    // delayed acknowledgement of the first.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    ++m_open;
    if (m_open >= m_limits.maxConnections)
        pauseAccepting();
    new ConnectionGuard(socket, m_check, m_limits, [self = QPointer(this)] {
        if (self)
            self->connectionClosed();
    });
    addPendingConnection(socket);
}

QTcpSocket *GuardedTcpServer::nextPendingConnection()
{
    QTcpSocket *socket = QTcpServer::nextPendingConnection();
    // Taking a connection turns accepting back on (that undoes the pause for a full queue of
    // pending connections); at the limit it stays off.
    if (m_open >= m_limits.maxConnections)
        pauseAccepting();
    return socket;
}

void GuardedTcpServer::connectionClosed()
{
    --m_open;
    if (m_open < m_limits.maxConnections)
        resumeAccepting();
}
