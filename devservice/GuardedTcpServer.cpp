#include "GuardedTcpServer.h"

#include "ConnectionGuard.h"
#include "GatedSocket.h"

#include "store/FreedMemory.h"

#include <algorithm>
#include <limits>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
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

// Open files of the process besides the connections: the listening socket, the password work's
// and the event loop's own, the mail folder, the standard streams.
constexpr int kOtherDescriptors = 64;

// Connections the system holds for the service once they are made, until it takes them: so many
// that a burst arriving while the service's thread is busy waits there for it instead of being
// dropped, which would leave its clients to try again only a second or more later.
constexpr int kListenBacklog = 1024;

} // namespace

GuardedTcpServer::GuardedTcpServer(RequestGate::Check check, Limits limits, QObject *parent)
    : QTcpServer(parent), m_check(std::move(check)), m_limits(limits)
{
    setListenBacklogSize(kListenBacklog);
    m_roomGrace.setSingleShot(true);
    m_roomGrace.setTimerType(Qt::PreciseTimer);
    connect(&m_roomGrace, &QTimer::timeout, this, &GuardedTcpServer::updateAccepting);
}

GuardedTcpServer::~GuardedTcpServer()
{
    // No connection is taken any more, and those still waiting to be are closed.
    delete m_waitingReady;
    m_acceptThread.reset();
    // The connections tell this server when they close: they go while it is whole.
    close();
    const QObjectList children = this->children();
    for (QObject *child : children) {
        if (dynamic_cast<ConnectionGuard *>(child) || qobject_cast<GatedSocket *>(child))
            delete child;
    }
}

int GuardedTcpServer::descriptorsNeeded(const Limits &limits)
{
    // Those that made way hold their descriptor until their last answer is sent: no more of them
    // than the cap holds.
    return 2 * limits.maxConnections + limits.memberPlacesAboveCap + limits.newcomerRoom
        + limits.waitingToBeTaken + kOtherDescriptors;
}

std::optional<QString> GuardedTcpServer::reserveDescriptors(const Limits &limits)
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return QStringLiteral("the limit of open files cannot be read");
    const rlim_t needed = rlim_t(descriptorsNeeded(limits));
    if (files.rlim_cur == RLIM_INFINITY || files.rlim_cur >= needed)
        return std::nullopt;
    if (files.rlim_max != RLIM_INFINITY && files.rlim_max < needed)
        return QStringLiteral("%1 connections need %2 open files, and this process may open no "
                              "more than %3 (ulimit -Hn); lower --max-connections or raise the "
                              "limit")
            .arg(limits.maxConnections)
            .arg(qulonglong(needed))
            .arg(qulonglong(files.rlim_max));
    files.rlim_cur = needed;
    if (::setrlimit(RLIMIT_NOFILE, &files) != 0)
        return QStringLiteral("the limit of open files cannot be raised to %1")
            .arg(qulonglong(needed));
    return std::nullopt;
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

bool GuardedTcpServer::listenOnAcceptThread(const QHostAddress &address, quint16 port)
{
    if (!listen(address, port))
        return false;
    // Qt's server watches the listening socket no more: the accept thread takes what comes.
    pauseAccepting();
    const auto malformed = [](bool toHead) {
        return ConnectionGuard::refusalOf(RequestGate::Verdict::malformed, toHead).toStdString();
    };
    m_acceptThread = std::make_unique<AcceptThread>(
        int(socketDescriptor()), m_limits.waitingToBeTaken, m_limits.newcomerGrace,
        AcceptThread::Malformed{ malformed(true), malformed(false) });
    m_waitingReady
        = new QSocketNotifier(m_acceptThread->readyDescriptor(), QSocketNotifier::Read, this);
    connect(m_waitingReady, &QSocketNotifier::activated, this, &GuardedTcpServer::takeWaiting);
    m_accepting = false;
    updateAccepting();
    return true;
}

// Only for a server listening without the accept thread (listen() alone).
void GuardedTcpServer::incomingConnection(qintptr handle)
{
    const int descriptor = int(handle);
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != 0) {
        ::close(descriptor);
        return;
    }
    takeConnection(descriptor, std::chrono::steady_clock::now());
}

