/*
 * Replays the dividend book of one currency as of an optional cut-off day and answers what is
 * unpaid or left of an advance. records() gathers and verifies what does not depend on the day,
 * and the constructor then works out which batches and movements are in force and sums them per
 * line and per advance. Both steps must succeed before a book exists, so the queries can rely on
 * the links between records. Movements are reached through pointers into the shared Records, which
 * the book keeps alive, while batches are copied because their cancelled flag depends on the day.
 */
#include "books/DividendBook.h"

#include "books/BookChecks.h"
#include "books/DividendError.h"
#include "money/CurrencyInfo.h"
#include "money/Money.h"

namespace {

const QString kAdvance = QStringLiteral("advance");
const QString kPayment = QStringLiteral("payment");
const QString kApplication = QStringLiteral("application");
const QString kReturn = QStringLiteral("return");
const QString kReversal = QStringLiteral("reversal");
constexpr qint64 kRatioTotal = 10000;
// Keeps the plain ratio sum in verifyBatches at 10^8 or less, so it needs no overflow check.
constexpr qsizetype kMaximumBatchLines = 10000;

[[noreturn]] void refuseBook()
{
    throw DividendError(DividendError::Code::invalidState);
}

void requireBook(bool condition)
{
    if (!condition)
        refuseBook();
}

// Guards the 64-bit range alone and sets no business maximum.
qint64 checkedAdd(qint64 a, qint64 b)
{
    qint64 result = 0;
    if (__builtin_add_overflow(a, b, &result))
        throw DividendError(DividendError::Code::amountOverflow);
    return result;
}

// The cancellation of a batch in force on the cut-off day; an incomplete cancellation record
// makes the book unusable rather than guessing a day.
bool cancellationInForce(const DividendBatch &batch, const std::optional<QString> &throughDay)
{
    if (!batch.cancelled) {
        // A cancellation day on a batch that is not cancelled is a contradiction.
        requireBook(!batch.cancelledDate);
        return false;
    }
    if (!batch.cancelledDate) {
        // Without a day nobody can tell whether the cancellation came before the cut-off, so such
        // a batch is accepted only when there is no cut-off.
        requireBook(!throughDay);
        return true;
    }
    requireBook(DividendAccounting::validDay(*batch.cancelledDate));
    requireBook(*batch.cancelledDate >= batch.date);
    // A batch cancelled on 2024-05-10 still stands with a cut-off of 2024-05-09 and is cancelled
    // with a cut-off of 2024-05-10.
    return !throughDay || *batch.cancelledDate <= *throughDay;
}

} // namespace

// Collects the part of the book that is the same for every cut-off day, so one Records object can
// serve several books. Problems are stored in it, not thrown, and the constructor reports them.
std::shared_ptr<const DividendBook::Records> DividendBook::records(const DividendState &state,
                                                                   const QString &currency)
{
    auto records = std::make_shared<Records>();
    records->currency = currency;
    // Uniqueness over every currency comes before any keyed collection is built.
    records->idsDistinct = BookChecks::idsDistinct(state.participants)
        && BookChecks::idsDistinct(state.batches) && BookChecks::idsDistinct(state.movements);
    // The tables stay empty in this case; the constructor refuses the book on this flag.
    if (!records->idsDistinct)
        return records;
    for (const DividendBatch &batch : state.batches) {
        if (batch.currency == currency)
            records->batchesByID.insert(batch.id, batch);
    }
    records->movementsByID.reserve(state.movements.size());
    for (const DividendMovement &movement : state.movements) {
        if (movement.currency == currency)
            records->movementsByID.insert(movement.id, movement);
    }
    // The tables are complete: their records stay where they are from here on. Ids are
    // distinct, so each is found once.
    records->batchOrder.reserve(size_t(records->batchesByID.size()));
    // Walks the state again because a QHash has no dependable order, and the replay has to follow
    // book order.
    for (const DividendBatch &batch : state.batches) {
        if (batch.currency == currency)
            records->batchOrder.push_back(&*records->batchesByID.constFind(batch.id));
    }
    records->movementOrder.reserve(size_t(records->movementsByID.size()));
    for (const DividendMovement &movement : state.movements) {
        if (movement.currency == currency)
            records->movementOrder.push_back(&*records->movementsByID.constFind(movement.id));
    }

    QSet<QString> participantIDs;
    for (const DividendParticipant &participant : state.participants)
        participantIDs.insert(participant.id);
    // Keeps the code of the first broken rule; nothing after it is checked.
    try {
        verifyBatches(*records, participantIDs);
        verifyMovements(*records, participantIDs);
    } catch (const DividendError &error) {
        records->failure = error.code();
    }
    return records;
}

