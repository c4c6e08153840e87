/*
 * Draws a panel into an image and reads single pixels back, to check that its surface, rounded
 * corner and border colour follow the palette it is given, both at first and after a change. The
 * content's place is checked through the layout instead.
 */
#include "foundation/LedgerTheme.h"
#include "shared/DashboardPanel.h"

#include <QImage>
#include <QLabel>
#include <QLayout>

#include <gtest/gtest.h>

namespace {

// The image starts transparent and the window background is left out of the drawing, so a pixel
// the panel does not paint keeps an alpha of 0. That is what makes the corner check possible.
QColor dashboardPanelPixel(DashboardPanel &panel, QPoint at)
{
    QImage image(panel.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.pixelColor(at);
}

} // namespace

TEST(DashboardPanelTest, InsetsContentAndFillsWithTheSurfaceOfEachScheme)
{
    for (const auto scheme : { LedgerTheme::ColorScheme::light, LedgerTheme::ColorScheme::dark }) {
        DashboardPanel panel;
        panel.setPalette(LedgerTheme::palette(scheme));
        auto *label = new QLabel("x");
        panel.setContent(label);
        panel.resize(300, 120);
        panel.show();
        // Lays the content out now, so that its geometry can be read without running the event
        // loop.
        panel.layout()->activate();

        EXPECT_EQ(label->geometry().topLeft(),
                  QPoint(DashboardPanel::kInset, DashboardPanel::kInset));
        EXPECT_EQ(label->width(), 300 - 2 * DashboardPanel::kInset);
        EXPECT_EQ(dashboardPanelPixel(panel, { 150, 100 }).rgb(),
                  LedgerTheme::surface(scheme).rgb());
        // The rounded corner leaves the very corner pixel unpainted.
        EXPECT_EQ(dashboardPanelPixel(panel, { 0, 0 }).alpha(), 0);

        const QColor border = DashboardPanel::borderColor(panel.palette());
        EXPECT_EQ(border.rgb(), LedgerTheme::rule(scheme).rgb());
        EXPECT_NEAR(border.alphaF(), LedgerTheme::rule(scheme).alphaF() * 0.8, 0.01);
    }
}

TEST(DashboardPanelTest, RepaintsWithTheNewSchemeAfterAPaletteChange)
{
    DashboardPanel panel;
    panel.setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::light));
    panel.resize(200, 80);
    // Establishes the light surface first, so the last check proves a change.
    ASSERT_EQ(dashboardPanelPixel(panel, { 100, 40 }).rgb(),
              LedgerTheme::surface(LedgerTheme::ColorScheme::light).rgb());
    panel.setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::dark));
    EXPECT_EQ(dashboardPanelPixel(panel, { 100, 40 }).rgb(),
              LedgerTheme::surface(LedgerTheme::ColorScheme::dark).rgb());
}
