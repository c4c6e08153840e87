/*
 * Works out the frames of a row from its texts, a width and a measuring callback, drawing nothing
 * itself. `place` takes the natural sizes first and tries the arrangements from the widest to the
 * narrowest need; the one chosen is then measured again at its final widths, since wrapping
 * changes heights. The vertical position runs down from the top padding, and the row's height and
 * the chevron come last because they depend on where the content ended. The frames hold only if
 * the caller draws with the fonts and wrapping its callback measured.
 */
#include "dividends/DividendBatchRowGeometry.h"

#include "foundation/AdaptiveGeometry.h"

#include <algorithm>

namespace DividendBatchRowGeometry {

namespace {

constexpr double kRowPadding = 8;
// 15 for the symbol and 12 of gap: texts begin at 27, and so do figures placed under them.
constexpr double kTextIndent = kSymbolSize + 12;
constexpr double kTextGap = 4;
constexpr double kSideGap = 12;
constexpr double kColumnGap = 16;
constexpr double kChevronGap = 8;
constexpr double kFigureGap = 6;

struct BatchRowLead
{
    QSizeF period;
    QSizeF state;
    [[nodiscard]] double width() const
    {
        return kTextIndent + std::max(period.width(), state.width());
    }
    [[nodiscard]] double height() const
    {
        // Texts of 17 and 14 points give 17 + 4 + 14 = 35; the symbol's 15 is the least the block
        // can have.
        return std::max(kSymbolSize, period.height() + kTextGap + state.height());
    }
};

BatchRowLead batchRowLead(const Texts &texts, const Measure &measure,
                          std::optional<double> textWidth)
{
    return { measure(texts.period, TextRole::title, textWidth),
             measure(texts.state, TextRole::caption, textWidth) };
}

// A figure as one block: its caption over its amount.
AdaptiveGeometry::SizeQuery batchRowFigure(const Texts &texts, const Measure &measure, int i)
{
    // The query keeps references to the texts and the callback, so it must not outlive them; the
    // number of the figure is copied.
    return [&texts, &measure, i](std::optional<double> width) {
        const QSizeF caption = measure(texts.captions[i], TextRole::caption, width);
        const QSizeF amount = measure(texts.amounts[i], TextRole::amount, width);
        return QSizeF(std::max(caption.width(), amount.width()),
                      caption.height() + kTextGap + amount.height());
    };
}

void placeBatchRowFigure(Frames &frames, int i, const Texts &texts, const Measure &measure,
                         const QRectF &cell)
{
    // Heights are taken at the cell's own width, so a caption that wraps pushes down the amount
    // under it.
    const double caption = measure(texts.captions[i], TextRole::caption, cell.width()).height();
    const double amount = measure(texts.amounts[i], TextRole::amount, cell.width()).height();
    frames.captions[i] = QRectF(cell.left(), cell.top(), cell.width(), caption);
    frames.amounts[i] = QRectF(cell.left(), cell.top() + caption + kTextGap, cell.width(), amount);
}

} // namespace

Frames place(const Texts &texts, const Measure &measure, double width)
{
    Frames frames;
    // A width of 400 leaves 400 - 10 - 8 = 382; a row narrower than 18 is held at 0.
    const double content = std::max(width - kChevronSize - kChevronGap, 0.0);
    const QList<AdaptiveGeometry::SizeQuery> figures{ batchRowFigure(texts, measure, 0),
                                                      batchRowFigure(texts, measure, 1),
                                                      batchRowFigure(texts, measure, 2) };
    const AdaptiveGeometry::LineLayout columns{ kColumnGap, kFigureGap,
                                                AdaptiveGeometry::Arrangement::equal };
    const double figuresWidth = columns.measure(figures, std::nullopt).width;
    const BatchRowLead natural = batchRowLead(texts, measure, std::nullopt);

    const auto placeLead = [&](double top, double textWidth) {
        const BatchRowLead lead = batchRowLead(texts, measure, textWidth);
        frames.symbol
            = QRectF(0, top + (lead.height() - kSymbolSize) / 2, kSymbolSize, kSymbolSize);
        frames.period = QRectF(kTextIndent, top, textWidth, lead.period.height());
        frames.state = QRectF(kTextIndent, frames.period.bottom() + kTextGap, textWidth,
                              lead.state.height());
        return lead.height();
    };

    double bottom = kRowPadding;
    // With 382 to fill, a natural lead of 117 and figures of 220 need 117 + 12 + 220 = 349 and
    // fit. The texts then get 382 - 12 - 220 - 27 = 123, more than their natural 90.
    if (natural.width() + kSideGap + figuresWidth <= content) {
        frames.arrangement = Arrangement::beside;
        const double textWidth = content - kSideGap - figuresWidth - kTextIndent;
        const double leadHeight = batchRowLead(texts, measure, textWidth).height();
        const double figuresHeight = columns.size(figures, figuresWidth).height();
        // The shorter block is centred on the taller: a lead of 35 beside figures of 45 starts 5
        // lower.
        const double line = std::max(leadHeight, figuresHeight);
        placeLead(kRowPadding + (line - leadHeight) / 2, textWidth);
        const QRectF block(content - figuresWidth, kRowPadding + (line - figuresHeight) / 2,
                           figuresWidth, figuresHeight);
        const QList<QRectF> cells = columns.place(figures, block);
        for (int i = 0; i < 3; ++i)
            placeBatchRowFigure(frames, i, texts, measure, cells.at(i));
        bottom += line;
    } else {
        const double textWidth = std::max(content - kTextIndent, 0.0);
        double y = kRowPadding + placeLead(kRowPadding, textWidth) + kFigureGap;
        if (columns.measure(figures, textWidth).horizontal) {
            frames.arrangement = Arrangement::below;
            const double height = columns.size(figures, textWidth).height();
            const QList<QRectF> cells
                = columns.place(figures, QRectF(kTextIndent, y, textWidth, height));
            for (int i = 0; i < 3; ++i)
                placeBatchRowFigure(frames, i, texts, measure, cells.at(i));
            y += height;
        } else {
            frames.arrangement = Arrangement::stacked;
            const AdaptiveGeometry::LineLayout pair{ kSideGap, 2,
                                                     AdaptiveGeometry::Arrangement::pair };
            for (int i = 0; i < 3; ++i) {
                const QList<AdaptiveGeometry::SizeQuery> parts{
                    [&, i](std::optional<double> w) {
                        return measure(texts.captions[i], TextRole::caption, w);
                    },
                    [&, i](std::optional<double> w) {
                        return measure(texts.amounts[i], TextRole::amount, w);
                    },
                };
                const QRectF bounds(kTextIndent, y, textWidth,
                                    pair.size(parts, textWidth).height());
                const QList<QRectF> placed = pair.place(parts, bounds);
                // Frames come back in the order of the parts. Equal tops are taken to mean side by
                // side: in bounds 20 high a caption of 14 then moves down 3.
                frames.captions[i] = placed.at(0);
                frames.amounts[i] = placed.at(1);
                // Side by side, the smaller caption sits on the amount's middle.
                if (placed.at(0).top() == placed.at(1).top())
                    frames.captions[i].moveTop(bounds.top()
                                               + (bounds.height() - placed.at(0).height()) / 2);
                // No gap after the last figure, where the row's own padding follows.
                y = bounds.bottom() + (i < 2 ? kFigureGap : 0);
            }
        }
        bottom = y;
    }
    // A single line of 35 ends at 43, and 43 + 8 = 51 is raised to 52.
    frames.height = std::max(kMinimumHeight, bottom + kRowPadding);
    frames.chevron = QRectF(width - kChevronSize, (frames.height - kChevronSize) / 2, kChevronSize,
                            kChevronSize);
    return frames;
}

} // namespace DividendBatchRowGeometry
