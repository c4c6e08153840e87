#include "AcceptThread.h"

#include "RequestGate.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long taking pauses when the system has no descriptor or memory for the next connection.
constexpr int kShortageMs = 10;
// Past this part of the bound the serving thread has fallen behind the newcomers, and those that
// have had their grace and sent no whole head are closed, so that a client that sent its request
// waits behind as few of them as can be.
constexpr size_t kDeepAfter = 4;
// Connections taken from the backlog, and watches heard, in one go at most; as many waiting that
// have sent nothing are handed to the serving thread at once.
constexpr int kBatch = 64;
// How long a connection that has sent nothing waits at most before the serving thread is told of
// it (and of those taken after it).
constexpr auto kHandOverAfter = std::chrono::milliseconds(5);
// The keys of the two watches that are no connection's.
constexpr std::uint64_t kListeningKey = 0;
constexpr std::uint64_t kWakeKey = 1;

void clearEvent(int descriptor)
{
    std::uint64_t count = 0;
    while (::read(descriptor, &count, sizeof count) < 0 && errno == EINTR) { }
}

void raiseEvent(int descriptor)
{
    const std::uint64_t one = 1;
    while (::write(descriptor, &one, sizeof one) < 0 && errno == EINTR) { }
}

bool watch(int epoll, int operation, int descriptor, std::uint32_t events, std::uint64_t key)
{
    epoll_event event{};
    event.events = events;
    event.data.u64 = key;
    return ::epoll_ctl(epoll, operation, descriptor, &event) == 0;
}

// A connection's watch fires once, for its first bytes (or its end).
constexpr std::uint32_t kFirstBytes = EPOLLIN | EPOLLONESHOT;

} // namespace

AcceptThread::AcceptThread(int listening, int bound, std::chrono::milliseconds grace,
                           Malformed malformed)
    : m_listening(listening), m_bound(size_t(std::max(bound, 1))), m_grace(grace),
      m_malformed(std::move(malformed)), m_ready(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_epoll(::epoll_create1(EPOLL_CLOEXEC)),
      m_nextKey(kWakeKey + 1), m_heardUpTo(Clock::now())
{
    if (m_ready < 0 || m_wake < 0 || m_epoll < 0
        || !watch(m_epoll, EPOLL_CTL_ADD, m_wake, EPOLLIN, kWakeKey)
        || !watch(m_epoll, EPOLL_CTL_ADD, m_listening, 0, kListeningKey))
        qFatal("brinvale-devservice: the accept thread's watches failed (%d)", errno);
    m_thread = std::thread([this] { run(); });
}

AcceptThread::~AcceptThread()
{
    {
        const std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    wake();
    m_thread.join();
    for (const Waiting &waiting : m_waiting)
        ::close(waiting.taken.descriptor);
    for (const Waiting &waiting : m_heads)
        ::close(waiting.taken.descriptor);
    ::close(m_epoll);
    ::close(m_ready);
    ::close(m_wake);
}

std::optional<AcceptThread::Taken> AcceptThread::take()
{
    const std::lock_guard lock(m_lock);
    if (waitingCount() == 0)
        return std::nullopt;
    const bool wasFull = waitingCount() >= m_bound;
    // While few wait they go in the order taken; once many do, the serving thread has fallen
    // behind, and a whole head goes ahead of those that have sent none.
    const bool deep = waitingCount() > m_bound / kDeepAfter;
    auto head = deep ? m_heads.begin() : std::ranges::min_element(m_heads, {}, &Waiting::key);
    Taken taken;
    if (head != m_heads.end() && (deep || m_waiting.empty() || head->key < m_waiting.front().key)) {
        taken = head->taken;
        m_heads.erase(head);
    } else {
        taken = m_waiting.front().taken;
        m_waiting.pop_front();
    }
    if (waitingCount() == 0)
        signalWaiting(false);
    if (wasFull)
        wake();
    return taken;
}

void AcceptThread::run()
{
    Clock::time_point shortageEnds;
    for (;;) {
        int timeoutMs = -1;
        {
            const std::lock_guard lock(m_lock);
            if (m_stopping)
                return;
            if (waitingCount() > m_bound / kDeepAfter)
                closeSilent();
            const auto now = Clock::now();
            const bool full = waitingCount() >= m_bound;
            const bool shortage = now < shortageEnds;
            watchListening(!full && !shortage);
            if (full)
                timeoutMs = kShortageMs;
            // While many wait, looked at again when the grace of the first one taken ends: those
            // taken before it have each sent a whole head (they go only when the serving thread
            // takes them), and it goes then unless it sent one too.
            if ((full || waitingCount() > m_bound / kDeepAfter) && !m_waiting.empty()) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                    m_waiting.front().taken.takenAt + m_grace - now);
                timeoutMs = int(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
            }
            if (shortage)
                timeoutMs = timeoutMs < 0 ? kShortageMs : std::min(timeoutMs, kShortageMs);
            // Connections that have sent nothing go to the serving thread a few at a time, each
            // after a short while at most, rather than waking it for each; one that speaks goes
            // at once (see heardFrom).
            if (!m_signalled && !m_waiting.empty()) {
                const auto due = m_waiting.front().taken.takenAt + kHandOverAfter;
                if (now >= due) {
                    signalWaiting(true);
                } else {
                    const auto left = int(std::max<std::chrono::milliseconds::rep>(
                        std::chrono::ceil<std::chrono::milliseconds>(due - now).count(), 1));
                    timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left);
                }
            }
        }
        hear(timeoutMs);
        if (m_takeFromBacklog) {
            m_takeFromBacklog = false;
            if (!takeFromBacklog())
                shortageEnds = Clock::now() + std::chrono::milliseconds(kShortageMs);
        }
    }
}

