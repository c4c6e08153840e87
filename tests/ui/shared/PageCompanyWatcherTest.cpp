// The page watcher: a loss at every change of company or member and at every lost right, each
// judged against the snapshot before it, and said before the change itself.
#include "shared/PageCompanyWatcher.h"
#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace SnapshotBuilders;

TEST(PageCompanyWatcherTest, SaysEveryLossBeforeTheChangeAndWatchesOn)
{
    OfflineStore store;
    const LedgerSnapshot start = snapshot(member("m1", "owner"));
    LedgerStoreTestAccess::setSnapshot(*store, start);
    PageCompanyWatcher watcher(*store, [&] {
        return store->snapshot()
            && store->snapshot()->currentMember.role == QStringLiteral("owner");
    });
    QString said;
    QObject::connect(&watcher, &PageCompanyWatcher::lost, [&] { said += u'L'; });
    QObject::connect(&watcher, &PageCompanyWatcher::changed, [&] { said += u'C'; });

    // Each step changes the snapshot the one before it left.
    struct Step
    {
        const char *name;
        std::function<void(LedgerSnapshot &)> change;
        const char *said;
    } steps[] = {
        { "an unrelated change", [](LedgerSnapshot &s) { s.company.name = "Renamed"; }, "C" },
        { "another company", [](LedgerSnapshot &s) { s.company.id = "c9"; }, "LC" },
        // Judged against the company before, not the one the page started with.
        { "that company renamed", [](LedgerSnapshot &s) { s.company.name = "Again"; }, "C" },
        { "back to the first company", [](LedgerSnapshot &s) { s.company.id = "c1"; }, "LC" },
        { "another member", [](LedgerSnapshot &s) { s.currentMember.id = "m9"; }, "LC" },
        { "the right lost", [](LedgerSnapshot &s) { s.currentMember.role = "viewer"; }, "LC" },
        { "still without it", [](LedgerSnapshot &s) { s.company.name = "Third"; }, "C" },
        { "the right back", [](LedgerSnapshot &s) { s.currentMember.role = "owner"; }, "C" },
        { "the right lost again", [](LedgerSnapshot &s) { s.currentMember.role = "viewer"; },
          "LC" },
    };
    LedgerSnapshot current = start;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change(current);
        said.clear();
        LedgerStoreTestAccess::setSnapshot(*store, current);
        EXPECT_EQ(said, QLatin1String(step.said));
    }
}

} // namespace
