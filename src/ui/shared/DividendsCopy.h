#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the dividend pages and editors, shared with the capital form and pages (uncertain
// results, reloads, discarding, saving and retrying, receipts, reversals, the no-access text).
namespace DividendsCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace DividendsCopy

// Words of the switch between a new allocation and a new advance.
namespace DividendCreationCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace DividendCreationCopy
