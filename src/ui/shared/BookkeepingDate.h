#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The one reader of bookkeeping day texts ("2024-02-29") into moments.
namespace BookkeepingDate {

// Noon of that day in the Gregorian calendar and the current time zone (LedgerClock), or none
// unless the text is exactly four, two and two ASCII digits joined by hyphens and names a day
// that exists (2023-02-29 and 2024-04-31 do not).
[[nodiscard]] std::optional<QDateTime> date(const QString &day);

} // namespace BookkeepingDate
