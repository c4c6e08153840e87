#pragma once

#include <QDate>
#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

// The unit a period spans; travels as its raw text.
enum class LedgerPeriodKind { week, month, year };

namespace LedgerPeriodKinds {
// week, month, year, in this order.
[[nodiscard]] const QList<LedgerPeriodKind> &allCases();
[[nodiscard]] QString rawValue(LedgerPeriodKind kind);
[[nodiscard]] std::optional<LedgerPeriodKind> fromRawValue(const QString &raw);
} // namespace LedgerPeriodKinds

// The Gregorian calendar a period computes in: the time zone it was made in, weeks starting on
// Monday with at least four days in a year's first week. Only the zone varies, so it is the
// calendar's identity.
class LedgerCalendar
{
public:
    static constexpr Qt::DayOfWeek kFirstWeekday = Qt::Monday;
    static constexpr int kMinimumDaysInFirstWeek = 4;

    explicit LedgerCalendar(QTimeZone zone) : m_zone(std::move(zone)) { }

    [[nodiscard]] const QTimeZone &timeZone() const { return m_zone; }
    // The calendar day an instant falls on in this zone.
    [[nodiscard]] QDate day(const QDateTime &instant) const;
    // The first instant of a day; after a daylight-saving gap at midnight, the first instant
    // that exists.
    [[nodiscard]] QDateTime startOfDay(QDate day) const;

    friend bool operator==(const LedgerCalendar &a, const LedgerCalendar &b)
    {
        return a.m_zone == b.m_zone;
    }

private:
    QTimeZone m_zone;
};

// A week (Monday to Sunday), month or year around an anchor day. The one construction captures
// the system time zone of the moment, so every period keeps computing its boundaries in the zone
// it was made in even after the system zone changes.
class LedgerPeriod
{
public:
    LedgerPeriod(LedgerPeriodKind kind, const QDateTime &anchor);

    [[nodiscard]] LedgerPeriodKind kind() const { return m_kind; }
    // Always the first instant of its day.
    [[nodiscard]] const QDateTime &anchor() const { return m_anchor; }
    [[nodiscard]] const LedgerCalendar &calendar() const { return m_calendar; }

    // First instant of the period.
    [[nodiscard]] QDateTime start() const;
    // First instant of the period's last day (not the period's last instant).
    [[nodiscard]] QDateTime end() const;
    [[nodiscard]] QDate firstDay() const;
    [[nodiscard]] QDate lastDay() const;

    // "%04d-%02d-%02d" of an instant's day in this period's calendar.
    [[nodiscard]] QString dayID(const QDateTime &instant) const;
    [[nodiscard]] QString startID() const;
    // Kind and start day ("week:2024-12-30"): days of one period share it, unlike equality.
    [[nodiscard]] QString id() const;

    // The period the navigator's previous/next buttons move to: `units` of the kind added to the
    // anchor in this period's own calendar, keeping kind and calendar (31 January plus a month is
    // the end of February).
    [[nodiscard]] LedgerPeriod stepped(int units) const;

    friend bool operator==(const LedgerPeriod &a, const LedgerPeriod &b)
    {
        return a.m_kind == b.m_kind && a.m_anchor == b.m_anchor && a.m_calendar == b.m_calendar;
    }

private:
    LedgerPeriod(LedgerPeriodKind kind, const QDateTime &anchor, LedgerCalendar calendar);

    LedgerPeriodKind m_kind;
    LedgerCalendar m_calendar;
    QDateTime m_anchor;
};

size_t qHash(const LedgerPeriod &period, size_t seed = 0);

// The day identifier of a calendar day: four-digit year, two-digit month and day.
[[nodiscard]] QString ledgerDayID(QDate day);

// The whole numbers of a day or month identifier: the text split at "-" with empty pieces
// dropped, keeping the pieces that read as a decimal 64-bit number (leading zeros and a leading
// "+" allowed) and skipping the others.
[[nodiscard]] QList<qint64> ledgerIdentifierNumbers(const QString &identifier);
