#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Widths of interface texts in the application font, in whole points (logical pixels), so
// pages can size grids and sheets from the very labels they will show.
namespace LedgerTextMetrics {

// Medium, semibold and bold keep their weight; every other weight measures as regular.
[[nodiscard]] double width(const QString &text, double fontSize,
                           QFont::Weight weight = QFont::Normal);

// A cell as wide as the longest word plus padding, or about a third of the whole label plus
// padding; between 60 and 144 at a 12-point font, both bounds scaling with the size.
[[nodiscard]] double gridCellWidth(const QStringList &labels, double fontSize, double padding);

// The text with every web address in it ("scheme://...") held together on one line: wrapping
// moves the whole address to the next line rather than breaking it after a slash. Adds only
// invisible word joiners.
[[nodiscard]] QString keepingAddressesWhole(const QString &text);

// The text with a line break allowed at its blanks only, so that wrapping never splits a figure
// (line breaking would otherwise break "9.000.000" after its first point). Adds only invisible
// word joiners.
[[nodiscard]] QString keepingFiguresWhole(const QString &text);

// A control that draws its own text and has to cut it where it stands answers this property
// with the whole text (empty while the text fits), so the screen gallery can report it like a
// cut label.
inline constexpr char kCutTextProperty[] = "cutText";

} // namespace LedgerTextMetrics
