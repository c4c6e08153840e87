#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the money pages: the summary, the funds sheet and cards, the overview rows, the
// records sheet, the trend charts and the reports, which reach it through their own tables.
namespace FinanceCopy {

const WordTable &table();

// This table's text; a key the table lacks goes on to LedgerV3Copy and from there to `L`.
QString text(const QString &key, const QString &locale);

} // namespace FinanceCopy
