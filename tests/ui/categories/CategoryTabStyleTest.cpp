// The categories page's kind tabs, the library's source tabs and the icon picker's group list
// look as their pages give them: the shown choice in the accent colour on the selected fill, a
// rounded rectangle, the others with no fill; the menus beside them end in a chevron; a library
// tile's subtitle is in the caption-2 style.
#include "CategoryFixtures.h"

#include "categories/CategoriesView.h"
#include "categories/CategoryLibraryView.h"
#include "categories/CategoryReorderView.h"
#include "categories/EnterpriseIconPicker.h"
#include "foundation/LedgerPillTab.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/SymbolIcon.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/PaintedText.h"
#include "shared/LedgerMenuButton.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace CategoryFixtures;

namespace {

using Scheme = LedgerTheme::ColorScheme;

// Sets the application's colour scheme for as long as it lives.
class ScopedScheme
{
public:
    // Events are processed right after the palette is set, so widgets built next start from the
    // new colours with no palette change still pending.
    explicit ScopedScheme(Scheme scheme)
    {
        QApplication::setPalette(LedgerTheme::palette(scheme));
        QApplication::processEvents();
    }
    // Goes back to the light palette whatever was set before, so a scope nested in a dark one
    // would leave light behind it.
    ~ScopedScheme() { QApplication::setPalette(LedgerTheme::palette(Scheme::light)); }
    // A copy would reset the palette when it is destroyed, while the first scope is still in use.
    ScopedScheme(const ScopedScheme &) = delete;
    ScopedScheme &operator=(const ScopedScheme &) = delete;
};

// Renders the widget into an image of one fixed format, so pixels read from different widgets can
// be compared directly.
QImage drawn(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Looks for one exact match, ignoring alpha. Smoothed glyph edges blend with the ground, but a
// single fully covered pixel of a stroke is enough; a negative answer means that not one pixel has
// the colour.
bool holds(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
        }
    }
    return false;
}

// One tab or group entry, shown and not: its shape, its font, and what it draws.
struct Expected
{
    int padding;
    qreal radius;
    // True when the title of a tab that isn't shown is in the ink colour, false when it is in the
    // muted one.
    bool idleInInk;
    // A function rather than a font, so the style is worked out when the check runs, from the
    // application font and text size of that moment.
    std::function<QFont()> font;
};

// Compares a checked and an unchecked tab with the expected look, first by their properties and
// then by their pixels. The palette must already be that of the scheme passed in. A failed ASSERT
// leaves only this function, so the calling test carries on with its next check.
void expectPill(QAbstractButton *shownButton, QAbstractButton *otherButton,
                const Expected &expected, Scheme scheme)
{
    auto *shown = qobject_cast<LedgerPillTab *>(shownButton);
    auto *other = qobject_cast<LedgerPillTab *>(otherButton);
    ASSERT_TRUE(shown && other);
    ASSERT_TRUE(shown->isChecked());
    ASSERT_FALSE(other->isChecked());
    for (LedgerPillTab *tab : { shown, other }) {
        EXPECT_EQ(tab->shape().padding, expected.padding);
        EXPECT_EQ(tab->shape().radius, expected.radius);
        // Sizes are compared as QFontInfo resolves them, so what counts is the size of the font
        // really used and not how it was asked for.
        const QFont font = tab->titleFont();
        const QFont style = expected.font();
        EXPECT_DOUBLE_EQ(QFontInfo(font).pointSizeF(), QFontInfo(style).pointSizeF());
        EXPECT_EQ(font.weight(), style.weight());
        // The title stands the padding in from the tab's edges.
        const QList<PaintedText::Line> lines = PaintedText::lines(tab);
        ASSERT_FALSE(lines.isEmpty());
        // One pixel of slack on either side allows for glyph edges: with a padding of 18 the first
        // line may start at 17 and must end by the width less 17.
        EXPECT_GE(lines.first().extent.left(), expected.padding - 1);
        EXPECT_LE(lines.first().extent.right(), tab->width() - expected.padding + 1);
    }

    const QColor accent = LedgerTheme::accent(scheme);
    const QColor fill = LedgerTheme::selected(scheme);
    const QColor idle = expected.idleInInk ? LedgerTheme::ink(scheme) : LedgerTheme::muted(scheme);
    const QImage on = drawn(shown);
    const QImage off = drawn(other);
    // The shown one's fill spans the tab, up to corners rounded away.
    const int middle = on.height() / 2;
    // Both samples lie one pixel inside the edges at half height, where the rounding of the
    // corners doesn't reach. The pixel at 0, 0 falls outside the rounded corner, so a square fill
    // would fail there.
    EXPECT_EQ(on.pixelColor(1, middle).rgb(), fill.rgb());
    EXPECT_EQ(on.pixelColor(on.width() - 2, middle).rgb(), fill.rgb());
    EXPECT_NE(on.pixelColor(0, 0).rgb(), fill.rgb());
    EXPECT_TRUE(holds(on, accent));
    // The other has no fill, and its title is in its own colour.
    EXPECT_NE(off.pixelColor(1, middle).rgb(), fill.rgb());
    EXPECT_TRUE(holds(off, idle));
    // The accent must be wholly absent here, so a title drawn in the shown tab's colour fails even
    // where the fill is right.
    EXPECT_FALSE(holds(off, accent));
}

