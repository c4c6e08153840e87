#pragma once

#include "model/CapitalState.h"

#include <QString>

// The capital book as one CSV table: contributions, baseline lines and ownership lines.
namespace CapitalCSV {

// The file text, in the document form of LedgerCSV. Names are those stored in the records.
[[nodiscard]] QString render(const CapitalState &book);

} // namespace CapitalCSV
