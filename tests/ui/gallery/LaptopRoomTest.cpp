// The room the gallery checks pages in on a laptop is the room the real window leaves them there:
// the window's first size on a 1366×768 screen below a panel, and the page's share of it beside
// the sidebar and below the header in every language.
#include "foundation/WindowPlacement.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "shell/LedgerWindow.h"
#include "shell/WorkspacePageHeader.h"
#include "shell/WorkspaceView.h"
#include "support/TestFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(LaptopRoomTest, TheLaptopWindowIsTheWindowsFirstSizeBelowAPanel)
{
    EXPECT_EQ(WindowPlacement::firstSize(QRect(0, 32, 1366, 736), QMargins(1, 20, 1, 5),
                                         LedgerWindow::kDefaultSize, LedgerWindow::kMinimumSize),
              GalleryRoom::kLaptopWindow);
}

// The owner's workspace, with the most pages in its sidebar: the narrowest page of the four
// languages is the laptop page.
TEST(LaptopRoomTest, TheLaptopPageIsTheNarrowestRoomAWorkspaceLeavesItsPage)
{
    useApplicationStartup();
    QSize narrowest(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    GalleryScreen workspace
        = *GalleryRegistry::all().find(QStringLiteral("shell-workspace-capital"));
    for (const GalleryContext &context : GalleryRenderer::allContexts()) {
        std::unique_ptr<QWidget> window = workspace.build(context);
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->resize(GalleryRoom::kLaptopWindow);
        window->show();
        GalleryRenderer::settleLayouts();
        auto *view = window->findChild<WorkspaceView *>();
        ASSERT_NE(view, nullptr);
        WorkspacePageHeader *header = view->pageHeader();
        ASSERT_NE(header, nullptr);
        QWidget *screen = header->parentWidget();
        const QSize page(screen->width(), screen->height() - header->height());
        narrowest = narrowest.boundedTo(page);
    }
    EXPECT_EQ(narrowest, GalleryRoom::kLaptopPage)
        << narrowest.width() << "x" << narrowest.height();
}

} // namespace