void GuardedTcpServer::takeWaiting()
{
    while (m_accepting) {
        const std::optional<AcceptThread::Taken> taken = m_acceptThread->take();
        if (!taken)
            return;
        takeConnection(taken->descriptor, taken->takenAt);
    }
}

void GuardedTcpServer::takeConnection(int descriptor, std::chrono::steady_clock::time_point takenAt)
{
    // Qt's server takes every connection waiting in the backlog in one go, which a stream of
    // newcomers would keep up for as long as it lasts: past a batch this server stops taking them
    // until the event loop has been round every socket, timer and posted turn once. Posted now,
    // the next pass begins with the turns the reads of this one asked for; the connections waiting
    // are looked at only in the pass after that, once each connection that was ready is read.
    if (m_acceptedThisPass++ == 0)
        QMetaObject::invokeMethod(this, &GuardedTcpServer::nextAcceptPass, Qt::QueuedConnection);
    // No socket for Qt's server until the first request: one that never sends one costs no more
    // than its guard.
    auto *guard = new ConnectionGuard(descriptor, m_check, *this, m_limits);
    guard->m_acceptKey = ++m_idleSequence;
    guard->m_takenAt = takenAt;
    // At the cap the newcomer waits in the room until its first head tells what may make way for
    // it.
    if (m_open >= m_limits.maxConnections)
        makeRoom();
    ++m_room;
    m_roomOrder.emplace(guard->m_acceptKey, guard);
    if (m_open < m_limits.maxConnections)
        place(guard);
    // Qt's server is given the socket with its first request (see giveToHttpServer).
    updateAccepting();
}

// Qt's server sets up each socket it is given, and looks its sender up among everything connected
// to it, which costs it in proportion to the sockets it holds: a connection that never sends a
// request (most of a stream of newcomers) is never given to it, and costs the service no more than
// its guard.
void GuardedTcpServer::giveToHttpServer(GatedSocket *socket)
{
    socket->guard()->sendWithoutDelay();
    const int descriptor = socket->guard()->m_descriptor;
    const auto [peer, peerPort] = endOf(descriptor, true);
    const auto [local, localPort] = endOf(descriptor, false);
    socket->setAddresses(peer, peerPort, local, localPort);
    addPendingConnection(socket);
}

void GuardedTcpServer::nextAcceptPass()
{
    m_acceptedThisPass = 0;
    updateAccepting();
}

QTcpSocket *GuardedTcpServer::nextPendingConnection()
{
    QTcpSocket *socket = QTcpServer::nextPendingConnection();
    // Taking a connection turns Qt's own accepting back on (that undoes the pause for a full
    // queue of pending connections); the accept thread, when there is one, takes them instead.
    if (m_acceptThread || !m_accepting)
        pauseAccepting();
    return socket;
}

int GuardedTcpServer::connectionLimit() const
{
    return descriptorsNeeded(m_limits) - kOtherDescriptors - m_limits.waitingToBeTaken;
}

void GuardedTcpServer::updateAccepting()
{
    if (!isListening())
        return;
    // Those that made way count until they close, so that the descriptors stay within what
    // descriptorsNeeded() reserved; when a descriptor is needed, one whose last answer has gone
    // closes, the one that sent it longest ago first, else the one that left longest ago, its
    // 503s unread by its client: a client that leaves its answers unread keeps no descriptor from
    // the next newcomer. Each close looks at accepting again.
    while (m_open + m_room + m_leaving >= connectionLimit()
           && !(m_draining.empty() && m_leavingOrder.empty()))
        (m_draining.empty() ? m_leavingOrder : m_draining).begin()->second->closeNow();
    // A place under the cap, or one of the room, free or to be freed by a newcomer whose grace is
    // over; with none, the room is looked at again when the oldest newcomer's grace ends.
    const auto now = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> graceEnds;
    const bool roomFull = m_open >= m_limits.maxConnections && m_room >= m_limits.newcomerRoom;
    const bool accepting = m_acceptedThisPass < kAcceptsPerPass
        && m_open + m_room + m_leaving < connectionLimit()
        && (!roomFull || leavingRoom(now, &graceEnds) != nullptr);
    if (graceEnds) {
        m_roomGrace.start(std::chrono::ceil<std::chrono::milliseconds>(*graceEnds - now));
    } else {
        m_roomGrace.stop();
    }
    if (accepting == m_accepting)
        return;
    m_accepting = accepting;
    if (m_waitingReady)
        m_waitingReady->setEnabled(accepting);
    else if (accepting)
        resumeAccepting();
    else
        pauseAccepting();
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
        // One that never began a request has been idle since it was taken.
        const bool silent = guard->m_gate.requestsBegun() == 0;
        guard->m_idleKey = silent ? guard->m_acceptKey : ++m_idleSequence;
        m_idle.emplace(guard->m_idleKey, guard);
        placesMayChange();
    } else {
        m_idle.erase(guard->m_idleKey);
        guard->m_idleKey = 0;
    }
    updateAccepting();
}

