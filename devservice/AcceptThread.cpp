#include "AcceptThread.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdint>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long taking pauses when the system has no descriptor or memory for the next connection.
constexpr int kShortageMs = 10;
// Past this part of the bound the serving thread has fallen behind the newcomers, and those that
// have had their grace and sent nothing are closed, so that a client that sent its request waits
// behind as few of them as can be.
constexpr size_t kDeepAfter = 4;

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

} // namespace

AcceptThread::AcceptThread(int listening, int bound, std::chrono::milliseconds grace)
    : m_listening(listening), m_bound(size_t(std::max(bound, 1))), m_grace(grace),
      m_ready(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_ready < 0 || m_wake < 0)
        qFatal("brinvale-devservice: eventfd failed (%d)", errno);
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
    for (const Taken &taken : m_waiting)
        ::close(taken.descriptor);
    ::close(m_ready);
    ::close(m_wake);
}

std::optional<AcceptThread::Taken> AcceptThread::take()
{
    const std::lock_guard lock(m_lock);
    if (m_waiting.empty())
        return std::nullopt;
    const bool wasFull = m_waiting.size() >= m_bound;
    const Taken taken = m_waiting.front();
    m_waiting.pop_front();
    if (m_waiting.empty())
        signalWaiting(false);
    if (wasFull)
        wake();
    return taken;
}

void AcceptThread::run()
{
    int shortageMs = 0;
    for (;;) {
        int timeoutMs = -1;
        bool full = false;
        {
            const std::lock_guard lock(m_lock);
            if (m_stopping)
                return;
            const auto now = Clock::now();
            if (m_waiting.size() > m_bound / kDeepAfter)
                closeSilent(now);
            full = m_waiting.size() >= m_bound;
            if (full) {
                // Looked at again when the grace of the first one still within it ends; those
                // past it have all sent something, and go only when the serving thread takes them.
                timeoutMs = kShortageMs;
                for (const Taken &taken : m_waiting) {
                    if (now - taken.takenAt < m_grace) {
                        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                            taken.takenAt + m_grace - now);
                        timeoutMs = int(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
                        break;
                    }
                }
            }
        }
        const bool listening = !full && shortageMs == 0;
        pollfd watched[2]
            = { { m_wake, POLLIN, 0 }, { m_listening, short(listening ? POLLIN : 0), 0 } };
        const int ready = ::poll(watched, 2, listening || full ? timeoutMs : shortageMs);
        shortageMs = 0;
        if (ready < 0)
            continue;
        if (watched[0].revents != 0)
            clearEvent(m_wake);
        if (!listening || (watched[1].revents & POLLIN) == 0)
            continue;
        for (;;) {
            const int descriptor
                = ::accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (descriptor < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    shortageMs = kShortageMs;
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                break;
            }
            // Each answer goes to the system in one call; none waits for the client's delayed
            // acknowledgement of the one before.
            const int on = 1;
            ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            const std::lock_guard lock(m_lock);
            m_waiting.push_back({ descriptor, Clock::now(), false });
            signalWaiting(true);
            if (m_waiting.size() > m_bound / kDeepAfter)
                closeSilent(Clock::now());
            if (m_stopping || m_waiting.size() >= m_bound)
                break;
        }
    }
}

// A client on this machine sends its head within a millisecond or two of connecting: one that
// sent nothing within the grace is the kind of newcomer the serving thread's room lets go first
// too, and closing it here costs nothing but the close. One that ended its stream goes as well.
void AcceptThread::closeSilent(Clock::time_point now)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end() && now - it->takenAt >= m_grace;) {
        // What arrived stays until it is read, so one that spoke is asked only once.
        char byte = 0;
        if (it->spoke || ::recv(it->descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0) {
            it->spoke = true;
            ++it;
            continue;
        }
        ::close(it->descriptor);
        it = m_waiting.erase(it);
    }
    if (m_waiting.empty())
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

void AcceptThread::wake()
{
    raiseEvent(m_wake);
}
