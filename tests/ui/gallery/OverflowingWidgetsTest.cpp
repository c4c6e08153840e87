// The gallery's check that nothing lies where a member can never see it: a form whose content
// keeps it wider than its window, a row cut by a scroll area that does not scroll sideways (an
// ancestor, not the row's own parent), and content a scroll bar brings into view, which is fine.
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window of `asked` size holding a scroll area around a row of three fixed-width buttons,
// 600 px in all, inside a container of its own, `above` px below the content's top. With
// `resizable` the area gives its content its own width, as a page or form scrolling up and down
// does; without, the content keeps the size it asks for, as a wide canvas does.
struct ScrolledRow
{
    QWidget window;
    QScrollArea *scroll = nullptr;
    QPushButton *last = nullptr;

    ScrolledRow(Qt::ScrollBarPolicy sideways, QSize asked, int above = 0, bool resizable = true)
    {
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        scroll = new QScrollArea(&window);
        scroll->setObjectName(QStringLiteral("pane"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(resizable);
        scroll->setHorizontalScrollBarPolicy(sideways);
        auto *content = new QWidget;
        auto *rows = new QVBoxLayout(content);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->addSpacing(above);
        auto *holder = new QWidget(content);
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (const char *text : { "First", "Second", "Third" }) {
            auto *button = new QPushButton(QString::fromLatin1(text), holder);
            button->setFixedWidth(200);
            row->addWidget(button);
            last = button;
        }
        rows->addWidget(holder);
        rows->addStretch();
        if (!resizable)
            content->resize(content->sizeHint().expandedTo(QSize(0, 300 + above)));
        scroll->setWidget(content);
        column->addWidget(scroll);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(asked);
        window.show();
        GalleryRenderer::settleLayouts();
    }
};

TEST(OverflowingWidgetsTest, AWindowItsContentKeepsWiderThanAskedIsNamedWithWhatItCuts)
{
    useTestFonts();
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto *name = new QLabel(QStringLiteral("A name that never wraps"), &window);
    name->setObjectName(QStringLiteral("name"));
    name->setMinimumWidth(300);
    auto *badge = new QLabel(QStringLiteral("Badge"), &window);
    badge->setMinimumWidth(300);
    row->addWidget(name);
    row->addWidget(badge);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    // Its layout holds it at its minimum whatever the gallery asks.
    window.resize(520, 200);
    window.show();
    GalleryRenderer::settleLayouts();
    ASSERT_GT(window.width(), 520);

    const QStringList problems = GalleryRenderer::overflowingWidgets(&window, QSize(520, 200));
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].contains(
        QStringLiteral("laid out at %1×200, asked 520×200").arg(window.width())))
        << problems[0].toStdString();
    const int past = badge->geometry().right() + 1 - 520;
    EXPECT_EQ(problems[1],
              QStringLiteral("QLabel \"Badge\": reaches %1 px past the right edge of the window "
                             "(520×200)")
                  .arg(past));
    // At the size it takes, nothing is cut.
    EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&window, window.size()).isEmpty());
}

TEST(OverflowingWidgetsTest, ARowCutByAScrollAreaThatDoesNotScrollSidewaysIsNamed)
{
    useTestFonts();
    ScrolledRow screen(Qt::ScrollBarAlwaysOff, QSize(350, 300));
    // The row stays inside its own parent, the content: only the area's view cuts it.
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&screen.window).isEmpty())
        << GalleryRenderer::clippedTexts(&screen.window).join('\n').toStdString();

    const QStringList problems
        = GalleryRenderer::overflowingWidgets(&screen.window, QSize(350, 300));
    const int shown = screen.scroll->viewport()->width();
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    // "Second" is cut, "Third" lies wholly past the view.
    EXPECT_EQ(problems[0],
              QStringLiteral("QPushButton \"Second\": reaches %1 px past the right edge of "
                             "QScrollArea \"pane\", which does not scroll sideways")
                  .arg(400 - shown));
    EXPECT_EQ(problems[1],
              QStringLiteral("QPushButton \"Third\": reaches %1 px past the right edge of "
                             "QScrollArea \"pane\", which does not scroll sideways")
                  .arg(600 - shown));
}

TEST(OverflowingWidgetsTest, ContentAScrollBarBringsIntoViewIsFine)
{
    useTestFonts();
    ScrolledRow sideways(Qt::ScrollBarAsNeeded, QSize(450, 300), 0, false);
    ASSERT_GT(sideways.scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&sideways.window, QSize(450, 300)).isEmpty())
        << GalleryRenderer::overflowingWidgets(&sideways.window, QSize(450, 300))
               .join('\n')
               .toStdString();
    // Scrolled to its end, the start is as reachable as the end was.
    sideways.scroll->horizontalScrollBar()->setValue(
        sideways.scroll->horizontalScrollBar()->maximum());
    GalleryRenderer::settleLayouts();
    EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&sideways.window, QSize(450, 300)).isEmpty());

    // Up and down too: a low window scrolls to the row.
    ScrolledRow low(Qt::ScrollBarAsNeeded, QSize(700, 200), 400, false);
    ASSERT_GT(low.scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&low.window, QSize(700, 200)).isEmpty())
        << GalleryRenderer::overflowingWidgets(&low.window, QSize(700, 200))
               .join('\n')
               .toStdString();
}

// A page that scrolls sideways only because a row does not give way: the bar reaches the row, but
// the area meant its content to take its own width, so the row is still named.
TEST(OverflowingWidgetsTest, ARowThatMakesAFittedAreaScrollSidewaysIsNamed)
{
    useTestFonts();
    ScrolledRow screen(Qt::ScrollBarAsNeeded, QSize(350, 300));
    ASSERT_GT(screen.scroll->horizontalScrollBar()->maximum(), 0);
    const QStringList problems
        = GalleryRenderer::overflowingWidgets(&screen.window, QSize(350, 300));
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[1].startsWith(QStringLiteral("QPushButton \"Third\": reaches ")))
        << problems[1].toStdString();
    EXPECT_TRUE(problems[1].endsWith(
        QStringLiteral("QScrollArea \"pane\", which gives its content its own width")))
        << problems[1].toStdString();
}

} // namespace
