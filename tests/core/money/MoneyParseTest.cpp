/*
 * Tests how Money::parse reads typed text into a count of minor units, or throws a MoneyError that
 * says why it can't. The tables go through one helper, expectCases, which calls the parser and
 * compares either the value or the error case. They are split by outcome: accepted text, bad
 * grouping, unreadable text, too many decimals, out of range and unknown currency. Several rows
 * would fit more than one error, and so fix the order in which the parser tests its input. The
 * last test closes the loop with Money::decimalString.
 */
#include "money/CurrencyInfo.h"
#include "money/Money.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using E = MoneyError::Case;

// One row of input with its single expected outcome. In rows that expect an error, the value is a
// filler 0 that is not compared.
struct Case
{
    const char *text; // UTF-8
    const char *currency;
    const char *locale;
    qint64 value; // expected when `error` is empty
    std::optional<E> error;
};

// Runs the rows from begin up to, but not including, end. A failed row is reported with its label
// and the loop goes on, so one run shows all the rows that differ.
void expectCases(const Case *begin, const Case *end)
{
    for (const Case *c = begin; c != end; ++c) {
        const QString text = QString::fromUtf8(c->text);
        // Built before the try block because the handler needs it too. The quotes make blanks at
        // the edges of the text visible in a failure message.
        const std::string label
            = std::string("\"") + c->text + "\" " + c->currency + " " + c->locale;
        // Only MoneyError counts as an expected way to fail. An exception of another type leaves
        // the helper and fails the whole test.
        try {
            const qint64 value = Money::parse(text, QString::fromLatin1(c->currency),
                                              QString::fromLatin1(c->locale));
            // Reaching this line means that parse returned, so a row that names an error has
            // failed, whatever the value is.
            if (c->error)
                ADD_FAILURE() << label << ": expected an error, got " << value;
            else
                EXPECT_EQ(value, c->value) << label;
        } catch (const MoneyError &error) {
            if (!c->error)
                ADD_FAILURE() << label << ": unexpected " << error.rawValue().toStdString();
            else
                EXPECT_EQ(error.errorCase(), *c->error)
                    << label << ": got " << error.rawValue().toStdString();
        }
    }
}

// Takes the array by reference so that N is deduced and no table has to state its length. The call
// inside passes two pointers and therefore picks the other overload, not this one again.
template <std::size_t N> void expectCases(const Case (&cases)[N])
{
    expectCases(cases, cases + N);
}

// The result is scaled by the currency: "1.500" in IDR is 1500 whole units and gives 150000, while
// "1.000" in VND has scale 0 and gives 1000. Missing decimals are filled up, so "1,234,567.8" in
// USD gives 123456780. Grouping is optional, blanks around the text are dropped, and leading zeros
// don't count towards the size.
TEST(MoneyParseTest, AcceptsAmountsInTheLocalesSeparators)
{
    const Case cases[] = {
        // "." decimal, "," grouping: Chinese, English and every other locale.
        { "1,234.56", "USD", "en-US", 123456, {} },
        { "1234.56", "USD", "en-US", 123456, {} },
        { "1,234,567.8", "USD", "zh-CN", 123456780, {} },
        { "12.5", "EUR", "fr-FR", 1250, {} },
        { "7", "GBP", "", 700, {} },
        { "+7", "USD", "en-US", 700, {} },
        { "  -12.5\n", "USD", "en-US", -1250, {} },
        { "\xc2\xa0"
          "12\xe2\x80\x83",
          "USD",
          "en-US",
          1200,
          {} }, // no-break and em space
        { "\t5\r\n", "CNY", "zh-CN", 500, {} },
        { "0", "USD", "en-US", 0, {} },
        { "-0", "USD", "en-US", 0, {} },
        { "0.00", "USD", "en-US", 0, {} },
        { "00012.30", "USD", "en-US", 1230, {} },
        { "0000000000000000000000000001", "USD", "en-US", 100, {} }, // leading zeros
        { "1,000", "JPY", "en-US", 1000, {} },
        { "123", "JPY", "zh-CN", 123, {} },
        // "," decimal, "." grouping: Indonesian and Vietnamese.
        { "1.234,56", "USD", "id-ID", 123456, {} },
        { "1.234,5", "EUR", "vi-VN", 123450, {} },
        { "1.500,50", "IDR", "id-ID", 150050, {} },
        { "1.500", "IDR", "id", 150000, {} },
        { "1.000", "VND", "vi-VN", 1000, {} },
        { "1.234.567", "VND", "vi", 1234567, {} },
        { "-2.000", "VND", "vi-VN", -2000, {} },
        // The bounds.
        { "90000000000.00", "USD", "en-US", Money::maximumMinor, {} },
        { "-90,000,000,000", "USD", "en-US", -Money::maximumMinor, {} },
        { "-9000000000000", "VND", "vi-VN", -Money::maximumMinor, {} },
        { "9.000.000.000.000", "JPY", "id-ID", Money::maximumMinor, {} },
    };
    expectCases(cases);
}

