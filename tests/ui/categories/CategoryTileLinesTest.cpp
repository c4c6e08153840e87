// A category tile and a section tab draw their texts whole within their width: a name without a
// space and a subtitle wider than the tile break onto more lines, which the tile's height makes
// room for, rather than run past its edges.
#include "categories/CategoryLibraryView.h"
#include "foundation/LedgerControls.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/PaintedText.h"
#include "support/TestFonts.h"

#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A line break may swallow the space it falls on, and the drawn lines are joined with nothing
// between them. Without spaces on either side, "Công ty" and "Côngty" count as the same text,
// while a lost letter still shows.
QString comparable(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

TEST(CategoryTileLinesTest, ATextWiderThanItsTileOrTabIsDrawnWholeOnMoreLines)
{
    useTestFonts();
    const QString unbroken = QStringLiteral("CÔNGTYTRÁCHNHIỆMHỮUHẠNTHƯƠNGMẠIDỊCHVỤXUẤTNHẬPKHẨU");
    const QString revoked = QStringLiteral("Công ty đã ngừng dùng");
    // Returns a maker rather than a tile, because the widget can be created only once its case's
    // window exists. The texts are captured by value, and the window as parent owns the tile.
    const auto tile = [](const QString &name, std::optional<QString> subtitle) {
        return [name, subtitle](QWidget *parent) -> QWidget * {
            CategoryLibraryTile shown;
            shown.id = QStringLiteral("t1");
            shown.symbol = QStringLiteral("cart");
            shown.name = name;
            shown.subtitle = subtitle;
            shown.archived = subtitle.has_value();
            return new CategoryLibraryTileButton(shown, Qt::red, 12, parent);
        };
    };
    struct Case
    {
        const char *what;
        std::function<QWidget *(QWidget *)> make;
        int width;
        QStringList texts; // drawn whole, in this order
    };
    const Case cases[] = {
        { "a tile's name without a space", tile(unbroken, std::nullopt), 80, { unbroken } },
        { "a tile's subtitle",
          tile(QStringLiteral("Sewa"), revoked),
          72,
          { QStringLiteral("Sewa"), revoked } },
        { "a section tab's title",
          [](QWidget *parent) -> QWidget * {
              return new LedgerSectionTab(QStringLiteral("communications"), parent);
          },
          60,
          { QStringLiteral("communications") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        QWidget *shown = c.make(&window);
        // Only the width is fixed. The stretch below takes up the spare height, so the widget gets
        // the height it asks for at that width.
        shown->setFixedWidth(c.width);
        column->addWidget(shown);
        column->addStretch();
        // Must be set before show, so that the window is laid out as a visible one without
        // appearing on the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(c.width + 40, 800);
        window.show();
        GalleryRenderer::settleLayouts();
        QString drawn;
        for (const PaintedText::Line &line : PaintedText::lines(shown)) {
            // Each line may pass the widget's edges by one pixel at most, which allows for glyph
            // edges.
            EXPECT_TRUE(QRectF(shown->rect()).adjusted(-1, -1, 1, 1).contains(line.extent))
                << line.text.toStdString();
            drawn += line.text;
        }
        // Joined in drawing order, the lines must give back the whole text, so an elided, missing
        // or swapped piece fails even when every line fits.
        EXPECT_EQ(comparable(drawn), comparable(c.texts.join(QString())));
        const QStringList findings = GalleryRenderer::clippedTexts(&window);
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    }
}

} // namespace
