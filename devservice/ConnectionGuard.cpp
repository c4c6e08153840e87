#include "ConnectionGuard.h"

#include "GatedSocket.h"
#include "ServiceError.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// After the last answer the connection's sending side closes, and what the client still sends is
// read and dropped for this long, so the answer is not lost to a reset by closing with unread
// data; then the connection goes.
constexpr int kDrainMs = 2000;

// What one read takes, and how many reads a connection's socket gets when it signals, so that
// one client sending without pause does not keep the others waiting.
constexpr qsizetype kReadBytes = 64 * 1024;
constexpr int kReadsPerSignal = 4;
// Reading stops while this much of what the client sent waits for the gate, and the next request
// waits while this much of the answers, the one being sent included, waits to be sent: a client
// that sends without reading holds no more of the service than that, besides the answer it is
// being sent, whose bytes it shares with the service where the service keeps them.
constexpr qsizetype kMaxUnsent = 1024 * 1024;
constexpr qsizetype kMaxUnjudged = 256 * 1024;
// The small pieces Qt's server writes (an answer's head comes in a dozen or two) are joined into
// one copy up to this size.
constexpr qsizetype kJoinedCopyBytes = 16 * 1024;
// Pieces handed to the system in one call at most.
constexpr size_t kPiecesPerSend = 64;
// Pieces of answers and bodies from this size on are worth handing back to the system when they
// go.
constexpr qsizetype kLargeBytes = 64 * 1024;

const QByteArray kContinue = QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n");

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
                            QStringLiteral("The service meets no expectation but 100-continue."))
            .closingAnswer("Expectation Failed", toHeadRequest);
    default:
        return ServiceError::invalidInput(QStringLiteral("The request is malformed."))
            .closingAnswer("Bad Request", toHeadRequest);
    }
}

// The answer of a connection the service has no place for, or one that made way for a member's,
// to each request it carries; the last says that the connection closes.
QByteArray busyAnswer(bool toHeadRequest, bool last)
{
    return ServiceError(503, QStringLiteral("service_busy"),
                        QStringLiteral("The service has no room for this connection now; try "
                                       "again shortly."))
        .answer("Service Unavailable", toHeadRequest, last);
}

QByteArray lateRequest(bool toHeadRequest)
{
    return ServiceError(408, QStringLiteral("request_timeout"),
                        QStringLiteral("The request did not arrive in time."))
        .closingAnswer("Request Timeout", toHeadRequest);
}

bool wouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

} // namespace

ConnectionGuard::ConnectionGuard(int descriptor, RequestGate::Check check, GuardedTcpServer &server,
                                 const GuardedTcpServer::Limits &limits)
    : QObject(&server), m_descriptor(descriptor), m_gate(std::move(check)), m_server(&server),
      m_limits(limits),
      m_watch(
          server.m_readiness, descriptor, [this] { readable(); }, [this] { writable(); })
{
    m_watch.setReading(true);
    m_idle.setSingleShot(true);
    m_idle.setInterval(limits.idleTimeout);
    connect(&m_idle, &QTimer::timeout, this, &ConnectionGuard::idleTimeout);
    m_deadline.setSingleShot(true);
    // A coarse timer may fire a twentieth early; a request is never cut before its deadline.
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { refuse(lateRequest(m_gate.isHeadRequest())); });
    m_drain.setSingleShot(true);
    connect(&m_drain, &QTimer::timeout, this, &ConnectionGuard::closeNow);
    m_window.setSingleShot(true);
    // The window ends when it says, as the deadlines do: a head sent within it is judged.
    m_window.setTimerType(Qt::PreciseTimer);
    connect(&m_window, &QTimer::timeout, this, &ConnectionGuard::windowEnded);
    m_window.start(limits.newcomerWindow);
    m_idle.start();
    // The first look at the connection, in case the client sent nothing with it, after which a
    // silent connection counts as idle.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_fresh)
                readable();
        },
        Qt::QueuedConnection);
}

