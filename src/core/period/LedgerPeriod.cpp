/*
 * Computes the week, month or year around an anchor day and the identifiers that name it.
 * Construction reduces the anchor to the start of its day in the captured calendar; firstDay() is
 * derived from the anchor, lastDay() from firstDay(), and start(), end() and startID() from those
 * two. Arithmetic is done on QDate and turned into instants only at the end, through
 * LedgerCalendar, so clock changes don't shift a boundary.
 */
#include "period/LedgerPeriod.h"

#include "period/LedgerClock.h"

const QList<LedgerPeriodKind> &LedgerPeriodKinds::allCases()
{
    static const QList<LedgerPeriodKind> cases{ LedgerPeriodKind::week, LedgerPeriodKind::month,
                                                LedgerPeriodKind::year };
    return cases;
}

QString LedgerPeriodKinds::rawValue(LedgerPeriodKind kind)
{
    switch (kind) {
    case LedgerPeriodKind::week:
        return QStringLiteral("week");
    case LedgerPeriodKind::month:
        return QStringLiteral("month");
    case LedgerPeriodKind::year:
        return QStringLiteral("year");
    }
    return {};
}

std::optional<LedgerPeriodKind> LedgerPeriodKinds::fromRawValue(const QString &raw)
{
    for (LedgerPeriodKind kind : allCases()) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

QDate LedgerCalendar::day(const QDateTime &instant) const
{
    return instant.toTimeZone(m_zone).date();
}

QDateTime LedgerCalendar::startOfDay(QDate day) const
{
    return day.startOfDay(m_zone);
}

QString ledgerDayID(QDate day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

LedgerPeriod::LedgerPeriod(LedgerPeriodKind kind, const QDateTime &anchor)
    : LedgerPeriod(kind, anchor, LedgerCalendar(LedgerClock::timeZone()))
{
}

LedgerPeriod::LedgerPeriod(LedgerPeriodKind kind, const QDateTime &anchor, LedgerCalendar calendar)
    : m_kind(kind), m_calendar(std::move(calendar))
{
    // A default-constructed QDateTime names no instant; the period still needs real boundaries.
    const QDateTime instant = anchor.isValid() ? anchor : LedgerClock::now();
    // Dropping the time of day makes periods built at 09:00 and 17:00 of one day equal, with the
    // same hash.
    m_anchor = m_calendar.startOfDay(m_calendar.day(instant));
}

QDate LedgerPeriod::firstDay() const
{
    const QDate day = m_calendar.day(m_anchor);
    switch (m_kind) {
    case LedgerPeriodKind::week:
        // The minus is applied before %, which gives steps back of 0 to 6 days. Wednesday is 3, so
        // -(3 - 1 + 7) % 7 is -9 % 7, or -2, and lands on Monday; Sunday gives -13 % 7, or -6.
        return day.addDays(-(day.dayOfWeek() - LedgerCalendar::kFirstWeekday + 7) % 7);
    case LedgerPeriodKind::month:
        return QDate(day.year(), day.month(), 1);
    case LedgerPeriodKind::year:
        return QDate(day.year(), 1, 1);
    }
    return day;
}

QDate LedgerPeriod::lastDay() const
{
    // One calendar day before the next period begins, so a daylight-saving change never moves
    // the last day.
    const QDate first = firstDay();
    switch (m_kind) {
    case LedgerPeriodKind::week:
        return first.addDays(7).addDays(-1);
    case LedgerPeriodKind::month:
        // Each month has a first day, so addMonths() has nothing to clamp here: 1 February 2024
        // gives 1 March, then 29 February.
        return first.addMonths(1).addDays(-1);
    case LedgerPeriodKind::year:
        return first.addYears(1).addDays(-1);
    }
    return first;
}

QDateTime LedgerPeriod::start() const
{
    return m_calendar.startOfDay(firstDay());
}

QDateTime LedgerPeriod::end() const
{
    return m_calendar.startOfDay(lastDay());
}

QString LedgerPeriod::dayID(const QDateTime &instant) const
{
    return ledgerDayID(m_calendar.day(instant));
}

QString LedgerPeriod::startID() const
{
    return ledgerDayID(firstDay());
}

QString LedgerPeriod::id() const
{
    return LedgerPeriodKinds::rawValue(m_kind) + QLatin1Char(':') + startID();
}

LedgerPeriod LedgerPeriod::stepped(int units) const
{
    const QDate day = m_calendar.day(m_anchor);
    QDate moved = day;
    switch (m_kind) {
    case LedgerPeriodKind::week:
        // Widened before multiplying, so a large step can't overflow int.
        moved = day.addDays(qint64(units) * 7);
        break;
    case LedgerPeriodKind::month:
        // A missing day is clamped to the month's end, so a step back need not undo a step
        // forward: 31 January 2024 goes to 29 February, and from there back to 29 January.
        moved = day.addMonths(units);
        break;
    case LedgerPeriodKind::year:
        moved = day.addYears(units);
        break;
    }
    return LedgerPeriod(m_kind, m_calendar.startOfDay(moved), m_calendar);
}

size_t qHash(const LedgerPeriod &period, size_t seed)
{
    // Mixes kind, anchor and zone, the same three parts equality compares; equal periods must keep
    // hashing alike if either side changes.
    return qHashMulti(seed, LedgerPeriodKinds::rawValue(period.kind()),
                      period.anchor().toMSecsSinceEpoch(), period.calendar().timeZone().id());
}

QList<qint64> ledgerIdentifierNumbers(const QString &identifier)
{
    QList<qint64> numbers;
    const QStringList pieces = identifier.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        QStringView digits(piece);
        if (digits.startsWith(QLatin1Char('+')))
            digits = digits.mid(1);
        if (digits.isEmpty())
            continue;
        bool allDigits = true;
        for (QChar c : digits)
            allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        bool ok = false;
        const qint64 value = allDigits ? digits.toLongLong(&ok) : 0;
        // Still false for a piece with other characters and for one too large for 64 bits. Both
        // are skipped, so callers must check how many numbers came back.
        if (ok)
            numbers.append(value);
    }
    return numbers;
}
