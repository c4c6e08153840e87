/*
 * Turns contribution records into the texts of list rows and groups them by shape, so that a list
 * can be measured by a few samples. A shape stands for days with the same month and digit counts,
 * or for amounts with the same currency, sign and digit count. dayShapes() and amountShapes()
 * return one sample text per shape in `texts` and, in the order of the records, each record's
 * index into it in `of`. Kinds need no such search, as they are a fixed set numbered by two bits.
 */
#include "capital/CapitalPersonRecords.h"

#include "capital/CapitalContributionAmount.h"
#include "foundation/L.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DividendsCopy.h"

#include <QHash>

#include <cstdlib>

namespace CapitalPersonRecords {

namespace {

// A kind's bits, and so its index among KindWords::all().
constexpr int kReversed = 1;
constexpr int kReversal = 2;
constexpr int kKinds = 4;

// Zero counts as one digit; 1250 is divided three times and gives 4.
int digitCount(quint64 value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

KindWords KindWords::forLocale(const QString &locale)
{
    return { L{ locale }(QStringLiteral("capitalContribution")),
             DividendsCopy::text(QStringLiteral("reversal"), locale),
             DividendsCopy::text(QStringLiteral("reversed"), locale) };
}

QString KindWords::text(bool isReversal, bool isReversed) const
{
    const QString &kind = isReversal ? reversal : contribution;
    return isReversed ? kind + QStringLiteral(" · ") + reversed : kind;
}

QStringList KindWords::all() const
{
    QStringList texts;
    // Counting through the bits fixes the order: contribution, reversed contribution, reversal,
    // reversed reversal. kindOf() returns positions in this order, so the two must change
    // together.
    for (int kind = 0; kind < kKinds; ++kind)
        texts.append(text((kind & kReversal) != 0, (kind & kReversed) != 0));
    return texts;
}

int kindOf(const CapitalContribution &record)
{
    // A reversal that was itself reversed sets both bits, 2 | 1 = 3, and so points at the last
    // text.
    return (record.reversalOf ? kReversal : 0) | (record.reversedBy ? kReversed : 0);
}

QString RowTexts::symbol() const
{
    return reversal ? QStringLiteral("arrow.uturn.backward")
                    : QStringLiteral("tray.and.arrow.down");
}

QString RowTexts::amountKind() const
{
    return reversal ? QStringLiteral("expense") : QStringLiteral("income");
}

QString RowTexts::accessibleText() const
{
    return date + QStringLiteral(", ") + amount + QStringLiteral(", ") + kind;
}

RowTexts texts(const CapitalContribution &record, const KindWords &words, const QString &locale)
{
    const bool reversal = record.reversalOf.has_value();
    return { record.id, LedgerDatePresentation::day(record.date, locale),
             CapitalContributionAmount::text(record, locale),
             words.text(reversal, record.reversedBy.has_value()), reversal };
}

// Replaces each digit with the widest one, so the result stands for every text of the same
// pattern. If 4 is the widest, "12 May 2024" becomes "44 May 4444". Characters other than 0 to 9
// stay as they are.
QString widened(const QString &text, const std::function<double(QChar)> &advance)
{
    QChar widestDigit = u'0';
    double widestAdvance = -1;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        const double width = advance(QChar(digit));
        // The first of equally wide digits wins, and the start at -1 lets even an advance of zero
        // count.
        if (width > widestAdvance) {
            widestAdvance = width;
            widestDigit = QChar(digit);
        }
    }
    QString out = text;
    for (QChar &c : out) {
        if (c >= u'0' && c <= u'9')
            c = widestDigit;
    }
    return out;
}

Shapes dayShapes(const QList<CapitalContribution> &records, const QString &locale)
{
    Shapes out;
    out.of.reserve(size_t(records.size()));
    // Each distinct day is read once; a day is formatted once per shape.
    QHash<QString, int> days;
    // Maps a shape's key to its place in `out.texts`, while `days` maps the day's raw text to the
    // same place.
    QHash<int, int> shapes;
    for (const CapitalContribution &record : records) {
        auto found = days.constFind(record.date);
        if (found == days.cend()) {
            int index = -1;
            if (const std::optional<QDate> date = LedgerDatePresentation::parseDay(record.date)) {
                // Packs the digits of the year, a one- or two-digit day and the month into one
                // number. The month is at most 12 and fits below 16, so keys don't collide:
                // 2024-05-10 gives (4 * 2 + 1) * 16 + 5 = 149 and 2024-05-09 gives 133.
                const int shape = (digitCount(quint64(std::abs(date->year()))) * 2
                                   + (date->day() >= 10 ? 1 : 0))
                        * 16
                    + date->month();
                index = shapes.value(shape, -1);
                if (index < 0) {
                    index = int(out.texts.size());
                    shapes.insert(shape, index);
                    out.texts.append(LedgerDatePresentation::day(record.date, locale));
                }
            } else {
                // A day that can't be read is its own shape, with its raw text as the sample, and
                // is shared only by records with the very same text.
                index = int(out.texts.size());
                out.texts.append(record.date);
            }
            found = days.insert(record.date, index);
        }
        out.of.push_back(*found);
    }
    return out;
}

Shapes amountShapes(const QList<CapitalContribution> &records,
                    const std::function<QString(const CapitalContribution &)> &text)
{
    Shapes out;
    out.of.reserve(size_t(records.size()));
    // The grouping follows from the digits.
    QHash<std::pair<QString, int>, int> shapes;
    // The place of the one dash shared by all records without a signed amount, or -1 until the
    // first of them turns up.
    int unsignable = -1;
    for (const CapitalContribution &record : records) {
        const std::optional<qint64> amount = CapitalContributionAmount::signedMinor(record);
        if (!amount) {
            if (unsignable < 0) {
                unsignable = int(out.texts.size());
                out.texts.append(QStringLiteral("—"));
            }
            out.of.push_back(unsignable);
            continue;
        }
        // The negation is done unsigned, because the lowest qint64 has no positive counterpart and
        // negating it as signed would overflow.
        const quint64 magnitude = *amount < 0 ? 0 - quint64(*amount) : quint64(*amount);
        // The lowest bit holds the sign: 125050 has six digits and gives 12, and -125050 gives 13,
        // so the room for a minus sign is measured separately.
        const std::pair<QString, int> shape(record.currency,
                                            digitCount(magnitude) * 2 + (*amount < 0 ? 1 : 0));
        auto found = shapes.constFind(shape);
        if (found == shapes.cend()) {
            found = shapes.insert(shape, int(out.texts.size()));
            // The first record of a shape supplies the sample, and later ones only point to it
            // without being formatted.
            out.texts.append(text(record));
        }
        out.of.push_back(*found);
    }
    return out;
}

} // namespace CapitalPersonRecords
