#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the entry sheet that the ledger shows too.
namespace EntryCopy {
[[nodiscard]] const WordTable &table();
// The key itself when the table lacks it.
[[nodiscard]] QString text(const QString &key, const QString &locale);
} // namespace EntryCopy
