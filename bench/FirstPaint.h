#pragma once

// What the benchmarks that drive whole pages share: waiting for a part of the window to paint,
// letting the work a step posted run to its end, and letting the application sit idle until the
// memory the client asked to hand back once idle has gone back.
#include "store/FreedMemory.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>

#include <functional>

namespace Bench {

// Notices the first paint of any widget inside the area `area` names (which may not exist yet)
// after arm().
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(std::function<QWidget *()> area) : m_area(std::move(area))
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    void arm() { m_painted = false; }
    // Runs the event loop until the area painted; false when it did not within `ms`.
    bool wait(int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!m_painted && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return m_painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto *widget = static_cast<QWidget *>(watched);
            const QWidget *area = m_area();
            if (area && (widget == area || area->isAncestorOf(widget)))
                m_painted = true;
        }
        return false;
    }

private:
    std::function<QWidget *()> m_area;
    bool m_painted = false;
};

// Lets posted work (deferred deletions, queued redraws, finished background work) run.
inline void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// Turns the event loop, with no input, until the memory return the client asked for has run, as
// it does a few seconds after a member's last click (FreedMemory::returnWhenIdle): what the member
// sees then. Gives up after a minute.
inline void idleUntilMemoryReturned()
{
    const QDeadlineTimer deadline(60000);
    while (FreedMemory::returnPending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace Bench
