#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

// Takes connections from the service's listening socket on a thread of its own, as fast as they
// come, so that the system's listen backlog never fills while the serving thread reads and
// answers the connections it has: a connection whose attempt finds the backlog full waits a second
// or more for its resend. What it takes waits, in the order taken, until the serving thread takes
// it in turn (take(), on its own pace). At most `bound` wait: with more than a quarter of that
// waiting, those that have had the grace and sent nothing (or have ended) are closed, the one taken
// longest ago first, at once and with nothing else done for them: no connection that sent a byte
// is closed here. With `bound` waiting, each of them sending or still within its grace, taking
// stops until one of them is taken by the serving thread or its grace ends, and newcomers wait in
// the backlog.
class AcceptThread
{
public:
    using Clock = std::chrono::steady_clock;

    struct Taken
    {
        int descriptor = -1; // a connected, non-blocking stream socket
        Clock::time_point takenAt;
        // Bytes of it have arrived: it stays for the serving thread, and is not looked at again.
        bool spoke = false;
    };

    // Starts taking from `listening` (a listening socket, which must outlive this).
    AcceptThread(int listening, int bound, std::chrono::milliseconds grace);
    // Stops taking and closes the connections still waiting.
    ~AcceptThread();
    AcceptThread(const AcceptThread &) = delete;
    AcceptThread &operator=(const AcceptThread &) = delete;

    // Readable (for a notifier of the serving thread) exactly while connections wait.
    [[nodiscard]] int readyDescriptor() const { return m_ready; }
    // The connection taken longest ago of those waiting, if any; the caller owns its descriptor.
    [[nodiscard]] std::optional<Taken> take();

private:
    void run();
    // Closes, of those waiting, each that has had its grace and sent nothing; with m_lock held.
    void closeSilent(Clock::time_point now);
    // Keeps m_ready readable exactly while connections wait; with m_lock held.
    void signalWaiting(bool waiting);
    void wake();

    int m_listening;
    const size_t m_bound;
    const std::chrono::milliseconds m_grace;
    int m_ready = -1; // eventfd the serving thread watches
    int m_wake = -1; // eventfd that wakes this thread: something was taken, or it is to stop
    bool m_signalled = false;
    bool m_stopping = false;
    std::mutex m_lock;
    std::deque<Taken> m_waiting;
    std::thread m_thread;
};
