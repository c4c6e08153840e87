#include "capital/CapitalPersonRecords.h"

#include "capital/CapitalContributionAmount.h"
#include "foundation/L.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DividendsCopy.h"

#include <QHash>
#include <QSet>

namespace CapitalPersonRecords {

namespace {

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
    return { text(false, false), text(false, true), text(true, false), text(true, true) };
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

WidthStandIns widthStandIns(const QList<CapitalContribution> &records, const QString &locale)
{
    WidthStandIns out;
    // All records of the list are in the page's currency.
    const AmountShapes shapes = amountShapes(records);
    for (const CapitalContribution &record : shapes.records)
        out.amounts.append(Money::format(*CapitalContributionAmount::signedMinor(record),
                                         record.currency, locale));
    if (shapes.unsignable)
        out.amounts.append(QStringLiteral("—"));
    out.dates = dayStandIns(records, locale);
    return out;
}

AmountShapes amountShapes(const QList<CapitalContribution> &records)
{
    AmountShapes out;
    // The grouping follows from the digits.
    QHash<QString, QSet<int>> seen;
    for (const CapitalContribution &record : records) {
        const std::optional<qint64> amount = CapitalContributionAmount::signedMinor(record);
        if (!amount) {
            out.unsignable = true;
            continue;
        }
        const quint64 magnitude = *amount < 0 ? 0 - quint64(*amount) : quint64(*amount);
        const int shape = digitCount(magnitude) * 2 + (*amount < 0 ? 1 : 0);
        QSet<int> &shapes = seen[record.currency];
        if (!shapes.contains(shape)) {
            shapes.insert(shape);
            out.records.append(record);
        }
    }
    return out;
}

QStringList dayStandIns(const QList<CapitalContribution> &records, const QString &locale)
{
    // Each distinct day once, then one per month, day digits and year digits.
    QSet<QString> days;
    for (const CapitalContribution &record : records)
        days.insert(record.date);
    QStringList out;
    QHash<int, QString> dayShapes;
    for (const QString &day : std::as_const(days)) {
        const std::optional<QDate> date = LedgerDatePresentation::parseDay(day);
        if (!date) {
            out.append(day);
            continue;
        }
        const int shape
            = (digitCount(quint64(std::abs(date->year()))) * 2 + (date->day() >= 10 ? 1 : 0)) * 16
            + date->month();
        if (!dayShapes.contains(shape))
            dayShapes.insert(shape, day);
    }
    for (const QString &day : std::as_const(dayShapes))
        out.append(LedgerDatePresentation::day(day, locale));
    return out;
}

} // namespace CapitalPersonRecords
