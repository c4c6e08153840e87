#pragma once

#include "model/DividendState.h"

#include <QString>

// The dividend book as one CSV table: one entitlement row per batch line, then one row per
// settlement movement.
namespace DividendCSV {

// The file text, in the document form of LedgerCSV. The file is the same in every interface
// language; `locale` is accepted so callers pass what they pass to every writer.
[[nodiscard]] QString render(const DividendState &book, const QString &locale);

} // namespace DividendCSV
