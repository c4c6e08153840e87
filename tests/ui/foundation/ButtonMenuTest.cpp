// A button's menu pops up as the button is pressed and the press returns at once: where Qt would
// hang it, with the button drawn pressed, for every way Qt's own instant popup opens, and in a way
// that a second press on the button, a submenu, a screen reader and the button going all leave
// nothing behind.
#include "foundation/ButtonMenu.h"
#include "ui/NestedLoop.h"
#include "ui/WindowInput.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A shown window holding one button that opens a three-entry menu, and a second button beside it.
struct MenuWindow
{
    explicit MenuWindow(bool push = false)
    {
        window.setWindowTitle(QStringLiteral("menu window"));
        auto *row = new QHBoxLayout(&window);
        if (push) {
            button = new QPushButton(QStringLiteral("&Share"), &window);
        } else {
            auto *tool = new QToolButton(&window);
            tool->setText(QStringLiteral("&Share"));
            tool->setAutoRaise(true);
            button = tool;
        }
        other = new QPushButton(QStringLiteral("Other"), &window);
        row->addWidget(button);
        row->addWidget(other);
        menu = new QMenu(button);
        for (const char *entry : { "Save", "Copy", "Print" })
            menu->addAction(QString::fromLatin1(entry));
        ButtonMenu::attach(button, menu);
        window.resize(320, 60);
        // Room on either side for the menu, so nothing pushes it back onto the screen.
        place(QPoint(240, 40));
    }