DividendBook::DividendBook(const DividendState &state, const QString &currency,
                           const std::optional<QString> &throughDay)
    : DividendBook(records(state, currency), throughDay)
{
}

DividendBook::DividendBook(std::shared_ptr<const Records> records,
                           const std::optional<QString> &throughDay)
    : m_records(std::move(records)), m_throughDay(throughDay)
{
    const Records &book = *m_records;
    requireBook(CurrencyInfo::isSupported(book.currency));
    requireBook(!throughDay || DividendAccounting::validDay(*throughDay));
    requireBook(book.idsDistinct);

    for (const DividendBatch *batch : book.batchOrder) {
        // A copy, so that the flag can be rewritten for this cut-off day without touching the
        // shared Records.
        DividendBatch inForce = *batch;
        inForce.cancelled = cancellationInForce(inForce, throughDay);
        m_batchesByID.insert(batch->id, inForce);
    }
    // Must come before the loops below, which dereference batchID and advanceID without testing
    // them; verifyMovements has made sure they are present where the kind needs them.
    if (book.failure)
        throw DividendError(*book.failure);

    // Filled completely before the links are followed, because an application may stand ahead of
    // its advance in book order.
    QSet<QString> activeAdvances;
    m_activeMovements.reserve(qsizetype(book.movementOrder.size()));
    for (const DividendMovement *stored : book.movementOrder) {
        const DividendMovement &movement = *stored;
        if (!isActive(movement))
            continue;
        m_activeMovements.append(&movement);
        if (movement.kind == kAdvance)
            activeAdvances.insert(movement.id);
    }

    // Links in force: a batch is cancelled, and an advance reversed, only once what relies on
    // it has been reversed.
    for (const DividendMovement *active : std::as_const(m_activeMovements)) {
        const DividendMovement &movement = *active;
        if (movement.kind == kPayment || movement.kind == kApplication) {
            requireBook(!m_batchesByID[*movement.batchID].cancelled);
            // Sums are kept per batch and participant, and the first movement of a line creates
            // its entry.
            LineSums &sums = m_sumsByLine[{ *movement.batchID, movement.participantID }];
            qint64 &sum = movement.kind == kPayment ? sums.paid : sums.applied;
            sum = checkedAdd(sum, movement.amountMinor);
        }
        // An application counts twice: above it settles part of a line, and here it uses up the
        // advance. An advance of 1000 with 600 applied and 300 returned has 100 remaining.
        if (movement.kind == kApplication || movement.kind == kReturn) {
            requireBook(activeAdvances.contains(*movement.advanceID));
            m_usedByAdvance[*movement.advanceID]
                = checkedAdd(m_usedByAdvance.value(*movement.advanceID), movement.amountMinor);
        }
    }

    // No line settled beyond its entitlement, no advance used beyond its amount.
    for (const DividendBatch *stored : book.batchOrder) {
        const DividendBatch &batch = m_batchesByID[stored->id];
        if (!counts(batch))
            continue;
        // Called for its check alone: unpaid() refuses a line that is settled beyond its amount.
        // The sums must be complete by now.
        for (const DividendLine &line : batch.lines)
            (void)unpaid(batch.id, line.participantID);
    }
    for (const DividendMovement *movement : std::as_const(m_activeMovements)) {
        if (movement->kind == kAdvance)
            (void)advanceRemaining(movement->id);
    }
}

