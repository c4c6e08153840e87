#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A day text read as the first instant of that day in the Gregorian calendar and the current
// time zone. The text is split at every "-" with empty pieces dropped and pieces that are no
// decimal number skipped; exactly three numbers must remain (so "2025--03-07" reads, "2025-03"
// does not). Numbers that name no calendar day give nothing.
[[nodiscard]] std::optional<QDateTime> ledgerDate(const QString &day);
