#include "ConnectionGuard.h"

#include "GatedSocket.h"
#include "ServiceError.h"

#include <algorithm>
#include <cerrno>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// After the last answer the connection's sending side closes, and what the client still sends is
// read and dropped for this long, so the answer is not lost to a reset by closing with unread
// data; then the connection goes.
constexpr int kDrainMs = 2000;

// What one read takes, and how many reads one turn of the event loop gives a connection, so that
// one client sending without pause does not keep the others waiting.
constexpr qsizetype kReadBytes = 64 * 1024;
constexpr int kReadsPerTurn = 4;
// Reading stops while this much of what the client sent waits for the gate, and the next request
// waits while this much of the answers waits to be sent: a client that sends without reading holds
// no more of the service than that, besides the answer it is being sent.
constexpr qsizetype kMaxUnjudged = 256 * 1024;
constexpr qint64 kMaxUnsent = 1024 * 1024;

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

ConnectionGuard::ConnectionGuard(int descriptor, GatedSocket *socket, RequestGate::Check check,
                                 const GuardedTcpServer::Limits &limits,
                                 std::function<void()> closed)
    : QObject(socket), m_descriptor(descriptor), m_socket(socket), m_gate(std::move(check)),
      m_limits(limits), m_closed(std::move(closed)), m_readable(descriptor, QSocketNotifier::Read),
      m_writable(descriptor, QSocketNotifier::Write)
{
    socket->setGuard(this);
    m_writable.setEnabled(false);
    connect(&m_readable, &QSocketNotifier::activated, this, &ConnectionGuard::readable);
    connect(&m_writable, &QSocketNotifier::activated, this, &ConnectionGuard::writable);
    m_idle.setSingleShot(true);
    m_idle.setInterval(limits.idleTimeout);
    connect(&m_idle, &QTimer::timeout, this, &ConnectionGuard::idleTimeout);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { refuse(lateRequest(m_gate.isHeadRequest())); });
    m_drain.setSingleShot(true);
    connect(&m_drain, &QTimer::timeout, this, &ConnectionGuard::closeNow);
    m_idle.start();
}

ConnectionGuard::~ConnectionGuard()
{
    if (m_state == State::closed)
        return;
    m_readable.setEnabled(false);
    m_writable.setEnabled(false);
    ::close(m_descriptor);
    m_closed();
}

void ConnectionGuard::send(const QByteArray &bytes)
{
    if ((m_state != State::open && m_state != State::finishing) || bytes.isEmpty())
        return;
    m_output.push_back(bytes);
    m_unsent += bytes.size();
    // Neither the next request nor the end of the connection comes from here: an answer is
    // written in several pieces, and this may run inside Qt's handling of a request.
    flushOutput();
}

void ConnectionGuard::finishWhenAnswered()
{
    if (m_state != State::open)
        return;
    m_state = State::finishing;
    m_deadline.stop();
    updateReading();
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
    // Once the answer is written: the one who clears the mark writes it right after.
    if (!pending) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                advance();
                finishIfAnswered();
            },
            Qt::QueuedConnection);
    }
}

bool ConnectionGuard::sendsWithoutDelay() const
{
    int on = 0;
    socklen_t size = sizeof on;
    return m_state != State::closed
        && ::getsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, &size) == 0 && on != 0;
}

void ConnectionGuard::readable()
{
    if (m_state == State::draining) {
        char dropped[4096];
        ssize_t got = 0;
        while ((got = ::recv(m_descriptor, dropped, sizeof dropped, 0)) > 0
               || (got < 0 && errno == EINTR)) { }
        if (got == 0 || !wouldBlock())
            closeNow();
        return;
    }
    // Each read goes through the gate before the next, so that what the gate drops (empty lines)
    // is never held.
    for (int i = 0; i < kReadsPerTurn && m_state == State::open && unjudged() < kMaxUnjudged; ++i) {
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
        advance();
        if (m_streamEnded)
            break;
    }
}

