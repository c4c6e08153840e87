// When the last page reading the snapshot's preparations closes, the caches let go of them, and
// the space of what that freed goes back to the system once the application is idle: the member
// is on the way to the next page then, which must not wait for it.
#include "finance/RecentSnapshotCache.h"
#include "support/HeldMemoryReturn.h"
#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

using namespace SnapshotBuilders;

namespace {

struct PreparedFigure
{
    int figure = 0;
};

LedgerSnapshot companyOfOneIncome(qint64 amount)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "IDR" }, {}) };
    s.transactions = { record("income", "income", "2025-03-01", { leg("A", "IDR", amount) }) };
    return s;
}

std::shared_ptr<const PreparedFigure> prepareFigure(RecentSnapshotCache<PreparedFigure> &cache,
                                                    qint64 amount)
{
    return cache.get(companyOfOneIncome(amount),
                     [] { return std::make_shared<const PreparedFigure>(); });
}

TEST(SnapshotPreparationUseTest, TheLastUseFreeingAValueAsksForAReturnOnceIdle)
{
    const HeldMemoryReturn held;
    RecentSnapshotCache<PreparedFigure> cache;
    const int before = FreedMemory::returnCount();
    {
        const SnapshotPreparationUse page;
        {
            const SnapshotPreparationUse other;
            (void)prepareFigure(cache, 1);
        }
        EXPECT_FALSE(FreedMemory::returnPending()) << "a page still reads the value";
    }
    EXPECT_TRUE(FreedMemory::returnPending());
    EXPECT_EQ(FreedMemory::returnCount(), before) << "the closing page does not wait for it";
    FreedMemory::returnPendingNow();
    EXPECT_EQ(FreedMemory::returnCount(), before + 1);

    // Nothing prepared, or a value someone else still holds (an export): nothing was freed.
    {
        const SnapshotPreparationUse page;
    }
    std::shared_ptr<const PreparedFigure> kept;
    {
        const SnapshotPreparationUse page;
        kept = prepareFigure(cache, 2);
    }
    EXPECT_FALSE(FreedMemory::returnPending());
    EXPECT_EQ(FreedMemory::returnCount(), before + 1);
}

} // namespace
