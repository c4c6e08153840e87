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

} // namespace LedgerTextMetrics
