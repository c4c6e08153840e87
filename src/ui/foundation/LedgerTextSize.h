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
// The same in whole pixels, as a symbol's side or a fixed room takes it.
[[nodiscard]] int scaledPixels(double length);

// The interface's text styles: one ramp, each style a size and a weight at the standard text size
// that follow the member's text size. The five styles the product was built on keep their sizes
// (caption 11, subheadline 12, body 13, headline 14 semibold, title 3 17); the others take the
// steps the desktop platform's own ramp puts around them: caption 2 a step below caption,
// footnote and callout between their neighbours, and title 2, title 1 and large title above
// title 3. Text is drawn in whole pixels, so a style between two others may draw at one of their
// sizes where the text size leaves no pixel between them.
enum class TextStyle {
    caption2,
    caption,
    footnote,
    subheadline,
    callout,
    body,
    headline,
    title3,
    title2,
    title1,
    largeTitle,
};

// One step of the ramp.
struct TextStyleMetrics
{
    double points; // at the standard text size
    QFont::Weight weight;
};
[[nodiscard]] TextStyleMetrics metrics(TextStyle style);

// The style's size at the member's text size.
[[nodiscard]] double points(TextStyle style);
// `base` in the style's size; in the style's weight where the style has one of its own (the
// headline's), else in the weight `base` was given.
[[nodiscard]] QFont font(const QFont &base, TextStyle style);
// `base` in the style's size, in `weight` where a text asks for another weight than its style's.
[[nodiscard]] QFont font(const QFont &base, TextStyle style, QFont::Weight weight);
// The application font in the style's size and weight.
[[nodiscard]] QFont font(TextStyle style);
[[nodiscard]] QFont font(TextStyle style, QFont::Weight weight);
// `base` at a size given in standard points where a text names its own size: it follows the
// member's text size as the styles do.
[[nodiscard]] QFont sized(const QFont &base, double standardPoints, QFont::Weight weight);
// `base` asking for digits of one width, so figures stacked in a column line up digit under
// digit: the family stays where it has such digits, the platform picks a monospaced one where not.
[[nodiscard]] QFont monospacedDigits(const QFont &base);

} // namespace LedgerTextSize
