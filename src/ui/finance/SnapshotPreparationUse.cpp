#include "finance/SnapshotPreparationUse.h"

#include "finance/RecentSnapshotCache.h"

#include <QList>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
#if defined(__GLIBC__)
    // What was freed is a cut and an index of the whole company, in small pieces among pieces
    // still in use; the allocator keeps such holes for itself unless asked to hand their pages
    // back. Asking walks the whole heap, so only when something went.
    if (freed)
        malloc_trim(0);
#else
    Q_UNUSED(freed);
#endif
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
