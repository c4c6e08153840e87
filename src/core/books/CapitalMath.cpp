#include "books/CapitalMath.h"

#include <QDate>
#include <QStringList>

namespace CapitalMath {

namespace {

// Reads a piece that is known to hold only ASCII digits.
int digitsValue(const QString &piece)
{
    int value = 0;
    for (const QChar c : piece)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

bool asciiDigits(const QString &piece)
{
    for (const QChar c : piece) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return true;
}

} // namespace

bool validDay(const QString &text)
{
    if (text.size() != 10)
        return false;
    const QStringList pieces = text.split(u'-', Qt::KeepEmptyParts);
    if (pieces.size() != 3 || pieces[0].size() != 4 || pieces[1].size() != 2
        || pieces[2].size() != 2)
        return false;
    for (const QString &piece : pieces) {
        if (!asciiDigits(piece))
            return false;
    }
    const int year = digitsValue(pieces[0]);
    const int month = digitsValue(pieces[1]);
    const int day = digitsValue(pieces[2]);
    if (year < 1)
        return false;
    // QDate is proleptic Gregorian and refuses what the calendar would move to another day
    // (month 13, 30 February, day 00), which is exactly the round-trip test of the rule.
    const QDate date(year, month, day);
    return date.isValid() && date.year() == year && date.month() == month && date.day() == day;
}

} // namespace CapitalMath
