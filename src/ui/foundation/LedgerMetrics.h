#pragma once

#include <QList>
#include <QSizeF>

// Sizes the shared building blocks agree on, as plain values so they can be checked without
// widgets.
namespace LedgerMetrics {

// The room a sheet may fill when it is opened from no window at all: the window's minimum.
inline constexpr QSizeF kDefaultContainer{ 900, 640 };

// A sheet's size inside a container: the request, cut to the container less 48 by 64 points,
// never below 1 point. A sheet opened from a sheet is clamped against that sheet.
[[nodiscard]] QSizeF clampSheetSize(const QSizeF &requested, const QSizeF &container);

// The page header's height when several parts report one: the largest, 48 when none does.
inline constexpr double kDefaultHeaderHeight = 48;
[[nodiscard]] double headerHeight(const QList<double> &reported);

} // namespace LedgerMetrics
