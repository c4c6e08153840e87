// The account menus of the entry sheet and of the ledger, opened at the largest text size with an
// account named in 100 characters without a space: the menu stays within the screen, and every
// entry shows its whole name, wrapped onto more lines where it is wider than the screen.
#include "entry/EntryMoneyPanels.h"
#include "entry/TransactionForm.h"
#include "foundation/ButtonMenu.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerWrappedText.h"
#include "gallery/GallerySamples.h"
#include "ledger/LedgerBrowseHeader.h"
#include "ledger/LedgerFilterControls.h"
#include "support/TestFonts.h"
#include "ui/WindowInput.h"
#include "ui/entry/EntryFormFixture.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reaches QMenu's own option of an entry, as the style draws it.
struct MenuOptions : QMenu
{
    using QMenu::initStyleOption;
};

// QMenu keeps initStyleOption protected. The using-declaration in MenuOptions makes the name
// public, yet the member pointer still has QMenu's type, so it can be called on a plain QMenu
// without a cast.
QStyleOptionMenuItem entryOption(const QMenu *menu, QAction *action)
{
    QStyleOptionMenuItem option;
    (menu->*(&MenuOptions::initStyleOption))(&option, action);
    // The rectangle comes from the menu's own layout, in the menu's coordinates, so the caller can
    // compare it directly with menu->rect().
    option.rect = menu->actionGeometry(action);
    return option;
}

// Where a popup stands on the screen: the offscreen platform frames every window, popups too.
QRect placed(const QWidget *popup)
{
    // windowHandle() is null until the popup has a native window, so call this only once the popup
    // is shown. geometry() leaves the frame out; with margins of 2 px, a popup at (12, 22) counts
    // as standing at (10, 20), its size unchanged.
    const QMargins frame = popup->windowHandle()->frameMargins();
    return popup->geometry().translated(-frame.left(), -frame.top());
}

// A failed ASSERT here returns from this helper only, not from the calling test, so both tests
// call it as their last step.
void expectEveryNameWholeWithinTheScreen(QMenu *menu, const QStringList &names)
{
    ASSERT_NE(menu, nullptr) << "the menu is up";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QRect screen = menu->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(placed(menu)))
        << "the menu is " << menu->width() << " px wide on a screen of " << screen.width();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QAction *shown = nullptr;
        // Entries are matched by their full text, which holds the name unwrapped. If two entries
        // had the same text, the last one would be measured.
        for (QAction *action : menu->actions()) {
            if (action->text() == name)
                shown = action;
        }
        ASSERT_NE(shown, nullptr) << "the account is offered";
        const QStyleOptionMenuItem option = entryOption(menu, shown);
        EXPECT_TRUE(menu->rect().contains(option.rect));
        const QRect place = LedgerStyle::menuEntryTextRect(option, menu);
        // Wraps the name again in the entry's own font, at the width the style leaves for text;
        // the checks below measure these lines, not painted pixels.
        const LedgerWrappedText::Lines lines(name, option.font, place.width());
        EXPECT_LE(lines.size().width(), place.width());
        EXPECT_LE(lines.size().height(), option.rect.height()) << "no line is cut off below";
        // Joined with nothing between them, so a character dropped or added at a line break would
        // show as a difference.
        EXPECT_EQ(lines.texts().join(QString()), name) << "every character stands in the lines";
    }
}

class AccountMenusFitTheScreenTest : public EntryFormTest
{
protected:
    void SetUp() override
    {
        useApplicationStartup();
        EntryFormTest::SetUp();
        LedgerSnapshot company = snapshot();
        // The fixture's snapshot must already be set, because this edits what snapshot() returns
        // and hands it back. Accounts 0 and 1 are A and B, the same two that names() reads.
        company.accounts[0].name = GalleryLongest::name(100, GalleryLongest::Breaks::none);
        company.accounts[1].name = QStringLiteral("Kas");
        setSnapshot(company);
    }

    void TearDown() override
    {
        // The shared check leaves the menu open, so a popup still up is closed here before the
        // next test starts.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    [[nodiscard]] QStringList names() const
    {
        return { snapshot().accounts[0].name, snapshot().accounts[1].name };
    }
};

TEST_F(AccountMenusFitTheScreenTest, TheEntrySheetsAccountMenu)
{
    // Declared before the form, so the form is built, shown and destroyed while this size is in
    // force.
    const ScopedTextSize largest(23);
    TransactionForm form(*m_store, m_store.settings(), QStringLiteral("expense"),
                         QStringLiteral("A"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    EntryMenuButton *button = form.moneyPanel()->accountMenu();
    ASSERT_TRUE(button->isEnabled());
    clickThroughWindow(button);
    // The cast gives null when no popup is up or the popup is not a QMenu; the helper's first
    // assertion reports both cases.
    expectEveryNameWholeWithinTheScreen(qobject_cast<QMenu *>(QApplication::activePopupWidget()),
                                        names());
}

TEST_F(AccountMenusFitTheScreenTest, TheLedgersAccountMenu)
{
    const ScopedTextSize largest(23);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *header = new LedgerBrowseHeader(QStringLiteral("en-US"), &window);
    column->addWidget(header);
    // The stretch takes the spare height, which keeps the header at the top of the window.
    column->addStretch(1);
    LedgerBrowseHeader::State state;
    state.currencies = { QStringLiteral("IDR") };
    // Only the first two of the fixture's four accounts go in, matching what names() expects to
    // find.
    for (const Account &account : snapshot().accounts.mid(0, 2))
        state.accounts.append({ account.id, account.name });
    state.filterTitle = QStringLiteral("Filters");
    header->setState(state);
    window.resize(1000, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    clickThroughWindow(header->accountMenu());
    expectEveryNameWholeWithinTheScreen(qobject_cast<QMenu *>(QApplication::activePopupWidget()),
                                        names());
}

} // namespace
