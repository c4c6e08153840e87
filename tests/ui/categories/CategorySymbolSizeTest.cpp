// The category form's and the icon picker's symbols are given in points, as their texts are:
// they grow with the member's text size. The picker's bar is the sheets' one title bar.
#include "CategoryFixtures.h"

#include "categories/CategoryForm.h"
#include "categories/EnterpriseIconPicker.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/SheetTitleBar.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace CategoryFixtures;

namespace {

struct TextSizeCase
{
    const char *name;
    double scale;
};

const TextSizeCase kTextSizes[] = {
    { "standard", 1.0 },
    { "accessibility", LedgerTextSize::kAccessibilityFactor },
    { "largest", 2.0 },
};

int pixelsAt(double points, double scale)
{
    return int(std::lround(points * scale));
}

// The height of what the cell draws above its name: the symbol, found as the rows whose colour
// differs from the cell's top-left corner between the cell's inset and the name's first line.
int drawnSymbolHeight(QWidget *cell)
{
    const QImage image = cell->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = image.pixel(image.width() / 2, 1);
    int top = -1;
    int bottom = -1;
    // Every row from the inset down to the first blank row after the symbol.
    for (int y = 8; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 4; x < image.width() - 16 && !ink; ++x)
            ink = image.pixel(x, y) != ground;
        if (ink) {
            if (top < 0)
                top = y;
            bottom = y;
        } else if (top >= 0) {
            break;
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST(CategorySymbolSizeTest, TheFormsSymbolFollowsTheTextSize)
{
    useApplicationStartup();
    OfflineStore store(ownerCompany({}));
    for (const TextSizeCase &size : kTextSizes) {
        SCOPED_TRACE(size.name);
        const ScopedTextSize text(int(std::ceil(13 * size.scale)));
        CategoryForm form(*store, std::nullopt, QStringLiteral("expense"), QString(), nullptr);
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(
            form.iconButton()->iconSize(),
            QSize(pixelsAt(18, LedgerTextSize::scale()), pixelsAt(18, LedgerTextSize::scale())));
    }
}

TEST(CategorySymbolSizeTest, ThePickersSymbolsFollowTheTextSize)
{
    useApplicationStartup();
    double standardHeight = 0;
    for (const TextSizeCase &size : kTextSizes) {
        SCOPED_TRACE(size.name);
        const ScopedTextSize text(int(std::ceil(13 * size.scale)));
        EnterpriseIconPicker picker(QStringLiteral("en-US"), QString(), QStringLiteral("expense"),
                                    {}, {}, nullptr);
        picker.resize(620, 520);
        picker.show();
        GalleryRenderer::settleLayouts();
        EnterpriseIconCell *cell = picker.cell(QStringLiteral("cart"));
        ASSERT_NE(cell, nullptr);
        const int height = drawnSymbolHeight(cell);
        ASSERT_GT(height, 0);
        if (size.scale == 1.0) {
            standardHeight = height;
            continue;
        }
        // Within a pixel or two of the standard symbol grown by the text size.
        EXPECT_NEAR(height, standardHeight * LedgerTextSize::scale(), 2.5);
    }
}

TEST(CategorySymbolSizeTest, ThePickerCarriesTheSheetsTitleBar)
{
    useApplicationStartup();
    EnterpriseIconPicker picker(QStringLiteral("en-US"), QString(), QStringLiteral("expense"), {},
                                {}, nullptr);
    picker.resize(620, 520);
    picker.show();
    GalleryRenderer::settleLayouts();
    const auto *bar = picker.findChild<SheetTitleBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isAncestorOf(picker.cancelButton()));
    const auto *title = picker.findChild<QLabel *>(QStringLiteral("iconPickerTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(bar->isAncestorOf(title));
    EXPECT_EQ(title->text(), QStringLiteral("Select icon"));
    const QFont headline = LedgerTextSize::font(LedgerTextSize::TextStyle::headline);
    EXPECT_EQ(QFontInfo(title->font()).pixelSize(), QFontInfo(headline).pixelSize());
    EXPECT_EQ(title->font().weight(), headline.weight());
    // The title is centred over the sheet's width, whatever the Cancel button's.
    EXPECT_TRUE(bar->titleBesideButtons());
    const QPoint centre = title->mapTo(&picker, title->rect().center());
    EXPECT_NEAR(centre.x(), picker.width() / 2, 2);
}

} // namespace
