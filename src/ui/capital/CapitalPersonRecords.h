#pragma once

#include "model/CapitalState.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What a record row of the participant panel shows, worked out from the record alone, and the
// shapes of its texts, so that the rows of a long list are sized without each being formatted.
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
    // Every text the kind line can show, each at the index `kindOf` gives its records.
    [[nodiscard]] QStringList all() const;
};

// A record's kind: whether it is a reversal and whether it was reversed since, one of four.
[[nodiscard]] int kindOf(const CapitalContribution &record);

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

// Records grouped by the shape of a text they show: one text per shape, as the row shows it,
// and for each record the index of its shape. Texts of one shape are as wide as each other once
// every digit is drawn as the font's widest, so the shape's text stands for all of them.
struct Shapes
{
    QStringList texts;
    std::vector<int> of;
};

// `text` with each of its digits as the widest of the ten by `advance` (a digit's width in the
// font it is drawn in): as wide as any text of its shape.
[[nodiscard]] QString widened(const QString &text, const std::function<double(QChar)> &advance);

// By day: the month and the digit counts of day and year. A day that is no real day is shown as
// given and is a shape of its own.
[[nodiscard]] Shapes dayShapes(const QList<CapitalContribution> &records, const QString &locale);
// By signed amount: currency, sign and digit count, each shown as `text` shows it; an amount
// without a negation is shown "—".
[[nodiscard]] Shapes amountShapes(const QList<CapitalContribution> &records,
                                  const std::function<QString(const CapitalContribution &)> &text);

} // namespace CapitalPersonRecords
