#include "foundation/AdaptiveGeometry.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using namespace AdaptiveGeometry;

// A child that answers its own size whatever it is offered.
SizeQuery fixed(double width, double height)
{
    return [=](std::optional<double>) {
        return QSizeF(width, height);
    };
}

// A child like a wrapping text: never wider than offered, one more line per lack of width.
SizeQuery text(double width, double lineHeight)
{
    return [=](std::optional<double> offered) {
        if (!offered || *offered >= width)
            return QSizeF(width, lineHeight);
        const double w = std::max(*offered, 1.0);
        return QSizeF(w, lineHeight * std::ceil(width / w));
    };
}

TEST(AdaptiveGeometryTest, PairStaysOnOneLineUntilItDoesNotFit)
{
    const LineLayout pair{ 10, 4, Arrangement::pair };
    const QList<SizeQuery> children{ text(100, 20), text(80, 20) };

    EXPECT_EQ(pair.size(children, 190), QSizeF(190, 20));
    const QList<QRectF> fits = pair.place(children, QRectF(5, 7, 190, 20));
    EXPECT_EQ(fits[0], QRectF(5, 7, 100, 20));
    EXPECT_EQ(fits[1], QRectF(115, 7, 80, 20)); // flush with the trailing edge

    EXPECT_TRUE(pair.measure(children, 190).horizontal);
    EXPECT_FALSE(pair.measure(children, 189).horizontal);
    EXPECT_EQ(pair.size(children, 189), QSizeF(189, 44));
    const QList<QRectF> stacked = pair.place(children, QRectF(0, 0, 189, 44));
    EXPECT_EQ(stacked[0], QRectF(0, 0, 189, 20));
    EXPECT_EQ(stacked[1], QRectF(0, 24, 189, 20));

    // A wide offer: the pair claims it all, the value still sits at the trailing edge.
    EXPECT_EQ(pair.size(children, 500).width(), 500);
    EXPECT_EQ(pair.place(children, QRectF(0, 0, 500, 20))[1].left(), 420);
}

