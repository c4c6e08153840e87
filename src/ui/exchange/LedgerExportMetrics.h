#pragma once

// The export page's fixed spacings and insets, in points, in one place: the page lays itself
// out from these, and tests hold it to them.
namespace LedgerExportMetrics {

// The page's column: between its sections.
inline constexpr int kSectionSpacing = 24;

// Every card: between its title and each item, and its inset on every side.
inline constexpr int kCardSpacing = 14;
inline constexpr int kCardInset = 16;

// The date section of the scope card: between its parts.
inline constexpr int kDateSpacing = 12;

// The file-content row: between its parts, between the two lines of its text column, and the
// least gap before the badge.
inline constexpr int kFileRowSpacing = 12;
inline constexpr int kFileTextSpacing = 4;
inline constexpr int kBadgeGap = 12;

// The receipt-index switch and its hint: between the two lines.
inline constexpr int kSwitchLineSpacing = 3;

// The preview's figures: apart in a row, and apart in a column once the row does not fit.
inline constexpr int kFigureRowSpacing = 20;
inline constexpr int kFigureColumnSpacing = 8;

// The action bar: between its parts, and its insets left and right, top and bottom.
inline constexpr int kBarSpacing = 12;
inline constexpr int kBarSideInset = 24;
inline constexpr int kBarEdgeInset = 12;

} // namespace LedgerExportMetrics
