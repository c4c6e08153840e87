#pragma once

#include <QString>

#include <optional>

// 128-bit integers, a GCC and Clang extension the ratio needs to hold two scaled 64-bit amounts.
__extension__ typedef __int128 Int128;

// How an exact ratio is written: by significant digits, by fraction digits, or both (the stricter
// rule wins); rounded half to even, in the interface locale's separators.
struct DecimalPrecision
{
    int minSignificant = 0; // 0 with maxSignificant 0: no significant-digit rule
    int maxSignificant = 0;
    int minFraction = 0;
    int maxFraction = -1; // -1: no fraction-digit rule
    bool grouping = true;

    // minSignificant..maxSignificant significant digits, never more than maxFraction after the
    // point.
    [[nodiscard]] static DecimalPrecision significant(int minSignificant, int maxSignificant,
                                                      int maxFraction);
    // Between minFraction and maxFraction digits after the point.
    [[nodiscard]] static DecimalPrecision fraction(int minFraction, int maxFraction);
};

// The exact quotient of two integers, for exchange rates, shares and percentages, which must never
// pass through floating point. It is kept reduced, with a positive denominator; its magnitude
// stays far inside 128 bits (numerator and denominator below 2^120), which every quotient of two
// 64-bit amounts scaled by a few powers of ten satisfies.
class ExactRatio
{
public:
    // numerator / denominator; none when the denominator is 0 or either part is out of range.
    [[nodiscard]] static std::optional<ExactRatio> of(Int128 numerator, Int128 denominator);
    // The quotient of two amounts read in their currencies' major units (minor units over
    // 10^scale): a rate of the first currency per one unit of the second. An unknown code counts
    // with scale 2, as Money::decimalString does.
    [[nodiscard]] static std::optional<ExactRatio> ofAmounts(qint64 numeratorMinor,
                                                             const QString &numeratorCurrency,
                                                             qint64 denominatorMinor,
                                                             const QString &denominatorCurrency);

    [[nodiscard]] Int128 numerator() const { return m_numerator; }
    [[nodiscard]] Int128 denominator() const { return m_denominator; }
    [[nodiscard]] int sign() const { return m_numerator < 0 ? -1 : (m_numerator > 0 ? 1 : 0); }
    [[nodiscard]] bool isWhole() const { return m_denominator == 1; }

    // Plain text: a leading "-" when negative, "." as decimal point, no grouping, exactly
    // `fractionDigits` digits after the point (and no point when that is 0), rounded half to
    // even.
    [[nodiscard]] QString plainText(int fractionDigits) const;
    // Plain text of at most `maxSignificant` significant digits (rounded half to even), with no
    // trailing zeros after the point: the exact value when it ends within that many digits.
    [[nodiscard]] QString plainSignificant(int maxSignificant) const;

    // Display text in the number conventions of an interface locale ("en-US", "id-ID" …), by ICU;
    // none when ICU cannot format it.
    [[nodiscard]] std::optional<QString> format(const QString &locale,
                                                const DecimalPrecision &precision) const;

    friend bool operator==(const ExactRatio &, const ExactRatio &) = default;

private:
    ExactRatio(Int128 numerator, Int128 denominator)
        : m_numerator(numerator), m_denominator(denominator)
    {
    }

    Int128 m_numerator;
    Int128 m_denominator;
};

// The rate two amounts of an exchange imply, as the entry form and the record detail show it.
namespace ExchangeRate {

// "1 <received> = <rate> <sent>" ("≈" instead of "=" when the rate is not a whole number): the
// exact number of sent units per received unit, in the locale's numbers with 1 to 15 significant
// digits and at most 32 after the point. None unless both amounts are positive and the two
// currencies differ, or when the rate cannot be written.
[[nodiscard]] std::optional<QString> line(qint64 sentMinor, const QString &sentCurrency,
                                          qint64 receivedMinor, const QString &receivedCurrency,
                                          const QString &locale);

} // namespace ExchangeRate