void DividendBook::verifyBatches(const Records &records, const QSet<QString> &participantIDs)
{
    for (const DividendBatch *stored : records.batchOrder) {
        const DividendBatch &batch = *stored;
        requireBook(!batch.id.isEmpty());
        requireBook(DividendAccounting::validDay(batch.date));
        requireBook(BookChecks::amountInBounds(batch.amountMinor));
        requireBook(!batch.lines.isEmpty() && batch.lines.size() <= kMaximumBatchLines);
        QSet<QString> lineParticipants;
        qint64 ratios = 0;
        qint64 amounts = 0;
        for (const DividendLine &line : batch.lines) {
            requireBook(!lineParticipants.contains(line.participantID));
            lineParticipants.insert(line.participantID);
            requireBook(participantIDs.contains(line.participantID));
            requireBook(line.ratioBps >= 0 && line.ratioBps <= kRatioTotal);
            requireBook(line.amountMinor >= 0 && line.amountMinor <= batch.amountMinor);
            ratios += line.ratioBps; // at most 10000 lines of at most 10000
            amounts = checkedAdd(amounts, line.amountMinor);
        }
        // Ratios and amounts are each checked against their total, but the amounts are not
        // recomputed from the ratios.
        requireBook(ratios == kRatioTotal);
        requireBook(amounts == batch.amountMinor);
    }
}

void DividendBook::verifyMovements(const Records &records, const QSet<QString> &participantIDs)
{
    static const QSet<QString> kinds{ kAdvance, kPayment, kApplication, kReturn, kReversal };
    // Both tables hold one currency, so a link to a record of another currency counts as missing.
    const QHash<QString, DividendMovement> &movementsByID = records.movementsByID;
    const QHash<QString, DividendBatch> &batchesByID = records.batchesByID;
    for (const DividendMovement *stored : records.movementOrder) {
        const DividendMovement &m = *stored;
        requireBook(!m.id.isEmpty());
        requireBook(participantIDs.contains(m.participantID));
        requireBook(DividendAccounting::validDay(m.date));
        requireBook(BookChecks::amountInBounds(m.amountMinor));
        requireBook(kinds.contains(m.kind));
    }
    // Links after every record's own fields, so every date compared below is a valid day.
    for (const DividendMovement *stored : records.movementOrder) {
        const DividendMovement &m = *stored;
        if (m.kind == kReversal) {
            // reversalOf must be known to be present before the next line dereferences it.
            requireBook(!m.reversedBy && m.reversalOf);
            const auto original = movementsByID.constFind(*m.reversalOf);
            requireBook(original != movementsByID.cend());
            requireBook(original->kind != kReversal);
            // An empty optional never equals a value, so an original without a link back is
            // refused here.
            requireBook(original->reversedBy == m.id);
            requireBook(original->participantID == m.participantID);
            requireBook(original->amountMinor == m.amountMinor);
            requireBook(m.date >= original->date);
        } else {
            requireBook(!m.reversalOf);
            // Checks the pair from the original's side, which catches a reversedBy that names a
            // missing record or one that is not a reversal of this movement.
            if (m.reversedBy) {
                const auto reversal = movementsByID.constFind(*m.reversedBy);
                requireBook(reversal != movementsByID.cend());
                requireBook(reversal->kind == kReversal);
                requireBook(reversal->reversalOf == m.id);
                requireBook(reversal->participantID == m.participantID);
                requireBook(reversal->amountMinor == m.amountMinor);
                requireBook(reversal->date >= m.date);
            }
        }
        if (m.kind == kPayment || m.kind == kApplication) {
            requireBook(m.batchID.has_value());
            const auto batch = batchesByID.constFind(*m.batchID);
            requireBook(batch != batchesByID.cend());
            // A movement on the day of the batch is allowed. The call to line() after this check
            // is made for its refusal when the participant has no line in the batch.
            requireBook(m.date >= batch->date);
            (void)line(*batch, m.participantID);
        }
        if (m.kind == kApplication || m.kind == kReturn) {
            requireBook(m.advanceID.has_value());
            const auto advance = movementsByID.constFind(*m.advanceID);
            requireBook(advance != movementsByID.cend());
            requireBook(advance->kind == kAdvance);
            // An advance can be applied or returned only by the participant who received it.
            requireBook(advance->participantID == m.participantID);
            requireBook(m.date >= advance->date);
        }
    }
}