ConnectionGuard::~ConnectionGuard()
{
    if (m_state == State::closed)
        return;
    m_state = State::closed;
    m_watch.stop();
    ::close(m_descriptor);
    // Not closeNow(): the socket this is a child of is half destroyed.
    dropRequest();
    leaveServer();
}

void ConnectionGuard::send(const QByteArray &bytes)
{
    if ((m_state != State::open && m_state != State::finishing) || bytes.isEmpty()
        || m_dropsAnswers)
        return;
    m_output.push_back(bytes);
    m_unsent += bytes.size();
    m_lastIsCopy = false;
    // Neither the next request nor the end of the connection comes from here: an answer is
    // written in several pieces, and this may run inside Qt's handling of a request.
    flushOutput();
}

void ConnectionGuard::sendCopy(const char *data, qint64 size)
{
    if ((m_state != State::open && m_state != State::finishing) || size <= 0 || m_dropsAnswers)
        return;
    if (m_lastIsCopy && m_output.back().size() + size <= kJoinedCopyBytes) {
        m_output.back().append(data, qsizetype(size));
    } else {
        m_output.emplace_back(data, qsizetype(size));
        m_lastIsCopy = true;
    }
    m_unsent += size;
    flushOutput();
}

void ConnectionGuard::endGathering()
{
    if (m_gathering == 0 || --m_gathering > 0)
        return;
    if (flushOutput() && m_state == State::finishing)
        finishIfAnswered();
}

void ConnectionGuard::finishWhenAnswered()
{
    if (m_state != State::open)
        return;
    m_state = State::finishing;
    quitRoom();
    m_deadline.stop();
    // A request still being read will not be carried out.
    dropRequest();
    updateReading();
    updateIdle();
    finishIfAnswered();
}