// Callers set the size first, so the layouts settle at the size under test. Geometry and pixels
// are read only after this.
void settle(QWidget *widget)
{
    widget->show();
    GalleryRenderer::settleLayouts();
}

TEST(CategoryTabStyleTest, TheKindAndSourceTabsArePillsPaddedAsTheirPagesAsk)
{
    useApplicationStartup();
    // The padding of 0 is replaced for each page below, by 18 for the kinds and 10 for the
    // sources. The radius of 6, the muted idle title and the font are common to both.
    const Expected tabs{ 0, 6, false, [] {
                            return LedgerTextSize::font(QApplication::font(),
                                                        LedgerTextSize::TextStyle::subheadline,
                                                        QFont::Medium);
                        } };
    for (const Scheme scheme : { Scheme::light, Scheme::dark }) {
        SCOPED_TRACE(scheme == Scheme::light ? "light" : "dark");
        // Set before the store and the pages are built and destroyed after them, so they live
        // entirely under this scheme.
        const ScopedScheme scoped(scheme);
        OfflineStore store(ownerCompany({}));

        // The page opens on income, which makes that tab the checked one and expense the idle one.
        CategoriesView page(*store, QStringLiteral("income"), false);
        page.resize(560, 520);
        settle(&page);
        Expected kinds = tabs;
        kinds.padding = 18;
        expectPill(page.kindTab(QStringLiteral("income")), page.kindTab(QStringLiteral("expense")),
                   kinds, scheme);

        CategoryLibraryView library(*store, QStringLiteral("expense"), QString(), false, nullptr,
                                    nullptr);
        library.resize(520, 540);
        settle(&library);
        Expected sources = tabs;
        sources.padding = 10;
        expectPill(library.libraryTab(), library.companyTab(), sources, scheme);
    }
}

TEST(CategoryTabStyleTest, TheChosenIconGroupIsFilledAtTheLeadingEdgeOfTheList)
{
    useApplicationStartup();
    for (const Scheme scheme : { Scheme::light, Scheme::dark }) {
        SCOPED_TRACE(scheme == Scheme::light ? "light" : "dark");
        const ScopedScheme scoped(scheme);
        EnterpriseIconPicker picker(QStringLiteral("en-US"), QStringLiteral("car"),
                                    QStringLiteral("expense"), {}, {}, nullptr);
        picker.resize(620, 520);
        settle(&picker);
        // The first entry is expected to be the checked one although the picker is given the icon
        // car.
        const QList<QAbstractButton *> groups = picker.groupButtons();
        ASSERT_GE(groups.size(), 2);
        // Unlike the tabs, the entries have a padding of 8 and a radius of 5, and an idle name is
        // in ink rather than muted.
        expectPill(groups.at(0), groups.at(1),
                   { 8, 5, true,
                     [] {
                         return LedgerTextSize::sized(QApplication::font(), 12, QFont::Normal);
                     } },
                   scheme);
        // Every entry is as wide as the list and at least 44 high; its name starts at its
        // leading edge, however short.
        for (QAbstractButton *group : groups) {
            EXPECT_EQ(group->width(), groups.at(0)->width());
            EXPECT_GE(group->height(), 44);
            const QList<PaintedText::Line> lines = PaintedText::lines(group);
            ASSERT_FALSE(lines.isEmpty());
            // The limit is the padding of 8 plus one pixel. A short name centred in the wide entry
            // would start well beyond it.
            EXPECT_LE(lines.first().extent.left(), 9) << group->text().toStdString();
        }
    }
}

