#include "finance/SnapshotPreparationUse.h"

#include "finance/RecentSnapshotCache.h"
#include "store/FreedMemory.h"

#include <QList>

namespace {

struct Registry
{
    QMutex lock;
    int uses = 0;
    QList<SnapshotPreparationCache *> caches;
};

Registry &registry()
{
    static Registry shared;
    return shared;
}

} // namespace

SnapshotPreparationUse::SnapshotPreparationUse()
{
    Registry &all = registry();
    const QMutexLocker locker(&all.lock);
    ++all.uses;
}

SnapshotPreparationUse::~SnapshotPreparationUse()
{
    Registry &all = registry();
    QList<SnapshotPreparationCache *> caches;
    {
        const QMutexLocker locker(&all.lock);
        if (--all.uses > 0)
            return;
        caches = all.caches;
    }
    // Outside the registry's lock: freeing a value can take a while, and nothing it frees
    // reaches the registry.
    bool freed = false;
    for (SnapshotPreparationCache *cache : std::as_const(caches))
        freed = cache->release() || freed;
    // What was freed is a cut and an index of the whole company, in small pieces among pieces
    // still in use, so only when something went; the page that let go is on its way to the next
    // one, which the member waits for, so the space goes back once the application is idle.
    if (freed)
        FreedMemory::returnWhenIdle();
}

bool SnapshotPreparationUse::active()
{
    Registry &all = registry();
    const QMutexLocker locker(&all.lock);
    return all.uses > 0;
}

SnapshotPreparationCache::SnapshotPreparationCache()
{
    Registry &all = registry();
    const QMutexLocker locker(&all.lock);
    all.caches.append(this);
}

SnapshotPreparationCache::~SnapshotPreparationCache()
{
    Registry &all = registry();
    const QMutexLocker locker(&all.lock);
    all.caches.removeOne(this);
}
