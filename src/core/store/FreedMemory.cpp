#include "store/FreedMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>

// Says whether the C library is glibc (__GLIBC__); without a C library header before the test,
// the answer would hang on what the sources compiled ahead of this one in a batch included.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::atomic<int> g_returns{ 0 };
std::atomic<qint64> g_idleDelayMs{ 3000 };

// What a member does with keys, pointer or touch: a return waits until none has come for the
// whole delay.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// The asked return of the current application object, on its thread and owned by it, so that it
// goes with it. Each ask starts the timer again; input does not (it comes far too often to touch
// the timer each time), so while a return is pending the runner only notes the time of the last
// input among the application's events, and a timer that fires before the quiet is complete
// waits again for what is missing of it.
class IdleReturn final : public QObject
{
public:
    explicit IdleReturn(QCoreApplication &application) : QObject(&application)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &IdleReturn::timedOut);
    }

    // The runner of the application object, if one was made for it.
    static IdleReturn *existing() { return current(); }

    static IdleReturn &of(QCoreApplication &application)
    {
        QPointer<IdleReturn> &runner = current();
        if (!runner)
            runner = new IdleReturn(application);
        return *runner;
    }

    void ask()
    {
        m_quiet.start();
        if (!m_pending) {
            m_pending = true;
            parent()->installEventFilter(this);
        }
        m_timer.start(FreedMemory::idleDelay());
    }

    [[nodiscard]] bool pending() const { return m_pending; }

    void runNow()
    {
        if (!m_pending)
            return;
        m_pending = false;
        m_timer.stop();
        parent()->removeEventFilter(this);
        FreedMemory::returnToSystem();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (isInput(event->type()))
            m_quiet.start();
        return QObject::eventFilter(watched, event);
    }

private:
    // Made with the first runner and emptied when the application object deletes it; an
    // application object made after that gets a runner of its own.
    static QPointer<IdleReturn> &current()
    {
        static QPointer<IdleReturn> runner;
        return runner;
    }

    void timedOut()
    {
        const std::chrono::milliseconds quiet(m_quiet.elapsed());
        const std::chrono::milliseconds wanted = FreedMemory::idleDelay();
        if (quiet < wanted) {
            m_timer.start(wanted - quiet);
            return;
        }
        runNow();
    }

    QTimer m_timer;
    QElapsedTimer m_quiet;
    bool m_pending = false;
};

} // namespace

namespace FreedMemory {

void returnToSystem()
{
    ++g_returns;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void returnWhenIdle()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        returnToSystem();
        return;
    }
    if (QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(application, &returnWhenIdle, Qt::QueuedConnection);
        return;
    }
    IdleReturn::of(*application).ask();
}

bool returnPending()
{
    const IdleReturn *runner = IdleReturn::existing();
    return runner && runner->pending();
}

void returnPendingNow()
{
    if (IdleReturn *runner = IdleReturn::existing())
        runner->runNow();
}

std::chrono::milliseconds idleDelay()
{
    return std::chrono::milliseconds(g_idleDelayMs.load());
}

void setIdleDelay(std::chrono::milliseconds delay)
{
    g_idleDelayMs = delay.count();
}

int returnCount()
{
    return g_returns.load();
}

void keepLargeBlocksApart()
{
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace FreedMemory
