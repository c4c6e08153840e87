#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the company's member accounts: the members page and its rows, the activation code of
// the member form, and the profile form and settings directory.
namespace CompanyIdentityCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace CompanyIdentityCopy
