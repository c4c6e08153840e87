// Every button of the product that opens a menu, on the real page the gallery builds for it. A
// press (the mouse's or Space) returns at once with the menu up, so no loop of the menu's own is
// on the stack of the button's handler when a store change deletes the page; and the menu behaves
// as a button's menu does: a second press on the button only closes it, Escape closes it and
// gives the keyboard back to the button, a chosen entry does its work, a screen reader hears a menu
// button and opens it as a press does, and the page going takes the menu along, unanswered. The
// button shows the keyboard's focus, and its menu holds what it was built with however often it
// opens.
#include "entry/EntryMoneyPanels.h"
#include "foundation/InterfaceLanguageViews.h"
#include "gallery/GalleryRegistry.h"
#include "receipts/ReceiptPicker.h"
#include "support/TestFonts.h"
#include "ui/NestedLoop.h"
#include "ui/WindowInput.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

using FindButton = std::function<QAbstractButton *(QWidget *page)>;

struct Site
{
    const char *screen;
    const char *button;
    FindButton find;
};

FindButton named(const char *name)
{
    return [name = QString::fromLatin1(name)](QWidget *page) {
        return page->findChild<QAbstractButton *>(name);
    };
}

// The first shown button whose name starts so (the accounts page names them by account; a date
// field's hidden calendar comes before the one the page shows).
FindButton namedFrom(const char *prefix)
{
    return [prefix = QString::fromLatin1(prefix)](QWidget *page) -> QAbstractButton * {
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
            if (button->objectName().startsWith(prefix) && button->isVisible())
                return button;
        }
        return nullptr;
    };
}

const Site kSites[]{
    { "ledger-page", "periodTitle", named("periodTitle") },
    { "ledger-page", "currencyMenu", named("currencyMenu") },
    { "ledger-page", "accountMenu", named("accountMenu") },
    { "ledger-page", "filterMenu", named("filterMenu") },
    { "ledger-page-custom-range", "customRange", named("customRange") },
    { "ledger-date-chooser", "calendarMonth", named("qt_calendar_monthbutton") },
    { "foundation-calendar", "calendarMonth", namedFrom("qt_calendar_monthbutton") },
    { "foundation-language", "languageMenu",
      [](QWidget *page) -> QAbstractButton * {
          return page->findChild<InterfaceLanguageMenu *>();
      } },
    { "categories-company", "categoryStatus", named("categoryStatus") },
    { "library-catalog", "libraryGroup", named("libraryGroup") },
    { "receipt-picker-empty", "addReceipt",
      [](QWidget *page) -> QAbstractButton * {
          auto *picker = page->findChild<ReceiptPicker *>();
          return picker ? picker->addMenuButton() : nullptr;
      } },
    { "receipt-share-sheet", "receiptShareButton", named("receiptShareButton") },
    { "reports-cash", "currencyMenu", named("currencyMenu") },
    { "reports-cash", "comparisonMenu", named("comparisonMenu") },
    { "accounts-page-manager", "accountActions", namedFrom("menu-") },
    { "accounts-page-manager", "newEntry", namedFrom("entry-") },
    { "dividends-page-month", "dividendOperations", named("dividendOperations") },
    { "dashboard-currency-strip", "currencyStrip", named("currencyStrip") },
    { "entry-expense", "account",
      [](QWidget *page) -> QAbstractButton * {
          auto *panel = page->findChild<EntryMoneyPanel *>();
          return panel ? panel->accountMenu() : nullptr;
      } },
    { "entry-expense", "currency",
      [](QWidget *page) -> QAbstractButton * {
          auto *panel = page->findChild<EntryMoneyPanel *>();
          return panel ? panel->currencyMenu() : nullptr;
      } },
    { "entry-exchange", "receivedAccount",
      [](QWidget *page) -> QAbstractButton * {
          auto *panels = page->findChild<EntryPairedPanels *>();
          return panels ? panels->received()->accountMenu() : nullptr;
      } },
};

