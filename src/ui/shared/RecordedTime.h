#pragma once

#include <QString>
#include <QTimeZone>

#include <optional>

// When a record was entered, as a detail page shows it: the service's timestamp in the member's
// interface locale and a chosen time zone.
namespace RecordedTime {

// An internet date-time (RFC 3339: "2025-03-04T05:06:07.123Z", "2025-03-04T05:06:07+07:00",
// fraction optional, zone required) in the locale's medium date and time styles, Gregorian
// calendar, shown in `zone`; nothing when the text is not such a timestamp.
[[nodiscard]] std::optional<QString> label(const QString &timestamp, const QString &locale,
                                           const QTimeZone &zone);

} // namespace RecordedTime