    ~MenuWindow()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Shows the window with its top-left at `at` on the screen.
    void place(const QPoint &at)
    {
        window.move(at);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Clicks the button; whether its menu came up without a loop of its own under the click.
    [[nodiscard]] bool openAtOnce()
    {
        return !runsALoopUnder([&] { clickThroughWindow(button); })
            && QApplication::activePopupWidget() == ButtonMenu::menuOf(button);
    }

    [[nodiscard]] QRect buttonOnScreen() const
    {
        return { button->mapToGlobal(QPoint(0, 0)), button->size() };
    }

    QWidget window;
    QPointer<QAbstractButton> button;
    QPushButton *other = nullptr;
    QPointer<QMenu> menu;
};

QMenu *menuUp()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

struct OpeningCase
{
    const char *name;
    std::function<void(QAbstractButton *)> open;
};

// Every way Qt's instant popup opens a menu: they all return at once here.
const OpeningCase kOpenings[]{
    { "mouse press",
      [](QAbstractButton *button) {
          clickThroughWindow(button);
      } },
    { "space",
      [](QAbstractButton *button) {
          button->setFocus(Qt::TabFocusReason);
          keyThroughWindow(button, Qt::Key_Space);
      } },
    { "mnemonic",
      [](QAbstractButton *button) {
          keyThroughWindow(button, Qt::Key_S, Qt::AltModifier);
      } },
    { "click()",
      [](QAbstractButton *button) {
          button->click();
      } },
    { "screen reader",
      [](QAbstractButton *button) {
          QAccessibleInterface *access = QAccessible::queryAccessibleInterface(button);
          access->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
      } },
};

TEST(ButtonMenuTest, EveryWayOfOpeningReturnsAtOnceWithTheMenuUpAndTheButtonDown)
{
    for (const bool push : { false, true }) {
        for (const OpeningCase &opening : kOpenings) {
            SCOPED_TRACE(std::string(push ? "push button, " : "tool button, ") + opening.name);
            MenuWindow shown(push);
            EXPECT_FALSE(runsALoopUnder([&] { opening.open(shown.button); }));
            EXPECT_EQ(menuUp(), shown.menu.data());
            EXPECT_TRUE(shown.button->isDown());
            EXPECT_TRUE(ButtonMenu::of(shown.button)->isOpen());
            // Qt's own menu of the button stays empty, so nothing of Qt's opens it with exec.
            if (push) {
                EXPECT_EQ(static_cast<QPushButton *>(shown.button.data())->menu(), nullptr);
            } else {
                EXPECT_EQ(static_cast<QToolButton *>(shown.button.data())->menu(), nullptr);
            }

            keyThroughWindow(shown.button, Qt::Key_Escape);
            EXPECT_EQ(menuUp(), nullptr);
            EXPECT_FALSE(shown.button->isDown());
            EXPECT_FALSE(ButtonMenu::of(shown.button)->isOpen());
        }
    }
}

TEST(ButtonMenuTest, TheMenuHangsWhereQtHangsAButtonsMenu)
{
    struct Case
    {
        const char *name;
        bool nearTheBottom;
        Qt::LayoutDirection direction;
    };
    for (const Case &c : { Case{ "below, left edges aligned", false, Qt::LeftToRight },
                           Case{ "above when there is no room below", true, Qt::LeftToRight },
                           Case{ "right edges aligned, right to left", false, Qt::RightToLeft } }) {
        SCOPED_TRACE(c.name);
        MenuWindow shown;
        shown.button->setLayoutDirection(c.direction);
        if (c.nearTheBottom)
            shown.place(QPoint(240, screenArea().bottom() - 80));
        ASSERT_TRUE(shown.openAtOnce());
        const QRect button = shown.buttonOnScreen();
        const QRect menu = shown.menu->geometry();
        // Qt's measures, to the point: a menu above ends on the button's first line, and a
        // right-to-left button's menu ends one point inside the button's right edge.
        if (c.nearTheBottom) {
            EXPECT_EQ(menu.bottom(), button.top());
        } else {
            EXPECT_EQ(menu.top(), button.bottom() + 1);
        }
        if (c.direction == Qt::LeftToRight) {
            EXPECT_EQ(menu.left(), button.left());
        } else {
            EXPECT_EQ(menu.right(), button.right() - 1);
        }
    }
}

TEST(ButtonMenuTest, AMenuFilledAsItOpensHangsByItsFilledSize)
{
    // Below the button there is room for the empty menu but not for the filled one.
    MenuWindow shown;
    shown.menu->clear();
    QObject::connect(shown.menu, &QMenu::aboutToShow, shown.menu, [&] {
        shown.menu->clear();
        for (int i = 0; i < 12; ++i)
            shown.menu->addAction(QStringLiteral("Entry %1").arg(i));
    });
    shown.place(QPoint(240, screenArea().bottom() - 200));
    ASSERT_TRUE(shown.openAtOnce());
    EXPECT_GT(shown.menu->height(), screenArea().bottom() - shown.buttonOnScreen().bottom());
    EXPECT_EQ(shown.menu->geometry().bottom(), shown.buttonOnScreen().top());
}

TEST(ButtonMenuTest, ASecondPressOnTheButtonClosesTheMenuAndIsNotHandedOn)
{
    struct Case
    {
        const char *name;
        bool throughSubmenu;
        bool onTheButton;
    };
    for (const Case &c :
         { Case{ "on the button", false, true }, Case{ "on the button, a submenu up", true, true },
           Case{ "beside the button", false, false },
           Case{ "beside the button, a submenu up", true, false } }) {
        SCOPED_TRACE(c.name);
        MenuWindow shown;
        QMenu *more = shown.menu->addMenu(QStringLiteral("More"));
        more->addAction(QStringLiteral("Send"));
        ASSERT_TRUE(shown.openAtOnce());
        if (c.throughSubmenu) {
            shown.menu->setActiveAction(more->menuAction());
            keyThroughWindow(shown.button, Qt::Key_Right);
            ASSERT_EQ(menuUp(), more);
        }

        clickThroughWindow(c.onTheButton ? static_cast<QWidget *>(shown.button)
                                         : static_cast<QWidget *>(shown.other));
        EXPECT_EQ(menuUp(), nullptr);
        EXPECT_FALSE(shown.button->isDown());
        // Qt hands a closing press on to whatever lies under it unless the last menu to close
        // says not to: it says so for a press on the button only.
        EXPECT_EQ(shown.menu->testAttribute(Qt::WA_NoMouseReplay), c.onTheButton);

        // A later press elsewhere is handed on again.
        ASSERT_TRUE(shown.openAtOnce());
        EXPECT_FALSE(shown.menu->testAttribute(Qt::WA_NoMouseReplay));
    }
}

TEST(ButtonMenuTest, AChosenEntryIsTriggeredOnceAndLetsTheButtonUp)
{
    MenuWindow shown;
    QAction *copy = shown.menu->actions().at(1);
    int copied = 0;
    QObject::connect(copy, &QAction::triggered, [&] { ++copied; });
    ASSERT_TRUE(shown.openAtOnce());
    clickMenuEntry(shown.menu, copy);
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(menuUp(), nullptr);
    EXPECT_FALSE(shown.button->isDown());
    // The menu is the page's, kept for the next press.
    ASSERT_TRUE(shown.menu);
    ASSERT_TRUE(shown.openAtOnce());
    EXPECT_EQ(menuUp(), shown.menu.data());
}

TEST(ButtonMenuTest, TheButtonGoingClosesAMenuItDoesNotOwn)
{
    // The period navigator keeps its menu beside its title button, not under it.
    MenuWindow shown;
    auto *kept = new QMenu(&shown.window);
    kept->addAction(QStringLiteral("This month"));
    ButtonMenu::attach(shown.button, kept);
    EXPECT_TRUE(shown.menu) << "the menu given first stays its owner's";
    int answered = 0;
    QObject::connect(kept, &QMenu::triggered, [&] { ++answered; });
    ASSERT_TRUE(shown.openAtOnce());

    delete shown.button.data();
    EXPECT_EQ(menuUp(), nullptr);
    EXPECT_FALSE(kept->isVisible());
    QTest::qWait(20);
    EXPECT_EQ(answered, 0);
}

TEST(ButtonMenuTest, AMenuHandedToQtIsTakenBack)
{
    QWidget window;
    auto *button = new QToolButton(&window);
    auto *menu = new QMenu(button);
    menu->addAction(QStringLiteral("Entry"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    ButtonMenu::attach(button, menu);
    EXPECT_EQ(button->menu(), nullptr);
    EXPECT_EQ(ButtonMenu::menuOf(button), menu);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(runsALoopUnder([&] { clickThroughWindow(button); }));
    EXPECT_EQ(menuUp(), menu);
    menu->close();
}

TEST(ButtonMenuTest, AScreenReaderHearsAMenuButton)
{
    MenuWindow shown;
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(shown.button);
    ASSERT_TRUE(access);
    EXPECT_EQ(access->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Share"));
    EXPECT_TRUE(access->state().hasPopup);
    ASSERT_TRUE(access->actionInterface());
    EXPECT_TRUE(access->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    shown.button->setAccessibleName(QStringLiteral("Share the receipt"));
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Share the receipt"));

    ASSERT_TRUE(shown.openAtOnce());
    EXPECT_TRUE(access->state().pressed);
}

} // namespace
