// A memory return asked for runs once the application has been idle for the delay: no other ask
// and no input from the member in that time. Asks meanwhile give one return, an ask from another
// thread is run on the application's thread, and a pending return can be run at once.
#include "support/HeldMemoryReturn.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Turns the event loop until the pending return has run; false when it has not within `wait`.
bool returnedWithin(std::chrono::milliseconds wait)
{
    return QTest::qWaitFor([] { return !FreedMemory::returnPending(); }, int(wait.count()));
}

TEST(IdleMemoryReturnTest, AsksMeanwhileGiveOneReturnOnceTheDelayHasPassed)
{
    const HeldMemoryReturn held;
    FreedMemory::setIdleDelay(20ms);
    const int before = FreedMemory::returnCount();
    for (int i = 0; i < 3; ++i)
        FreedMemory::returnWhenIdle();
    EXPECT_TRUE(FreedMemory::returnPending());
    EXPECT_EQ(FreedMemory::returnCount(), before) << "nothing runs while the asker waits";
    ASSERT_TRUE(returnedWithin(10s));
    EXPECT_EQ(FreedMemory::returnCount(), before + 1);
    QTest::qWait(60);
    EXPECT_EQ(FreedMemory::returnCount(), before + 1);

    // A later ask gives a return of its own.
    FreedMemory::returnWhenIdle();
    ASSERT_TRUE(returnedWithin(10s));
    EXPECT_EQ(FreedMemory::returnCount(), before + 2);
}

TEST(IdleMemoryReturnTest, APendingReturnWaitsOutItsDelayUnlessRunAtOnce)
{
    const HeldMemoryReturn held; // an hour of quiet
    const int before = FreedMemory::returnCount();
    FreedMemory::returnPendingNow();
    EXPECT_EQ(FreedMemory::returnCount(), before) << "none was pending";

    FreedMemory::returnWhenIdle();
    QTest::qWait(50);
    EXPECT_TRUE(FreedMemory::returnPending());
    EXPECT_EQ(FreedMemory::returnCount(), before);
    FreedMemory::returnPendingNow();
    EXPECT_FALSE(FreedMemory::returnPending());
    EXPECT_EQ(FreedMemory::returnCount(), before + 1);
    FreedMemory::returnPendingNow();
    EXPECT_EQ(FreedMemory::returnCount(), before + 1);
}

// The quiet starts again with each ask and with each input event anywhere in the application;
// other events leave it be. Each case asks, lets 500 of the 800 ms pass without turning the
// event loop, sends one event, lets another 500 ms pass, and then looks whether the return runs
// within 150 ms: it would have been due 200 ms before, and after an ask or an input it is due
// only 300 ms later.
TEST(IdleMemoryReturnTest, AnAskOrInputStartsTheQuietAgain)
{
    const HeldMemoryReturn held;
    FreedMemory::setIdleDelay(800ms);
    QObject target;
    struct Case
    {
        const char *name;
        std::optional<QEvent::Type> event; // none: another ask
        bool postpones;
    } cases[] = {
        { "another ask", std::nullopt, true },
        { "a mouse button", QEvent::MouseButtonPress, true },
        { "an event of the application's own", QEvent::User, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = FreedMemory::returnCount();
        FreedMemory::returnWhenIdle();
        QThread::msleep(500);
        if (c.event) {
            QEvent event(*c.event);
            QCoreApplication::sendEvent(&target, &event);
        } else {
            FreedMemory::returnWhenIdle();
        }
        QThread::msleep(500);
        EXPECT_EQ(returnedWithin(150ms), !c.postpones);
        ASSERT_TRUE(returnedWithin(10s));
        EXPECT_EQ(FreedMemory::returnCount(), before + 1);
    }
}

TEST(IdleMemoryReturnTest, AnAskFromAnotherThreadIsRunOnTheApplicationsThread)
{
    const HeldMemoryReturn held;
    FreedMemory::setIdleDelay(20ms);
    const int before = FreedMemory::returnCount();
    const std::unique_ptr<QThread> worker(QThread::create([] { FreedMemory::returnWhenIdle(); }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_EQ(FreedMemory::returnCount(), before) << "nothing ran on the asking thread";
    EXPECT_TRUE(QTest::qWaitFor([&] { return FreedMemory::returnCount() == before + 1; }, 10000));
    EXPECT_FALSE(FreedMemory::returnPending());
}

} // namespace
