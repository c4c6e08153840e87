// A view that scrolls shows the keyboard's focus by a ring along its edge, drawn over its
// viewport: only when the keyboard brought the focus there, on a text field that takes typing as
// on any other view.
#include "foundation/LedgerTheme.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with a button to start from and the view under test.
struct FocusRingWindow
{
    QWidget window;
    QPushButton *before = new QPushButton(QStringLiteral("Before"), &window);

    explicit FocusRingWindow(QWidget *view)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(view);
        window.resize(320, 240);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// Whether the accent runs along the middle of the view's top edge.
bool ringed(QWidget *view)
{
    QApplication::processEvents();
    const QImage image = view->grab().toImage();
    const QColor accent = LedgerTheme::accent(LedgerTheme::ColorScheme::light);
    return image.pixelColor(image.width() / 2, 1) == accent
        && image.pixelColor(image.width() / 2, image.height() - 2) == accent;
}

TEST(ScrollFocusRingTest, AViewShowsTheKeyboardsFocusAlongItsEdge)
{
    useApplicationStartup();
    QApplication::setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::light));
    struct Case
    {
        const char *what;
        std::function<QWidget *()> make;
        bool ringed;
    };
    const Case cases[] = {
        { "a table with no current row",
          [] {
              auto *table = new QTableView;
              table->setModel(new QStandardItemModel(3, 2, table));
              return table;
          },
          true },
        { "a text that can only be read",
          [] {
              auto *text = new QPlainTextEdit(QStringLiteral("Read only"));
              text->setReadOnly(true);
              return text;
          },
          true },
        { "a text field", [] { return new QPlainTextEdit(QStringLiteral("Typed")); }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *view = c.make();
        FocusRingWindow window(view);
        window.before->setFocus();
        EXPECT_FALSE(ringed(view));
        QTest::keyClick(window.before, Qt::Key_Tab);
        ASSERT_TRUE(view->hasFocus());
        EXPECT_EQ(ringed(view), c.ringed);
        // A click takes the keyboard's mark away: the view keeps the focus without a ring.
        QTest::mouseClick(view->focusProxy() ? view->focusProxy() : view, Qt::LeftButton, {},
                          QPoint(20, 20));
        EXPECT_FALSE(ringed(view));
        // The keyboard brings it back; leaving takes the ring along.
        window.before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.before, Qt::Key_Tab);
        ASSERT_TRUE(view->hasFocus());
        EXPECT_EQ(ringed(view), c.ringed);
        window.before->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(ringed(view));
    }
}

} // namespace
