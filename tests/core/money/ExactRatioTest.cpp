/*
 * Checks exact division of amounts, the ways its result is turned into text, and the exchange-rate
 * lines shown for two amounts. A ratio comes from of() with two integers or from ofAmounts() with
 * minor amounts and their currencies. Both return an empty optional when there is no ratio, so the
 * result has to be tested before it is formatted. From there format() follows a locale, while
 * plainText() and plainSignificant() take only a number of digits. Rounding works on the exact
 * value, not on an already shortened expansion.
 */
#include "money/ExactRatio.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Allows up to 15 significant digits, so 100 / 720 becomes 0.138888888888889, while a whole 5 is
// not padded with zeros.
const DecimalPrecision kRate = DecimalPrecision::significant(1, 15, 32);

TEST(ExactRatioTest, RatesOfTwoAmountsInTheLocalesNumbers)
{
    // The rate is sent over received, after each amount is scaled by its own currency. 158000000
    // IDR in minor units is 1,580,000 and 10000 USD is 100, which gives 15,800. With unequal
    // scales, 150 USD is 1.5 and 100 JPY is 100, which gives 0.015.
    struct Case
    {
        qint64 sent;
        const char *sentCurrency;
        qint64 received;
        const char *receivedCurrency;
        const char *locale;
        const char *text;
        bool whole;
    } cases[] = {
        { 158000000, "IDR", 10000, "USD", "en-US", "15,800", true },
        { 158000000, "IDR", 10000, "USD", "id-ID", "15.800", true },
        { 1000000, "VND", 4000, "USD", "en-US", "25,000", true },
        { 10000, "USD", 72000, "CNY", "en-US", "0.138888888888889", false },
        { 50000, "CNY", 10000, "USD", "en-US", "5", true },
        { 10000, "EUR", 30000, "GBP", "en-US", "0.333333333333333", false },
        { 10000, "EUR", 30000, "GBP", "vi-VN", "0,333333333333333", false },
        { 20000, "EUR", 30000, "GBP", "zh-CN", "0.666666666666667", false },
        { 150, "USD", 100, "JPY", "en-US", "0.015", false },
    };
    for (const Case &c : cases) {
        const auto rate
            = ExactRatio::ofAmounts(c.sent, c.sentCurrency, c.received, c.receivedCurrency);
        // The rate is dereferenced below, so an empty one must end the test here.
        ASSERT_TRUE(rate) << c.text;
        EXPECT_EQ(rate->format(c.locale, kRate), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(rate->isWhole(), c.whole) << c.text;
    }
}

TEST(ExactRatioTest, NoRatioWithoutADenominatorOrPastTheRange)
{
    EXPECT_FALSE(ExactRatio::of(1, 0));
    EXPECT_FALSE(ExactRatio::ofAmounts(100, "USD", 0, "EUR"));
    // 2^124 and 3 have no common factor, so nothing cancels and the numerator stays too large.
    EXPECT_FALSE(ExactRatio::of(Int128(1) << 124, 3));
    // Reduced first: a large common factor does not count against the range.
    EXPECT_TRUE(ExactRatio::of(Int128(3) << 122, Int128(1) << 122));
    // VND has no decimals and 1 USD minor unit is 0.01, so the largest qint64 is multiplied by
    // 100. The result no longer fits 64 bits, yet must come out exact.
    const auto extreme = ExactRatio::ofAmounts(std::numeric_limits<qint64>::max(), "VND", 1, "USD");
    ASSERT_TRUE(extreme);
    EXPECT_EQ(extreme->format("en-US", DecimalPrecision::fraction(0, 0)),
              "922,337,203,685,477,580,700");
}

TEST(ExactRatioTest, RoundsHalfToEvenOnTheExactValue)
{
    // 1/8 is 0.125, exactly between 0.12 and 0.13, and goes to the even 2. 3/8 is 0.375 and goes
    // up to 0.38 by the same rule. 1250001/10000000 is 0.1250001, which is past the half and gives
    // 0.13. 999/1000 carries all the way to 1.00, and the requested fraction digits are kept even
    // for zero.
    struct Case
    {
        qint64 numerator;
        qint64 denominator;
        int fractionDigits;
        const char *plain;
    } cases[] = {
        { 1, 8, 2, "0.12" }, // an exact half goes to the even digit
        { 3, 8, 2, "0.38" },      { 1250001, 10000000, 2, "0.13" }, // just above the half
        { 5, 2, 0, "2" },         { 7, 2, 0, "4" },
        { -1, 3, 4, "-0.3333" },  { -1, 1000, 2, "0.00" }, // no minus on a zero
        { 999, 1000, 2, "1.00" }, { 0, 5, 3, "0.000" },
    };
    for (const Case &c : cases) {
        const auto ratio = ExactRatio::of(c.numerator, c.denominator);
        ASSERT_TRUE(ratio);
        EXPECT_EQ(ratio->plainText(c.fractionDigits), c.plain) << c.plain;
    }
    // The same rule through the locale formatter, where a truncated expansion would tie.
    EXPECT_EQ(ExactRatio::of(1250001, 10000000)->format("en-US", DecimalPrecision::fraction(0, 2)),
              "0.13");
    EXPECT_EQ(ExactRatio::of(1, 8)->format("en-US", DecimalPrecision::fraction(0, 2)), "0.12");
}

TEST(ExactRatioTest, SignificantDigitsWithoutTrailingZeros)
{
    // Leading zeros do not count as significant, so 2/3 with 5 digits is 0.66667. Digits cut off
    // before the decimal point are replaced by zeros to keep the magnitude: 123456 with 3 digits
    // is 123000.
    struct Case
    {
        qint64 numerator;
        qint64 denominator;
        int digits;
        const char *plain;
    } cases[] = {
        { 25, 2, 38, "12.5" },      { 100, 1, 38, "100" },
        { 123456, 1, 3, "123000" }, { -12, 100, 5, "-0.12" },
        { 2, 3, 5, "0.66667" },     { 1, 3, 38, "0.33333333333333333333333333333333333333" },
        { 0, 1, 5, "0" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExactRatio::of(c.numerator, c.denominator)->plainSignificant(c.digits), c.plain)
            << c.plain;
}

TEST(ExactRatioTest, PercentTextsWithFixedFractionDigits)
{
    // Minimum and maximum are both one digit, so zero prints as 0.0. The ratio must already be in
    // percent: 100/3 prints as 33.3, with no further factor of 100 and no percent sign.
    const DecimalPrecision oneDecimal = DecimalPrecision::fraction(1, 1);
    EXPECT_EQ(ExactRatio::of(100, 3)->format("en-US", oneDecimal), "33.3");
    EXPECT_EQ(ExactRatio::of(25, 2)->format("id-ID", oneDecimal), "12,5");
    EXPECT_EQ(ExactRatio::of(-25, 2)->format("en-US", oneDecimal), "-12.5");
    EXPECT_EQ(ExactRatio::of(0, 1)->format("en-US", oneDecimal), "0.0");
    DecimalPrecision plain = DecimalPrecision::fraction(0, 2);
    // Grouping is on unless it is switched off, as the separators in the rate texts above show.
    plain.grouping = false;
    EXPECT_EQ(ExactRatio::of(123456789, 100)->format("en-US", plain), "1234567.89");
}

} // namespace

namespace {

TEST(ExchangeRateTest, LinesOfTheRecordedOrTypedAmounts)
{
    // The line prices one unit of the received currency in the sent one, and the direction is not
    // flipped when the rate is below 1: 100 USD for 720 CNY reads as 1 CNY. In these rows a whole
    // rate gets "=", and one cut to 15 digits gets the approximation sign. No line is given for
    // equal currencies or for an amount that is zero or negative.
    struct Case
    {
        qint64 sent;
        const char *sentCurrency;
        qint64 received;
        const char *receivedCurrency;
        const char *locale;
        const char *line; // "" for none
    } cases[] = {
        { 158000000, "IDR", 10000, "USD", "en-US", "1 USD = 15,800 IDR" },
        { 1000000, "VND", 4000, "USD", "en-US", "1 USD = 25,000 VND" },
        { 10000, "USD", 72000, "CNY", "en-US", "1 CNY \u2248 0.138888888888889 USD" },
        { 50000, "CNY", 10000, "USD", "en-US", "1 USD = 5 CNY" },
        { 10000, "EUR", 30000, "GBP", "id-ID", "1 GBP \u2248 0,333333333333333 EUR" },
        { 10000, "USD", 10000, "USD", "en-US", "" },
        { 0, "USD", 10000, "EUR", "en-US", "" },
        { 10000, "USD", -5, "EUR", "en-US", "" },
    };
    for (const Case &c : cases) {
        const auto line
            = ExchangeRate::line(c.sent, c.sentCurrency, c.received, c.receivedCurrency, c.locale);
        // A missing line is turned into an empty string so that it can be compared with the "" in
        // the table.
        EXPECT_EQ(line.value_or(QString()), QString::fromUtf8(c.line)) << c.line;
    }
}

} // namespace
