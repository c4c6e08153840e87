#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the ledger's flow panel, direction choice and filter controls.
namespace LedgerFilterCopy {
[[nodiscard]] const WordTable &table();
// The key itself when the table lacks it.
[[nodiscard]] QString text(const QString &key, const QString &locale);
} // namespace LedgerFilterCopy
