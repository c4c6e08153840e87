#pragma once

#include "model/CapitalState.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a record row of the participant panel shows, worked out from the record alone, and the
// few texts that stand for the widest of them so that every row of a long list can share one
// layout without each row being formatted.
namespace CapitalPersonRecords {

// The words of a row's kind line, looked up once per list.
struct KindWords
{
    QString contribution;
    QString reversal;
    QString reversed;

    [[nodiscard]] static KindWords forLocale(const QString &locale);
    // "Capital contribution" or "Reversal", with "· Reversed" after a record reversed since.
    [[nodiscard]] QString text(bool isReversal, bool isReversed) const;
    // Every text the kind line can show.
    [[nodiscard]] QStringList all() const;
};

struct RowTexts
{
    QString id;
    QString date;
    // Negated for a reversal; "—" when the amount has no negation.
    QString amount;
    QString kind;
    // A reversal: drawn in the expense colour with the turn-back symbol.
    bool reversal = false;

    [[nodiscard]] QString symbol() const;
    // The kind of entry whose colour the amount takes.
    [[nodiscard]] QString amountKind() const;
    // What assistive technology reads for the row: date, amount and kind.
    [[nodiscard]] QString accessibleText() const;
};

[[nodiscard]] RowTexts texts(const CapitalContribution &record, const KindWords &words,
                             const QString &locale);

// Texts at least as wide as every date and every amount the rows of `records` show, once each
// of their digits is drawn as the font's widest digit: one per shape of text (a month name, the
// digit counts of day and year; the sign and digit count of an amount), not one per record. A
// day that is no real day is shown as given and stands for itself.
struct WidthStandIns
{
    QStringList dates;
    QStringList amounts;
};
[[nodiscard]] WidthStandIns widthStandIns(const QList<CapitalContribution> &records,
                                          const QString &locale);

// The days of `records` as shown, one per shape of day (as `WidthStandIns::dates`).
[[nodiscard]] QStringList dayStandIns(const QList<CapitalContribution> &records,
                                      const QString &locale);
// One record of `records` per shape of its signed amount: currency, sign and digit count; and
// whether any record's amount has no sign the list can show ("—").
struct AmountShapes
{
    QList<CapitalContribution> records;
    bool unsignable = false;
};
[[nodiscard]] AmountShapes amountShapes(const QList<CapitalContribution> &records);

} // namespace CapitalPersonRecords
