#pragma once

#include <QHash>
#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

// Tells the service's connections when their sockets can be read or written, through one epoll
// set that the event loop watches as a single descriptor. Qt's event loop polls every socket it
// watches on each of its passes, so with a notifier of its own per connection each pass costs in
// proportion to all the connections open, however few are ready: a stream of connections that
// send nothing, each waking the loop as it comes, would cost the service far more than it costs
// the client opening them. Here a pass looks at the sockets that are ready and at no others, a
// bounded number of them at a time, in the order they became ready.
class ReadinessPoller : public QObject
{
public:
    ReadinessPoller();
    ~ReadinessPoller() override;
    ReadinessPoller(const ReadinessPoller &) = delete;
    ReadinessPoller &operator=(const ReadinessPoller &) = delete;

    // One socket's watch: `readable` is called while reading is on and the socket has bytes, its
    // end or an error; `writable` while writing is on and the socket takes bytes or has an error.
    // Both off (as at first), the socket is not looked at. Stops watching when it goes, which it
    // must do before the socket closes.
    class Watch
    {
    public:
        Watch(std::shared_ptr<ReadinessPoller> poller, int descriptor,
              std::function<void()> readable, std::function<void()> writable);
        ~Watch();
        Watch(const Watch &) = delete;
        Watch &operator=(const Watch &) = delete;

        void setReading(bool on);
        void setWriting(bool on);
        // Stops watching for good (the socket is about to close).
        void stop();

    private:
        friend class ReadinessPoller;
        void update();

        std::shared_ptr<ReadinessPoller> m_poller;
        int m_descriptor;
        quint64 m_key = 0;
        bool m_reading = false;
        bool m_writing = false;
        bool m_inSet = false;
        bool m_stopped = false;
        std::function<void()> m_readable;
        std::function<void()> m_writable;
    };

    // Sockets that are ready handled in one pass of the event loop at most; the others are handled
    // in the next passes, in turn.
    static constexpr int kEventsPerPass = 64;

private:
    void dispatch();

    int m_epoll = -1;
    QSocketNotifier *m_notifier = nullptr;
    quint64 m_nextKey = 0;
    QHash<quint64, Watch *> m_watches;
};