void ConnectionGuard::reset()
{
    if (m_state == State::closed)
        return;
    const ::linger reset{ 1, 0 };
    ::setsockopt(m_descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    closeNow();
}

void ConnectionGuard::setAnswerPending(bool pending)
{
    m_answerPending = pending;
    if (!pending) {
        // The one who clears the mark writes the answer right after: the next request waits for
        // the next turn, and the end of the connection for the answer.
        if (m_state == State::open)
            requestTurn();
        QMetaObject::invokeMethod(
            this,
            [this] {
                releaseAnswered();
                finishIfAnswered();
                updateIdle();
            },
            Qt::QueuedConnection);
    }
    updateIdle();
}

QByteArray ConnectionGuard::refusalOf(RequestGate::Verdict verdict, bool toHeadRequest)
{
    return refusal(verdict, toHeadRequest);
}

// Each answer goes to the system in one call; none waits for the client's delayed
// acknowledgement of the one before. Set only once there is something to send (or Qt's server is
// to read the socket): a connection that never sends a request costs no call for it.
void ConnectionGuard::sendWithoutDelay()
{
    if (m_withoutDelay || m_state == State::closed)
        return;
    m_withoutDelay = true;
    const int on = 1;
    ::setsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool ConnectionGuard::sendsWithoutDelay() const
{
    int on = 0;
    socklen_t size = sizeof on;
    return m_state != State::closed
        && ::getsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, &size) == 0 && on != 0;
}

void ConnectionGuard::takeTurn()
{
    m_turnWanted = false;
    m_turnLeft = GuardedTcpServer::kRequestsPerTurn;
    advance();
}

bool ConnectionGuard::roomGranted(bool tookRoom)
{
    if (m_state != State::open || !m_awaitingRoom)
        return false;
    m_awaitingRoom = false;
    if (tookRoom)
        tookBodyRoom();
    else
        send(kContinue);
    requestTurn();
    updateReading();
    return true;
}

void ConnectionGuard::answerBusy()
{
    if (m_state != State::open)
        return; // it closes once its last answer is sent
    // Whatever is still written for the request handed on is overtaken by its 503.
    const bool pending = std::exchange(m_answerPending, false);
    m_awaitingPlace = false;
    m_dropsAnswers = pending;
    // The request in progress: begun and not handed on yet, or handed on with its answer to come.
    m_busyOwes = pending || m_gate.requestsBegun() > m_handed;
    m_busyUpTo = m_gate.requestsBegun();
    m_busyOwedHead = m_gate.isHeadRequest();
    int arrived = 0;
    m_busyUnread = ::ioctl(m_descriptor, FIONREAD, &arrived) == 0 ? arrived : 0;
    m_state = State::refusing;
    m_deadline.stop();
    dropRequest();
    updateReading();
    updateIdle();
    quitRoom();
    continueBusy();
}

// Each request that had arrived is read through the gate as any (its body too, dropped as it
// comes), so that the next one is told where it begins; none is handed on.
void ConnectionGuard::continueBusy()
{
    beginGathering();
    while (m_state == State::refusing && m_unsent < kMaxUnsent) {
        if (unjudged() == 0 && !readArrived()) {
            if (m_state != State::refusing)
                break; // the client is gone
            if (std::exchange(m_busyOwes, false))
                queueBusy(true);
            m_state = State::finishing;
            updateReading();
            break;
        }
        QByteArray dropped;
        const RequestGate::Step step
            = m_gate.feed(QByteArrayView(m_input).sliced(m_inputAt), dropped);
        m_inputAt += step.taken;
        if (m_gate.requestsBegun() > m_busyUpTo) {
            // One begun behind the request owed its 503: that one's answer is not the last.
            if (m_busyOwes)
                queueBusy(false);
            m_busyUpTo = m_gate.requestsBegun();
            m_busyOwes = true;
        }
        m_busyOwedHead = m_gate.isHeadRequest();
        // A head the gate refuses is read no further, and one that ends its connection is the
        // client's last.
        if (step.verdict != RequestGate::Verdict::pass
            || (step.headEnded && m_gate.endsConnection())) {
            m_inputAt = m_input.size();
            m_busyUnread = 0;
        }
    }
    if (m_inputAt == m_input.size()) {
        m_input.resize(0);
        m_inputAt = 0;
    }
    endGathering();
}

bool ConnectionGuard::readArrived()
{
    while (m_busyUnread > 0) {
        if (m_inputAt == m_input.size()) {
            m_input.resize(0);
            m_inputAt = 0;
        }
        const qsizetype before = m_input.size();
        const qsizetype wanted = qsizetype(std::min<qint64>(kReadBytes, m_busyUnread));
        m_input.resize(before + wanted);
        const ssize_t got = ::recv(m_descriptor, m_input.data() + before, size_t(wanted), 0);
        m_input.resize(before + std::max<ssize_t>(got, 0));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && !wouldBlock()) {
            closeNow(); // the client is gone
            return false;
        }
        if (got <= 0) {
            m_streamEnded = m_streamEnded || got == 0;
            m_busyUnread = 0;
            return false;
        }
        m_busyUnread -= got;
        return true;
    }
    return false;
}

void ConnectionGuard::queueBusy(bool last)
{
    // Written here, not through send(): what Qt's server writes for a request overtaken is dropped.
    const QByteArray answer = busyAnswer(m_busyOwedHead, last);
    m_output.push_back(answer);
    m_unsent += answer.size();
    m_lastIsCopy = false;
}

void ConnectionGuard::quitRoom()
{
    if (m_place == Place::room && m_server)
        m_server->leftRoom(this);
}

void ConnectionGuard::leaveRoom()
{
    const bool waited = m_awaitingPlace;
    if (m_state == State::open && !waited && hasArrivedUnread())
        readable();
    // A head that came just now, as what had arrived was read, waits for a place as any would:
    // the room may let another go. One that was waiting already goes, answered 503; otherwise the
    // room would look at it again and again.
    if (m_state == State::open && m_place == Place::room && (waited || !m_awaitingPlace))
        turnAway();
}

void ConnectionGuard::placeGranted()
{
    if (m_state != State::open || !m_awaitingPlace)
        return;
    m_awaitingPlace = false;
    if (!m_turnWanted)
        m_turnLeft = GuardedTcpServer::kRequestsPerTurn;
    beginGathering();
    carryOnAfterPlace(m_placeRequestEnded);
    endGathering();
    if (m_state == State::open)
        advance();
}