// Names a case in a failure report by its screen and button.
void PrintTo(const Site &site, std::ostream *out)
{
    *out << site.screen << ' ' << site.button;
}

enum class Press { mouse, space };

class MenuButtonSitesTest : public ::testing::TestWithParam<Site>
{
protected:
    void SetUp() override
    {
        useApplicationStartup();
        const GalleryScreen *screen = GalleryRegistry::all().find(GetParam().screen);
        ASSERT_NE(screen, nullptr);
        m_page = screen->build({ QStringLiteral("en-US"), LedgerTheme::ColorScheme::light });
        if (!screen->size.isEmpty())
            m_page->resize(screen->size);
        m_page->show();
        QApplication::setActiveWindow(m_page.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
        // A page that rebuilds itself when shown settles its layout over a few rounds, as the
        // window a member sees has long done.
        for (int round = 0; round < 4; ++round) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        m_button = GetParam().find(m_page.get());
        ASSERT_TRUE(m_button);
        ASSERT_TRUE(m_button->isVisible() && m_button->isEnabled());
        // A button below the fold of a scrolling sheet is scrolled into view first, as a member
        // scrolls to it.
        for (QWidget *above = m_button->parentWidget(); above; above = above->parentWidget()) {
            if (auto *scroller = qobject_cast<QScrollArea *>(above))
                scroller->ensureWidgetVisible(m_button, 0, 0);
        }
        QApplication::processEvents();
    }

    void TearDown() override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Presses the button as a member does, through the window; whether a loop ran under it.
    bool press(Press how)
    {
        return runsALoopUnder([&] {
            if (how == Press::mouse) {
                clickThroughWindow(m_button);
            } else {
                m_button->setFocus(Qt::TabFocusReason);
                keyThroughWindow(m_button, Qt::Key_Space);
            }
        });
    }

    // The menu that is up: null when none is.
    static QMenu *menuUp() { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }

    // The menu hangs from the button as Qt hangs a button's menu: its top right under the
    // button, or, with no room below, its last line on the button's first.
    void expectAtTheButton(const QMenu *menu) const
    {
        const QRect button(m_button->mapToGlobal(QPoint(0, 0)), m_button->size());
        const QRect shown = menu->geometry();
        EXPECT_TRUE(shown.top() == button.bottom() + 1 || shown.bottom() == button.top())
            << "button " << button.top() << "-" << button.bottom() << ", menu " << shown.top()
            << "-" << shown.bottom();
    }

    std::unique_ptr<QWidget> m_page;
    QPointer<QAbstractButton> m_button;
};

TEST_P(MenuButtonSitesTest, APressOpensTheMenuAndReturnsAtOnce)
{
    for (const Press how : { Press::mouse, Press::space }) {
        SCOPED_TRACE(how == Press::mouse ? "mouse" : "space");
        EXPECT_FALSE(press(how)) << "the press ran a loop of its own";
        QMenu *menu = menuUp();
        ASSERT_TRUE(menu && menu->isVisible());
        EXPECT_FALSE(menu->actions().isEmpty());
        EXPECT_TRUE(m_button->isDown()) << "the button is drawn pressed while its menu is up";
        expectAtTheButton(menu);

        keyThroughWindow(m_button, Qt::Key_Escape);
        EXPECT_EQ(menuUp(), nullptr);
        EXPECT_FALSE(m_button->isDown());
        if (how == Press::space) {
            EXPECT_EQ(QApplication::focusWidget(), m_button.data());
        }
    }
}

TEST_P(MenuButtonSitesTest, ASecondPressOnTheButtonOnlyClosesTheMenu)
{
    EXPECT_FALSE(press(Press::mouse));
    QPointer<QMenu> menu = menuUp();
    ASSERT_TRUE(menu);

    clickThroughWindow(m_button);
    ASSERT_TRUE(menu) << "the menu was gone before the press was over";
    EXPECT_FALSE(menu->isVisible());
    // Where the window system hands such a press on to what lies under it, the menu says not to.
    EXPECT_TRUE(menu->testAttribute(Qt::WA_NoMouseReplay));
    QTest::qWait(50);
    EXPECT_EQ(menuUp(), nullptr);
    EXPECT_TRUE(!menu || !menu->isVisible());
    EXPECT_FALSE(m_button->isDown());
}

TEST_P(MenuButtonSitesTest, AChosenEntryDoesItsWork)
{
    EXPECT_FALSE(press(Press::mouse));
    QMenu *menu = menuUp();
    ASSERT_TRUE(menu);
    QAction *entry = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->isEnabled() && action->isVisible() && !action->isSeparator() && !action->menu()
            && !qobject_cast<QWidgetAction *>(action)) {
            entry = action;
            break;
        }
    }
    ASSERT_TRUE(entry);
    int triggered = 0;
    QObject::connect(entry, &QAction::triggered, m_page.get(), [&] { ++triggered; });

    clickMenuEntry(menu, entry);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(menuUp(), nullptr);
    if (m_button) {
        EXPECT_FALSE(m_button->isDown());
    }
}

