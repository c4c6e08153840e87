/*
 * Does exact division on 128-bit integers and turns the quotient into text without floating point.
 * A ratio is reduced and range-checked when it is created, and the later steps rely on that. For
 * text, expand() produces digits by long division; the plain forms then round them with roundTo()
 * and write them with plainOf(), while format() passes the unrounded digits to ICU, which rounds
 * and localises them. ExchangeRate::line() chains these steps for two amounts.
 */
#include "money/ExactRatio.h"

#include "money/CurrencyInfo.h"

#include <unicode/numberformatter.h>

#include <algorithm>
#include <string>

namespace {

__extension__ typedef unsigned __int128 Unsigned;

// Leaves headroom on both sides: a part below 2^120 fits the signed type with either sign, and ten
// times a remainder stays below 2^124.
constexpr Unsigned kPartLimit = Unsigned(1) << 120;
// More digits than any rounding rule asks for; a ratio within the limits has at most 37 leading
// zeros after the point.
constexpr int kDigitCap = 160;

Unsigned magnitudeOf(Int128 value)
{
    // Negating in the unsigned type also works for the smallest Int128, -2^127, whose magnitude
    // has no signed counterpart.
    return value < 0 ? Unsigned(0) - Unsigned(value) : Unsigned(value);
}

// Euclid's algorithm. With a = 0 it returns b, so a zero ratio reduces to 0/1. The result is zero
// only if both arguments are, which of() rules out by rejecting a zero denominator first.
Unsigned greatestCommonDivisor(Unsigned a, Unsigned b)
{
    while (b != 0) {
        const Unsigned rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

std::string digitsOf(Unsigned value)
{
    if (value == 0)
        return "0";
    // Digits come out lowest first, hence the reversal at the end.
    std::string digits;
    while (value != 0) {
        digits.push_back(char('0' + int(value % 10)));
        value /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// The decimal digits of a non-negative quotient: the integer digits, then fraction digits until
// the quotient ends or the stop rule is met. `inexact` tells that a non-zero remainder was left,
// which a rounding must see as "something beyond the last digit".
struct Expansion
{
    // Integer and fraction digits in one run without a point; integerDigits marks where the point
    // falls. 1/8 is "0125" with integerDigits 1.
    std::string digits;
    qsizetype integerDigits = 0;
    bool inexact = false;

    [[nodiscard]] qsizetype fractionDigits() const
    {
        return qsizetype(digits.size()) - integerDigits;
    }
    [[nodiscard]] qsizetype firstSignificant() const
    {
        // The index counts from the start of the run, including a lone integer zero: 0.0125 is
        // "00125" and gives 2. It is -1 when all digits are zero.
        const auto at = digits.find_first_not_of('0');
        return at == std::string::npos ? -1 : qsizetype(at);
    }
};

// Digits enough to round at `fraction` places after the point (-1: no such rule) and at
// `significant` significant digits (0: no such rule), with one guard digit beyond both.
Expansion expand(Unsigned numerator, Unsigned denominator, int fraction, int significant)
{
    Expansion out;
    out.digits = digitsOf(numerator / denominator);
    out.integerDigits = qsizetype(out.digits.size());
    Unsigned remainder = numerator % denominator;
    // Both rules must be met before the division may stop early; the + 1 in each is the guard
    // digit that rounding looks at. With neither rule set, only the integer digits are produced.
    const auto satisfied = [&] {
        if (fraction >= 0 && out.fractionDigits() < fraction + 1)
            return false;
        if (significant > 0) {
            const qsizetype first = out.firstSignificant();
            if (first < 0 || qsizetype(out.digits.size()) - first < significant + 1)
                return false;
        }
        return true;
    };
    // Long division, one digit per pass. For 2/3 with fraction 2 it appends 6 three times, giving
    // "0666" with a remainder left, so inexact becomes true. 1/2 stops after one digit because its
    // remainder reaches zero.
    while (remainder != 0 && !satisfied() && out.fractionDigits() < kDigitCap) {
        // The remainder is below the denominator, so ten times it stays within 128 bits.
        remainder *= 10;
        out.digits.push_back(char('0' + int(remainder / denominator)));
        remainder %= denominator;
    }
    out.inexact = remainder != 0;
    return out;
}

// Keeps the first `keep` digits, rounding half to even on what follows; digits past the kept
// ones become zeros within the integer part and are dropped after the point.
void roundTo(Expansion &value, qsizetype keep)
{
    if (keep < 0)
        keep = 0;
    const qsizetype size = qsizetype(value.digits.size());
    // There is no digit to round on, so the value is left as it is, its inexact flag included.
    if (keep >= size)
        return;
    const int guard = value.digits[size_t(keep)] - '0';
    bool beyond = value.inexact;
    for (qsizetype i = keep + 1; i < size && !beyond; ++i)
        beyond = value.digits[size_t(i)] != '0';
    const bool lastOdd = keep > 0 && (value.digits[size_t(keep - 1)] - '0') % 2 == 1;
    // A guard digit of 5 is an exact half only if nothing non-zero follows; then the last kept
    // digit is made even. At two places 0.125 becomes 0.12 and 0.375 becomes 0.38, while 0.1251
    // becomes 0.13.
    const bool up = guard > 5 || (guard == 5 && (beyond || lastOdd));

    value.digits.resize(size_t(keep));
    value.inexact = false;
    if (up) {
        // Carries through trailing nines. Rounding 9.96 to one place keeps "99", turns both into
        // zeros and runs off the front, so a 1 is inserted and the integer part grows by a digit:
        // "100" with integerDigits 2, which is 10.0.
        qsizetype i = keep - 1;
        while (i >= 0 && value.digits[size_t(i)] == '9')
            value.digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++value.digits[size_t(i)];
        } else {
            value.digits.insert(value.digits.begin(), '1');
            ++value.integerDigits;
        }
    }
    // Integer places that were rounded away still hold their place as zeros.
    if (qsizetype(value.digits.size()) < value.integerDigits)
        value.digits.resize(size_t(value.integerDigits), '0');
}

QString plainOf(const Expansion &value, bool negative)
{
    const std::string digits = value.digits.substr(0, size_t(value.integerDigits));
    const std::string fraction = value.digits.substr(size_t(value.integerDigits));
    const size_t first = digits.find_first_not_of('0');
    const std::string integer
        = first == std::string::npos ? std::string("0") : digits.substr(first);
    // Tested after rounding, so a negative value that rounds to zero loses its sign: -0.004 at two
    // places is written "0.00".
    const bool zero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string text = (negative && !zero) ? "-" : "";
    text += integer;
    if (!fraction.empty())
        text += "." + fraction;
    return QString::fromLatin1(text.c_str());
}

icu::number::Precision icuPrecision(const DecimalPrecision &precision)
{
    using icu::number::Precision;
    const bool significant = precision.maxSignificant > 0;
    const bool fraction = precision.maxFraction >= 0;
    // The strict priority makes ICU apply whichever of the two rules rounds earlier. The minimum
    // is raised to 1 because ICU does not accept zero significant digits.
    if (significant && fraction)
        return Precision::minMaxFraction(precision.minFraction, precision.maxFraction)
            .withSignificantDigits(std::max(precision.minSignificant, 1), precision.maxSignificant,
                                   UNUM_ROUNDING_PRIORITY_STRICT);
    if (significant)
        return Precision::minMaxSignificantDigits(std::max(precision.minSignificant, 1),
                                                  precision.maxSignificant);
    // With neither rule set, the -1 is raised to 0 and the number is shown without fraction
    // digits.
    return Precision::minMaxFraction(precision.minFraction, std::max(precision.maxFraction, 0));
}

} // namespace

DecimalPrecision DecimalPrecision::significant(int minSignificant, int maxSignificant,
                                               int maxFraction)
{
    // minFraction keeps its default of 0, so the fraction limit only caps digits and never pads
    // with zeros.
    DecimalPrecision out;
    out.minSignificant = minSignificant;
    out.maxSignificant = maxSignificant;
    out.maxFraction = maxFraction;
    return out;
}

DecimalPrecision DecimalPrecision::fraction(int minFraction, int maxFraction)
{
    DecimalPrecision out;
    out.minFraction = minFraction;
    out.maxFraction = maxFraction;
    return out;
}

std::optional<ExactRatio> ExactRatio::of(Int128 numerator, Int128 denominator)
{
    if (denominator == 0)
        return std::nullopt;
    const Unsigned top = magnitudeOf(numerator);
    const Unsigned bottom = magnitudeOf(denominator);
    // Reducing comes before the range check, so large parts with a common factor can still fit. It
    // also gives equal quotients the same stored parts, which the defaulted operator== depends on:
    // 6/-4 and -3/2 are both stored as -3 over 2.
    const Unsigned common = greatestCommonDivisor(top, bottom);
    const Unsigned reducedTop = top / common;
    const Unsigned reducedBottom = bottom / common;
    if (reducedTop >= kPartLimit || reducedBottom >= kPartLimit)
        return std::nullopt;
    const bool negative = (numerator < 0) != (denominator < 0) && reducedTop != 0;
    const Int128 signedTop = negative ? -Int128(reducedTop) : Int128(reducedTop);
    return ExactRatio(signedTop, Int128(reducedBottom));
}

std::optional<ExactRatio> ExactRatio::ofAmounts(qint64 numeratorMinor,
                                                const QString &numeratorCurrency,
                                                qint64 denominatorMinor,
                                                const QString &denominatorCurrency)
{
    // Widening to 128 bits before multiplying keeps the scaled amounts from overflowing. Each side
    // is multiplied by the other currency's power of ten, so nothing is divided early: 25000 VND
    // (scale 0) over 100 USD cents (scale 2) becomes 2500000 / 100, a rate of 25000.
    Int128 top = numeratorMinor;
    Int128 bottom = denominatorMinor;
    // (a / 10^sa) / (b / 10^sb) = a * 10^sb / (b * 10^sa)
    for (qint64 i = 0; i < CurrencyInfo::forCode(denominatorCurrency).scale; ++i)
        top *= 10;
    for (qint64 i = 0; i < CurrencyInfo::forCode(numeratorCurrency).scale; ++i)
        bottom *= 10;
    return of(top, bottom);
}

QString ExactRatio::plainText(int fractionDigits) const
{
    fractionDigits = std::max(fractionDigits, 0);
    Expansion value = expand(magnitudeOf(m_numerator), Unsigned(m_denominator), fractionDigits, 0);
    roundTo(value, value.integerDigits + fractionDigits);
    // A quotient that ends early has fewer digits than asked for: 1/2 at three places is padded
    // from "05" to "0500" and reads 0.500.
    while (value.fractionDigits() < fractionDigits)
        value.digits.push_back('0');
    return plainOf(value, m_numerator < 0);
}

QString ExactRatio::plainSignificant(int maxSignificant) const
{
    maxSignificant = std::max(maxSignificant, 1);
    Expansion value = expand(magnitudeOf(m_numerator), Unsigned(m_denominator), -1, maxSignificant);
    const qsizetype first = value.firstSignificant();
    // Zero has no significant digit to count from and needs no rounding. For 2/3 at two digits,
    // first is 1, so three digits of "0666" are kept and the result is 0.67.
    if (first >= 0)
        roundTo(value, first + maxSignificant);
    // Stops at the point, so zeros in the integer part survive: 1200 stays 1200.
    while (value.fractionDigits() > 0 && value.digits.back() == '0')
        value.digits.pop_back();
    return plainOf(value, m_numerator < 0);
}

std::optional<QString> ExactRatio::format(const QString &locale,
                                          const DecimalPrecision &precision) const
{
    // ICU gets enough exact digits for its rounding, and a trailing 1 when the quotient goes on
    // beyond them, so that it never mistakes a value just above a half for an exact half.
    const Expansion value = expand(magnitudeOf(m_numerator), Unsigned(m_denominator),
                                   precision.maxFraction, precision.maxSignificant);
    std::string text = m_numerator < 0 ? "-" : "";
    text += value.digits.substr(0, size_t(value.integerDigits));
    if (value.fractionDigits() > 0 || value.inexact) {
        text += '.';
        text.append(value.digits, size_t(value.integerDigits));
        // Rounding 0.5000001 to a whole number expands to "0.5" with a remainder; sent as "0.51"
        // it rounds to 1, whereas a bare "0.5" would round to the even 0.
        if (value.inexact)
            text += "1";
    }

    UErrorCode status = U_ZERO_ERROR;
    icu::Locale icuLocale = icu::Locale::forLanguageTag(locale.toStdString(), status);
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::number::LocalizedNumberFormatter formatter
        = icu::number::NumberFormatter::withLocale(icuLocale)
              .precision(icuPrecision(precision))
              .roundingMode(UNUM_ROUND_HALFEVEN)
              .grouping(precision.grouping ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF);
    // The decimal is passed as text, so ICU never sees a rounded double.
    const icu::number::FormattedNumber formatted
        = formatter.formatDecimal(icu::StringPiece(text.c_str()), status);
    // One check covers both calls, since ICU functions do nothing once the status holds a failure.
    const icu::UnicodeString out = formatted.toString(status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Both string types hold UTF-16, so the units are copied unchanged; the explicit length means
    // the buffer needs no terminator.
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

namespace ExchangeRate {

std::optional<QString> line(qint64 sentMinor, const QString &sentCurrency, qint64 receivedMinor,
                            const QString &receivedCurrency, const QString &locale)
{
    if (sentMinor <= 0 || receivedMinor <= 0 || sentCurrency == receivedCurrency)
        return std::nullopt;
    // The sent amount is the numerator, which makes the result sent units per one received unit.
    // Sending 25000 VND for 100 USD cents reads "1 USD = 25,000 VND" in en-US.
    const auto rate
        = ExactRatio::ofAmounts(sentMinor, sentCurrency, receivedMinor, receivedCurrency);
    if (!rate)
        return std::nullopt;
    const auto text = rate->format(locale, DecimalPrecision::significant(1, 15, 32));
    if (!text)
        return std::nullopt;
    // The sign depends on wholeness, not on whether digits were lost, so a rate of exactly 0.5
    // also gets the approximate sign.
    const QString sign = rate->isWhole() ? QStringLiteral(" = ") : QStringLiteral(" \u2248 ");
    return QStringLiteral("1 ") + receivedCurrency + sign + *text + QLatin1Char(' ') + sentCurrency;
}

} // namespace ExchangeRate
