#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the non-cash dividend settlements shown in the ledger and of their detail sheet.
namespace LedgerSettlementCopy {
[[nodiscard]] const WordTable &table();
// The key itself when the table lacks it.
[[nodiscard]] QString text(const QString &key, const QString &locale);
} // namespace LedgerSettlementCopy
