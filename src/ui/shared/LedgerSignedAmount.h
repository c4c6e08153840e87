#pragma once

#include "model/LedgerTransaction.h"

#include <QString>

// One leg's amount as the ledger shows it: the money text of its currency, with "+" after the
// code and its blank when the amount is 1 or more ("IDR +1,500"); zero and negative amounts as
// formatted.
[[nodiscard]] QString ledgerSignedAmount(const LedgerLeg &leg, const QString &locale);
// The same from the leg's money text as Money::format gives it, for a caller that needs both.
[[nodiscard]] QString ledgerSignedText(const LedgerLeg &leg, QString formatted);
