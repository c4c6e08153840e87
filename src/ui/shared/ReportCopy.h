#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the report pages. A key this table lacks goes on to FinanceCopy, so the report pages
// reach the money pages' words too; a key here hides the same key there.
namespace ReportCopy {

const WordTable &table();
QString text(const QString &key, const QString &locale);

} // namespace ReportCopy

// Words of the analysis parts of the reports page (account matrix, cash sources, analysis
// scope). A key this table lacks goes on to ReportCopy.
namespace ReportAnalysisCopy {

const WordTable &table();
QString text(const QString &key, const QString &locale);

} // namespace ReportAnalysisCopy
