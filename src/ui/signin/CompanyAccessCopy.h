#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the company access sheet: switching, joining and applying for another company.
namespace CompanyAccessCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace CompanyAccessCopy