void ConnectionGuard::writable()
{
    if (!flushOutput())
        return;
    if (m_state == State::finishing)
        finishIfAnswered();
    else if (m_state == State::open && m_unsent < kMaxUnsent)
        advance();
}

bool ConnectionGuard::flushOutput()
{
    bool sent = false;
    while (!m_output.empty()) {
        const QByteArray &first = m_output.front();
        const ssize_t count = ::send(m_descriptor, first.constData() + m_outputAt,
                                     size_t(first.size() - m_outputAt), MSG_NOSIGNAL);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if (wouldBlock())
                break;
            closeNow(); // the client is gone
            return false;
        }
        sent = true;
        m_outputAt += count;
        m_unsent -= count;
        if (m_outputAt == first.size()) {
            m_output.pop_front();
            m_outputAt = 0;
        }
    }
    m_writable.setEnabled(!m_output.empty());
    if (sent)
        m_idle.start();
    return true;
}

// Feeds the gate what the client sent and hands Qt's server what it passes, up to the end of one
// request at a time; Qt's server answers a request as soon as it has read the last byte of it,
// before the gate reads on. A request head is judged only once the requests ahead of it have been
// answered, and a refusal follows their answers.
void ConnectionGuard::advance()
{
    while (m_state == State::open && !m_answerPending && m_unsent < kMaxUnsent
           && m_inputAt < m_input.size()) {
        const bool wasIdle = m_gate.phase() == RequestGate::Phase::idle;
        const quint64 begun = m_gate.requestsBegun();
        QByteArray forParser;
        const RequestGate::Step step
            = m_gate.feed(QByteArrayView(m_input).sliced(m_inputAt), forParser);
        m_inputAt += step.taken;
        // Empty lines between requests begin none, so they keep no connection from being idle:
        // only bytes of a request do.
        if (!wasIdle || m_gate.phase() != RequestGate::Phase::idle
            || m_gate.requestsBegun() != begun)
            m_idle.start();
        if (step.verdict == RequestGate::Verdict::refused) {
            refuse(m_gate.refusal());
            return;
        }
        if (step.verdict != RequestGate::Verdict::pass) {
            refuse(refusal(step.verdict, m_gate.isHeadRequest()));
            return;
        }
        followDeadline();
        if (step.headEnded && m_gate.awaitsContinue())
            send(kContinue);
        if (!forParser.isEmpty())
            m_socket->hand(forParser);
        // Qt's server may have closed the connection meanwhile, and so may the client.
        if (m_state != State::open)
            return;
        // A request Qt's parser has not ended where the gate did would take the next one's bytes
        // for its own; none is read on then.
        if (step.requestEnded && (m_gate.endsConnection() || m_socket->isTransactionStarted())) {
            finishWhenAnswered();
            return;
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
    updateReading();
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
    if (m_state != State::finishing || m_answerPending || !m_output.empty())
        return;
    ::shutdown(m_descriptor, SHUT_WR);
    if (m_streamEnded) {
        closeNow();
        return;
    }
    m_state = State::draining;
    updateReading();
    m_drain.start(kDrainMs);
}

void ConnectionGuard::closeNow()
{
    if (m_state == State::closed)
        return;
    m_state = State::closed;
    m_idle.stop();
    m_deadline.stop();
    m_drain.stop();
    m_readable.setEnabled(false);
    m_writable.setEnabled(false);
    ::close(m_descriptor);
    m_output.clear();
    m_unsent = 0;
    m_input.clear();
    m_inputAt = 0;
    m_closed();
    m_socket->markClosed();
}

void ConnectionGuard::idleTimeout()
{
    if (m_answerPending) {
        m_idle.start();
        return;
    }
    closeNow();
}

void ConnectionGuard::updateReading()
{
    m_readable.setEnabled(
        m_state == State::draining
        || (m_state == State::open && !m_streamEnded && unjudged() < kMaxUnjudged));
}
