/*
 * Turns a timestamp string into display text in two steps: a strict parse into an instant that
 * carries its own offset, then formatting of that instant in the requested zone. Text that fails
 * the parse never reaches the formatter.
 */
#include "shared/RecordedTime.h"

#include "period/IcuDateFormat.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

std::optional<QDateTime> parseInternetDateTime(const QString &text)
{
    // The anchors make the whole text count, and T and Z must be capitals. The pattern checks only
    // the shape; ranges are checked below.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,9}))?(Z|([+-])(\d{2}):(\d{2}))$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) {
        return match.captured(group).toInt();
    };
    const QDate date(number(1), number(2), number(3));
    // Sub-millisecond digits are dropped, not rounded, so an instant never moves forward.
    const int milliseconds = match.captured(7).leftJustified(3, u'0').left(3).toInt();
    // The padding above makes a fraction of "5" 500 ms, "123999" 123 ms and a missing one 0.
    const QTime time(number(4), number(5), number(6), milliseconds);
    // Catches well-shaped but impossible values such as month 13, 30 February or second 60.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    int offsetSeconds = 0;
    if (match.captured(8) != u"Z") {
        const int hours = number(10);
        const int minutes = number(11);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // For example, "+07:00" gives 25200 and "-03:30" gives -12600.
        offsetSeconds = (hours * 60 + minutes) * 60 * (match.captured(9) == u"-" ? -1 : 1);
    }
    return QDateTime(date, time, QTimeZone(offsetSeconds));
}

} // namespace

namespace RecordedTime {

std::optional<QString> label(const QString &timestamp, const QString &locale, const QTimeZone &zone)
{
    const std::optional<QDateTime> instant = parseInternetDateTime(timestamp);
    if (!instant)
        return std::nullopt;
    return IcuDateFormat::mediumDateTime(*instant, locale, zone);
}

} // namespace RecordedTime
