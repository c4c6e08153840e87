#include "books/CapitalMath.h"

#include <QDate>

namespace CapitalMath {

namespace {

// The value of text[from, from + count) when all of it is ASCII digits, otherwise -1.
int digitsValue(const QString &text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

bool validDay(const QString &text)
{
    // Read in place: books and the dividend page check every movement's day on each replay.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    const int year = digitsValue(text, 0, 4);
    const int month = digitsValue(text, 5, 2);
    const int day = digitsValue(text, 8, 2);
    if (month < 0 || day < 0)
        return false;
    if (year < 1)
        return false;
    // QDate is proleptic Gregorian and refuses what the calendar would move to another day
    // (month 13, 30 February, day 00), which is exactly the round-trip test of the rule.
    const QDate date(year, month, day);
    return date.isValid() && date.year() == year && date.month() == month && date.day() == day;
}

} // namespace CapitalMath
