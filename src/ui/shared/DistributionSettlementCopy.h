#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of dividend records in the ledger: their titles and the advance offsets listed in a
// record's detail.
namespace DistributionSettlementCopy {
[[nodiscard]] const WordTable &table();
// The key itself when the table lacks it.
[[nodiscard]] QString text(const QString &key, const QString &locale);
} // namespace DistributionSettlementCopy