TEST_P(MenuButtonSitesTest, TheButtonShowsTheKeyboardFocus)
{
    m_button->clearFocus();
    QApplication::processEvents();
    const QImage unfocused = m_button->grab().toImage();
    // As Tab leaves it: the window marked as moved through by the keyboard.
    m_button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    m_button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(m_button->hasFocus());
    EXPECT_NE(m_button->grab().toImage(), unfocused) << "no focus ring";
}

TEST_P(MenuButtonSitesTest, TheMenuStaysAsItIsBuiltHoweverOftenItOpens)
{
    // Everything the menu holds: entries, submenus, the groups of its choices.
    auto holding = [](const QMenu *menu) {
        return menu->findChildren<QObject *>().size();
    };
    qsizetype first = -1;
    for (int opening = 1; opening <= 6; ++opening) {
        SCOPED_TRACE(opening);
        EXPECT_FALSE(press(Press::mouse));
        QMenu *menu = menuUp();
        ASSERT_TRUE(menu);
        keyThroughWindow(m_button, Qt::Key_Escape);
        ASSERT_EQ(menuUp(), nullptr);
        if (first < 0)
            first = holding(menu);
        EXPECT_EQ(holding(menu), first);
    }
}

TEST_P(MenuButtonSitesTest, AScreenReaderHearsAMenuButtonAndOpensItAsAPressDoes)
{
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(m_button);
    ASSERT_TRUE(access && access->actionInterface());
    EXPECT_EQ(access->role(), QAccessible::ButtonMenu);
    EXPECT_TRUE(access->state().hasPopup);
    EXPECT_FALSE(runsALoopUnder([&] {
        access->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    }));
    QMenu *menu = menuUp();
    ASSERT_TRUE(menu && menu->isVisible());
    EXPECT_TRUE(m_button->isDown());
}

TEST_P(MenuButtonSitesTest, ThePageGoingTakesTheMenuAlongUnanswered)
{
    EXPECT_FALSE(press(Press::mouse));
    QPointer<QMenu> menu = menuUp();
    ASSERT_TRUE(menu);
    int answered = 0;
    QObject context;
    QObject::connect(menu, &QMenu::triggered, &context, [&] { ++answered; });

    m_page.reset();
    EXPECT_EQ(menuUp(), nullptr);
    EXPECT_TRUE(!menu || !menu->isVisible());
    QTest::qWait(50);
    EXPECT_EQ(menuUp(), nullptr);
    EXPECT_EQ(answered, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMenuButton, MenuButtonSitesTest, ::testing::ValuesIn(kSites),
                         [](const ::testing::TestParamInfo<Site> &info) {
                             QString name = QString::fromLatin1(info.param.screen)
                                 + QLatin1Char('_') + QString::fromLatin1(info.param.button);
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

} // namespace