// On one line a shorter child stands at the line's top, or in its middle where a page centres
// the line; stacked, each child starts its own line at the top either way.
TEST(AdaptiveGeometryTest, AShorterChildStandsAtTheTopOrInTheMiddleOfTheLine)
{
    const QList<SizeQuery> children{ fixed(100, 20), fixed(32, 32) };
    const struct
    {
        const char *name;
        Arrangement arrangement;
        LineAlignment alignment;
        double shorterTop;
    } cases[] = {
        { "pair at the top", Arrangement::pair, LineAlignment::top, 3 },
        { "pair centred", Arrangement::pair, LineAlignment::centre, 9 },
        { "leading at the top", Arrangement::leading, LineAlignment::top, 3 },
        { "leading centred", Arrangement::leading, LineAlignment::centre, 9 },
        { "trailing centred", Arrangement::trailing, LineAlignment::centre, 9 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LineLayout line{ 8, 6, c.arrangement };
        line.alignment = c.alignment;
        const QList<QRectF> frames = line.place(children, QRectF(0, 3, 300, 32));
        EXPECT_EQ(frames[0].top(), c.shorterTop);
        EXPECT_EQ(frames[0].height(), 20);
        EXPECT_EQ(frames[1].top(), 3);
        const QList<QRectF> stacked = line.place(children, QRectF(0, 3, 120, 58));
        EXPECT_EQ(stacked[0].top(), 3);
        EXPECT_EQ(stacked[1].top(), 29);
    }
}

TEST(AdaptiveGeometryTest, WithoutAWidthEveryLineLayoutKeepsOneLine)
{
    const QList<SizeQuery> children{ fixed(100, 20), fixed(60, 30), fixed(40, 10) };
    const double infinity = std::numeric_limits<double>::infinity();
    for (std::optional<double> none :
         { std::optional<double>(), std::optional<double>(infinity) }) {
        EXPECT_EQ((LineLayout{ 8, 8, Arrangement::pair }.size(children, none)), QSizeF(216, 30));
        EXPECT_EQ((LineLayout{ 8, 8, Arrangement::trailing }.size(children, none)),
                  QSizeF(216, 30));
        EXPECT_EQ((LineLayout{ 8, 8, Arrangement::equal }.size(children, none)), QSizeF(316, 30));
    }
}

TEST(AdaptiveGeometryTest, ActionsSitAgainstTheTrailingEdgeOrStackAtTheLeadingEdge)
{
    const LineLayout actions{ 8, 8, Arrangement::trailing };
    const QList<SizeQuery> buttons{ fixed(60, 32), fixed(70, 32), fixed(80, 32) };
    const QList<QRectF> row = actions.place(buttons, QRectF(0, 0, 300, 32));
    EXPECT_EQ(row[0], QRectF(74, 0, 60, 32));
    EXPECT_EQ(row[1], QRectF(142, 0, 70, 32));
    EXPECT_EQ(row[2], QRectF(220, 0, 80, 32));

    const QList<QRectF> stacked = actions.place(buttons, QRectF(0, 0, 200, 112));
    EXPECT_EQ(stacked[0], QRectF(0, 0, 200, 32));
    EXPECT_EQ(stacked[1], QRectF(0, 40, 200, 32));
    EXPECT_EQ(stacked[2], QRectF(0, 80, 200, 32));
}

// A field and the controls after it: on one line while all fit at their natural widths, the
// field taking what the others leave and each centred in the line's height; stacked otherwise.
TEST(AdaptiveGeometryTest, AFillingFieldTakesWhatTheControlsAfterItLeave)
{
    const LineLayout line{ 12, 8, Arrangement::filling };
    const QList<SizeQuery> children{ text(200, 36), fixed(90, 44) };
    EXPECT_EQ(line.size(children, std::nullopt), QSizeF(302, 44));
    const QList<QRectF> wide = line.place(children, QRectF(10, 5, 400, 44));
    EXPECT_EQ(wide[0], QRectF(10, 9, 298, 36));
    EXPECT_EQ(wide[1], QRectF(320, 5, 90, 44));

    EXPECT_TRUE(line.measure(children, 302).horizontal);
    EXPECT_FALSE(line.measure(children, 301).horizontal);
    EXPECT_EQ(line.size(children, 250), QSizeF(250, 36 + 8 + 44));
    const QList<QRectF> stacked = line.place(children, QRectF(0, 0, 250, 88));
    EXPECT_EQ(stacked[0], QRectF(0, 0, 250, 36));
    EXPECT_EQ(stacked[1], QRectF(0, 44, 250, 44));
}

TEST(AdaptiveGeometryTest, EqualColumnsShareTheWidth)
{
    const LineLayout columns{ 10, 12, Arrangement::equal };
    const QList<SizeQuery> children{ text(100, 20), text(60, 20), text(40, 20) };
    EXPECT_EQ(columns.size(children, std::nullopt).width(), 320);
    const LineMeasurement wide = columns.measure(children, 400);
    EXPECT_TRUE(wide.horizontal);
    for (const QSizeF &size : wide.sizes)
        EXPECT_DOUBLE_EQ(size.width(), 380.0 / 3);
    EXPECT_TRUE(columns.measure(children, 320).horizontal);
    EXPECT_FALSE(columns.measure(children, 319).horizontal);
    EXPECT_EQ(columns.size(children, 319), QSizeF(319, 20 * 3 + 12 * 2));
}

// A caption, a control and an optional value: one line while all three fit, centred on whole
// points; stacked without the caption otherwise, the control at its own width.
TEST(AdaptiveGeometryTest, CaptionedLineDropsItsCaptionWhenItStacks)
{
    const CaptionedLineLayout line{ 8, 2 };
    const QList<SizeQuery> withValue{ text(60, 15), text(120, 44), text(80, 16) };
    const QList<SizeQuery> withoutValue{ text(60, 15), text(120, 44) };
    EXPECT_EQ(line.size(withValue, std::nullopt), QSizeF(276, 44));
    EXPECT_EQ(line.size(withoutValue, std::nullopt), QSizeF(188, 44));

    // The caption's frame: beside the control on one line, empty when stacked.
    const QRectF caption(10, 34, 60, 15);
    const QRectF hidden(10, 20, 0, 0);
    struct Case
    {
        const char *label;
        bool withValue;
        double width;
        bool oneLine;
        double height;
        QRectF control;
        QRectF value;
    };
    const Case cases[] = {
        { "wide: the value at the trailing edge", true, 400, true, 44, QRectF(78, 20, 120, 44),
          QRectF(330, 34, 80, 16) },
        { "exactly the natural width", true, 276, true, 44, QRectF(78, 20, 120, 44),
          QRectF(206, 34, 80, 16) },
        { "a point short", true, 275, false, 62, QRectF(10, 20, 120, 44), QRectF(10, 66, 275, 16) },
        { "narrower than the control", true, 100, false, 106, QRectF(10, 20, 100, 88),
          QRectF(10, 110, 100, 16) },
        { "no value, one line", false, 188, true, 44, QRectF(78, 20, 120, 44), {} },
        { "no value, stacked", false, 187, false, 44, QRectF(10, 20, 120, 44), {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QList<SizeQuery> &children = c.withValue ? withValue : withoutValue;
        QList<QRectF> frames{ c.oneLine ? caption : hidden, c.control };
        if (c.withValue)
            frames.append(c.value);
        EXPECT_EQ(line.fitsOnOneLine(children, c.width), c.oneLine);
        EXPECT_EQ(line.size(children, c.width), QSizeF(c.width, c.height));
        EXPECT_EQ(line.place(children, QRectF(10, 20, c.width, c.height)), frames);
    }
}

// A sheet's title stands between its buttons, centred over the whole width, while its longest word
// fits there; otherwise it goes under the buttons across the width instead of breaking inside its
// words.
TEST(AdaptiveGeometryTest, TitleBarPutsATitleUnderItsButtonsWhenAWordCannotStandBetween)
{
    const TitleBarLayout bar{ 8, 4 };
    struct Case
    {
        const char *what;
        double width;
        double leastWidth; // the title's longest word
        bool trailing;
        bool beside;
    } const cases[] = {
        { "a short title between two buttons", 400, 60, true, true },
        // 80 + 8 on either side leave 400 - 176 = 224.
        { "a word exactly as wide as the room", 400, 224, true, true },
        { "a word a point wider", 400, 225, true, false },
        { "one button balanced by a gap", 300, 124, false, true },
        { "one button, a word too wide", 300, 125, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<SizeQuery> children{ fixed(80, 32), text(300, 20) };
        if (c.trailing)
            children.append(fixed(60, 32));
        EXPECT_EQ(bar.titleBesideButtons(children, c.leastWidth, c.width), c.beside);
        const QList<QRectF> frames = bar.place(children, c.leastWidth, QRectF(0, 0, c.width, 200));
        ASSERT_EQ(frames.size(), children.size());
        EXPECT_EQ(frames[0].topLeft().x(), 0);
        if (c.trailing) {
            EXPECT_EQ(frames[2].right(), c.width);
        }
        const double room = c.width - 2 * 88;
        const QSizeF size = bar.size(children, c.leastWidth, c.width);
        if (c.beside) {
            // Centred over the whole width, between the buttons.
            EXPECT_EQ(frames[1].left(), 88);
            EXPECT_EQ(frames[1].width(), room);
            EXPECT_EQ(size.height(), std::max(32.0, 20 * std::ceil(300 / room)));
        } else {
            // Under the buttons, across the width.
            EXPECT_EQ(frames[1], QRectF(0, 32 + 4, c.width, 20 * std::ceil(300 / c.width)));
            EXPECT_EQ(size.height(), 32 + 4 + frames[1].height());
        }
        EXPECT_EQ(size.width(), c.width);
    }
}

TEST(AdaptiveGeometryTest, EmptyLineLayout)
{
    const LineLayout empty{ 8, 8, Arrangement::pair };
    EXPECT_EQ(empty.size({}, 250), QSizeF(250, 0));
    EXPECT_EQ(empty.size({}, std::nullopt), QSizeF(0, 0));
    EXPECT_TRUE(empty.place({}, QRectF(0, 0, 250, 10)).isEmpty());
}

TEST(AdaptiveGeometryTest, ColumnCount)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        double width, minimum, spacing;
        int expected;
    } cases[] = {
        { 300, 20, -5, 6 },   { 300, 100, 0, 3 },     { 319, 100, 10, 2 }, { 320, 100, 10, 3 },
        { 0, 100, 8, 1 },     { -50, 100, 8, 1 },     { nan, 100, 8, 1 },  { 300, infinity, 8, 1 },
        { 300, 100, nan, 1 }, { 1e12, 44, 0, 10000 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(columnCount(c.width, c.minimum, c.spacing), c.expected) << c.width;
}

TEST(AdaptiveGeometryTest, GridRowsAndCells)
{
    const GridLayout grid{ 100, 10, 6 };
    const QList<SizeQuery> three{ fixed(10, 10), fixed(10, 10), fixed(10, 10) };
    EXPECT_EQ(grid.geometry(5000, three).columns, 3);
    EXPECT_EQ(grid.size(three, std::nullopt).width(), 300);
    QList<SizeQuery> ten;
    for (int i = 0; i < 10; ++i)
        ten.append(fixed(10, 10));
    EXPECT_EQ(grid.size(ten, std::nullopt).width(), 400);

    // Five children, two columns: three rows, each as tall as its tallest cell.
    const QList<SizeQuery> five{ fixed(10, 20), fixed(10, 35), fixed(10, 15), fixed(10, 10),
                                 fixed(10, 40) };
    const GridGeometry g = grid.geometry(230, five);
    EXPECT_EQ(g.columns, 2);
    EXPECT_DOUBLE_EQ(g.cell, 110);
    EXPECT_EQ(g.heights, (QList<double>{ 35, 15, 40 }));
    EXPECT_EQ(grid.size(five, 230), QSizeF(230, 35 + 15 + 40 + 6 * 2));
    const QList<QRectF> frames = grid.place(five, QRectF(0, 0, 230, 102));
    EXPECT_EQ(frames[0], QRectF(0, 0, 110, 35));
    EXPECT_EQ(frames[1], QRectF(120, 0, 110, 35));
    EXPECT_EQ(frames[3], QRectF(120, 41, 110, 15));
    EXPECT_EQ(frames[4], QRectF(0, 62, 110, 40));
}

TEST(AdaptiveGeometryTest, WrappingRowBreaksLikeWords)
{
    const WrappingRowLayout row{ 8, 6 };
    const QList<SizeQuery> three{ fixed(100, 20), fixed(100, 20), fixed(100, 20) };
    const WrappingPositions oneRow = row.positions(three, 316);
    EXPECT_EQ(oneRow.items[0].left(), 0);
    EXPECT_EQ(oneRow.items[1].left(), 108);
    EXPECT_EQ(oneRow.items[2].left(), 216);
    EXPECT_EQ(oneRow.height, 20);
    const WrappingPositions twoRows = row.positions(three, 315);
    EXPECT_EQ(twoRows.items[2].topLeft(), QPointF(0, 26));
    EXPECT_EQ(twoRows.height, 46);

    // Rows centre their children and are as tall as their tallest one.
    const WrappingPositions mixed
        = row.positions({ fixed(50, 20), fixed(50, 30), fixed(200, 10) }, 120);
    EXPECT_EQ(mixed.items[0].top(), 5);
    EXPECT_EQ(mixed.items[1].top(), 0);
    EXPECT_EQ(mixed.items[2].top(), 36);

    // A child wider than the row is offered the row's width and stands alone.
    const WrappingPositions wide = row.positions({ text(500, 20), fixed(40, 20) }, 300);
    EXPECT_EQ(wide.items[0], QRectF(0, 0, 300, 40));
    EXPECT_EQ(wide.items[1].topLeft(), QPointF(0, 46));
    const WrappingPositions after = row.positions({ fixed(40, 20), fixed(300, 20) }, 300);
    EXPECT_EQ(after.items[1].topLeft(), QPointF(0, 26));

    EXPECT_EQ(row.size({}, 250), QSizeF(250, 0));
    EXPECT_EQ(row.size({}, std::nullopt), QSizeF(0, 0));
    EXPECT_EQ(row.size(three, std::nullopt), QSizeF(316, 20));
}

} // namespace
