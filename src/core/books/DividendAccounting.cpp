/*
 * Answers single questions about the dividend book by replaying it for each call. The line and
 * advance queries find the record in the state, take the currency from it and build a temporary
 * DividendBook, whose constructor verifies the records before the figure is read. The period query
 * goes through DividendSummary instead. Nothing is kept between calls, so a caller with many
 * questions pays for a full replay each time.
 */
#include "books/DividendAccounting.h"

#include "books/CapitalMath.h"
#include "books/DividendBook.h"
#include "books/DividendError.h"
#include "books/DividendSummary.h"

namespace DividendAccounting {

namespace {

// Returns a reference into the caller's state; an id found in no currency is refused as
// invalidState.
const DividendBatch &batchNamed(const QString &batchID, const DividendState &state)
{
    for (const DividendBatch &batch : state.batches) {
        if (batch.id == batchID)
            return batch;
    }
    throw DividendError(DividendError::Code::invalidState);
}

} // namespace

bool validDay(const QString &text)
{
    return CapitalMath::validDay(text);
}

DividendLineSummary lineSummary(const QString &batchID, const QString &participantID,
                                const DividendState &state,
                                const std::optional<QString> &throughDay)
{
    const DividendBook book(state, batchNamed(batchID, state).currency, throughDay);
    return book.lineSummary(batchID, participantID);
}

qint64 unpaid(const QString &batchID, const QString &participantID, const DividendState &state,
              const std::optional<QString> &throughDay)
{
    const DividendBook book(state, batchNamed(batchID, state).currency, throughDay);
    return book.unpaid(batchID, participantID);
}

qint64 advanceRemaining(const QString &advanceID, const DividendState &state,
                        const std::optional<QString> &throughDay)
{
    for (const DividendMovement &movement : state.movements) {
        // Matches a movement of any kind; DividendBook::advanceRemaining then refuses one that is
        // not an advance.
        if (movement.id == advanceID) {
            const DividendBook book(state, movement.currency, throughDay);
            return book.advanceRemaining(advanceID);
        }
    }
    throw DividendError(DividendError::Code::invalidState);
}

qint64 periodPaid(const QString &currency, const QString &startDay, const QString &endDay,
                  const std::optional<QString> &participantID, const DividendState &state)
{
    const DividendSummary summary(state, currency, startDay, endDay);
    // Without a participant the answer is the company-wide figure.
    if (!participantID)
        return summary.paidMinor;
    for (const DividendParticipantSummary &row : summary.participants) {
        if (row.participantID == *participantID)
            return row.paidMinor;
    }
    throw DividendError(DividendError::Code::participantUnavailable);
}

} // namespace DividendAccounting
