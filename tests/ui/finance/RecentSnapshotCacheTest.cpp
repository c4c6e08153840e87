#include "finance/RecentSnapshotCache.h"
#include "support/SnapshotBuilders.h"

#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace SnapshotBuilders;

namespace {

struct Value
{
    int call = 0; // which call of make gave it
};

LedgerSnapshot smallCompany(qint64 amount)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "IDR" }, {}) };
    s.transactions = { record("income", "income", "2025-03-01", { leg("A", "IDR", amount) }) };
    return s;
}

// A make whose first call holds until the test lets it go, so that other threads ask while the
// first preparation is under way. Every later call returns at once and is counted apart.
struct HeldMake
{
    std::atomic<int> calls{ 0 };
    QSemaphore firstStarted;
    QSemaphore letFirstGo;
    QSemaphore laterCalled; // one per call after the first
    std::atomic<bool> firstFailing{ false };
    std::atomic<bool> firstDone{ false };
    std::atomic<bool> laterBeforeFirstDone{ false };

    RecentSnapshotCache<Value>::Make make()
    {
        return [this] {
            const int call = ++calls;
            if (call == 1) {
                firstStarted.release();
                letFirstGo.acquire();
                firstDone = true;
                if (firstFailing)
                    throw std::runtime_error("preparation failed");
            } else {
                if (!firstDone)
                    laterBeforeFirstDone = true;
                laterCalled.release();
            }
            return std::make_shared<const Value>(Value{ call });
        };
    }

    // Lets the first call go once the other askers have had the chance to start preparing the
    // value themselves. Whether they wait instead cannot be seen from outside, so a later call
    // is given a generous while to show up; with none, the askers are waiting as they should.
    void letGoAfterOthersAsked(QSemaphore &asking, int others)
    {
        asking.acquire(others);
        (void)laterCalled.tryAcquire(1, 250);
        letFirstGo.release();
    }
};

} // namespace

// Parts of a page computed side by side ask for the same value at once: the first preparation
// is waited for, never repeated, and every asker gets the one value, also for an equal snapshot
// whose lists were copied apart.
TEST(RecentSnapshotCacheTest, AskersOfOneSnapshotWaitForThePreparationUnderWay)
{
    RecentSnapshotCache<Value> cache;
    HeldMake held;
    const LedgerSnapshot book = smallCompany(1000);
    LedgerSnapshot apart = book;
    apart.transactions.detach();
    apart.accounts.detach();

    constexpr int others = 3;
    std::vector<std::shared_ptr<const Value>> got(others + 1);
    QSemaphore asking;
    std::vector<std::thread> askers;
    askers.emplace_back([&] { got[0] = cache.get(book, held.make()); });
    held.firstStarted.acquire();
    for (int i = 1; i <= others; ++i) {
        askers.emplace_back([&, i] {
            const LedgerSnapshot &mine = i == 2 ? apart : book;
            asking.release();
            got[size_t(i)] = cache.get(mine, held.make());
        });
    }
    held.letGoAfterOthersAsked(asking, others);
    for (std::thread &asker : askers)
        asker.join();

    EXPECT_EQ(held.calls.load(), 1) << "the snapshot was prepared more than once";
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->call, 1);
    for (int i = 1; i <= others; ++i)
        EXPECT_EQ(got[size_t(i)], got[0]) << "asker " << i;
    EXPECT_EQ(cache.get(apart, held.make()), got[0]) << "found again while held";
}

// A preparation that fails lets its waiters go: one of them prepares the value itself, after the
// failure, and the one that failed sees its own error.
TEST(RecentSnapshotCacheTest, AFailedPreparationLetsAWaiterPrepareTheValue)
{
    RecentSnapshotCache<Value> cache;
    HeldMake held;
    held.firstFailing = true;
    const LedgerSnapshot book = smallCompany(1000);

    std::atomic<bool> firstThrew{ false };
    std::shared_ptr<const Value> waited;
    QSemaphore asking;
    std::thread first([&] {
        try {
            (void)cache.get(book, held.make());
        } catch (const std::runtime_error &) {
            firstThrew = true;
        }
    });
    held.firstStarted.acquire();
    std::thread waiter([&] {
        asking.release();
        waited = cache.get(book, held.make());
    });
    held.letGoAfterOthersAsked(asking, 1);
    first.join();
    waiter.join();

    EXPECT_TRUE(firstThrew.load());
    EXPECT_EQ(held.calls.load(), 2);
    ASSERT_TRUE(waited);
    EXPECT_EQ(waited->call, 2);
    EXPECT_FALSE(held.laterBeforeFirstDone.load())
        << "the waiter prepared the value while the first preparation was still under way";
    EXPECT_EQ(cache.get(book, held.make()), waited);
}

// Only an equal snapshot is waited for: a different one asked meanwhile is prepared at once,
// while the first preparation is still held, and each asker gets its own snapshot's value.
TEST(RecentSnapshotCacheTest, DifferentSnapshotsAskedAtOnceAreEachPrepared)
{
    RecentSnapshotCache<Value> cache;
    HeldMake held;
    const LedgerSnapshot book = smallCompany(1000);
    const LedgerSnapshot changed = smallCompany(999);

    std::shared_ptr<const Value> first;
    std::shared_ptr<const Value> second;
    std::thread holder([&] { first = cache.get(book, held.make()); });
    held.firstStarted.acquire();
    std::thread other([&] { second = cache.get(changed, held.make()); });
    // The other snapshot's preparation runs while the first is still held; should it wait
    // instead, the first is let go after a generous while so that the test ends.
    const bool preparedMeanwhile = held.laterCalled.tryAcquire(1, 30000);
    held.letFirstGo.release();
    holder.join();
    other.join();

    EXPECT_TRUE(preparedMeanwhile) << "a different snapshot waited for the first preparation";
    EXPECT_EQ(held.calls.load(), 2);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->call, 1);
    EXPECT_EQ(second->call, 2);
    EXPECT_EQ(cache.get(book, held.make()), first);
    EXPECT_EQ(cache.get(changed, held.make()), second);
}
