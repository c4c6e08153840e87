#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the company's member accounts: the members page and its rows, the activation code of
// the member form, the profile form and settings directory, and the refusal of a name holding a
// character no name may hold, which every form taking a name gives (NameFieldRule).
namespace CompanyIdentityCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace CompanyIdentityCopy
