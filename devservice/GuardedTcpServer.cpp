#include "GuardedTcpServer.h"

#include "ConnectionGuard.h"
#include "GatedSocket.h"

#include "store/FreedMemory.h"

#include <algorithm>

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

// Large pieces let go of since the allocator was last asked to hand free pages back; past this
// it is asked again.
constexpr qint64 kReturnAfterBytes = 1024 * 1024;

} // namespace

GuardedTcpServer::GuardedTcpServer(RequestGate::Check check, Limits limits, QObject *parent)
    : QTcpServer(parent), m_check(std::move(check)), m_limits(limits),
      m_pendingLimit(maxPendingConnections()), m_bodyRoom(limits.bodyBudget)
{
}

GuardedTcpServer::~GuardedTcpServer()
{
    // The connections tell this server when they close: they go while it is whole.
    close();
    qDeleteAll(findChildren<GatedSocket *>());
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
    else if (socket)
        socket->write(bytes);
}

bool GuardedTcpServer::closesAfterAnswer(QTcpSocket *socket)
{
    const ConnectionGuard *guard = guardOf(socket);
    return guard && guard->closesAfterAnswer();
}

GuardedTcpServer::Gathering::Gathering(QTcpSocket *socket) : m_guard(guardOf(socket))
{
    if (m_guard)
        m_guard->beginGathering();
}

GuardedTcpServer::Gathering::~Gathering()
{
    if (m_guard)
        m_guard->endGathering();
}

void GuardedTcpServer::incomingConnection(qintptr handle)
{
    const int descriptor = int(handle);
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != 0) {
        ::close(descriptor);
        return;
    }
    // Each answer goes to the system in one call; none waits for the client's delayed
    // acknowledgement of the one before.
    const int on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // At the cap the new connection takes the place of the one idle longest, as a server closes
    // idle kept-alive connections under pressure; this server accepts at the cap only while one
    // is idle.
    if (m_open >= m_limits.maxConnections && !m_idle.empty())
        m_idle.begin()->second->evict();
    auto *socket = new GatedSocket(this);
    const auto [peer, peerPort] = endOf(descriptor, true);
    const auto [local, localPort] = endOf(descriptor, false);
    socket->setAddresses(peer, peerPort, local, localPort);
    ++m_open;
    new ConnectionGuard(descriptor, socket, m_check, *this, m_limits);
    addPendingConnection(socket);
    updateAccepting();
}

QTcpSocket *GuardedTcpServer::nextPendingConnection()
{
    QTcpSocket *socket = QTcpServer::nextPendingConnection();
    // Taking a connection turns accepting back on (that undoes the pause for a full queue of
    // pending connections); while this server does not accept, it stays off.
    if (!m_accepting)
        pauseAccepting();
    return socket;
}

void GuardedTcpServer::updateAccepting()
{
    if (!isListening())
        return;
    const bool accepting = m_open < m_limits.maxConnections || !m_idle.empty();
    if (accepting == m_accepting)
        return;
    m_accepting = accepting;
    if (accepting) {
        setMaxPendingConnections(m_pendingLimit);
        resumeAccepting();
    } else {
        // Qt's server goes on accepting every connection in the backlog at once, paused or not,
        // until as many wait to be taken as this allows.
        setMaxPendingConnections(0);
        pauseAccepting();
    }
}

void GuardedTcpServer::wantTurn(ConnectionGuard *guard)
{
    m_turns.emplace_back(guard);
    if (!m_passPosted) {
        m_passPosted = true;
        QMetaObject::invokeMethod(this, &GuardedTcpServer::runTurns, Qt::QueuedConnection);
    }
}

// One pass of the round: every connection that asked before it gets one turn, in the order they
// asked; those asking again meanwhile wait for the next pass, after the event loop has looked at
// every socket and timer once more.
void GuardedTcpServer::runTurns()
{
    m_passPosted = false;
    for (size_t due = m_turns.size(); due > 0 && !m_turns.empty(); --due) {
        const QPointer<ConnectionGuard> guard = m_turns.front();
        m_turns.pop_front();
        if (guard)
            guard->takeTurn();
    }
}

void GuardedTcpServer::setIdle(ConnectionGuard *guard, bool idle)
{
    if (idle) {
        guard->m_idleKey = ++m_idleSequence;
        m_idle.emplace(guard->m_idleKey, guard);
    } else {
        m_idle.erase(guard->m_idleKey);
        guard->m_idleKey = 0;
    }
    updateAccepting();
}

bool GuardedTcpServer::reserveBody(ConnectionGuard *guard, qint64 bytes)
{
    // It has the room now only where it would be the next to get it, waiting.
    m_roomWaits.emplace_back(guard, bytes);
    const auto granted = nextRoomWait();
    if (granted == m_roomWaits.end() || granted->first != guard)
        return false;
    m_roomWaits.erase(granted);
    m_bodyRoom -= bytes;
    return true;
}

void GuardedTcpServer::releaseBody(qint64 bytes)
{
    m_bodyRoom += bytes;
    // Granting room may close a connection, which comes back here: each grant looks afresh.
    for (auto next = nextRoomWait(); next != m_roomWaits.end(); next = nextRoomWait()) {
        const auto [guard, needed] = *next;
        m_roomWaits.erase(next);
        m_bodyRoom -= needed;
        if (!guard->roomGranted(needed))
            m_bodyRoom += needed;
    }
}

// Small bodies go ahead of larger ones: they are sign-ins and commands, held to the JSON routes'
// limit, and so wait for uploads only while what is left of the budget is too small. Within each
// kind the first head waiting goes first, so that a large body is never passed over by smaller
// uploads that came after it; only small bodies pass it, and at worst it waits for its deadline.
std::deque<std::pair<ConnectionGuard *, qint64>>::iterator GuardedTcpServer::nextRoomWait()
{
    const auto firstOfKind = [this](bool small) {
        return std::ranges::find_if(m_roomWaits, [this, small](const auto &wait) {
            return (wait.second <= m_limits.smallBody) == small;
        });
    };
    for (const bool small : { true, false }) {
        const auto first = firstOfKind(small);
        if (first != m_roomWaits.end() && first->second <= m_bodyRoom)
            return first;
    }
    return m_roomWaits.end();
}

void GuardedTcpServer::cancelRoomWait(ConnectionGuard *guard)
{
    std::erase_if(m_roomWaits, [guard](const auto &wait) { return wait.first == guard; });
    // One that waited ahead of others may have held them back.
    releaseBody(0);
}

void GuardedTcpServer::released(qint64 bytes)
{
    m_releasedSinceAsk += bytes;
    if (m_releasedSinceAsk >= kReturnAfterBytes) {
        m_releasedSinceAsk = 0;
        FreedMemory::returnWhenIdle();
    }
}

void GuardedTcpServer::connectionClosed(ConnectionGuard *guard)
{
    --m_open;
    if (guard->m_idleKey != 0) {
        m_idle.erase(guard->m_idleKey);
        guard->m_idleKey = 0;
    }
    cancelRoomWait(guard);
    updateAccepting();
}