GuardedTcpServer::Admission GuardedTcpServer::admit(ConnectionGuard *guard, const Sender &sender)
{
    // A member is never turned away: with nothing to make way, it takes a place above the cap.
    if (m_open >= m_limits.maxConnections && sender.standing == Sender::Standing::member)
        makeWayForMember(sender.id);
    if (m_open < m_limits.maxConnections || sender.standing == Sender::Standing::member
        || makeWayForGuest()) {
        place(guard);
        return Admission::placed;
    }
    if (anyUnproven()) {
        m_placeWaits.push_back(guard);
        return Admission::waiting;
    }
    return Admission::refused;
}

void GuardedTcpServer::place(ConnectionGuard *guard)
{
    if (guard->m_place != ConnectionGuard::Place::room)
        return;
    --m_room;
    m_roomOrder.erase(guard->m_acceptKey);
    ++m_open;
    guard->m_place = ConnectionGuard::Place::placed;
    guard->m_placeKey = ++m_placeSequence;
    m_placed.emplace(guard->m_placeKey, guard);
    updateAccepting();
}

// What anyone can open (connections without a session, or with a sample company's token, which
// anyone can get) makes way for anyone; a member's connection makes way for a member's newcomer
// alone, and only once nothing else may. A connection whose next request has arrived, read or
// not, is not idle: closing it would drop that request.
bool GuardedTcpServer::makeWayForGuest()
{
    if (ConnectionGuard *idle = idleWithoutMember()) {
        idle->evict();
        return true;
    }
    return false;
}

// So that a member holding many connections gives up its own, and never a member holding as few
// as the newcomer's: the newcomer's own member's connections go last, and only once the places
// above the cap are taken.
void GuardedTcpServer::makeWayForMember(const QString &memberID)
{
    if (makeWayForGuest())
        return;
    if (ConnectionGuard *busy = busyWithoutMember()) {
        sendAway(busy);
        return;
    }
    QHash<QString, int> held;
    int most = 0;
    for (const auto &[key, guard] : m_placed) {
        if (guard->standing() == Sender::Standing::member)
            most = std::max(most, ++held[guard->memberID()]);
    }
    QSet<QString> holdingMore;
    if (most > held.value(memberID)) {
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if (it.value() == most)
                holdingMore.insert(it.key());
        }
    }
    if (ConnectionGuard *idle = idleOfMembers(holdingMore)) {
        idle->evict();
        return;
    }
    if (m_open < m_limits.maxConnections + m_limits.memberPlacesAboveCap)
        return;
    if (ConnectionGuard *busy = busyOfMembers(holdingMore)) {
        sendAway(busy);
        return;
    }
    const QSet<QString> own{ memberID };
    if (ConnectionGuard *idle = idleOfMembers(own))
        idle->evict();
    else if (ConnectionGuard *busy = busyOfMembers(own))
        sendAway(busy);
}

void GuardedTcpServer::sendAway(ConnectionGuard *busy)
{
    // Out of the cap at once; it holds its descriptor until its last answer is sent.
    m_placed.erase(busy->m_placeKey);
    --m_open;
    leave(busy);
    busy->answerBusy();
}

