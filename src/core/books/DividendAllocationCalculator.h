#pragma once

#include "model/DividendCommand.h"
#include "model/DividendState.h"

#include <QList>

// Splits a dividend total over participants by ratios in basis points, so the action form can
// preview each line before the allocation is sent and the local service books the same lines.
namespace DividendAllocationCalculator {

// One line per share, in share order, whose amounts add up to totalMinor exactly: each line is
// the whole part of its exact share, and the units left over go one each to the largest
// fractional parts (ties to the smaller participant id). The same inputs always give the same
// lines, whatever the order of `participants`.
// Throws DividendError: invalidAmount for a total outside 1 ... 9,000,000,000,000;
// invalidShares for 0 or more than 100 shares, repeated or empty participants, a ratio outside
// 0 ... 10000 or ratios not summing to 10000; participantUnavailable for a repeated participant
// id in `participants` or a share of a missing or archived participant.
[[nodiscard]] QList<DividendLine> allocate(qint64 totalMinor, const QList<DividendShare> &shares,
                                           const QList<DividendParticipant> &participants);

} // namespace DividendAllocationCalculator
