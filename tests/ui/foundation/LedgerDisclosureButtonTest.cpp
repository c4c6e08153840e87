// A group's title that opens and closes: its chevron stands before its symbol and text in the
// muted colour, turns when the group opens, and grows with the title's text.
#include "foundation/LedgerDisclosureButton.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
        + std::abs(a.blue() - b.blue());
}

// Whether the strokes drawn on `image` are in `colour`: its pixel nearest that colour is much
// nearer to it than the background (the corner pixel) is.
bool holdsColour(const QImage &image, const QColor &colour)
{
    const QColor background = image.pixelColor(0, 0);
    int nearest = distance(background, colour);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            nearest = std::min(nearest, distance(image.pixelColor(x, y), colour));
    }
    return nearest * 3 < distance(background, colour);
}

TEST(LedgerDisclosureButtonTest, TheChevronLeadsInTheMutedColourAndTurnsWhenTheGroupOpens)
{
    for (const auto scheme : { LedgerTheme::ColorScheme::light, LedgerTheme::ColorScheme::dark }) {
        LedgerDisclosureButton title;
        title.setPalette(LedgerTheme::palette(scheme));
        title.setText(QStringLiteral("Receipts"));
        title.setIcon(SymbolIcon::icon(QStringLiteral("paperclip"), LedgerTheme::ink(scheme)));
        title.show();
        title.resize(title.sizeHint());
        QApplication::processEvents();
        EXPECT_TRUE(title.isCheckable());
        EXPECT_LT(title.chevronRect().right(), title.width() / 3);
        const QImage closed = title.grab(title.chevronRect()).toImage();
        EXPECT_TRUE(holdsColour(closed, LedgerTheme::muted(scheme)));
        title.setChecked(true);
        QApplication::processEvents();
        const QImage open = title.grab(title.chevronRect()).toImage();
        EXPECT_TRUE(holdsColour(open, LedgerTheme::muted(scheme)));
        EXPECT_NE(open, closed);
        // The chevron's room comes on top of what the title itself asks.
        QToolButton plain;
        plain.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        plain.setAutoRaise(true);
        plain.setText(title.text());
        plain.setIcon(title.icon());
        EXPECT_GE(title.sizeHint().width(), plain.sizeHint().width() + title.chevronSide());
    }
}

TEST(LedgerDisclosureButtonTest, TheChevronGrowsWithTheTitlesText)
{
    for (const int pixels : { 12, 20, 28 }) {
        SCOPED_TRACE(pixels);
        LedgerDisclosureButton title;
        QFont font = title.font();
        font.setPixelSize(pixels);
        title.setFont(font);
        EXPECT_EQ(title.chevronSide(), int(std::lround(pixels * 0.7)));
    }
}

} // namespace
