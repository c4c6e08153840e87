#include "GuardedTcpServer.h"

#include "ConnectionGuard.h"
#include "GatedSocket.h"

#include <QPointer>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

ConnectionGuard *guardOf(QTcpSocket *socket)
{
    const auto *gated = qobject_cast<GatedSocket *>(socket);
    return gated ? gated->guard() : nullptr;
}

// An end of the connection: its address and port.
std::pair<QHostAddress, quint16> endOf(int descriptor, bool peer)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    auto *generic = reinterpret_cast<sockaddr *>(&address);
    if ((peer ? ::getpeername(descriptor, generic, &size)
              : ::getsockname(descriptor, generic, &size))
        != 0)
        return {};
    quint16 port = 0;
    if (address.ss_family == AF_INET)
        port = ntohs(reinterpret_cast<const sockaddr_in *>(&address)->sin_port);
    else if (address.ss_family == AF_INET6)
        port = ntohs(reinterpret_cast<const sockaddr_in6 *>(&address)->sin6_port);
    return { QHostAddress(generic), port };
}

} // namespace

GuardedTcpServer::GuardedTcpServer(RequestGate::Check check, Limits limits, QObject *parent)
    : QTcpServer(parent), m_check(std::move(check)), m_limits(limits)
{
}

void GuardedTcpServer::setAnswerPending(QTcpSocket *socket, bool pending)
{
    if (ConnectionGuard *guard = guardOf(socket))
        guard->setAnswerPending(pending);
}

void GuardedTcpServer::resetConnection(QTcpSocket *socket)
{
    if (ConnectionGuard *guard = guardOf(socket))
        guard->reset();
}

void GuardedTcpServer::writeShared(QTcpSocket *socket, const QByteArray &bytes)
{
    if (ConnectionGuard *guard = guardOf(socket))
        guard->send(bytes);
}

void GuardedTcpServer::incomingConnection(qintptr handle)
{
    const int descriptor = int(handle);
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != 0) {
        ::close(descriptor);
        return;
    }
    // Head and body go out in separate writes; without this the second waits for the client's
    // delayed acknowledgement of the first.
    const int on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto *socket = new GatedSocket(this);
    const auto [peer, peerPort] = endOf(descriptor, true);
    const auto [local, localPort] = endOf(descriptor, false);
    socket->setAddresses(peer, peerPort, local, localPort);
    ++m_open;
    if (m_open >= m_limits.maxConnections)
        pauseAccepting();
    new ConnectionGuard(descriptor, socket, m_check, m_limits, [self = QPointer(this)] {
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
