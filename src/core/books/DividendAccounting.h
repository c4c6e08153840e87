#pragma once

#include "model/DividendState.h"

#include <QString>

#include <optional>

// The figures of one participant's line in one dividend batch, as of a cut-off day.
// For a valid book: settled = paid + applied, entitlement = settled + unpaid, none negative;
// all zero when the batch does not count on that day (cancelled, or dated after it).
struct DividendLineSummary
{
    qint64 entitlementMinor = 0;
    qint64 appliedMinor = 0;
    qint64 paidMinor = 0;
    qint64 unpaidMinor = 0;
    qint64 settledMinor = 0;

    friend bool operator==(const DividendLineSummary &, const DividendLineSummary &) = default;
};

// Queries over the dividend book of one currency, replayed from the dividend state as of an
// optional cut-off day. Each query verifies the whole book of the record's currency first and
// throws DividendError (invalidState, amountOverflow) when it is inconsistent.
namespace DividendAccounting {

// The same day rule as the capital book's.
[[nodiscard]] bool validDay(const QString &text);

[[nodiscard]] DividendLineSummary lineSummary(const QString &batchID, const QString &participantID,
                                              const DividendState &state,
                                              const std::optional<QString> &throughDay);
[[nodiscard]] qint64 unpaid(const QString &batchID, const QString &participantID,
                            const DividendState &state, const std::optional<QString> &throughDay);
[[nodiscard]] qint64 advanceRemaining(const QString &advanceID, const DividendState &state,
                                      const std::optional<QString> &throughDay);

// The paid flow (advances and payments less their reversals) of the range, for the company or
// for one participant; participantUnavailable for a participant the state does not hold.
[[nodiscard]] qint64 periodPaid(const QString &currency, const QString &startDay,
                                const QString &endDay, const std::optional<QString> &participantID,
                                const DividendState &state);

} // namespace DividendAccounting
