#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// Where the parts of an allocation row go at a given width. The symbol, the period and its state
// lead; the three figures (a caption over each amount) sit beside them while everything fits on
// one line, under the texts in three equal columns when only the figures fit there, and one
// figure a line (caption and amount paired) when not even that. The amounts never leave the row:
// rather than being cut they wrap. The chevron stays at the trailing edge.
namespace DividendBatchRowGeometry {

enum class TextRole { title, caption, amount };
// A text's size: its natural size without a width, wrapped within a width otherwise.
using Measure
    = std::function<QSizeF(const QString &text, TextRole role, std::optional<double> width)>;

struct Texts
{
    QString period;
    QString state;
    std::array<QString, 3> captions;
    std::array<QString, 3> amounts;
};

enum class Arrangement { beside, below, stacked };

struct Frames
{
    Arrangement arrangement = Arrangement::beside;
    QRectF symbol;
    QRectF period;
    QRectF state;
    std::array<QRectF, 3> captions;
    std::array<QRectF, 3> amounts;
    QRectF chevron;
    double height = 0;
};

inline constexpr double kSymbolSize = 15;
inline constexpr double kChevronSize = 10;
inline constexpr double kMinimumHeight = 52;

// Frames relative to the row's top-left corner for a row `width` wide.
[[nodiscard]] Frames place(const Texts &texts, const Measure &measure, double width);

} // namespace DividendBatchRowGeometry
