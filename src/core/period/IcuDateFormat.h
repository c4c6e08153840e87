#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

// Locale-exact date texts through ICU: skeleton patterns (UTS #35, "yMMMd", "yMMMM", "y") and
// date intervals. Days are given as calendar days and placed at noon in the zone, so a zone
// whose historic offsets differ between Qt's and ICU's data can never shift the shown day.
namespace IcuDateFormat {

// A day in the proleptic Gregorian calendar (the same one QDate counts in), or, when
// `calendarType` names another ICU calendar ("buddhist", "japanese", …), in that calendar.
[[nodiscard]] QString day(QDate day, const QString &locale, const QString &skeleton,
                          const QTimeZone &zone,
                          const QString &calendarType = QStringLiteral("gregorian"));

// An instant (a date and time) as seen in `zone`, with the fields of the skeleton ("yMMMdjm")
// in the locale's order and punctuation, in the proleptic Gregorian calendar. An invalid instant
// gives an empty text.
[[nodiscard]] QString instant(const QDateTime &moment, const QString &locale,
                              const QString &skeleton, const QTimeZone &zone);

// Two days in the locale's medium date style ("yMMMd"), the parts they share written once.
[[nodiscard]] QString interval(QDate first, QDate last, const QString &locale,
                               const QTimeZone &zone);

// An instant in the locale's medium date style and medium time style, in the Gregorian calendar
// whatever the locale's own calendar is, shown in `zone`.
[[nodiscard]] QString mediumDateTime(const QDateTime &instant, const QString &locale,
                                     const QTimeZone &zone);

} // namespace IcuDateFormat
