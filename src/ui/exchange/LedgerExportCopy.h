#pragma once

#include "language/WordTable.h"

#include <QString>

#include <exception>

// Words of the ledger export page.
namespace LedgerExportCopy {

const WordTable &table();

// The key itself when the table lacks it.
[[nodiscard]] QString text(const QString &key, const QString &locale);

// The message of a failed export: the page's own words for a changed ledger or scope, the
// service's localized message for another APIError, "failed" for anything else.
[[nodiscard]] QString error(const std::exception_ptr &failure, const QString &locale);

} // namespace LedgerExportCopy
