/*
 * Answers what the record detail asks about a transaction, working from the arguments alone and
 * keeping no state. Records are found by a linear scan of the snapshot that takes the first match,
 * and stored() falls back to the record passed in when there is none. The dividend and capital
 * lookups take the same path: permission and data first, then the link of the reversed record or
 * of the transaction itself, then the participant of the linked entry.
 */
#include "ledger/TransactionDetailRules.h"

#include "money/ExactRatio.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace {

const LedgerTransaction *firstRecord(const LedgerSnapshot &snapshot, const QString &id)
{
    const auto found = std::find_if(snapshot.transactions.cbegin(), snapshot.transactions.cend(),
                                    [&](const LedgerTransaction &t) { return t.id == id; });
    return found == snapshot.transactions.cend() ? nullptr : &*found;
}

// The record a reversal reverses, when the snapshot has it.
const LedgerTransaction *reversedRecord(const LedgerTransaction &transaction,
                                        const LedgerSnapshot &snapshot)
{
    return transaction.reversalOf ? firstRecord(snapshot, *transaction.reversalOf) : nullptr;
}

} // namespace

namespace TransactionDetailRules {

// The result refers into the snapshot or to `shown` itself, so the caller keeps both alive while
// using it.
const LedgerTransaction &stored(const LedgerTransaction &shown, const LedgerSnapshot &snapshot)
{
    const LedgerTransaction *found = firstRecord(snapshot, shown.id);
    return found ? *found : shown;
}

QList<Attachment> attachments(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot)
{
    const QSet<QString> listed(transaction.attachmentIDs.cbegin(),
                               transaction.attachmentIDs.cend());
    QList<Attachment> result;
    // Going through the snapshot's list gives its order, not that of attachmentIDs: ids [b, a]
    // over a snapshot with [a, b, c] give a, b. An id the snapshot lacks yields nothing.
    for (const Attachment &attachment : snapshot.attachments) {
        if (listed.contains(attachment.id))
            result.append(attachment);
    }
    return result;
}

std::optional<QString> dividendParticipantID(const LedgerTransaction &transaction,
                                             const LedgerSnapshot &snapshot, bool canViewDividends)
{
    if (!canViewDividends || !snapshot.dividends)
        return std::nullopt;
    const LedgerTransaction *reversed = reversedRecord(transaction, snapshot);
    // A reversal takes the link of the record it reverses and falls back to its own only when that
    // record is absent or carries none.
    const std::optional<QString> movementID = reversed && reversed->dividendMovementID
        ? reversed->dividendMovementID
        : transaction.dividendMovementID;
    if (!movementID)
        return std::nullopt;
    for (const DividendMovement &movement : snapshot.dividends->movements) {
        if (movement.id == *movementID)
            return movement.participantID;
    }
    return std::nullopt;
}

std::optional<QString> capitalParticipantID(const LedgerTransaction &transaction,
                                            const LedgerSnapshot &snapshot, bool canViewCapital)
{
    if (!canViewCapital || !snapshot.capital)
        return std::nullopt;
    const LedgerTransaction *reversed = reversedRecord(transaction, snapshot);
    // The same precedence as for dividends; an id that matches no contribution ends in nullopt
    // below.
    const std::optional<QString> contributionID = reversed && reversed->capitalContributionID
        ? reversed->capitalContributionID
        : transaction.capitalContributionID;
    if (!contributionID)
        return std::nullopt;
    for (const CapitalContribution &contribution : snapshot.capital->contributions) {
        if (contribution.id == *contributionID)
            return contribution.participantID;
    }
    return std::nullopt;
}

std::optional<QString> firstLegCurrency(const LedgerTransaction &transaction)
{
    if (transaction.legs.isEmpty())
        return std::nullopt;
    return transaction.legs.first().currency;
}

QString correctionHintKey(const LedgerTransaction &transaction)
{
    return transaction.kind == QLatin1String("transfer") ? QStringLiteral("correctTransferHint")
                                                         : QStringLiteral("correctEntryHint");
}

// A single id still in `pending` turns the correction off even when nothing is running.
bool correctionEnabled(bool storeBusy, bool receiptBusy, bool linking, const QStringList &pending)
{
    return !storeBusy && !receiptBusy && !linking && pending.isEmpty();
}

std::optional<QString> actualExchangeRate(const LedgerTransaction &transaction,
                                          const QString &locale)
{
    if (transaction.kind != QLatin1String("exchange") || transaction.legs.size() != 2)
        return std::nullopt;
    const LedgerLeg *paid = nullptr;
    const LedgerLeg *received = nullptr;
    // The sign decides the side, not the position: legs of +9200 EUR and -10000 USD make USD paid
    // and EUR received. Two legs of the same sign, or a zero one, leave a side empty, and no rate
    // is shown.
    for (const LedgerLeg &leg : transaction.legs) {
        if (!paid && leg.amountMinor < 0)
            paid = &leg;
        if (!received && leg.amountMinor > 0)
            received = &leg;
    }
    // The smallest amount has no magnitude in 64 bits; such a record shows no rate.
    if (!paid || !received || paid->amountMinor == std::numeric_limits<qint64>::min())
        return std::nullopt;
    // Negating turns the paid amount into a magnitude, -10000 into 10000; the check above keeps
    // this from overflowing.
    return ExchangeRate::line(-paid->amountMinor, paid->currency, received->amountMinor,
                              received->currency, locale);
}

QString receiptSymbol(const Attachment &attachment)
{
    return attachment.mime == QLatin1String("application/pdf") ? QStringLiteral("doc")
                                                               : QStringLiteral("photo");
}

} // namespace TransactionDetailRules
