#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the overview and ledger pages. The table doubles as the built-in fallback of the
// general lookup `L`, which reads `table()` directly.
namespace LedgerV3Copy {

const WordTable &table();

// This table's text; a key the table lacks goes to the general lookup `L`.
QString text(const QString &key, const QString &locale);

} // namespace LedgerV3Copy
