#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the signed-out window: the sign-in page, the pending application, the product
// introduction, and the texts the access-code flow and the company access page share with them.
namespace AuthEntryCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace AuthEntryCopy
