// What a page's hide means, told from where the page stands: minimising its window is no leave,
// whichever way the window goes down; another page in its place, a hidden container or a hidden
// window is one, also while the window is down.
#include "foundation/ViewLeaving.h"

#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Notes, at each hide, whether the page had left the view.
class Page : public QWidget
{
public:
    using QWidget::QWidget;
    QList<bool> heard;

protected:
    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        heard.append(hasLeftView(*this));
    }
};

// A window holding a stack of two pages, the first one inside a frame of its own.
struct LeavingWindow
{
    QWidget window;
    QStackedWidget *stack = new QStackedWidget;
    QWidget *frame = new QWidget;
    Page *page = new Page(frame);
    QWidget *other = new QWidget;

    LeavingWindow()
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(stack);
        (new QVBoxLayout(frame))->addWidget(page);
        stack->addWidget(frame);
        stack->addWidget(other);
        window.resize(400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The widget's own call, or the platform window's; offscreen reports the latter back as a
    // window manager's minimise is reported.
    void minimise(bool throughWindowSystem)
    {
        if (throughWindowSystem)
            window.windowHandle()->showMinimized();
        else
            window.setWindowState(window.windowState() | Qt::WindowMinimized);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }, 5000));
    }
    void restore(bool throughWindowSystem)
    {
        if (throughWindowSystem)
            window.windowHandle()->showNormal();
        else
            window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMinimized(); }, 5000));
    }
};

TEST(ViewLeavingTest, OnlyAPageTakenOutOfItsShownWindowHasLeft)
{
    struct Case
    {
        const char *name;
        std::function<void(LeavingWindow &)> act;
        bool left; // what every hide the page heard says
        // Whether the page hears a hide at all: a minimise asked of the platform window is
        // reported back to the widgets on some platforms only.
        bool heard = true;
    };
    const Case cases[] = {
        { "window minimised by the widget",
          [](LeavingWindow &w) {
              w.minimise(false);
              w.restore(false);
          },
          false },
        { "window minimised through the platform window",
          [](LeavingWindow &w) {
              w.minimise(true);
              w.restore(true);
          },
          false, false },
        { "another page in its place", [](LeavingWindow &w) { w.stack->setCurrentWidget(w.other); },
          true },
        { "its frame hidden", [](LeavingWindow &w) { w.frame->hide(); }, true },
        { "the page itself hidden", [](LeavingWindow &w) { w.page->hide(); }, true },
        { "the window hidden", [](LeavingWindow &w) { w.window.hide(); }, true },
        { "the window closed", [](LeavingWindow &w) { w.window.close(); }, true },
        { "another page in its place while the window is down",
          [](LeavingWindow &w) {
              w.minimise(false);
              w.page->heard.clear();
              w.stack->setCurrentWidget(w.other);
              w.restore(false);
          },
          true },
        { "the window hidden while it is down",
          [](LeavingWindow &w) {
              w.minimise(false);
              w.page->heard.clear();
              w.window.hide();
          },
          true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LeavingWindow w;
        ASSERT_TRUE(w.page->isVisible());
        c.act(w);
        QCoreApplication::processEvents();
        if (c.heard) {
            ASSERT_FALSE(w.page->heard.isEmpty()) << "no hide reached the page";
        }
        EXPECT_FALSE(w.page->heard.contains(!c.left)) << w.page->heard.size() << " hides";
    }
}

} // namespace