void ConnectionGuard::turnAway()
{
    if (m_awaitingPlace || m_gate.requestsBegun() > 0 || m_gate.phase() != RequestGate::Phase::idle
        || unjudged() > 0 || hasArrivedUnread())
        answerBusy();
    else
        closeNow();
}

bool ConnectionGuard::unproven() const
{
    return m_state == State::open && m_windowOpen && m_gate.requestsBegun() == 0
        && m_gate.phase() == RequestGate::Phase::idle;
}

void ConnectionGuard::windowEnded()
{
    m_windowOpen = false;
    // A head that arrived by now was sent within the window: it is read before the window's end
    // is judged, whichever of the two the event loop came to first.
    if (m_state == State::open && !m_awaitingPlace && !m_turnWanted && hasArrivedUnread())
        readable();
    if (m_state != State::open)
        return;
    if (m_place == Place::room && m_server) {
        m_server->windowEnded(this);
        return;
    }
    updateIdle();
}

bool ConnectionGuard::hasArrivedUnread() const
{
    int waiting = 0;
    return m_state != State::closed && ::ioctl(m_descriptor, FIONREAD, &waiting) == 0
        && waiting > 0;
}

void ConnectionGuard::requestTurn()
{
    if (m_turnWanted || !m_server)
        return;
    m_turnWanted = true;
    m_server->wantTurn(this);
}

void ConnectionGuard::readable()
{
    m_fresh = false;
    if (m_state == State::draining) {
        char dropped[4096];
        ssize_t got = 0;
        while ((got = ::recv(m_descriptor, dropped, sizeof dropped, 0)) > 0
               || (got < 0 && errno == EINTR)) { }
        if (got == 0 || !wouldBlock())
            closeNow();
        return;
    }
    // This is the connection's turn, unless it waits for one in the server's round: then it only
    // reads, as far as reading goes.
    if (!m_turnWanted)
        m_turnLeft = GuardedTcpServer::kRequestsPerTurn;
    // Each read goes through the gate before the next, so that what the gate drops (empty lines)
    // is never held.
    for (int i = 0; i < kReadsPerSignal && m_state == State::open && !m_awaitingRoom
         && unjudged() < kMaxUnjudged;
         ++i) {
        const qsizetype before = m_input.size();
        m_input.resize(before + kReadBytes);
        const ssize_t got = ::recv(m_descriptor, m_input.data() + before, size_t(kReadBytes), 0);
        const bool interrupted = got < 0 && errno == EINTR;
        if (got < 0 && !interrupted && !wouldBlock()) {
            closeNow(); // the client is gone
            return;
        }
        m_input.resize(before + std::max<ssize_t>(got, 0));
        if (got < 0) {
            if (interrupted)
                continue;
            break;
        }
        m_streamEnded = got == 0;
        if (!m_turnWanted)
            advance();
        if (m_streamEnded)
            break;
    }
    updateReading();
    updateIdle();
}

void ConnectionGuard::writable()
{
    if (!flushOutput())
        return;
    if (m_state == State::refusing)
        continueBusy();
    else if (m_state == State::finishing)
        finishIfAnswered();
    else if (canAdvance())
        requestTurn();
}

bool ConnectionGuard::flushOutput()
{
    if (m_gathering > 0)
        return true;
    bool sent = false;
    if (!m_output.empty())
        sendWithoutDelay();
    while (!m_output.empty()) {
        std::array<iovec, kPiecesPerSend> pieces{};
        size_t count = 0;
        size_t offered = 0;
        qsizetype from = m_outputAt;
        for (const QByteArray &piece : m_output) {
            if (count == pieces.size())
                break;
            pieces[count].iov_base = const_cast<char *>(piece.constData() + from);
            pieces[count].iov_len = size_t(piece.size() - from);
            offered += pieces[count].iov_len;
            from = 0;
            ++count;
        }
        msghdr message{};
        message.msg_iov = pieces.data();
        message.msg_iovlen = count;
        const ssize_t taken = ::sendmsg(m_descriptor, &message, MSG_NOSIGNAL);
        if (taken < 0) {
            if (errno == EINTR)
                continue;
            if (wouldBlock())
                break;
            closeNow(); // the client is gone
            return false;
        }
        sent = true;
        dropSent(taken);
        // The system took what it could hold; it says when it can take more.
        if (size_t(taken) < offered)
            break;
    }
    m_watch.setWriting(m_state != State::closed && !m_output.empty());
    if (sent)
        m_idle.start();
    updateIdle();
    return true;
}

