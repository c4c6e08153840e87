#pragma once

#include <QFont>

// The user's text size, read from the application font, for the places where a layout changes
// with it: lengths that grow with the text, and the accessibility sizes at which pages switch to
// larger arrangements.
namespace LedgerTextSize {

// The application's body text at the standard size, in interface points.
inline constexpr double kStandardPoints = 13;
// From this multiple of the standard size on, the text size counts as an accessibility size.
inline constexpr double kAccessibilityFactor = 1.6;

// The application font's size over the standard size (1 at the standard size).
[[nodiscard]] double scale(const QFont &font);
[[nodiscard]] double scale();

// Whether the application font is at an accessibility size.
[[nodiscard]] bool isAccessibilitySize(const QFont &font);
[[nodiscard]] bool isAccessibilitySize();

// A length given for the standard size, grown or shrunk with the application font.
[[nodiscard]] double scaled(double length);

// The interface's text styles, each a size at the standard text size that follows the
// application font.
enum class TextStyle { caption, subheadline, body, headline, title3 };
[[nodiscard]] double points(TextStyle style);
// `base` in the style's size (and weight: headlines are semibold).
[[nodiscard]] QFont font(const QFont &base, TextStyle style);

} // namespace LedgerTextSize
