#pragma once

#include "model/LedgerTransaction.h"

#include <QList>
#include <QString>

// How the ledger shows the records the dividend book made.

// The colour kind of amounts of a dividend or capital contribution record, which move money in
// either direction: "income" when every non-zero amount is positive, "expense" when every one is
// negative, and "" (no kind, drawn in ink) for mixed signs, only zeros or no amounts. Any other
// kind is returned unchanged. Callers colour each amount by itself with a list of that one.
[[nodiscard]] QString distributionLedgerColorKind(const QString &financialKind,
                                                  const QList<qint64> &amounts);

// The row title of a dividend record: the movement's word and the participant's name, taken
// from `original` (the record a reversal reverses) when given; a reversal puts the reversal
// word in front.
[[nodiscard]] QString distributionLedgerTitle(const LedgerTransaction &transaction,
                                              const LedgerTransaction *original,
                                              const QString &locale);
