#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the sheet that orders a kind's categories; the categories page labels its order
// button with "sort".
namespace CategoryOrderCopy {

const WordTable &table();

// The key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace CategoryOrderCopy
