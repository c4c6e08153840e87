#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the category form and the icon picker. Unlike the page tables, the locale is first
// reduced to one of the four interface languages, so "en-us" or "id_ID" read their own column.
namespace EnterpriseCategoryCopy {

const WordTable &table();

// The key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace EnterpriseCategoryCopy
