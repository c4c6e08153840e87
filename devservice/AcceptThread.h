#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Takes connections from the service's listening socket on a thread of its own, as fast as they
// come, so that the system's listen backlog never fills while the serving thread reads and
// answers the connections it has: a connection whose attempt finds the backlog full waits a second
// or more for its resend. What it takes waits until the serving thread takes it in turn (take(),
// on its own pace), in the order taken; once more than a quarter of `bound` wait, a connection
// whose whole first head has arrived goes ahead of the others, in the order their heads came.
// The serving thread is told at once of a connection that has sent something, and of those that
// have sent nothing a few at a time, each within a few milliseconds.
//
// The thread hears what each waiting connection sends first (one watch each, in an epoll set of
// its own, so that a connection that sends nothing is never looked at): bytes that no request
// begins with are answered 400 there and the connection closed, as is one that ended its stream
// with nothing sent, at once. At most `bound` wait: with more than a quarter of that waiting,
// those that have had the grace and sent nothing, or only the beginning of a head, are closed, the
// one taken longest ago first, at once and with nothing else done for them. A connection whose
// head arrived within its grace is never closed here. With `bound` waiting, each with a whole head
// or still within its grace, taking stops until one of them is taken by the serving thread or its
// grace ends, and newcomers wait in the backlog.
class AcceptThread
{
public:
    using Clock = std::chrono::steady_clock;

    struct Taken
    {
        int descriptor = -1; // a connected, non-blocking stream socket
        Clock::time_point takenAt;
    };

    // What is sent to a connection whose first bytes begin no request (the service's 400), to a
    // HEAD request and to any other; each closes the connection.
    struct Malformed
    {
        std::string toHead;
        std::string toOther;
    };

    // Starts taking from `listening` (a listening socket, which must outlive this).
    AcceptThread(int listening, int bound, std::chrono::milliseconds grace, Malformed malformed);
    // Stops taking and closes the connections still waiting.
    ~AcceptThread();
    AcceptThread(const AcceptThread &) = delete;
    AcceptThread &operator=(const AcceptThread &) = delete;

    // Readable (for a notifier of the serving thread) while connections wait, from when it is to
    // be told of them.
    [[nodiscard]] int readyDescriptor() const { return m_ready; }
    // The next connection for the serving thread, if any; the caller owns its descriptor.
    [[nodiscard]] std::optional<Taken> take();

private:
    // What arrived on a waiting connection, as far as this thread has heard.
    enum class Heard {
        nothing,
        // The beginning of a head, or empty lines (or it could not be watched): looked at
        // again before it is closed.
        begun,
    };
    struct Waiting
    {
        Taken taken;
        std::uint64_t key = 0; // its watch's, rising in the order taken
        Heard heard = Heard::nothing;
    };
    // Why a connection is looked at.
    enum class Look {
        firstBytes, // its watch fired
        beforeClosing, // it sent the beginning of a head and has had its grace
    };
    // What a look found.
    enum class Found { waits, ahead, closed };

    void run();
    // Takes what the backlog holds, at most a batch; false when the system has no descriptor or
    // memory for the next connection.
    bool takeFromBacklog();
    // Waits for the watches up to `timeoutMs` and deals with what they tell.
    void hear(int timeoutMs);
    // The watch of the connection with `key` fired; with m_lock held.
    void heardFrom(std::uint64_t key);
    // Looks at what arrived on `waiting`: answers and closes it, puts it ahead, or leaves it to
    // wait; with m_lock held.
    Found look(Waiting &waiting, Look why);
    // Closes, of those waiting, each that has had its grace by the last time every watch was
    // heard and sent nothing or only the beginning of a head; with m_lock held.
    void closeSilent();
    [[nodiscard]] size_t waitingCount() const { return m_waiting.size() + m_heads.size(); }
    // Makes m_ready readable, or no more; with m_lock held.
    void signalWaiting(bool waiting);
    void watchListening(bool on);
    void wake();

    int m_listening;
    const size_t m_bound;
    const std::chrono::milliseconds m_grace;
    const Malformed m_malformed;
    int m_ready = -1; // eventfd the serving thread watches
    int m_wake = -1; // eventfd that wakes this thread: something was taken, or it is to stop
    int m_epoll = -1; // the listening socket, m_wake and each waiting connection's watch
    bool m_listeningWatched = false;
    bool m_takeFromBacklog = false; // the listening socket's watch fired
    std::uint64_t m_nextKey = 0;
    // Every watch that fired before this had been heard (and so every connection taken before it
    // had been seen to send what it sent by then).
    Clock::time_point m_heardUpTo;
    bool m_signalled = false;
    bool m_stopping = false;
    std::mutex m_lock;
    std::deque<Waiting> m_waiting; // in the order taken
    std::deque<Waiting> m_heads; // with a whole head, in the order heard
    std::array<char, 4096> m_peeked{};
    std::thread m_thread;
};
