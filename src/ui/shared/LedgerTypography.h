#pragma once

#include "foundation/LedgerTextSize.h"

#include <QFont>

// The text styles of the ledger views, from the interface's one ramp (LedgerTextSize), each
// growing with the user's text size.
namespace LedgerTypography {

using Style = LedgerTextSize::TextStyle;

// The application font at a style's size.
[[nodiscard]] QFont font(Style style, QFont::Weight weight = QFont::Normal);
// The application font at `points` standard points, scaled like the styles.
[[nodiscard]] QFont sized(double points, QFont::Weight weight = QFont::Normal);
// Pixels per standard point at the current text size (1 at the standard size).
[[nodiscard]] double scale();

} // namespace LedgerTypography