// If grouping is used, the first group has one to three digits and each later one exactly three.
// "12.5" in VND is a grouping error, not excess precision, because "." groups in Vietnamese and
// "5" is too short a group.
TEST(MoneyParseTest, RefusesGroupingInTheWrongPlace)
{
    const Case cases[] = {
        { "12,5", "USD", "en-US", 0, E::invalidFormat }, // a later group of one digit
        { "1234,567", "USD", "en-US", 0, E::invalidFormat }, // a first group of four
        { ",123", "USD", "en-US", 0, E::invalidFormat }, // an empty first group
        { "1,,000", "USD", "en-US", 0, E::invalidFormat },
        { "1,000,", "USD", "en-US", 0, E::invalidFormat },
        { "1,23,456", "USD", "en-US", 0, E::invalidFormat }, // lakh-style grouping
        { "1,0000", "USD", "en-US", 0, E::invalidFormat },
        { "12.5", "VND", "vi-VN", 0, E::invalidFormat },
        { "1.234.56", "IDR", "id-ID", 0, E::invalidFormat },
        // The other family's separators read as the wrong ones.
        { "1,234.56", "USD", "id-ID", 0, E::invalidFormat },
        { "1.234,56", "USD", "en-US", 0, E::invalidFormat },
        // The prefix test is case-sensitive: "ID-ID" is not Indonesian.
        { "1.234,56", "USD", "ID-ID", 0, E::invalidFormat },
    };
    expectCases(cases);
}

// Digits are needed on both sides of the decimal separator, and one sign at most may stand
// directly before the first digit. Blanks inside the text are refused, unlike those around it.
// Only ASCII digits count. "1x.234" has a bad character and also three decimals; the bad character
// decides.
TEST(MoneyParseTest, RefusesUnreadableText)
{
    const Case cases[] = {
        { "", "USD", "en-US", 0, E::invalidFormat },
        { "   ", "USD", "en-US", 0, E::invalidFormat },
        { "-", "USD", "en-US", 0, E::invalidFormat },
        { "--7", "USD", "en-US", 0, E::invalidFormat },
        { "+-7", "USD", "en-US", 0, E::invalidFormat },
        { "- 7", "USD", "en-US", 0, E::invalidFormat },
        { "1 234", "USD", "en-US", 0, E::invalidFormat },
        { "12.", "USD", "en-US", 0, E::invalidFormat },
        { ".5", "USD", "en-US", 0, E::invalidFormat },
        { "-.5", "USD", "en-US", 0, E::invalidFormat },
        { "1.2.3", "USD", "en-US", 0, E::invalidFormat },
        { "1.2x", "USD", "en-US", 0, E::invalidFormat }, // not excessPrecision
        { "1x.234", "USD", "en-US", 0, E::invalidFormat },
        { "1.-5", "USD", "en-US", 0, E::invalidFormat },
        { "12a", "USD", "en-US", 0, E::invalidFormat },
        { "1e3", "USD", "en-US", 0, E::invalidFormat },
        { "$12", "USD", "en-US", 0, E::invalidFormat },
        { "12-", "USD", "en-US", 0, E::invalidFormat },
        { "\xef\xbc\x91\xef\xbc\x92", "USD", "en-US", 0, E::invalidFormat }, // full-width 12
        { "\xd9\xa1\xd9\xa2", "USD", "en-US", 0, E::invalidFormat }, // Arabic-Indic 12
        { "\xe2\x88\x92"
          "5",
          "USD", "en-US", 0, E::invalidFormat }, // U+2212 is no sign
        { "12,", "VND", "vi-VN", 0, E::invalidFormat },
        { "1,2,3", "IDR", "id-ID", 0, E::invalidFormat },
    };
    expectCases(cases);
}