void ConnectionGuard::dropSent(qsizetype count)
{
    m_unsent -= count;
    qint64 large = 0;
    while (count > 0) {
        const qsizetype left = m_output.front().size() - m_outputAt;
        if (count < left) {
            m_outputAt += count;
            break;
        }
        count -= left;
        if (m_output.front().size() >= kLargeBytes)
            large += m_output.front().size();
        m_output.pop_front();
        m_outputAt = 0;
    }
    if (m_output.empty())
        m_lastIsCopy = false;
    if (large > 0 && m_server)
        m_server->released(large);
}

bool ConnectionGuard::canAdvance() const
{
    return m_state == State::open && !m_answerPending && !m_awaitingRoom && !m_awaitingPlace
        && m_unsent < kMaxUnsent && m_inputAt < m_input.size();
}

// Feeds the gate what the client sent and hands Qt's server each whole request it passes, up to
// the turn's number of requests; Qt's server answers a request as soon as it has read the last
// byte of it, before the gate reads on. A request head is judged only once the requests ahead of
// it have been answered, and a refusal follows their answers. The answers of the turn go out
// together at its end.
void ConnectionGuard::advance()
{
    beginGathering();
    while (canAdvance() && m_turnLeft > 0) {
        // A body takes its room when its first bytes are there to be read.
        if (m_gate.phase() == RequestGate::Phase::body && !m_bodyHoldsRoom && !beginBody())
            break;
        const bool wasIdle = m_gate.phase() == RequestGate::Phase::idle;
        const quint64 begun = m_gate.requestsBegun();
        QByteArray forParser;
        const RequestGate::Step step
            = m_gate.feed(QByteArrayView(m_input).sliced(m_inputAt), forParser);
        m_inputAt += step.taken;
        // Empty lines between requests begin none, so they keep no connection from being idle:
        // only bytes of a request do.
        if (!wasIdle || m_gate.phase() != RequestGate::Phase::idle
            || m_gate.requestsBegun() != begun) {
            m_idle.start();
            // Once it falls idle again, it is the newest idle connection.
            if (m_idleKey != 0 && m_server)
                m_server->setIdle(this, false);
        }
        if (step.verdict == RequestGate::Verdict::refused) {
            refuse(m_gate.refusal());
            break;
        }
        if (step.verdict != RequestGate::Verdict::pass) {
            refuse(refusal(step.verdict, m_gate.isHeadRequest()));
            break;
        }
        followDeadline();
        m_request += forParser;
        // A connection that shows itself may change what newcomers waiting for a place meet.
        if (begun == 0 && m_gate.requestsBegun() > 0 && m_server)
            m_server->placesMayChange();
        if (step.headEnded) {
            if (!headPassed(step.requestEnded))
                break;
        } else if (step.requestEnded && !endRequest()) {
            break;
        }
    }
    if (m_inputAt == m_input.size()) {
        m_input.resize(0); // keeps its room for the next read
        m_inputAt = 0;
    } else if (m_inputAt >= kReadBytes) {
        m_input.remove(0, m_inputAt);
        m_inputAt = 0;
    }
    // At the end of the client's stream whatever is left unread is no whole request, and will
    // not become one.
    if (m_state == State::open && m_streamEnded && unjudged() == 0)
        finishWhenAnswered();
    // The turn ended with requests left: the other connections get theirs first.
    if (canAdvance())
        requestTurn();
    updateReading();
    endGathering();
    updateIdle();
}

