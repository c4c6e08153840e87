/*
 * Formats days, instants and day ranges as localized text through ICU. The public functions turn
 * the locale text and Qt zone into ICU objects, obtain a formatter and give it the zone to show.
 * For days, noon in that zone on a proleptic Gregorian calendar supplies the instant. When ICU
 * reports that it cannot build a formatter, the result falls back to day identifiers or ISO text
 * instead of an error.
 */
#include "period/IcuDateFormat.h"

#include "period/LedgerPeriod.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtitvfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cfloat>
#include <map>
#include <memory>
#include <string>

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    // Both libraries store UTF-16, so the units are copied without conversion. The count is in
    // code units, not characters.
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    // ICU's buffer need not end in a zero, so the length has to be passed along.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::Locale icuLocale(const QString &identifier, const QString &calendarType)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(identifier.toStdString(), status);
    // A tag that ICU cannot parse gives the root locale, so callers still get neutral formatting.
    if (U_FAILURE(status))
        locale = icu::Locale::getRoot();
    if (!calendarType.isEmpty()) {
        // ICU functions do nothing when handed a status that already holds a failure. Without this
        // reset, a bad language tag would also lose the requested calendar.
        status = U_ZERO_ERROR;
        locale.setKeywordValue("calendar", calendarType.toStdString().c_str(), status);
    }
    return locale;
}

std::unique_ptr<icu::TimeZone> icuZone(const QTimeZone &zone)
{
    std::unique_ptr<icu::TimeZone> tz(
        icu::TimeZone::createTimeZone(toIcu(QString::fromUtf8(zone.id()))));
    // ICU answers an unrecognized name with its "unknown" zone rather than null, so this
    // comparison is the failure test.
    if (*tz == icu::TimeZone::getUnknown()) {
        // Zones Qt makes from a bare offset have no IANA name; their fixed offset is all there is.
        const int offsetMs
            = zone.isValid() ? zone.standardTimeOffset(QDateTime::currentDateTimeUtc()) * 1000 : 0;
        // Qt gives offsets in seconds and ICU takes milliseconds: UTC+07:00 is 25,200 s, so
        // 25,200,000 here. An invalid zone becomes offset 0.
        tz = std::make_unique<icu::SimpleTimeZone>(offsetMs, toIcu(QString::fromUtf8(zone.id())));
    }
    return tz;
}

// A Gregorian calendar without the 1582 switch to Julian, matching QDate.
std::unique_ptr<icu::GregorianCalendar> prolepticGregorian(const icu::TimeZone &zone,
                                                           const icu::Locale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone, locale, status);
    // Moves the switch before any date in use. With ICU's default, days before 15 October 1582
    // would get Julian fields and differ from QDate's.
    calendar->setGregorianChange(-DBL_MAX, status);
    return calendar;
}

// The locale's best pattern for a skeleton; null when ICU cannot make one.
std::unique_ptr<icu::SimpleDateFormat> skeletonFormat(const icu::Locale &locale,
                                                      const QString &skeleton)
{
    // Making a pattern generator loads the locale's data and costs about a millisecond, far
    // more than the formatting itself; a table formats hundreds of days, so each locale and
    // skeleton asks for its pattern once per thread.
    thread_local std::map<std::pair<std::string, QString>, icu::UnicodeString> patterns;
    // The ICU name includes keywords such as the calendar, so one language with two calendars
    // keeps two separate patterns.
    const std::pair<std::string, QString> key{ locale.getName(), skeleton };
    auto found = patterns.find(key);
    UErrorCode status = U_ZERO_ERROR;
    if (found == patterns.end()) {
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        // Failures return before anything is stored, so the next call with the same key tries
        // again.
        if (U_FAILURE(status))
            return nullptr;
        const icu::UnicodeString best = generator->getBestPattern(toIcu(skeleton), status);
        if (U_FAILURE(status))
            return nullptr;
        found = patterns.emplace(key, best).first;
    }
    // Only the pattern text is cached. The formatter is new for each call because callers replace
    // its calendar, and with it the zone.
    auto format = std::make_unique<icu::SimpleDateFormat>(found->second, locale, status);
    if (U_FAILURE(status))
        return nullptr;
    return format;
}

// Sets the calendar to 12:00:00 on the given day in the calendar's own zone. clear() comes first
// because set() leaves the milliseconds alone, and a new calendar starts at the current time. ICU
// counts months from 0, so 5 March 2024 is set as (2024, 2, 5).
void placeAtNoon(icu::Calendar &calendar, QDate day)
{
    calendar.clear();
    calendar.set(day.year(), day.month() - 1, day.day(), 12, 0, 0);
}

} // namespace

