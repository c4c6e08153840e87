// The watcher that closes a sheet once its company, member or viewing right is gone.
#include "foundation/CompanyChangeWatcher.h"
#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace SnapshotBuilders;

TEST(CompanyChangeWatcherTest, SaysLostOnceForAnotherCompanyMemberOrALostRight)
{
    OfflineStore store;
    const LedgerSnapshot start = snapshot(member("m1", "owner"));
    struct Case
    {
        const char *name;
        std::function<void(LedgerSnapshot &)> change;
        // False makes the right check fail from the watcher's construction on, whatever the role
        // in the store.
        bool startsAllowed;
        bool lost;
    } cases[] = {
        { "an unrelated change", [](LedgerSnapshot &s) { s.company.name = "Renamed"; }, true,
          false },
        { "another company", [](LedgerSnapshot &s) { s.company.id = "c9"; }, true, true },
        { "another member", [](LedgerSnapshot &s) { s.currentMember.id = "m9"; }, true, true },
        { "the right lost", [](LedgerSnapshot &s) { s.currentMember.role = "viewer"; }, true,
          true },
        // A sheet opened without the right shows its restriction instead of closing.
        { "the right never held", [](LedgerSnapshot &s) { s.company.name = "Renamed"; }, false,
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerStoreTestAccess::setSnapshot(*store, start);
        bool allowed = c.startsAllowed;
        // Built once the start snapshot is in the store, so the change below is measured against
        // m1 as owner. The check reads the store anew at each call: role "viewer" turns it false,
        // while company c9 or member m9 leaves it true, so those two losses must come from the
        // changed id.
        CompanyChangeWatcher watcher(*store, [&] {
            return allowed && store->snapshot()->currentMember.role == QStringLiteral("owner");
        });
        int lost = 0;
        int valid = 0;
        QObject::connect(&watcher, &CompanyChangeWatcher::lost, [&] { ++lost; });
        QObject::connect(&watcher, &CompanyChangeWatcher::stillValid, [&] { ++valid; });
        LedgerSnapshot changed = start;
        c.change(changed);
        LedgerStoreTestAccess::setSnapshot(*store, changed);
        EXPECT_EQ(lost, c.lost ? 1 : 0);
        // A snapshot brings one signal or the other: with "Renamed" the counts are lost 0 and
        // valid 1, with "c9" lost 1 and valid 0.
        EXPECT_EQ(valid, c.lost ? 0 : 1);
        EXPECT_EQ(watcher.isLost(), c.lost);
        // Once lost it stays silent, even when the company comes back.
        LedgerStoreTestAccess::setSnapshot(*store, start);
        EXPECT_EQ(lost, c.lost ? 1 : 0);
        // Going back to the start snapshot is a second valid change, hence 2; a lost watcher stays
        // at 0 although company, member and role are all back.
        EXPECT_EQ(valid, c.lost ? 0 : 2);
    }
}

} // namespace