bool ConnectionGuard::headPassed(bool requestEnded)
{
    const RequestGate::Sender &sender = m_gate.sender();
    m_standing = std::max(m_standing, sender.standing);
    if (sender.standing == RequestGate::Sender::Standing::member)
        m_memberID = sender.id;
    if (m_place == Place::room && m_server) {
        switch (m_server->admit(this, sender)) {
        case GuardedTcpServer::Admission::placed:
            break;
        case GuardedTcpServer::Admission::waiting:
            m_awaitingPlace = true;
            m_placeRequestEnded = requestEnded;
            updateReading();
            return false;
        case GuardedTcpServer::Admission::refused:
            turnAway();
            return false;
        }
    }
    return carryOnAfterPlace(requestEnded);
}

bool ConnectionGuard::carryOnAfterPlace(bool requestEnded)
{
    if (m_gate.bodyLength() > 0 && !startBody(m_gate.bodyLength()))
        return false;
    return !requestEnded || endRequest();
}

bool ConnectionGuard::endRequest()
{
    handRequest();
    // Qt's server may have closed the connection meanwhile, and so may the client.
    if (m_state != State::open)
        return false;
    if (m_gate.endsConnection()) {
        finishWhenAnswered();
        return false;
    }
    --m_turnLeft;
    return true;
}

void ConnectionGuard::handRequest()
{
    const GuardedTcpServer::BodyClaim claim = std::exchange(m_bodyClaim, {});
    const qint64 reserved = std::exchange(m_bodyHoldsRoom, false) ? claim.bytes : 0;
    ++m_handed;
    if (!m_socket) {
        // Qt's server lets the socket go when the connection closes, and this guard with it.
        m_socket = new GatedSocket(parent());
        m_socket->setGuard(this);
        setParent(m_socket);
    }
    if (!std::exchange(m_givenToHttpServer, true) && m_server)
        m_server->giveToHttpServer(m_socket);
    m_socket->hand(std::exchange(m_request, QByteArray()));
    // A request Qt's parser has not ended where the gate did would take the next one's bytes for
    // its own; none is read on then.
    if (m_socket->isTransactionStarted())
        finishWhenAnswered();
    else
        releaseAnswered();
    if (reserved > 0 && m_server) {
        if (GuardedTcpServer::counts(claim.sender))
            m_server->releaseBody(claim);
        if (reserved >= kLargeBytes)
            m_server->released(reserved);
    }
}

// Qt's server keeps the request it answered, body and all, until it reads the connection's next
// one; it lets go of it now. Not while the answer is still to come: whoever writes it may read
// the request until then.
void ConnectionGuard::releaseAnswered()
{
    if (m_socket && m_state != State::closed && !m_answerPending
        && !m_socket->isTransactionStarted())
        m_socket->releaseAnswered();
}

// Starts the deadline of a head or body that has just begun, and drops it between requests.
void ConnectionGuard::followDeadline()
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

// Answers the request being read with `answer`, after the answers ahead of it; nothing more of
// the connection is read.
void ConnectionGuard::refuse(const QByteArray &answer)
{
    if (m_state != State::open)
        return;
    send(answer);
    finishWhenAnswered();
}

void ConnectionGuard::finishIfAnswered()
{
    if (m_state != State::finishing || m_answerPending || !m_output.empty() || m_gathering > 0)
        return;
    ::shutdown(m_descriptor, SHUT_WR);
    if (m_streamEnded) {
        closeNow();
        return;
    }
    m_state = State::draining;
    updateReading();
    m_drain.start(kDrainMs);
    // One that left its place may be closed sooner, should its descriptor be needed.
    if (m_server)
        m_server->startedDraining(this);
}