QString IcuDateFormat::day(QDate day, const QString &locale, const QString &skeleton,
                           const QTimeZone &zone, const QString &calendarType)
{
    const bool gregorian = calendarType.isEmpty() || calendarType == QLatin1String("gregorian");
    const icu::Locale icuLoc = icuLocale(locale, gregorian ? QString() : calendarType);
    const std::unique_ptr<icu::TimeZone> tz = icuZone(zone);

    const std::unique_ptr<icu::SimpleDateFormat> format = skeletonFormat(icuLoc, skeleton);
    if (!format)
        return ledgerDayID(day);
    UErrorCode status = U_ZERO_ERROR;
    // The instant is computed on the Gregorian calendar even when another one is displayed, since
    // QDate's fields are Gregorian. The other calendar only splits that instant into its own
    // fields: 2024 shows as 2567 in the Buddhist calendar.
    auto gregorianCalendar = prolepticGregorian(*tz, icuLoc);
    placeAtNoon(*gregorianCalendar, day);
    const UDate instant = gregorianCalendar->getTime(status);
    if (gregorian) {
        // The formatter takes ownership of the calendar, hence release(). The instant must be read
        // before this, as the pointer is empty afterwards.
        format->adoptCalendar(gregorianCalendar.release());
    } else {
        std::unique_ptr<icu::Calendar> other(icu::Calendar::createInstance(*tz, icuLoc, status));
        if (U_FAILURE(status))
            return ledgerDayID(day);
        format->adoptCalendar(other.release());
    }
    icu::UnicodeString out;
    format->format(instant, out);
    return fromIcu(out);
}

QString IcuDateFormat::instant(const QDateTime &moment, const QString &locale,
                               const QString &skeleton, const QTimeZone &zone)
{
    if (!moment.isValid())
        return {};
    const icu::Locale icuLoc = icuLocale(locale, QString());
    const std::unique_ptr<icu::TimeZone> tz = icuZone(zone);
    const std::unique_ptr<icu::SimpleDateFormat> format = skeletonFormat(icuLoc, skeleton);
    if (!format)
        return moment.toTimeZone(zone).toString(Qt::ISODate);
    // The adopted calendar also carries the zone. Without it the formatter would use ICU's default
    // zone and the locale's own calendar.
    format->adoptCalendar(prolepticGregorian(*tz, icuLoc).release());
    icu::UnicodeString out;
    // ICU's UDate and Qt's count are both milliseconds since 1970 in UTC, so no scaling is needed.
    format->format(UDate(moment.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

QString IcuDateFormat::interval(QDate first, QDate last, const QString &locale,
                                const QTimeZone &zone)
{
    // Built up front because both failure exits below return it.
    const QString fallback = ledgerDayID(first) + QStringLiteral(" – ") + ledgerDayID(last);
    const icu::Locale icuLoc = icuLocale(locale, QString());
    const std::unique_ptr<icu::TimeZone> tz = icuZone(zone);

    // The medium date style of an interval is the abbreviated-month skeleton, the same fields as a
    // single day's "yMMMd" title, so a one-day range and a day read alike.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateIntervalFormat> format(icu::DateIntervalFormat::createInstance(
        icu::UnicodeString(UDAT_YEAR_ABBR_MONTH_DAY), icuLoc, status));
    if (U_FAILURE(status))
        return fallback;
    // The formatter copies the zone, so tz keeps its ownership. The two calendars below use the
    // same zone, so noon falls on the intended day throughout.
    format->setTimeZone(*tz);

    auto from = prolepticGregorian(*tz, icuLoc);
    auto to = prolepticGregorian(*tz, icuLoc);
    placeAtNoon(*from, first);
    placeAtNoon(*to, last);
    icu::UnicodeString out;
    icu::FieldPosition position(icu::FieldPosition::DONT_CARE);
    format->format(*from, *to, out, position, status);
    if (U_FAILURE(status))
        return fallback;
    return fromIcu(out);
}

QString IcuDateFormat::mediumDateTime(const QDateTime &instant, const QString &locale,
                                      const QTimeZone &zone)
{
    // Naming the calendar overrides a locale's own default, such as the Buddhist one for Thailand,
    // so the date pattern chosen is a Gregorian one too.
    const icu::Locale icuLoc = icuLocale(locale, QStringLiteral("gregorian"));
    const std::unique_ptr<icu::TimeZone> tz = icuZone(zone);
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kMedium, icuLoc));
    // This factory has no status argument and reports failure by returning null.
    if (!format)
        return instant.toTimeZone(zone).toString(Qt::ISODate);
    format->adoptCalendar(prolepticGregorian(*tz, icuLoc).release());
    icu::UnicodeString out;
    format->format(UDate(instant.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}
