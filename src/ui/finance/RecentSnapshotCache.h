#pragma once

#include "model/LedgerSnapshot.h"

#include <QMutex>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

// The values prepared for the most recent store snapshots, so that pages recomputing their
// figures over an unchanged snapshot prepare them once. Two are kept: the current snapshot and
// the one before it, which a page still shows while the next is prepared. A snapshot is found
// when it equals the one a value was prepared from; lists that share their data compare equal
// at once, a copy made apart is walked.
template <typename T> class RecentSnapshotCache
{
public:
    using Make = std::function<std::shared_ptr<const T>()>;

    std::shared_ptr<const T> get(const LedgerSnapshot &snapshot, const Make &make)
    {
        {
            const QMutexLocker locker(&m_lock);
            for (size_t i = 0; i < m_entries.size(); ++i) {
                if (m_entries[i].value && m_entries[i].snapshot == snapshot) {
                    std::rotate(m_entries.begin(), m_entries.begin() + qsizetype(i),
                                m_entries.begin() + qsizetype(i) + 1);
                    return m_entries.front().value;
                }
            }
        }
        // Prepared outside the lock: another thread may prepare the same snapshot meanwhile,
        // which costs time, never a wrong value.
        std::shared_ptr<const T> value = make();
        const QMutexLocker locker(&m_lock);
        std::rotate(m_entries.begin(), m_entries.end() - 1, m_entries.end());
        m_entries.front() = { snapshot, value };
        return value;
    }

private:
    struct Entry
    {
        LedgerSnapshot snapshot;
        std::shared_ptr<const T> value;
    };
    QMutex m_lock;
    std::array<Entry, 2> m_entries;
};