void AcceptThread::hear(int timeoutMs)
{
    std::array<epoll_event, kBatch> events{};
    const auto before = Clock::now();
    const int count = ::epoll_wait(m_epoll, events.data(), kBatch, timeoutMs);
    if (count < 0)
        return;
    const std::lock_guard lock(m_lock);
    // Every watch that had fired when the wait began is among those returned, unless the batch
    // was full.
    if (count < kBatch)
        m_heardUpTo = before;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t key = events[size_t(i)].data.u64;
        if (key == kListeningKey)
            m_takeFromBacklog = true;
        else if (key == kWakeKey)
            clearEvent(m_wake);
        else
            heardFrom(key);
    }
}

bool AcceptThread::takeFromBacklog()
{
    for (int i = 0; i < kBatch; ++i) {
        const int descriptor
            = ::accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return !(errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM);
        }
        const std::uint64_t key = m_nextKey++;
        // Without a watch it is looked at before it could be closed, as one that has begun.
        const bool watched = watch(m_epoll, EPOLL_CTL_ADD, descriptor, kFirstBytes, key);
        const std::lock_guard lock(m_lock);
        m_waiting.push_back(
            { { descriptor, Clock::now() }, key, watched ? Heard::nothing : Heard::begun });
        if (!watched || waitingCount() >= size_t(kBatch))
            signalWaiting(true);
        if (waitingCount() >= m_bound) {
            closeSilent();
            if (m_stopping || waitingCount() >= m_bound)
                break;
        }
    }
    return true;
}

void AcceptThread::heardFrom(std::uint64_t key)
{
    // A connection the serving thread took already is its own: its watch is let be, and goes
    // with its descriptor.
    const auto it = std::ranges::lower_bound(m_waiting, key, std::less<>(), &Waiting::key);
    if (it == m_waiting.end() || it->key != key)
        return;
    const Found found = look(*it, Look::firstBytes);
    const bool spoke = found == Found::ahead || it->heard == Heard::begun;
    if (found == Found::ahead)
        m_heads.push_back(*it);
    if (found != Found::waits)
        m_waiting.erase(it);
    // One that spoke is for the serving thread at once.
    if (waitingCount() == 0)
        signalWaiting(false);
    else if (spoke)
        signalWaiting(true);
}

AcceptThread::Found AcceptThread::look(Waiting &waiting, Look why)
{
    const int descriptor = waiting.taken.descriptor;
    const ssize_t got
        = ::recv(descriptor, m_peeked.data(), m_peeked.size(), MSG_PEEK | MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        // Nothing after all: watched again.
        if (why == Look::firstBytes
            && !watch(m_epoll, EPOLL_CTL_MOD, descriptor, kFirstBytes, waiting.key))
            waiting.heard = Heard::begun;
        return Found::waits;
    }
    if (got <= 0) {
        // It ended its stream with nothing sent, or failed: there is nothing to answer.
        ::close(descriptor);
        return Found::closed;
    }
    const QByteArrayView bytes(m_peeked.data(), qsizetype(got));
    const RequestGate::Opening opening = RequestGate::opening(bytes);
    if (opening == RequestGate::Opening::malformed) {
        // What arrived is read, so that the answer is not lost to a reset when it closes.
        const bool toHead = RequestGate::asksHead(bytes);
        (void)::recv(descriptor, m_peeked.data(), size_t(got), MSG_DONTWAIT);
        const std::string &answer = toHead ? m_malformed.toHead : m_malformed.toOther;
        (void)::send(descriptor, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        ::close(descriptor);
        return Found::closed;
    }
    // A head longer than a look takes is the serving thread's to read.
    if (opening == RequestGate::Opening::head || size_t(got) == m_peeked.size())
        return Found::ahead;
    waiting.heard = Heard::begun;
    return Found::waits;
}

// A client on this machine sends its head within a millisecond or two of connecting: one that
// sent none within the grace is the kind of newcomer the serving thread's room lets go first too,
// and closing it here costs nothing but the close. Whether it did is known from its watch, heard
// since its grace ended; one that sent the beginning of a head is looked at once more.
void AcceptThread::closeSilent()
{
    for (auto it = m_waiting.begin();
         it != m_waiting.end() && it->taken.takenAt + m_grace <= m_heardUpTo;) {
        const Found found
            = it->heard == Heard::begun ? look(*it, Look::beforeClosing) : Found::waits;
        if (found == Found::ahead)
            m_heads.push_back(*it);
        else if (found == Found::waits)
            ::close(it->taken.descriptor);
        it = m_waiting.erase(it);
    }
    if (waitingCount() == 0)
        signalWaiting(false);
}

void AcceptThread::signalWaiting(bool waiting)
{
    if (waiting == m_signalled)
        return;
    m_signalled = waiting;
    if (waiting)
        raiseEvent(m_ready);
    else
        clearEvent(m_ready);
}

void AcceptThread::watchListening(bool on)
{
    if (on == m_listeningWatched)
        return;
    if (watch(m_epoll, EPOLL_CTL_MOD, m_listening, on ? std::uint32_t(EPOLLIN) : 0U, kListeningKey))
        m_listeningWatched = on;
}

void AcceptThread::wake()
{
    raiseEvent(m_wake);
}
