/*
 * Works out from one snapshot which dividend offsets belong to the movement behind a ledger
 * record. make() goes from the record to its movement and from there to an anchor, the id that
 * matching offsets must carry, then collects, sorts and labels them. A step that finds nothing
 * ends the search with no context, while an anchor without offsets still gives a context with an
 * empty list.
 */
#include "ledger/DistributionSettlementContext.h"

#include "visibility/OverviewVisibleSnapshot.h"

#include <algorithm>

std::optional<DistributionSettlementContext>
DistributionSettlementContext::make(const QString &transactionID, const LedgerSnapshot &snapshot)
{
    if (!snapshot.currentMember.canViewDividends() || !snapshot.dividends)
        return std::nullopt;
    std::optional<LedgerTransaction> working = overviewVisibleTransaction(transactionID, snapshot);
    if (!working)
        return std::nullopt;
    // From here on `working` is the reversed record, so the checks below look at its kind, legs
    // and id, not at the reversal's.
    if (working->reversalOf) {
        working = overviewVisibleTransaction(*working->reversalOf, snapshot);
        if (!working)
            return std::nullopt;
    }
    if (working->kind != QLatin1String("distribution") || !working->dividendMovementID)
        return std::nullopt;

    const QList<DividendMovement> &movements = snapshot.dividends->movements;
    // The link must hold both ways: the record names the movement and the movement names the
    // record.
    const auto movement
        = std::find_if(movements.cbegin(), movements.cend(), [&](const DividendMovement &m) {
              return m.id == *working->dividendMovementID && m.transactionID == working->id;
          });
    if (movement == movements.cend())
        return std::nullopt;
    const bool legInCurrency
        = std::any_of(working->legs.cbegin(), working->legs.cend(),
                      [&](const LedgerLeg &leg) { return leg.currency == movement->currency; });
    if (!legInCurrency)
        return std::nullopt;

    // For a return whose advanceID is "a1" the anchor is "a1", and the loop below gathers the
    // applications whose advanceID is "a1" too.
    std::optional<QString> anchor;
    if (movement->kind == QLatin1String("payment"))
        anchor = movement->batchID;
    else if (movement->kind == QLatin1String("advance"))
        anchor = movement->id;
    else if (movement->kind == QLatin1String("return"))
        anchor = movement->advanceID;
    else
        return std::nullopt;
    // Two empty optionals compare equal, so without this check a payment without a batch would
    // collect the applications that have none.
    if (!anchor)
        return std::nullopt;

    DistributionSettlementContext context;
    context.sameBatch = movement->kind == QLatin1String("payment");
    QList<DividendMovement> applications;
    for (const DividendMovement &m : movements) {
        if (m.kind != QLatin1String("application") || m.transactionID || m.amountMinor <= 0
            || m.participantID != movement->participantID || m.currency != movement->currency)
            continue;
        const std::optional<QString> &link = context.sameBatch ? m.batchID : m.advanceID;
        if (link == anchor)
            applications.append(m);
    }
    // Offsets created at the same moment are ordered by id, so their order does not depend on the
    // snapshot's.
    std::stable_sort(applications.begin(), applications.end(),
                     [](const DividendMovement &a, const DividendMovement &b) {
                         if (a.createdAt != b.createdAt)
                             return a.createdAt < b.createdAt;
                         return a.id < b.id;
                     });

    for (const DividendMovement &application : std::as_const(applications)) {
        Entry entry{ application, std::nullopt, std::nullopt };
        if (application.batchID) {
            // A batch that is not found in the same currency leaves the period empty; the entry is
            // listed all the same.
            for (const DividendBatch &batch : snapshot.dividends->batches) {
                if (batch.id == *application.batchID && batch.currency == application.currency) {
                    entry.batchPeriod = batch.period;
                    break;
                }
            }
        }
        if (application.advanceID) {
            for (const DividendMovement &m : movements) {
                if (m.id == *application.advanceID && m.kind == QLatin1String("advance")
                    && m.participantID == application.participantID
                    && m.currency == application.currency) {
                    entry.advanceDate = m.date;
                    break;
                }
            }
        }
        context.entries.append(std::move(entry));
    }
    return context;
}
