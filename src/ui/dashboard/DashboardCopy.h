#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the shared dashboard pieces: the currency strip and its picker.
namespace DashboardCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

// The name of the strip's current choice: the currency's name and code, or the "analysis
// currency" words while nothing is chosen.
QString currencyChoice(const QString &selected, const QString &locale);
// What assistive technology reads for the strip: what it picks, " · ", the current choice.
QString stripAccessibleName(const QString &selected, const QString &locale);

} // namespace DashboardCopy
