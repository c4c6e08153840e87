#pragma once

#include "language/WordTable.h"

#include <QString>

// The entry form's own words: account and destination messages, the names of the 18 currencies,
// amount and balance labels, receipt texts, save titles, the discard dialog and the texts of an
// unconfirmed save. Its currency labels serve every page that names a currency.
namespace EntryWords {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

// The currency's name in the locale's language, a blank and the code ("US dollar USD"); the code
// alone when the table has no name for it (other codes, other letter case, an empty code).
QString currency(const QString &code, const QString &locale);

} // namespace EntryWords