TEST(CategoryTabStyleTest, TheStatusAndGroupMenusEndInAChevron)
{
    useApplicationStartup();
    OfflineStore store(ownerCompany({}));
    CategoriesView page(*store, QStringLiteral("expense"), false);
    page.resize(560, 520);
    settle(&page);
    CategoryLibraryView library(*store, QStringLiteral("expense"), QString(), false, nullptr,
                                nullptr);
    library.resize(520, 540);
    settle(&library);
    const QColor accent = LedgerTheme::accent(Scheme::light);
    // The cast gives both entries one pointer type, which the braced list needs to have its
    // element type deduced.
    for (QToolButton *menu :
         { page.statusMenu(), static_cast<QToolButton *>(library.groupMenu()) }) {
        SCOPED_TRACE(menu->objectName().toStdString());
        ASSERT_FALSE(menu->icon().isNull());
        const QSize side = menu->iconSize();
        // Compares the icon pixel by pixel with a chevron drawn at the same size in the light
        // accent, so a wrong symbol, size or colour fails alike.
        EXPECT_EQ(menu->icon().pixmap(side).toImage().convertToFormat(QImage::Format_ARGB32),
                  SymbolIcon::pixmap(QStringLiteral("chevron.down"), side, accent)
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(menu->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // After the title, at the button's trailing end.
        const QList<PaintedText::Line> lines = PaintedText::lines(menu);
        ASSERT_FALSE(lines.isEmpty());
        // The title must end before the last icon's width of the button and start within the
        // first. An icon placed ahead of the title would push its start past that second limit.
        EXPECT_LT(lines.first().extent.right(), menu->width() - side.width());
        EXPECT_LT(lines.first().extent.left(), side.width());
        EXPECT_DOUBLE_EQ(
            QFontInfo(menu->font()).pointSizeF(),
            QFontInfo(LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline)).pointSizeF());
    }
}

TEST(CategoryTabStyleTest,
     TheAddAndOrderSaveButtonsAreProminentAndTheCustomButtonInTheSubheadlineStyle)
{
    useApplicationStartup();
    OfflineStore store(ownerCompany({}));
    CategoriesView page(*store, QStringLiteral("expense"), false);
    page.toggleMode();
    // The button kinds are read from the widgets themselves, so neither this page nor the reorder
    // view has to be shown.
    EXPECT_EQ(LedgerStyle::buttonKind(page.createButton()), LedgerStyle::ButtonKind::prominent);
    CategoryReorderView order(*store, QStringLiteral("expense"), nullptr);
    EXPECT_EQ(LedgerStyle::buttonKind(order.saveButton()), LedgerStyle::ButtonKind::prominent);
    CategoryLibraryView library(*store, QStringLiteral("expense"), QString(), false, nullptr,
                                nullptr);
    EXPECT_DOUBLE_EQ(
        QFontInfo(library.customButton()->font()).pointSizeF(),
        QFontInfo(LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline)).pointSizeF());
    EXPECT_TRUE(library.customButton()->isFlat());
    // Under the tabs (the English titles leave no room for it beside them), it keeps its width at
    // the leading edge.
    library.resize(520, 540);
    // Positions and widths mean something only once the layouts have run, so the checks below come
    // after this.
    settle(&library);
    const QPushButton *custom = library.customButton();
    // Mapping each top-left corner into the library's coordinates makes the two comparable even if
    // the widgets have different parents.
    const QPoint customAt = custom->mapTo(&library, QPoint());
    const QPoint tabAt = library.libraryTab()->mapTo(&library, QPoint());
    ASSERT_GT(customAt.y(), tabAt.y());
    EXPECT_EQ(customAt.x(), tabAt.x());
    // A width equal to the size hint shows that the layout has not stretched the button across its
    // row.
    EXPECT_EQ(custom->width(), custom->sizeHint().width());
}

TEST(CategoryTabStyleTest, ATilesSubtitleIsInTheCaption2Style)
{
    useApplicationStartup();
    const QString subtitle = QStringLiteral("Dinonaktifkan perusahaan sejak tahun lalu");
    CategoryLibraryTile tile;
    tile.id = QStringLiteral("t1");
    tile.symbol = QStringLiteral("cart");
    tile.name = QStringLiteral("Sewa");
    const int width = 70;
    // Built before the subtitle is set, as the measure of a tile without one.
    const CategoryLibraryTileButton bare(tile, Qt::red, 12);
    tile.subtitle = subtitle;
    tile.archived = true;
    const CategoryLibraryTileButton archived(tile, Qt::red, 12);
    const QFont caption2
        = LedgerTextSize::font(QApplication::font(), LedgerTextSize::TextStyle::caption2);
    // The tiles differ only in the subtitle and the archived mark, so the difference in height is
    // what the subtitle adds: a gap of 4 and its lines wrapped at 70 - 4 = 66. Any other font
    // would wrap or measure differently.
    EXPECT_EQ(archived.heightForWidth(width) - bare.heightForWidth(width),
              4 + LedgerWrappedText::height(subtitle, caption2, width - 4));
}

} // namespace
