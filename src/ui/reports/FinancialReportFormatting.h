#pragma once

#include <QString>

struct MetricComparison;

// Texts of report figures.
namespace FinancialReportFormatting {

// One line saying how a figure changed against the compared range: a percentage with one
// digit ("+12.3%"), a signed amount where no percentage can be given, or a word ("Unchanged
// from previous period", "No comparable data yet"). The "+" is decided on the exact value, so a
// rise below 0.05 per cent still reads "+0.0%".
[[nodiscard]] QString change(const MetricComparison &comparison, const QString &currency,
                             const QString &locale);

} // namespace FinancialReportFormatting