void ConnectionGuard::closeNow()
{
    if (m_state == State::closed)
        return;
    m_state = State::closed;
    m_idle.stop();
    m_deadline.stop();
    m_drain.stop();
    m_window.stop();
    m_watch.stop();
    ::close(m_descriptor);
    qint64 large = 0;
    for (const QByteArray &piece : m_output)
        large += piece.size() >= kLargeBytes ? piece.size() : 0;
    m_output.clear();
    m_unsent = 0;
    large += m_input.capacity();
    m_input = QByteArray();
    m_inputAt = 0;
    dropRequest();
    if (m_server && large >= kLargeBytes)
        m_server->released(large);
    leaveServer();
    // Qt's server lets a socket it was given go when it closes, and this guard with it; a guard
    // without one goes here.
    if (m_socket)
        m_socket->markClosed();
    if (!m_givenToHttpServer)
        (m_socket ? static_cast<QObject *>(m_socket) : this)->deleteLater();
}

bool ConnectionGuard::startBody(qint64 length)
{
    const RequestGate::Sender &sender = m_gate.sender();
    if (length > m_limits.bodyBudget
        || (m_server && length > m_server->largestBody(sender, length))) {
        refuse(refusal(RequestGate::Verdict::tooLarge, m_gate.isHeadRequest()));
        return false;
    }
    m_bodyClaim = { sender, length };
    if (!m_server || !GuardedTcpServer::counts(sender)) {
        // Held to its route's small limit, it takes its room at once and counts against nothing.
        tookBodyRoom();
        return true;
    }
    // Told to go on once it would fit; it takes its room only when its bytes come.
    if (!m_gate.awaitsContinue())
        return true;
    if (m_server->askRoom(this, m_bodyClaim, false)) {
        send(kContinue);
        return true;
    }
    m_awaitingRoom = true;
    return false;
}

bool ConnectionGuard::beginBody()
{
    if (m_server && !m_server->askRoom(this, m_bodyClaim, true)) {
        m_awaitingRoom = true;
        return false;
    }
    tookBodyRoom();
    return true;
}

void ConnectionGuard::tookBodyRoom()
{
    m_bodyHoldsRoom = true;
    m_request.reserve(m_request.size() + m_bodyClaim.bytes);
    if (m_gate.awaitsContinue() && !GuardedTcpServer::counts(m_bodyClaim.sender))
        send(kContinue);
}

void ConnectionGuard::dropRequest()
{
    const qsizetype held = m_request.capacity();
    m_request = QByteArray();
    const bool waited = std::exchange(m_awaitingRoom, false);
    const GuardedTcpServer::BodyClaim claim = std::exchange(m_bodyClaim, {});
    const bool heldRoom = std::exchange(m_bodyHoldsRoom, false);
    if (!m_server)
        return;
    if (waited)
        m_server->cancelRoomWait(this);
    if (heldRoom && GuardedTcpServer::counts(claim.sender))
        m_server->releaseBody(claim);
    if (held >= kLargeBytes)
        m_server->released(held);
}

void ConnectionGuard::leaveServer()
{
    if (m_leftServer)
        return;
    m_leftServer = true;
    if (m_server)
        m_server->connectionClosed(this);
}

void ConnectionGuard::idleTimeout()
{
    // A request whose answer is still to come, or whose body waits for room, sends and reads
    // nothing meanwhile through no fault of the client's; the body's deadline ends the wait.
    if (m_answerPending || m_awaitingRoom || m_awaitingPlace) {
        m_idle.start();
        return;
    }
    closeNow();
}

void ConnectionGuard::updateReading()
{
    m_watch.setReading(m_state == State::draining
                       || (m_state == State::open && !m_streamEnded && !m_awaitingRoom
                           && !m_awaitingPlace && unjudged() < kMaxUnjudged));
}

// No request in progress, none waiting to be read, no answer unsent or to come: the connection
// may make way for a new one.
bool ConnectionGuard::isIdle() const
{
    return m_state == State::open && m_place == Place::placed && !unproven() && !m_fresh
        && !m_answerPending && !m_turnWanted && !m_awaitingRoom && m_output.empty()
        && m_request.isEmpty() && unjudged() == 0 && m_gate.phase() == RequestGate::Phase::idle;
}

void ConnectionGuard::updateIdle()
{
    if (!m_server || m_leftServer)
        return;
    const bool idle = isIdle();
    if (idle != (m_idleKey != 0))
        m_server->setIdle(this, idle);
}
