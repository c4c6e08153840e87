#pragma once

#include <QString>

// Day arithmetic shared by the capital and dividend books and the opening-balance rules.
namespace CapitalMath {

// True for a real Gregorian day written "yyyy-MM-dd" with ASCII digits and a year of at least 1.
// Days that pass compare in calendar order as plain text, which the calculators rely on.
[[nodiscard]] bool validDay(const QString &text);

} // namespace CapitalMath
