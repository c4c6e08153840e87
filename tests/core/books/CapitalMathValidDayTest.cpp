/*
 * Runs a table of date texts through CapitalMath::validDay and compares each answer with the
 * expected one. The rows cover the calendar, the year limits, the fixed yyyy-MM-dd form and digits
 * outside ASCII.
 */
#include "books/CapitalMath.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *text; // UTF-8
    bool valid;
};

// The full-width and Arabic-Indic rows still have ten characters once decoded, and QChar::isDigit
// accepts such digits. Only a check for ASCII 0 to 9 turns them away.
constexpr Case kCases[] = {
    { "2024-02-29", true }, // leap year
    { "2023-02-29", false },
    { "2024-02-30", false },
    { "2000-02-29", true }, // divisible by 400
    { "1900-02-29", false }, // divisible by 100 only
    { "0001-01-01", true }, // smallest year
    { "9999-12-31", true },
    { "0000-01-01", false },
    { "2024-13-01", false },
    { "2024-00-10", false },
    { "2024-04-00", false },
    { "2024-04-31", false },
    { "2024-01-32", false },
    { "2024-1-01", false }, // wrong widths
    { "2024-01-1", false },
    { "24-01-01", false },
    { "02024-1-01", false }, // ten characters, wrong pieces
    { "2024/01/01", false },
    { "2024-01-01 ", false },
    { " 2024-01-01", false },
    { "2024-01--1", false },
    { "2024--01-01", false },
    { "+024-01-01", false },
    { "-024-01-01", false },
    { "", false },
    { "2024-01-0\xef\xbc\x91", false }, // full-width one
    { "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x92\xef\xbc\x94-01-01", false }, // full-width year
    { "2024-01-0\xd9\xa1", false }, // Arabic-Indic one
};

TEST(CapitalMathValidDayTest, AcceptsOnlyRealGregorianDaysInTheFixedForm)
{
    // The texts hold multi-byte characters, so they must be decoded as UTF-8.
    for (const Case &c : kCases)
        EXPECT_EQ(CapitalMath::validDay(QString::fromUtf8(c.text)), c.valid) << c.text;
}

} // namespace
