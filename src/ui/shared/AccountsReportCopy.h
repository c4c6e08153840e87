#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of an account's fund-movement report; the accounts page borrows its balance heading and
// the hint of a currency row.
namespace AccountsReportCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace AccountsReportCopy
