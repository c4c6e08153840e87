#pragma once

#include "model/LedgerTransaction.h"

#include <QString>

// The ledger row title of a record the capital book made: the capital-contribution word and
// the participant's name, the name taken from `original` (the contribution a reversal
// reverses) whenever that is given, even when it has none. A reversal puts the reversal word in
// front; the kind is compared exactly.
[[nodiscard]] QString capitalLedgerTitle(const LedgerTransaction &transaction,
                                         const LedgerTransaction *original, const QString &locale);
