#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

// A calendar month of the Gregorian calendar; its id is the month identifier "%04d-%02d" that
// day identifiers begin with.
struct LedgerMonth
{
    int year = 2000;
    int month = 1;

    LedgerMonth() = default;
    LedgerMonth(int year, int month) : year(year), month(month) { }
    // The month an instant falls in, in the current time zone; January 2000 for no instant.
    explicit LedgerMonth(const QDateTime &date);

    [[nodiscard]] QString id() const;
    // The first instant of the month's first day in the current time zone; now when the
    // numbers name no month.
    [[nodiscard]] QDateTime date() const;
    // Full month name and year in the system's own calendar (which may not be Gregorian), unlike
    // the period titles.
    [[nodiscard]] QString title(const QString &locale) const;

    friend bool operator==(const LedgerMonth &, const LedgerMonth &) = default;
};

inline size_t qHash(const LedgerMonth &month, size_t seed = 0)
{
    return qHashMulti(seed, month.year, month.month);
}
