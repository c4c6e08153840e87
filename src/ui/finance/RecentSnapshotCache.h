#pragma once

#include "finance/SnapshotPreparationUse.h"
#include "model/LedgerSnapshot.h"

#include <QMutex>
#include <QScopeGuard>
#include <QWaitCondition>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

// What every RecentSnapshotCache shares: the list of caches to empty when the last use goes.
class SnapshotPreparationCache
{
public:
    SnapshotPreparationCache();
    virtual ~SnapshotPreparationCache();

    SnapshotPreparationCache(const SnapshotPreparationCache &) = delete;
    SnapshotPreparationCache &operator=(const SnapshotPreparationCache &) = delete;

    // Drops the value kept for the pages; values someone still holds stay findable. Whether
    // that freed a value.
    virtual bool release() = 0;
};

// The values prepared for the most recent store snapshots. A value is found again as long as
// anyone holds it (a page through SnapshotPreparationUse, an export through its own pointer), and
// never keeps its snapshot or itself alive beyond that. A snapshot is found when it equals the one
// a value was prepared from; lists that share their data compare equal at once, a copy made
// apart is walked.
template <typename T> class RecentSnapshotCache final : public SnapshotPreparationCache
{
public:
    using Make = std::function<std::shared_ptr<const T>()>;

    std::shared_ptr<const T> get(const LedgerSnapshot &snapshot, const Make &make)
    {
        std::shared_ptr<const Prepared> dropped; // freed after the lock is let go
        std::shared_ptr<Pending> pending;
        {
            QMutexLocker locker(&m_lock);
            for (const std::weak_ptr<const Prepared> &entry : m_entries) {
                if (std::shared_ptr<const Prepared> prepared = entry.lock();
                    prepared && prepared->snapshot == snapshot) {
                    keep(prepared, dropped);
                    return { prepared, prepared->value.get() };
                }
            }
            // A thread already preparing the same snapshot is waited for rather than repeated:
            // pages compute their parts side by side, and each part asks for the same value.
            for (const std::shared_ptr<Pending> &other : m_pending) {
                if (!(other->snapshot == snapshot))
                    continue;
                const std::shared_ptr<Pending> awaited = other;
                while (!awaited->finished)
                    m_ready.wait(&m_lock);
                if (const std::shared_ptr<const Prepared> prepared = awaited->prepared.lock()) {
                    keep(prepared, dropped);
                    return { prepared, prepared->value.get() };
                }
                break; // it failed, or went before this thread woke: prepared below
            }
            pending = std::make_shared<Pending>(Pending{ snapshot, {}, false });
            m_pending.push_back(pending);
        }
        // Prepared outside the lock; whatever happens, the threads waiting for it are let go.
        std::shared_ptr<const Prepared> prepared;
        const auto finish = qScopeGuard([&] {
            const QMutexLocker locker(&m_lock);
            std::erase(m_pending, pending);
            pending->prepared = prepared;
            pending->finished = true;
            m_ready.wakeAll();
        });
        prepared = std::make_shared<const Prepared>(Prepared{ snapshot, make() });
        const QMutexLocker locker(&m_lock);
        std::rotate(m_entries.begin(), m_entries.end() - 1, m_entries.end());
        m_entries.front() = prepared;
        keep(prepared, dropped);
        return { prepared, prepared->value.get() };
    }

    bool release() override
    {
        std::shared_ptr<const Prepared> dropped;
        {
            const QMutexLocker locker(&m_lock);
            dropped.swap(m_kept);
        }
        return dropped && dropped.use_count() == 1;
    }

private:
    // The snapshot lives as long as its value: only a holder of the value can find it again.
    struct Prepared
    {
        LedgerSnapshot snapshot;
        std::shared_ptr<const T> value;
    };
    // Under the lock: what the open pages read is kept; the value it replaces goes to `dropped`.
    void keep(const std::shared_ptr<const Prepared> &prepared,
              std::shared_ptr<const Prepared> &dropped)
    {
        if (SnapshotPreparationUse::active() && m_kept != prepared) {
            dropped = std::move(m_kept);
            m_kept = prepared;
        }
    }

    // A preparation under way, and what it gave once finished (null when it failed).
    struct Pending
    {
        LedgerSnapshot snapshot;
        std::weak_ptr<const Prepared> prepared;
        bool finished = false;
    };

    QMutex m_lock;
    QWaitCondition m_ready; // a preparation finished
    std::vector<std::shared_ptr<Pending>> m_pending;
    std::array<std::weak_ptr<const Prepared>, 4> m_entries;
    std::shared_ptr<const Prepared> m_kept;
};
