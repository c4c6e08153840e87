// Arbitrary text as a day from the service or a file ("2025-03-08"): the day rule accepts
// exactly the real Gregorian days written with zero-padded digits, and every day it accepts is
// the text the client itself writes for that day.
#include "books/CapitalMath.h"
#include "model/LedgerDay.h"

#include <QDate>
#include <QTimeZone>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool valid = CapitalMath::validDay(text);
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    const bool real
        = date.isValid() && date.year() >= 1 && date.toString(QStringLiteral("yyyy-MM-dd")) == text;
    if (valid != real)
        std::abort();
    if (valid
        && LedgerDay::localGregorian(QDateTime(date, QTime(12, 0), Qt::UTC), QTimeZone::utc())
            != text)
        std::abort();
    return 0;
}
