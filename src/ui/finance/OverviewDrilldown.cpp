#include "finance/OverviewDrilldown.h"

#include "shared/LedgerFlowData.h"
#include "shared/LedgerTransactionIndex.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <algorithm>

LedgerTransaction OverviewDrilldown::projected(const LedgerTransaction &transaction) const
{
    if (!accountIDs)
        return transaction;
    LedgerTransaction copy = transaction;
    copy.legs.removeIf(
        [this](const LedgerLeg &leg) { return !accountIDs->contains(leg.accountID); });
    return copy;
}

QList<LedgerTransaction> OverviewDrilldown::transactions(const LedgerSnapshot &snapshot) const
{
    QList<LedgerTransaction> kept;
    if (transactionIDs.isEmpty())
        return kept;
    // The sheet asks on every redraw, and an opening balance may stand on most of the book:
    // visibility is cut for all selected ids in one go rather than one scan per record.
    const QHash<QString, LedgerTransaction> visible
        = overviewVisibleTransactions(transactionIDs, snapshot);
    if (visible.isEmpty())
        return kept;
    const LedgerFlowScope scope(snapshot, accountID, currency);
    const LedgerTransactionIndex originals(snapshot.transactions);
    for (const LedgerTransaction &record : snapshot.transactions) {
        if (!transactionIDs.contains(record.id))
            continue;
        const auto cut = visible.constFind(record.id);
        if (cut == visible.cend())
            continue;
        if (LedgerFlowData::hasMatchingLeg(projected(*cut), scope, originals, flow))
            kept.append(*cut);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const LedgerTransaction &a, const LedgerTransaction &b) {
                         if (a.date != b.date)
                             return a.date > b.date;
                         return a.createdAt > b.createdAt;
                     });
    return kept;
}
