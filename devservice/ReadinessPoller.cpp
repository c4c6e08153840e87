#include "ReadinessPoller.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <sys/epoll.h>
#include <unistd.h>

ReadinessPoller::ReadinessPoller() : m_epoll(::epoll_create1(EPOLL_CLOEXEC))
{
    if (m_epoll < 0)
        qFatal("brinvale-devservice: epoll_create1 failed (%d)", errno);
    m_notifier = new QSocketNotifier(m_epoll, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ReadinessPoller::dispatch);
}

ReadinessPoller::~ReadinessPoller()
{
    delete m_notifier;
    ::close(m_epoll);
}

void ReadinessPoller::dispatch()
{
    std::array<epoll_event, kEventsPerPass> events{};
    int ready = 0;
    do {
        ready = ::epoll_wait(m_epoll, events.data(), int(events.size()), 0);
    } while (ready < 0 && errno == EINTR);
    // Those ready together are handled in the order their connections came, as Qt's own
    // notifiers would be; which are ready together is up to the system's order of readiness.
    std::sort(events.begin(), events.begin() + std::max(ready, 0),
              [](const epoll_event &a, const epoll_event &b) { return a.data.u64 < b.data.u64; });
    for (int i = 0; i < ready; ++i) {
        const quint64 key = events[size_t(i)].data.u64;
        const uint32_t happened = events[size_t(i)].events;
        // A handler may close any connection, this one's or another's still in the batch: each
        // is looked up again before it is called.
        Watch *watch = m_watches.value(key);
        if (watch && watch->m_reading && (happened & (EPOLLIN | EPOLLHUP | EPOLLERR)))
            watch->m_readable();
        watch = m_watches.value(key);
        if (watch && watch->m_writing && (happened & (EPOLLOUT | EPOLLHUP | EPOLLERR)))
            watch->m_writable();
    }
}

ReadinessPoller::Watch::Watch(std::shared_ptr<ReadinessPoller> poller, int descriptor,
                              std::function<void()> readable, std::function<void()> writable)
    : m_poller(std::move(poller)), m_descriptor(descriptor), m_key(++m_poller->m_nextKey),
      m_readable(std::move(readable)), m_writable(std::move(writable))
{
    m_poller->m_watches.insert(m_key, this);
}

ReadinessPoller::Watch::~Watch()
{
    stop();
}

void ReadinessPoller::Watch::setReading(bool on)
{
    if (m_reading == on)
        return;
    m_reading = on;
    update();
}

void ReadinessPoller::Watch::setWriting(bool on)
{
    if (m_writing == on)
        return;
    m_writing = on;
    update();
}

void ReadinessPoller::Watch::stop()
{
    if (m_stopped)
        return;
    m_reading = false;
    m_writing = false;
    update();
    m_stopped = true;
    m_poller->m_watches.remove(m_key);
}

// Level-triggered, as Qt's notifiers are: a socket left unread is reported again on the next
// pass. A socket with nothing wanted leaves the set, since its end or an error would be reported
// whatever it asked for.
void ReadinessPoller::Watch::update()
{
    if (m_stopped)
        return;
    const uint32_t wanted
        = (m_reading ? uint32_t(EPOLLIN) : 0u) | (m_writing ? uint32_t(EPOLLOUT) : 0u);
    epoll_event event{};
    event.events = wanted;
    event.data.u64 = m_key;
    if (wanted == 0) {
        if (m_inSet)
            ::epoll_ctl(m_poller->m_epoll, EPOLL_CTL_DEL, m_descriptor, &event);
        m_inSet = false;
        return;
    }
    ::epoll_ctl(m_poller->m_epoll, m_inSet ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, m_descriptor, &event);
    m_inSet = true;
}