// One without a session goes first, then a guest's; within each the one idle longest.
ConnectionGuard *GuardedTcpServer::idleWithoutMember() const
{
    for (const Sender::Standing standing : { Sender::Standing::none, Sender::Standing::guest }) {
        for (const auto &[key, guard] : m_idle) {
            if (guard->standing() == standing && isIdleWithNothingArrived(guard))
                return guard;
        }
    }
    return nullptr;
}

// An idle connection whose next request has arrived is not taken for idle (closing it would drop
// that request), so it counts as busy here, and what arrived is answered 503: whatever the
// newcomer's choosers pass over as idle, they take as busy.
bool GuardedTcpServer::isIdleWithNothingArrived(const ConnectionGuard *guard)
{
    return guard->m_idleKey != 0 && !guard->hasArrivedUnread();
}

// One already closing first (it costs nothing), then one without a session, then a guest's;
// within each the one placed first.
ConnectionGuard *GuardedTcpServer::busyWithoutMember() const
{
    ConnectionGuard *best = nullptr;
    int bestRank = 3;
    for (const auto &[key, guard] : m_placed) {
        if (guard->standing() == Sender::Standing::member || guard->unproven()
            || isIdleWithNothingArrived(guard))
            continue;
        const int rank = guard->m_state != ConnectionGuard::State::open ? 0
            : guard->standing() == Sender::Standing::none               ? 1
                                                                        : 2;
        if (rank < bestRank) {
            best = guard;
            bestRank = rank;
        }
    }
    return best;
}

ConnectionGuard *GuardedTcpServer::idleOfMembers(const QSet<QString> &members) const
{
    if (members.isEmpty())
        return nullptr;
    for (const auto &[key, guard] : m_idle) {
        if (guard->standing() == Sender::Standing::member && members.contains(guard->memberID())
            && isIdleWithNothingArrived(guard))
            return guard;
    }
    return nullptr;
}

// One already closing first (it costs nothing), then the one placed first.
ConnectionGuard *GuardedTcpServer::busyOfMembers(const QSet<QString> &members) const
{
    if (members.isEmpty())
        return nullptr;
    ConnectionGuard *first = nullptr;
    for (const auto &[key, guard] : m_placed) {
        if (guard->standing() != Sender::Standing::member || !members.contains(guard->memberID())
            || isIdleWithNothingArrived(guard))
            continue;
        if (guard->m_state != ConnectionGuard::State::open)
            return guard;
        if (!first)
            first = guard;
    }
    return first;
}

ConnectionGuard *
GuardedTcpServer::leavingRoom(std::chrono::steady_clock::time_point now,
                              std::optional<std::chrono::steady_clock::time_point> *graceEnds) const
{
    // Those waiting for a place are few, and wait where the order of the room begins.
    ConnectionGuard *headless = nullptr;
    for (const auto &[key, guard] : m_roomOrder) {
        if (!guard->m_awaitingPlace) {
            headless = guard;
            break;
        }
    }
    ConnectionGuard *waiting = m_placeWaits.empty() ? nullptr : m_placeWaits.front();
    if (headless && now - headless->m_takenAt >= m_limits.newcomerGrace)
        return headless;
    if (headless && graceEnds && !waiting)
        *graceEnds = headless->m_takenAt + m_limits.newcomerGrace;
    return waiting;
}

void GuardedTcpServer::makeRoom()
{
    // Each turn frees a place, or finds the head of the one it looked at in, waiting; so it ends.
    while (m_room >= m_limits.newcomerRoom) {
        ConnectionGuard *leaving = leavingRoom(std::chrono::steady_clock::now(), nullptr);
        if (!leaving)
            return;
        leaving->leaveRoom();
    }
}

void GuardedTcpServer::leftRoom(ConnectionGuard *guard)
{
    if (guard->m_place != ConnectionGuard::Place::room)
        return;
    --m_room;
    m_roomOrder.erase(guard->m_acceptKey);
    std::erase(m_placeWaits, guard);
    leave(guard);
    updateAccepting();
}

