#include "GuardedTcpServer.h"

#include "ServiceError.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace {

const char *const kAnswerPending = "brinvaleAnswerPending";

// After a refusal the remaining bytes of the request are read and dropped for this long, so the
// refusal is not lost to a reset by closing with unread data; then the connection goes.
constexpr int kDrainMs = 2000;

QByteArray refusal(RequestGate::Verdict verdict)
{
    switch (verdict) {
    case RequestGate::Verdict::tooLarge:
        return ServiceError(413, QStringLiteral("payload_too_large"),
                            QStringLiteral("The request body is too large."))
            .closingAnswer("Payload Too Large");
    case RequestGate::Verdict::headTooLarge:
        return ServiceError(431, QStringLiteral("headers_too_large"),
                            QStringLiteral("The request head is too large."))
            .closingAnswer("Request Header Fields Too Large");
    default:
        return ServiceError::invalidInput(QStringLiteral("The request is malformed."))
            .closingAnswer("Bad Request");
    }
}

// Watches one connection: feeds its gate ahead of Qt's parser and closes it when idle. It is a
// child of the socket, so it goes with it.
class ConnectionGuard : public QObject
{
public:
    ConnectionGuard(QTcpSocket *socket, RequestGate::Limit limit,
                    std::chrono::milliseconds idleTimeout, std::function<void()> closed)
        : QObject(socket), m_socket(socket), m_gate(std::move(limit)), m_closed(std::move(closed))
    {
        m_idle.setSingleShot(true);
        m_idle.setInterval(idleTimeout);
        connect(&m_idle, &QTimer::timeout, this, &ConnectionGuard::idleTimeout);
        // Connected before the HTTP server's own handler, so it runs first on every read.
        connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::bytesArrived);
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { m_idle.start(); });
        m_idle.start();
    }
    ~ConnectionGuard() override { m_closed(); }

private:
    void bytesArrived()
    {
        m_idle.start();
        if (m_refused) {
            drain();
            return;
        }
        // Only what Qt's parser has not taken yet: it reads everything on each signal.
        const QByteArray fresh = m_socket->peek(m_socket->bytesAvailable());
        const RequestGate::Verdict verdict = m_gate.feed(fresh);
        if (verdict != RequestGate::Verdict::pass)
            refuse(verdict);
    }

    void refuse(RequestGate::Verdict verdict)
    {
        m_refused = true;
        // Qt's parser must see nothing more of this connection, and what it kept goes too.
        disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
        connect(m_socket, &QTcpSocket::readyRead, this, &ConnectionGuard::bytesArrived);
        drain();
        m_socket->write(refusal(verdict));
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
    std::function<void()> m_closed;
    QTimer m_idle;
    bool m_refused = false;
};

} // namespace

GuardedTcpServer::GuardedTcpServer(RequestGate::Limit bodyLimit, Limits limits, QObject *parent)
    : QTcpServer(parent), m_bodyLimit(std::move(bodyLimit)), m_limits(limits)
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
    ++m_open;
    if (m_open >= m_limits.maxConnections)
        pauseAccepting();
    new ConnectionGuard(socket, m_bodyLimit, m_limits.idleTimeout, [self = QPointer(this)] {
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
