#pragma once

#include <QString>

// How the figure atoms arrange themselves in the width they are given, and what assistive
// technology hears of them, apart from their widgets. Widths are in device-independent points.
namespace OverviewFigureLayout {

// An amount stays on one line while its whole text fits; otherwise the code goes above the
// number.
enum class AmountForm { oneLine, twoLines };
[[nodiscard]] AmountForm amountForm(double oneLineWidth, double offeredWidth);

// A value row: title, a gap of at least 8, the amount and a chevron, 16 apart, on one line while
// they fit at their natural widths; otherwise the title above the amount, without the chevron.
constexpr double kRowSpacing = 16;
constexpr double kRowLeastGap = 8;
constexpr double kRowStackSpacing = 6;
enum class RowForm { sideBySide, stacked };
[[nodiscard]] double sideBySideWidth(double titleWidth, double amountWidth, double chevronWidth);
[[nodiscard]] RowForm valueRowForm(double titleWidth, double amountWidth, double chevronWidth,
                                   double offeredWidth);

// A tappable figure is one element: its title, a blank and the full amount text.
[[nodiscard]] QString accessibleName(const QString &title, const QString &amountText);

} // namespace OverviewFigureLayout