// The number of digits written is what counts, not their value: "1,000" in USD is refused under
// vi-VN although its three decimals are zeros. These rows are well formed otherwise, so the error
// tells the user about precision and not about format.
TEST(MoneyParseTest, RefusesMoreDecimalsThanTheCurrencyHas)
{
    const Case cases[] = {
        { "1.234", "USD", "en-US", 0, E::excessPrecision },
        { "0.001", "EUR", "zh-CN", 0, E::excessPrecision },
        { "1,000", "USD", "vi-VN", 0, E::excessPrecision }, // "," is the decimal separator
        { "1,500", "IDR", "id-ID", 0, E::excessPrecision },
        { "1,5", "VND", "vi-VN", 0, E::excessPrecision },
        { "1,0", "VND", "vi-VN", 0, E::excessPrecision }, // any fraction at all at scale 0
        { "100.0", "JPY", "en-US", 0, E::excessPrecision },
        { "0.0", "JPY", "zh-CN", 0, E::excessPrecision },
    };
    expectCases(cases);
}

// The limit is the same on both sides of zero. "90000000000.01" in USD is 9000000000001 minor
// units, one above Money::maximumMinor. The longer numbers must be caught before they can wrap:
// 2^64 would become 0 in 64 bits, and "92233720368547758.08" is 2^63 minor units, one more than
// qint64 holds.
TEST(MoneyParseTest, RefusesAmountsOutOfRange)
{
    const Case cases[] = {
        { "90000000000.01", "USD", "en-US", 0, E::outOfRange },
        { "-90000000000.01", "USD", "en-US", 0, E::outOfRange },
        { "90,000,000,001", "USD", "en-US", 0, E::outOfRange },
        { "9000000000001", "VND", "vi-VN", 0, E::outOfRange },
        { "-9.000.000.000.001", "JPY", "id-ID", 0, E::outOfRange },
        { "1234567890123456789012345", "USD", "en-US", 0, E::outOfRange }, // 25 digits
        { "9223372036854775807", "JPY", "en-US", 0, E::outOfRange }, // INT64_MAX
        { "-9223372036854775808", "JPY", "en-US", 0, E::outOfRange }, // INT64_MIN
        { "18446744073709551616", "VND", "vi-VN", 0, E::outOfRange }, // 2^64
        { "92233720368547758.08", "USD", "en-US", 0, E::outOfRange },
    };
    expectCases(cases);
}

// An unknown currency wins over every fault in the text, be it empty, malformed or too large. The
// scale depends on the currency, so precision and range have no meaning without it. Codes are
// matched exactly, which is why "usd" and " USD" fail.
TEST(MoneyParseTest, TestsTheCurrencyFirst)
{
    const Case cases[] = {
        { "5", "usd", "en-US", 0, E::unsupportedCurrency },
        { "5", "AUD", "en-US", 0, E::unsupportedCurrency },
        { "", "AUD", "en-US", 0, E::unsupportedCurrency },
        { "1.2.3x", "AUD", "en-US", 0, E::unsupportedCurrency },
        { "99999999999999999999", "CHF", "en-US", 0, E::unsupportedCurrency },
        { "5", " USD", "en-US", 0, E::unsupportedCurrency }, // no trimming of the code
        { "5", "", "en-US", 0, E::unsupportedCurrency },
    };
    expectCases(cases);
}

// The locale is fixed to en-US because decimalString writes "." as the decimal separator; under
// id-ID the same text would be read as grouping.
TEST(MoneyParseTest, ReadsBackEveryDecimalStringInRange)
{
    // The list stops at the parser's own limits, since decimalString can print larger amounts that
    // parse refuses.
    const qint64 amounts[]
        = { 0, 1, -1, 99, 100, 12345, -987654321, Money::maximumMinor, -Money::maximumMinor };
    // Runs over the catalogue itself, so a currency added there is covered without a change here.
    for (const CurrencyInfo &currency : CurrencyInfo::supported()) {
        for (qint64 amount : amounts) {
            EXPECT_EQ(
                Money::parse(Money::decimalString(amount, currency.code), currency.code, "en-US"),
                amount)
                << currency.code.toStdString() << " " << amount;
        }
    }
}

} // namespace
