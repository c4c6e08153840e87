#pragma once

#include <QFont>

// The text styles of the ledger views: the interface's shared styles (LedgerTextSize) and the
// few more the ledger draws, each growing with the user's text size.
namespace LedgerTypography {

enum class Style { caption2, caption, subheadline, body, headline, title3, title2 };

// The application font at a style's size.
[[nodiscard]] QFont font(Style style, QFont::Weight weight = QFont::Normal);
// The application font at `points` standard points, scaled like the styles.
[[nodiscard]] QFont sized(double points, QFont::Weight weight = QFont::Normal);
// Pixels per standard point at the current text size (1 at the standard size).
[[nodiscard]] double scale();

} // namespace LedgerTypography
