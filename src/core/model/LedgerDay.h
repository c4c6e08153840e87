#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// The day texts that commands carry ("2025-03-08"): year, month and day of the Gregorian
// calendar, zero-padded ASCII digits joined by hyphens, whatever calendar the desktop uses.
namespace LedgerDay {

// The day on which `moment` falls in `timeZone`.
[[nodiscard]] QString localGregorian(const QDateTime &moment, const QTimeZone &timeZone);

} // namespace LedgerDay
