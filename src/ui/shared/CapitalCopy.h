#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the capital pages: the capital action form, the contributions page and its detail,
// the capital components and the capital, settings and workspace pages that name capital things.
namespace CapitalCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace CapitalCopy

// Words of the analysis blocks of the capital overview; every key it lacks is looked up in
// CapitalCopy.
namespace CapitalAnalysisCopy {

const WordTable &table();

// This table's text, else CapitalCopy's, else the key itself.
QString text(const QString &key, const QString &locale);

} // namespace CapitalAnalysisCopy
