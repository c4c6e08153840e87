/*
 * Picks ownership versions and baselines out of the ledger's state for the capital settings,
 * working on copies and changing nothing in the store. Lists, and the latest baseline, are ordered
 * by `createdAt`, whereas `latestOwnership` leaves the choice to `CapitalPreviewSelection`, given
 * today's date.
 */
#include "capital/CapitalSettingsData.h"

#include "capital/CapitalFormPreview.h"
#include "model/LedgerDay.h"
#include "period/LedgerClock.h"
#include "store/LedgerStore.h"

#include <algorithm>

namespace CapitalSettingsData {

namespace {

// Takes the list by value, so the book keeps its own order. Being stable, the sort leaves records
// with equal `createdAt` in the order they were listed.
template <class Record> QList<Record> capitalSortedNewestFirst(QList<Record> records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const Record &a, const Record &b) { return a.createdAt > b.createdAt; });
    return records;
}

} // namespace

std::optional<CapitalOwnershipVersion> latestOwnership(const LedgerStore &store)
{
    const std::optional<LedgerSnapshot> &snapshot = store.snapshot();
    // The snapshot is tested before its `capital`, and both before the dereference below.
    if (!store.canViewCapital() || !snapshot || !snapshot->capital)
        return std::nullopt;
    return CapitalPreviewSelection::ownership(
        *snapshot->capital, LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone()));
}

bool mayCopy(const LedgerStore &store)
{
    return store.canCopyOwnershipToDividends() && latestOwnership(store).has_value();
}

std::optional<CapitalBaseline> latestBaseline(const CapitalState &book, const QString &currency)
{
    QList<CapitalBaseline> selected;
    for (const CapitalBaseline &baseline : book.baselines) {
        if (baseline.currency == currency)
            selected.append(baseline);
    }
    selected = capitalSortedNewestFirst(std::move(selected));
    // A currency without a baseline ends here, because `first()` needs a non-empty list.
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first();
}

QList<CapitalOwnershipVersion> versionsNewestFirst(const CapitalState &book)
{
    return capitalSortedNewestFirst(book.ownershipVersions);
}

QList<CapitalBaseline> baselinesNewestFirst(const CapitalState &book)
{
    return capitalSortedNewestFirst(book.baselines);
}

CapitalFormRoute route(const QString &action, const QString &participantID, const QString &currency)
{
    CapitalFormRoute route;
    route.action = action;
    route.participantID = participantID;
    route.currency = currency;
    return route;
}

} // namespace CapitalSettingsData
