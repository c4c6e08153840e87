#include "money/Money.h"

#include "money/CurrencyInfo.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

namespace {

struct Separators
{
    QChar decimal;
    QChar grouping;
};

// Tests the locale text as given, case-sensitively, without resolving it first.
Separators separatorsOf(const QString &locale)
{
    if (locale.startsWith(QLatin1String("id")) || locale.startsWith(QLatin1String("vi")))
        return { QLatin1Char(','), QLatin1Char('.') };
    return { QLatin1Char('.'), QLatin1Char(',') };
}

// Parsing refuses codes outside the catalogue instead of falling back to scale 2.
std::optional<qint64> supportedScale(const QString &currency)
{
    for (const CurrencyInfo &info : CurrencyInfo::supported()) {
        if (info.code == currency)
            return info.scale;
    }
    return std::nullopt;
}

// The scale forCode gives, without copying the catalogue row: writers ask once per amount.
qsizetype writingScale(const QString &currency)
{
    return qsizetype(supportedScale(currency).value_or(2));
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool allAsciiDigits(QStringView text)
{
    for (QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

[[noreturn]] void fail(MoneyError::Case errorCase)
{
    throw MoneyError(errorCase);
}

// Grouping is optional, but when present the first group has 1 to 3 digits and every later
// group exactly 3. Returns false for a misplaced separator; digits are checked afterwards.
bool groupingIsExact(QStringView integerPart, QChar grouping)
{
    qsizetype start = 0;
    qsizetype groupIndex = 0;
    while (true) {
        const qsizetype end = integerPart.indexOf(grouping, start);
        const qsizetype length = (end < 0 ? integerPart.size() : end) - start;
        if (end < 0 && groupIndex == 0)
            return true; // a single group may have any length
        if (groupIndex == 0 ? (length < 1 || length > 3) : length != 3)
            return false;
        if (end < 0)
            return true;
        start = end + 1;
        ++groupIndex;
    }
}

// Appends decimal digits to `value`; anything above the maximum is out of range, which also
// keeps the arithmetic far from 64-bit overflow.
void appendDigits(qint64 &value, QStringView digits, QChar skip)
{
    for (QChar c : digits) {
        if (c == skip)
            continue;
        value = value * 10 + (c.unicode() - u'0');
        if (value > Money::maximumMinor)
            fail(MoneyError::Case::outOfRange);
    }
}

// The digits of an amount's magnitude, last first, with a zero before the point at least.
struct Digits
{
    static constexpr qsizetype kCapacity = std::numeric_limits<quint64>::digits10 + 2 + 8;
    char16_t digits[kCapacity];
    qsizetype count = 0;
    qsizetype fraction = 0; // how many of them stand after the point
};

Digits digitsOf(qint64 amountMinor, qsizetype scale)
{
    // Unsigned negation is defined for every value, the smallest 64-bit one included.
    quint64 magnitude = amountMinor < 0 ? quint64(0) - quint64(amountMinor) : quint64(amountMinor);
    Digits out;
    const qsizetype least = std::min<qsizetype>(scale + 1, Digits::kCapacity);
    do {
        out.digits[out.count++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 || out.count < least);
    out.fraction = std::min(scale, out.count - 1);
    return out;
}

} // namespace

namespace Money {

qint64 parse(const QString &text, const QString &currency, const QString &locale)
{
    const std::optional<qint64> scale = supportedScale(currency);
    if (!scale)
        fail(MoneyError::Case::unsupportedCurrency);

    QStringView rest = QStringView(text).trimmed();
    if (rest.isEmpty())
        fail(MoneyError::Case::invalidFormat);

    bool negative = false;
    if (rest.front() == u'-') {
        negative = true;
        rest = rest.sliced(1);
    } else if (rest.front() == u'+') {
        rest = rest.sliced(1);
    }

    const Separators separators = separatorsOf(locale);
    const qsizetype decimalAt = rest.indexOf(separators.decimal);
    const bool hasFraction = decimalAt >= 0;
    const QStringView integerPart = hasFraction ? rest.first(decimalAt) : rest;
    const QStringView fraction = hasFraction ? rest.sliced(decimalAt + 1) : QStringView();
    if (fraction.contains(separators.decimal) || integerPart.isEmpty())
        fail(MoneyError::Case::invalidFormat);

    if (!groupingIsExact(integerPart, separators.grouping))
        fail(MoneyError::Case::invalidFormat);
    qsizetype digitCount = 0;
    for (QChar c : integerPart) {
        if (c == separators.grouping)
            continue;
        if (!isAsciiDigit(c))
            fail(MoneyError::Case::invalidFormat);
        ++digitCount;
    }
    if (digitCount == 0)
        fail(MoneyError::Case::invalidFormat);

    if (hasFraction) {
        if (fraction.isEmpty() || !allAsciiDigits(fraction))
            fail(MoneyError::Case::invalidFormat);
        if (*scale == 0 || fraction.size() > *scale)
            fail(MoneyError::Case::excessPrecision);
    }

    qint64 value = 0;
    appendDigits(value, integerPart, separators.grouping);
    appendDigits(value, fraction, QChar());
    for (qsizetype i = fraction.size(); i < *scale; ++i) {
        value *= 10;
        if (value > maximumMinor)
            fail(MoneyError::Case::outOfRange);
    }
    return negative ? -value : value;
}

QString decimalString(qint64 amountMinor, const QString &currency)
{
    // Written into one buffer and copied once: a ledger file writes an amount per leg.
    const qsizetype scale = writingScale(currency);
    const Digits d = digitsOf(amountMinor, scale);
    const qsizetype count = d.count;
    const qsizetype fraction = d.fraction;
    const auto &digits = d.digits;

    char16_t number[Digits::kCapacity + 2];
    qsizetype length = 0;
    if (amountMinor < 0)
        number[length++] = u'-';
    for (qsizetype i = count - 1; i >= fraction; --i)
        number[length++] = digits[i];
    if (fraction > 0) {
        number[length++] = u'.';
        for (qsizetype i = fraction - 1; i >= 0; --i)
            number[length++] = digits[i];
    }
    return QString(reinterpret_cast<const QChar *>(number), length);
}

QString format(qint64 amountMinor, const QString &currency, const QString &locale)
{
    // Written into one buffer and copied once: a table formats an amount per row.
    const Separators separators = separatorsOf(locale);
    const qsizetype scale = writingScale(currency);
    const Digits d = digitsOf(amountMinor, scale);
    const qsizetype count = d.count;
    const qsizetype fraction = d.fraction;
    const auto &digits = d.digits;
    const qsizetype integer = count - fraction;

    // Whole rupiah amounts are written without their customary ",00".
    const bool wholeRupiah = currency == QLatin1String("IDR") && fraction == 2 && digits[0] == u'0'
        && digits[1] == u'0';

    char16_t number[Digits::kCapacity * 2 + 2];
    qsizetype length = 0;
    if (amountMinor < 0)
        number[length++] = u'\u2212'; // MINUS SIGN: display text never shows the ASCII hyphen
    for (qsizetype i = 0; i < integer; ++i) {
        if (i > 0 && (integer - i) % 3 == 0)
            number[length++] = separators.grouping.unicode();
        number[length++] = digits[count - 1 - i];
    }
    if (fraction > 0 && !wholeRupiah) {
        number[length++] = separators.decimal.unicode();
        for (qsizetype i = fraction - 1; i >= 0; --i)
            number[length++] = digits[i];
    }

    QString out(currency.size() + 1 + length, Qt::Uninitialized);
    QChar *write = std::copy(currency.cbegin(), currency.cend(), out.data());
    *write++ = QLatin1Char(' ');
    std::copy_n(number, length, reinterpret_cast<char16_t *>(write));
    return out;
}

} // namespace Money
