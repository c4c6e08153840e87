/*
 * Covers the two ways Money turns a count of minor units into text. decimalString gives a plain
 * number with "." and no grouping, while format puts the currency code in front and uses the
 * separators of the locale. Both are driven from tables that end at the limits of 64 bits, where
 * sign handling is most easily got wrong.
 */
#include "money/Money.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
// The magnitude of this value is one more than kMax, so it can't be negated within qint64; the
// rows using it fail if the sign is removed that way.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Amounts shorter than the scale are padded with zeros: 5 at scale 2 becomes "0.05", and -5 keeps
// its sign in front of the zero. At scale 0, as for JPY and VND, there is no decimal point at all.
TEST(MoneyFormatTest, DecimalStringPadsAndSigns)
{
    struct Case
    {
        qint64 amount;
        const char *currency;
        const char *expected;
    } cases[] = {
        { 5, "USD", "0.05" },
        { -12345, "USD", "-123.45" },
        { 0, "USD", "0.00" },
        { -5, "EUR", "-0.05" },
        { 1234, "VND", "1234" },
        { -1, "JPY", "-1" },
        { 0, "JPY", "0" },
        { 7, "XYZ", "0.07" }, // outside the catalogue: scale 2
        { 123456, "IDR", "1234.56" },
        { kMax, "USD", "92233720368547758.07" },
        { kMin, "USD", "-92233720368547758.08" },
        { kMax, "VND", "9223372036854775807" },
        { kMin, "VND", "-9223372036854775808" },
        { kMin, "", "-92233720368547758.08" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Money::decimalString(c.amount, c.currency), c.expected)
            << c.amount << " " << c.currency;
}

// IDR has scale 2 but drops a fraction that is zero: 150000 gives "1.500", while 150050 gives
// "1.500,50". USD keeps its zeros, so 100000 gives "1.000,00" in Indonesian.
TEST(MoneyFormatTest, DisplayTextGroupsInTheLocalesSeparators)
{
    struct Case
    {
        qint64 amount;
        const char *currency;
        const char *locale;
        const char *expected; // UTF-8; the minus sign is U+2212
    } cases[] = {
        { -123456, "USD", "en-US", "USD \u22121,234.56" },
        { 150000, "IDR", "id-ID", "IDR 1.500" },
        { 150050, "IDR", "id-ID", "IDR 1.500,50" },
        { 1234567, "VND", "vi-VN", "VND 1.234.567" },
        { 0, "JPY", "en-US", "JPY 0" },
        { 5, "EUR", "zh-CN", "EUR 0.05" },
        { 100000, "USD", "id-ID", "USD 1.000,00" },
        { -1, "USD", "en-US", "USD \u22120.01" },
        { 1999, "IDR", "id-ID", "IDR 19,99" },
        { 2000, "IDR", "id-ID", "IDR 20" },
        { -200, "IDR", "en-US", "IDR \u22122" },
        { 0, "IDR", "id-ID", "IDR 0" },
        { 100, "usd", "en-US", "usd 1.00" }, // printed as passed, scale 2
        { 7, "XYZ", "vi-VN", "XYZ 0,07" },
        { 123456, "USD", "vi", "USD 1.234,56" },
        { 123456, "USD", "ID-ID", "USD 1,234.56" }, // the prefix test is case-sensitive
        { 123456, "USD", "fr-FR", "USD 1,234.56" },
        { 999, "USD", "", "USD 9.99" },
        { 100000, "JPY", "zh-CN", "JPY 100,000" },
        { 1000000, "JPY", "en-US", "JPY 1,000,000" },
        // The extremes of 64 bits.
        { kMax, "USD", "en-US", "USD 92,233,720,368,547,758.07" },
        { kMin, "USD", "en-US", "USD \u221292,233,720,368,547,758.08" },
        { kMax, "JPY", "zh-CN", "JPY 9,223,372,036,854,775,807" },
        { kMin, "VND", "vi-VN", "VND \u22129.223.372.036.854.775.808" },
        { kMin, "IDR", "id-ID", "IDR \u221292.233.720.368.547.758,08" },
        { kMax, "XYZ", "id-ID", "XYZ 92.233.720.368.547.758,07" },
    };
    for (const Case &c : cases) {
        const QString text = Money::format(c.amount, c.currency, c.locale);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.amount << " " << c.locale;
        // Guards against an ASCII hyphen left in the text, since the display form uses U+2212 for
        // negative amounts.
        EXPECT_FALSE(text.contains(QLatin1Char('-'))) << text.toStdString();
    }
}

} // namespace
