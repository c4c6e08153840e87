/*
 * Checks that symbol names lead to bundled drawings and that these are rendered in the requested
 * tint, size, pixel ratio and weight. Rendered pixmaps are judged by counting pixels through
 * coverage(), or by comparing whole images where two results should match or differ. Names outside
 * the table must give one common fallback drawing.
 */
#include "foundation/SymbolIcon.h"
#include "catalog/SymbolTable.h"

#include <QFile>
#include <QImage>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

// Counts the pixels that are drawn, those drawn solidly enough to carry a reliable colour, and
// those of them in the tint (ignoring alpha).
struct Coverage
{
    int drawn = 0;
    int solid = 0;
    int tinted = 0;
};

// The counts nest: tinted pixels are among the solid ones, and those among the drawn ones. Equal
// tinted and solid counts therefore mean that no solid pixel has a foreign colour.
Coverage coverage(const QPixmap &pixmap, const QColor &tint)
{
    Coverage result;
    // ARGB32 stores colour apart from alpha, so a half-transparent pixel can still be compared
    // with the tint directly.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            ++result.drawn;
            // Faint antialiased edges lose their colour precision when unpremultiplied.
            if (pixel.alpha() < 64)
                continue;
            ++result.solid;
            // Allows for rounding: at alpha 64 a premultiplied channel moves in steps of about
            // 255/64, or 4, well within 8. For a tint with red 200, values from 192 to 208 pass.
            if (std::abs(pixel.red() - tint.red()) <= 8
                && std::abs(pixel.green() - tint.green()) <= 8
                && std::abs(pixel.blue() - tint.blue()) <= 8)
                ++result.tinted;
        }
    }
    return result;
}

TEST(SymbolIconTest, EveryTableEntryIsABundledDrawing)
{
    for (const QString &symbol : SymbolTable::symbols()) {
        // The result is dereferenced unchecked, so every name from symbols() must have a path.
        const QString path = *SymbolTable::resourcePath(symbol);
        EXPECT_TRUE(QFile::exists(path)) << symbol.toStdString() << " -> " << path.toStdString();
        // A file can exist and still not parse as SVG, so both are checked.
        EXPECT_TRUE(QSvgRenderer(path).isValid()) << path.toStdString();
    }
    EXPECT_TRUE(QSvgRenderer(SymbolTable::kFallbackResource).isValid());
    EXPECT_TRUE(QFile::exists(":/icons/LICENSE"));
}

TEST(SymbolIconTest, RendersInTheTintAtTheDeviceResolution)
{
    const QColor tint(200, 30, 60);
    struct Case
    {
        const char *symbol;
        qreal ratio;
    } cases[] = { { "cart", 1.0 }, { "fork.knife", 2.0 }, { "lock.fill", 1.5 } };
    for (const Case &c : cases) {
        const QPixmap pixmap = SymbolIcon::pixmap(c.symbol, QSize(24, 24), tint, c.ratio);
        ASSERT_FALSE(pixmap.isNull()) << c.symbol;
        // The pixmap holds device pixels: 24x24 at ratio 1.5 must be 36x36, and at 2.0 it must be
        // 48x48.
        EXPECT_EQ(pixmap.size(), QSize(24, 24) * c.ratio) << c.symbol;
        EXPECT_EQ(pixmap.devicePixelRatio(), c.ratio);
        const Coverage seen = coverage(pixmap, tint);
        EXPECT_GT(seen.drawn, 20) << c.symbol;
        // Keeps the next check meaningful, as an empty drawing would pass it with 0 equal to 0.
        EXPECT_GT(seen.solid, 20) << c.symbol;
        EXPECT_EQ(seen.tinted, seen.solid) << c.symbol;
    }
}

TEST(SymbolIconTest, AHeavierWeightDrawsHeavierStrokesInTheSameTint)
{
    const QColor tint(40, 90, 200);
    for (const char *symbol : { "chevron.right", "cart" }) {
        SCOPED_TRACE(symbol);
        const QPixmap regular = SymbolIcon::pixmap(symbol, QSize(22, 22), tint, 1.0);
        const QPixmap same = SymbolIcon::pixmap(symbol, QSize(22, 22), tint, 1.0, QFont::Normal);
        const QPixmap semibold
            = SymbolIcon::pixmap(symbol, QSize(22, 22), tint, 1.0, QFont::DemiBold);
        // Leaving the weight out must give exactly the drawing of QFont::Normal.
        EXPECT_EQ(regular.toImage(), same.toImage());
        const Coverage thin = coverage(regular, tint);
        const Coverage heavy = coverage(semibold, tint);
        // Heavier strokes must show clearly: 100 solid pixels at the regular weight call for more
        // than 115 here.
        EXPECT_GT(heavy.solid, thin.solid * 1.15);
        EXPECT_EQ(heavy.tinted, heavy.solid);
    }
}

TEST(SymbolIconTest, UnknownSymbolsDrawTheNeutralFallback)
{
    const QColor tint(Qt::blue);
    const QImage unknown = SymbolIcon::pixmap("no.such.symbol", QSize(32, 32), tint).toImage();
    const QImage pathLike = SymbolIcon::pixmap("../cart.svg", QSize(32, 32), tint).toImage();
    const QImage cart = SymbolIcon::pixmap("cart", QSize(32, 32), tint).toImage();
    EXPECT_GT(coverage(QPixmap::fromImage(unknown), tint).drawn, 20);
    // A name shaped like a path gets the same fallback; it is not followed to the cart drawing.
    EXPECT_EQ(unknown, pathLike);
    EXPECT_NE(unknown, cart);
}

TEST(SymbolIconTest, IconRendersAtRequestedSizesAndEmptySizeGivesNothing)
{
    const QIcon icon = SymbolIcon::icon("megaphone", Qt::darkGreen);
    for (const int side : { 16, 48 }) {
        const QPixmap pixmap = icon.pixmap(QSize(side, side));
        ASSERT_FALSE(pixmap.isNull());
        // Compared in device-independent units, so the check also holds on a screen with a higher
        // pixel ratio.
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(side, side));
        EXPECT_GT(coverage(pixmap, QColor(Qt::darkGreen)).tinted, 0);
    }
    // One zero side is enough to give a null pixmap.
    EXPECT_TRUE(SymbolIcon::pixmap("cart", QSize(0, 24), Qt::black).isNull());
}

} // namespace