// A reversal is never active itself; it works by making its original inactive. A payment of
// 2024-03-01 reversed on 2024-04-15 is active with a cut-off of 2024-04-14 and inactive with one
// of 2024-04-15.
bool DividendBook::isActive(const DividendMovement &movement) const
{
    if (movement.kind == kReversal)
        return false;
    if (!m_throughDay)
        return !movement.reversedBy;
    if (movement.date > *m_throughDay)
        return false;
    // Reversed on the cut-off day itself means no longer in force that day.
    if (!movement.reversedBy)
        return true;
    const auto reversal = m_records->movementsByID.constFind(*movement.reversedBy);
    return reversal != m_records->movementsByID.cend() && reversal->date > *m_throughDay;
}

// Expects a batch from m_batchesByID, where cancelled has been adjusted to the cut-off day; the
// flag in Records ignores the day.
bool DividendBook::counts(const DividendBatch &batch) const
{
    return !batch.cancelled && (!m_throughDay || batch.date <= *m_throughDay);
}

// The reference points into this book and is valid no longer than the book.
const DividendBatch &DividendBook::batch(const QString &batchID) const
{
    const auto it = m_batchesByID.constFind(batchID);
    requireBook(it != m_batchesByID.cend());
    return *it;
}

const DividendLine &DividendBook::line(const DividendBatch &batch, const QString &participantID)
{
    for (const DividendLine &line : batch.lines) {
        if (line.participantID == participantID)
            return line;
    }
    // refuseBook() does not return, so this path needs no return value.
    refuseBook();
}

qint64 DividendBook::unpaid(const QString &batchID, const QString &participantID) const
{
    const DividendBatch &b = batch(batchID);
    // Looked up before the test below, so an unknown participant is refused even when the batch
    // does not count.
    const DividendLine &l = line(b, participantID);
    if (!counts(b))
        return 0;
    // A line without active movements has no entry, and value() then supplies a default LineSums.
    const LineSums sums = m_sumsByLine.value({ batchID, participantID });
    const qint64 settled = checkedAdd(sums.paid, sums.applied);
    // With 1000 due, 600 paid and 300 applied, 100 is unpaid; 1001 settled against 1000 makes the
    // book invalid.
    requireBook(settled <= l.amountMinor);
    return l.amountMinor - settled;
}

qint64 DividendBook::advanceRemaining(const QString &movementID) const
{
    const auto it = m_records->movementsByID.constFind(movementID);
    requireBook(it != m_records->movementsByID.cend());
    // The id of another kind of movement is an error, while an advance that is reversed or dated
    // after the cut-off has 0 remaining.
    requireBook(it->kind == kAdvance);
    if (!isActive(*it))
        return 0;
    const qint64 used = m_usedByAdvance.value(movementID);
    requireBook(used <= it->amountMinor);
    return it->amountMinor - used;
}

DividendLineSummary DividendBook::lineSummary(const QString &batchID,
                                              const QString &participantID) const
{
    const DividendBatch &b = batch(batchID);
    const DividendLine &l = line(b, participantID);
    if (!counts(b))
        return {};
    const LineSums sums = m_sumsByLine.value({ batchID, participantID });
    DividendLineSummary summary;
    summary.entitlementMinor = l.amountMinor;
    summary.paidMinor = sums.paid;
    summary.appliedMinor = sums.applied;
    // Goes through unpaid() so that the limit on settlement is tested in one place.
    summary.unpaidMinor = unpaid(batchID, participantID);
    summary.settledMinor = checkedAdd(summary.paidMinor, summary.appliedMinor);
    return summary;
}