void GuardedTcpServer::leave(ConnectionGuard *guard)
{
    guard->m_place = ConnectionGuard::Place::leaving;
    ++m_leaving;
    guard->m_leaveKey = ++m_drainSequence;
    m_leavingOrder.emplace(guard->m_leaveKey, guard);
}

void GuardedTcpServer::startedDraining(ConnectionGuard *guard)
{
    if (guard->m_place != ConnectionGuard::Place::leaving || guard->m_drainKey != 0)
        return;
    guard->m_drainKey = ++m_drainSequence;
    m_draining.emplace(guard->m_drainKey, guard);
    updateAccepting();
}

bool GuardedTcpServer::anyUnproven() const
{
    return std::ranges::any_of(m_placed,
                               [](const auto &placed) { return placed.second->unproven(); });
}

void GuardedTcpServer::windowEnded(ConnectionGuard *guard)
{
    std::erase(m_placeWaits, guard);
    if (guard->m_state != ConnectionGuard::State::open)
        return; // refused already: it closes once its answer is sent
    // A head that waits may still find a place now; one not yet whole takes a free place alone.
    if (m_open < m_limits.maxConnections || (guard->m_awaitingPlace && makeWayForGuest())) {
        place(guard);
        guard->placeGranted();
        guard->updateIdle();
    } else {
        guard->turnAway();
    }
}

void GuardedTcpServer::placesMayChange()
{
    if (m_placesPosted || m_placeWaits.empty())
        return;
    m_placesPosted = true;
    QMetaObject::invokeMethod(this, &GuardedTcpServer::servePlaceWaits, Qt::QueuedConnection);
}

// The newcomers waiting get places in the order their heads came; once no connection is left
// that might yet make way, the others are turned away.
void GuardedTcpServer::servePlaceWaits()
{
    m_placesPosted = false;
    while (!m_placeWaits.empty() && (m_open < m_limits.maxConnections || makeWayForGuest())) {
        ConnectionGuard *next = m_placeWaits.front();
        m_placeWaits.pop_front();
        place(next);
        next->placeGranted();
    }
    if (m_placeWaits.empty() || anyUnproven())
        return;
    const std::deque<ConnectionGuard *> refused = std::exchange(m_placeWaits, {});
    for (ConnectionGuard *guard : refused)
        guard->turnAway();
}

bool GuardedTcpServer::counts(const Sender &sender)
{
    return sender.standing != Sender::Standing::none;
}

qint64 GuardedTcpServer::largestBody(const Sender &sender, qint64 bytes) const
{
    if (!counts(sender))
        return std::numeric_limits<qint64>::max();
    const bool guest = sender.standing == Sender::Standing::guest;
    const bool keptRoom = !guest && bytes <= m_limits.smallBody;
    // A guest's one body leaves another sample company room for a command.
    return std::min(m_limits.sessionShare - (guest ? m_limits.smallBody : 0),
                    m_limits.bodyBudget - (keptRoom ? 0 : m_limits.smallBodyRoom));
}

GuardedTcpServer::Fit GuardedTcpServer::fit(const BodyClaim &claim) const
{
    const qint64 bytes = claim.bytes;
    const bool guest = claim.sender.standing == Sender::Standing::guest;
    if (guest) {
        // A sample company holding nothing begins any one body: its receipt uploads are larger
        // than its share.
        const qint64 company = m_heldBySampleCompany.value(claim.sender.id);
        if (company > 0 && company + bytes > m_limits.sampleCompanyShare)
            return Fit::senderShare;
        if (m_heldByGuests + bytes > m_limits.sessionShare)
            return Fit::guestRoom;
    } else if (m_heldByMember.value(claim.sender.id) + bytes > m_limits.sessionShare) {
        return Fit::senderShare;
    }
    const bool keptRoom = !guest && bytes <= m_limits.smallBody;
    if (m_held + bytes > m_limits.bodyBudget
        || (!keptRoom
            && m_heldOutsideSmallRoom + bytes > m_limits.bodyBudget - m_limits.smallBodyRoom))
        return Fit::sharedRoom;
    return Fit::now;
}

