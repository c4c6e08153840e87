#pragma once

#include "period/LedgerPeriod.h"

#include <QDate>
#include <QString>

#include <optional>

// The one place that turns day identifiers, month identifiers and periods into localized titles,
// in the Gregorian calendar and the current time zone whatever the system calendar is. Nothing
// here fails: an identifier that does not read is shown as given.
namespace LedgerDatePresentation {

// The day as "yMMMd" in the locale, or the identifier unchanged.
[[nodiscard]] QString day(const QString &dayID, const QString &locale);
// The span of two days; when either does not read, both identifiers joined by " – ".
[[nodiscard]] QString range(const QString &firstDayID, const QString &lastDayID,
                            const QString &locale);
[[nodiscard]] QString period(const LedgerPeriod &period, const QString &locale);
// Month and year as "yMMMM", or the identifier unchanged.
[[nodiscard]] QString month(const QString &monthID, const QString &locale);

// The calendar day a day identifier names; absent unless it has exactly three numeric parts
// naming a real Gregorian day (so 2024-02-30 does not read, 2024-2-5 does).
[[nodiscard]] std::optional<QDate> parseDay(const QString &dayID);

} // namespace LedgerDatePresentation
