#pragma once

#include "money/MoneyError.h"

#include <QString>

// Amounts are signed 64-bit counts of a currency's minor unit (cents, whole dong). Reading and
// writing them never passes through floating point or a system number formatter: the locale's
// separators come from its two-letter prefix ("id" and "vi" write 1.234,56; all others 1,234.56).
namespace Money {

// The largest magnitude parse() returns: nine trillion minor units, either sign.
inline constexpr qint64 maximumMinor = 9'000'000'000'000;

// Reads a typed amount in the separators of `locale` into minor units of `currency`, which must
// be in the catalogue. Surrounding white space and one leading sign are allowed; grouping is
// optional but must be exact when present. Throws MoneyError; zero is a valid result.
[[nodiscard]] qint64 parse(const QString &text, const QString &currency, const QString &locale);

// Plain decimal text ("-123.45", "1234" for VND) with "." and no grouping, for CSV files and for
// pre-filling amount fields. Accepts every 64-bit value; an unknown code counts with scale 2.
[[nodiscard]] QString decimalString(qint64 amountMinor, const QString &currency);

// Display text: the code as passed, a space, U+2212 for a negative amount, the grouped integer
// digits and the fraction in the locale's separators. A whole IDR amount shows no fraction.
[[nodiscard]] QString format(qint64 amountMinor, const QString &currency, const QString &locale);

} // namespace Money