void GuardedTcpServer::take(const BodyClaim &claim, qint64 sign)
{
    const qint64 bytes = sign * claim.bytes;
    const bool guest = claim.sender.standing == Sender::Standing::guest;
    m_held += bytes;
    if (guest || claim.bytes > m_limits.smallBody)
        m_heldOutsideSmallRoom += bytes;
    QHash<QString, qint64> &bySender = guest ? m_heldBySampleCompany : m_heldByMember;
    qint64 &held = bySender[claim.sender.id];
    held += bytes;
    if (held == 0)
        bySender.remove(claim.sender.id);
    if (guest)
        m_heldByGuests += bytes;
}

bool GuardedTcpServer::askRoom(ConnectionGuard *guard, const BodyClaim &claim, bool takesRoom)
{
    // It has the room now only where it would be the next to get it, waiting.
    m_roomWaits.push_back({ guard, claim, takesRoom });
    const auto granted = nextRoomWait();
    if (granted == m_roomWaits.end() || granted->guard != guard)
        return false;
    m_roomWaits.erase(granted);
    if (takesRoom)
        take(claim, 1);
    return true;
}

void GuardedTcpServer::releaseBody(const BodyClaim &claim)
{
    if (claim.bytes > 0)
        take(claim, -1);
    // Granting room may close a connection, which comes back here: each grant looks afresh.
    for (auto next = nextRoomWait(); next != m_roomWaits.end(); next = nextRoomWait()) {
        const RoomWait wait = *next;
        m_roomWaits.erase(next);
        if (wait.takesRoom)
            take(wait.claim, 1);
        if (!wait.guard->roomGranted(wait.takesRoom) && wait.takesRoom)
            take(wait.claim, -1);
    }
}

// Small bodies go ahead of larger ones: they are sign-ins and commands, held to the JSON routes'
// limit, and so wait for uploads only while what is left of the budget is too small. Within each
// kind the first head waiting goes first, so that a large body is never passed over by smaller
// uploads that came after it; only small bodies pass it, and at worst it waits for its deadline.
// A body whose own sender's share is full holds no one else back, and one waiting for the guests'
// share holds back only guests' bodies: sample companies, which anyone may start, never keep a
// member waiting.
std::deque<GuardedTcpServer::RoomWait>::iterator GuardedTcpServer::nextRoomWait()
{
    for (const bool small : { true, false }) {
        bool guestsHeldBack = false;
        for (auto wait = m_roomWaits.begin(); wait != m_roomWaits.end(); ++wait) {
            const bool guest = wait->claim.sender.standing == Sender::Standing::guest;
            if ((wait->claim.bytes <= m_limits.smallBody) != small || (guest && guestsHeldBack))
                continue;
            const Fit fits = fit(wait->claim);
            if (fits == Fit::now)
                return wait;
            if (fits == Fit::sharedRoom)
                break;
            guestsHeldBack = guestsHeldBack || fits == Fit::guestRoom;
        }
    }
    return m_roomWaits.end();
}

void GuardedTcpServer::cancelRoomWait(ConnectionGuard *guard)
{
    std::erase_if(m_roomWaits, [guard](const RoomWait &wait) { return wait.guard == guard; });
    // One that waited ahead of others may have held them back.
    releaseBody({});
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
    switch (guard->m_place) {
    case ConnectionGuard::Place::room:
        --m_room;
        m_roomOrder.erase(guard->m_acceptKey);
        std::erase(m_placeWaits, guard);
        break;
    case ConnectionGuard::Place::placed:
        --m_open;
        m_placed.erase(guard->m_placeKey);
        break;
    case ConnectionGuard::Place::leaving:
        --m_leaving;
        m_leavingOrder.erase(guard->m_leaveKey);
        if (guard->m_drainKey != 0)
            m_draining.erase(guard->m_drainKey);
        break;
    }
    if (guard->m_idleKey != 0) {
        m_idle.erase(guard->m_idleKey);
        guard->m_idleKey = 0;
    }
    cancelRoomWait(guard);
    placesMayChange();
    updateAccepting();
}
