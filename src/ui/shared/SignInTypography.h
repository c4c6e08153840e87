#pragma once

#include <QFont>

// The text styles of the signed-out pages, derived from the application font so they follow
// the desktop's font choice. Pixel sizes keep the layout widths predictable.
namespace SignInTypography {

enum class Style { title, title2, headline, body, subheadline, caption };

[[nodiscard]] QFont font(Style style, QFont::Weight weight = QFont::Normal);
// A font of a fixed pixel size, for the product name that does not follow the text size.
[[nodiscard]] QFont fixed(int pixelSize, QFont::Weight weight, qreal letterSpacing = 0);

} // namespace SignInTypography
