#pragma once

#include <QFont>
#include <QList>
#include <QString>

#include <functional>

// The width rule of amount columns: the widest value plus room, or the widest heading word plus
// room (headings wrap between words), never under 96 points.
namespace CapitalTableSizing {

// Single-line width of a text at a font size and weight, in points.
using Measure = std::function<double(const QString &text, double fontSize, QFont::Weight weight)>;

// Values are measured at medium weight plus 24, heading words at regular weight plus 12; each
// width is rounded up to a whole point before the room is added.
[[nodiscard]] double valueWidth(const QList<QString> &values, const QList<QString> &headings,
                                double fontSize, const Measure &measure);
// The same with the application font's measurements.
[[nodiscard]] double valueWidth(const QList<QString> &values, const QList<QString> &headings,
                                double fontSize);

} // namespace CapitalTableSizing
