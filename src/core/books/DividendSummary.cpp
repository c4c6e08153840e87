/*
 * Computes the dividend figures of each participant and their totals for one currency and date
 * range. Both constructors check the range, replay the book up to the last day and pass it to
 * add(), which opens a zeroed row per participant, fills flows from dated movements and positions
 * from the book, then sums the rows. A bad range, an unknown participant or an overflowing sum
 * ends construction with a DividendError, so a partly filled summary never reaches a caller.
 */
#include "books/DividendSummary.h"

#include "books/DividendAccounting.h"
#include "books/DividendBook.h"
#include "books/DividendError.h"

#include <QHash>

namespace {

[[noreturn]] void refuseSummary()
{
    throw DividendError(DividendError::Code::invalidState);
}

void addTo(qint64 &sum, qint64 amount)
{
    // The builtin stores the wrapped result even when it reports overflow, so `sum` is unusable
    // after the throw; here the whole summary is given up with it.
    if (__builtin_add_overflow(sum, amount, &sum))
        throw DividendError(DividendError::Code::amountOverflow);
}

// A reversal counts against its movement by subtraction; an amount is never negated.
void subtractFrom(qint64 &sum, qint64 amount)
{
    if (__builtin_sub_overflow(sum, amount, &sum))
        throw DividendError(DividendError::Code::amountOverflow);
}

// `a` is taken by value, so the subtraction works on a copy and the caller's figure stays as it
// was.
qint64 difference(qint64 a, qint64 b)
{
    subtractFrom(a, b);
    return a;
}

} // namespace

DividendSummary::DividendSummary(const DividendState &state, const QString &currency,
                                 const std::optional<QString> &fromDay,
                                 const std::optional<QString> &throughDay)
{
    // Checked before the book is built, so a bad range is refused without replaying any records.
    checkRange(fromDay, throughDay);
    add(state, DividendBook(state, currency, throughDay), fromDay, throughDay);
}

DividendSummary::DividendSummary(const DividendState &state,
                                 const std::shared_ptr<const DividendBook::Records> &records,
                                 const std::optional<QString> &fromDay,
                                 const std::optional<QString> &throughDay)
{
    checkRange(fromDay, throughDay);
    add(state, DividendBook(records, throughDay), fromDay, throughDay);
}

void DividendSummary::checkRange(const std::optional<QString> &fromDay,
                                 const std::optional<QString> &throughDay)
{
    if (fromDay && !DividendAccounting::validDay(*fromDay))
        refuseSummary();
    if (throughDay && !DividendAccounting::validDay(*throughDay))
        refuseSummary();
    // Equal days pass, which makes a range of a single day valid.
    if (fromDay && throughDay && *throughDay < *fromDay)
        refuseSummary();
}

void DividendSummary::add(const DividendState &state, const DividendBook &book,
                          const std::optional<QString> &fromDay,
                          const std::optional<QString> &throughDay)
{
    const QString &currency = book.currency();

    QHash<QString, qsizetype> rowOf;
    participants.reserve(state.participants.size());
    for (const DividendParticipant &participant : state.participants) {
        // The index is read before the append, so it is the position the new row is about to take.
        // Positions stay right when the list grows, where pointers to rows could dangle.
        rowOf.insert(participant.id, participants.size());
        participants.append({ .participantID = participant.id, .name = participant.name });
    }
    const auto rowFor = [&](const QString &participantID) -> DividendParticipantSummary & {
        const auto it = rowOf.constFind(participantID);
        if (it == rowOf.cend())
            refuseSummary();
        return participants[*it];
    };

    // Flows: every movement dated in the range, whatever happened to it later.
    for (const DividendMovement &movement : book.movementsByID()) {
        // Both ends are inclusive: a movement dated on the first or the last day counts.
        if ((fromDay && movement.date < *fromDay) || (throughDay && movement.date > *throughDay))
            continue;
        DividendParticipantSummary &row = rowFor(movement.participantID);
        const QString *kind = &movement.kind;
        bool reverses = false;
        // A reversal counts on its own date, in the flow of the movement it reverses. A payment of
        // 500 in January reversed in March gives paid 500 for January, -500 for March and 0 for a
        // range covering both.
        if (*kind == QLatin1String("reversal")) {
            if (!movement.reversalOf)
                refuseSummary();
            const auto original = book.movementsByID().constFind(*movement.reversalOf);
            if (original == book.movementsByID().cend())
                refuseSummary();
            kind = &original->kind;
            reverses = true;
        }
        // Stays null for kinds that belong to neither flow; these are skipped, and so are their
        // reversals.
        qint64 *flow = nullptr;
        if (*kind == QLatin1String("advance") || *kind == QLatin1String("payment"))
            flow = &row.paidMinor;
        else if (*kind == QLatin1String("return"))
            flow = &row.returnedMinor;
        if (flow == nullptr)
            continue;
        if (reverses)
            subtractFrom(*flow, movement.amountMinor);
        else
            addTo(*flow, movement.amountMinor);
    }

    // Positions of lines as of the last day; the first day plays no part.
    for (const DividendBatch &batch : book.batchesByID()) {
        // Skipped batches add neither unpaid nor settled amounts, though their movements dated in
        // the range have already counted as flows above.
        if (!book.counts(batch))
            continue;
        for (const DividendLine &line : batch.lines) {
            DividendParticipantSummary &row = rowFor(line.participantID);
            addTo(row.unpaidMinor, book.unpaid(batch.id, line.participantID));
            addTo(row.settledMinor, book.lineSummary(batch.id, line.participantID).settledMinor);
        }
    }

    for (const DividendMovement *movement : book.activeMovements()) {
        // Of the movements in force, advances alone can leave an open remainder to report.
        if (movement->kind != QLatin1String("advance"))
            continue;
        addTo(rowFor(movement->participantID).advanceMinor, book.advanceRemaining(movement->id));
    }

    // Runs last because it needs finished rows. The totals are sums of the rows, so they agree
    // with what the participants show.
    for (DividendParticipantSummary &row : participants) {
        row.netPaidMinor = difference(row.paidMinor, row.returnedMinor);
        addTo(paidMinor, row.paidMinor);
        addTo(returnedMinor, row.returnedMinor);
        addTo(unpaidMinor, row.unpaidMinor);
        addTo(advanceMinor, row.advanceMinor);
        addTo(settledMinor, row.settledMinor);
    }
    // Taken from the two totals rather than by adding the rows' net figures; both ways give the
    // same number.
    netPaidMinor = difference(paidMinor, returnedMinor);
    // The local `currency` hides the member of the same name, hence `this->`.
    this->currency = currency;
}
