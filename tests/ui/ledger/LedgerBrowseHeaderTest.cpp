// The ledger's filter menu stays as it was built however often it opens, and follows the page's
// state while it is up: the export file going takes "Download" out of the open menu at once.
#include "ledger/LedgerBrowseHeader.h"
#include "foundation/ButtonMenu.h"
#include "foundation/L.h"
#include "ledger/LedgerFilterControls.h"
#include "support/QStringPrinting.h"
#include "support/TestFonts.h"
#include "ui/WindowInput.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

const QString kLocale = QStringLiteral("en-US");

// A shown window holding the header, with the export entries on offer and a file to download.
class LedgerBrowseHeaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useApplicationStartup();
        auto *column = new QVBoxLayout(&m_window);
        m_header = new LedgerBrowseHeader(kLocale, &m_window);
        column->addWidget(m_header);
        column->addStretch(1);
        m_state.currencies = { QStringLiteral("IDR"), QStringLiteral("USD") };
        m_state.accounts = { { QStringLiteral("a1"), QStringLiteral("Kas") } };
        m_state.filterTitle = QStringLiteral("Filters");
        m_state.canExport = true;
        m_state.hasExportFile = true;
        m_header->setState(m_state);
        m_window.resize(900, 300);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    void TearDown() override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    [[nodiscard]] QMenu *filters() const { return ButtonMenu::menuOf(m_header->filterMenu()); }

    // Opens the filter menu with a click on its button; the menu that is up, or null.
    QMenu *openFilters()
    {
        clickThroughWindow(m_header->filterMenu());
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

    // The entry titled `title` of `menu`; null when it holds none.
    static QAction *entry(const QMenu *menu, const QString &title)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == title)
                return action;
        }
        return nullptr;
    }

    // Whether `menu` offers an entry titled `title` that a member can choose.
    static bool offers(const QMenu *menu, const QString &title)
    {
        const QAction *action = entry(menu, title);
        return action && action->isVisible() && action->isEnabled()
            && !menu->actionGeometry(const_cast<QAction *>(action)).isEmpty();
    }

    QWidget m_window;
    LedgerBrowseHeader *m_header = nullptr;
    LedgerBrowseHeader::State m_state;
};

TEST_F(LedgerBrowseHeaderTest, TheFilterMenuHoldsOneExportSubmenuHoweverOftenItOpens)
{
    QMenu *menu = filters();
    ASSERT_TRUE(menu);
    qsizetype firstEntries = -1;
    for (int opening = 1; opening <= 20; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_EQ(openFilters(), menu);
        keyThroughWindow(menu, Qt::Key_Escape);
        ASSERT_FALSE(menu->isVisible());

        const QList<QMenu *> submenus = menu->findChildren<QMenu *>();
        ASSERT_EQ(submenus.size(), 1);
        EXPECT_EQ(submenus.first()->objectName(), QStringLiteral("exportMenu"));
        // The kind's and the receipts' choices: one group each.
        EXPECT_EQ(menu->findChildren<QActionGroup *>().size(), 2);
        if (firstEntries < 0)
            firstEntries = menu->findChildren<QAction *>().size();
        EXPECT_EQ(menu->findChildren<QAction *>().size(), firstEntries);
    }
    // The other menus of the header are filled afresh as they open, and leave nothing behind.
    for (LedgerScopeLabel *button : { m_header->currencyMenu(), m_header->accountMenu() }) {
        QMenu *other = ButtonMenu::menuOf(button);
        clickThroughWindow(button);
        keyThroughWindow(other, Qt::Key_Escape);
        const qsizetype children = other->children().size();
        for (int opening = 0; opening < 5; ++opening) {
            clickThroughWindow(button);
            keyThroughWindow(other, Qt::Key_Escape);
        }
        EXPECT_EQ(other->children().size(), children) << button->objectName().toStdString();
    }
}

TEST_F(LedgerBrowseHeaderTest, AnExportFileThatGoesLeavesTheOpenMenuAtOnce)
{
    const QString download = L{ kLocale }(QStringLiteral("download"));
    QMenu *menu = openFilters();
    ASSERT_EQ(menu, filters());
    QAction *exportEntry = menu->findChild<QMenu *>(QStringLiteral("exportMenu"))->menuAction();
    clickMenuEntry(menu, exportEntry);
    QMenu *exportMenu = exportEntry->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return exportMenu->isVisible(); }, 5000));
    ASSERT_TRUE(offers(exportMenu, download));
    QSignalSpy downloads(m_header, &LedgerBrowseHeader::exportShareRequested);
    // The keyboard's cursor on "Download", as a member who moved there with the arrows left it.
    exportMenu->setActiveAction(entry(exportMenu, download));

    // The page's file goes (a change of member, the preview closing) while both menus are up.
    m_state.hasExportFile = false;
    m_header->setState(m_state);
    EXPECT_TRUE(menu->isVisible() && exportMenu->isVisible()) << "the menus stay up";
    EXPECT_FALSE(offers(exportMenu, download)) << "before anything else is drawn";
    keyThroughWindow(exportMenu, Qt::Key_Return);
    EXPECT_EQ(downloads.size(), 0);

    // A new file comes back into the menu that is up.
    if (!exportMenu->isVisible()) {
        ASSERT_EQ(openFilters(), menu);
        clickMenuEntry(menu, exportEntry);
        ASSERT_TRUE(QTest::qWaitFor([&] { return exportMenu->isVisible(); }, 5000));
    }
    m_state.hasExportFile = true;
    m_header->setState(m_state);
    EXPECT_TRUE(offers(exportMenu, download));
    clickMenuEntry(exportMenu, entry(exportMenu, download));
    EXPECT_EQ(downloads.size(), 1);

    // Without the right to export, the whole submenu leaves the filter menu.
    ASSERT_EQ(openFilters(), menu);
    m_state.canExport = false;
    m_header->setState(m_state);
    EXPECT_TRUE(menu->actionGeometry(exportEntry).isEmpty());
    EXPECT_FALSE(exportEntry->isVisible());
}

TEST_F(LedgerBrowseHeaderTest, TheFilterMenuChecksTheStateItIsGiven)
{
    QMenu *menu = filters();
    const L words{ kLocale };
    m_state.browsing.kind = QStringLiteral("expense");
    m_state.browsing.receiptFilter = QStringLiteral("missing");
    m_state.hasDetailFilters = true;
    m_header->setState(m_state);
    QStringList checked;
    for (QAction *action : menu->actions()) {
        if (action->isChecked())
            checked.append(action->data().toString());
    }
    EXPECT_EQ(checked, (QStringList{ QStringLiteral("expense"), QStringLiteral("missing") }));
    EXPECT_TRUE(entry(menu, words(QStringLiteral("clearFilters")))->isVisible());

    // A choice writes the state and the menu shows it the next time.
    QSignalSpy written(m_header, &LedgerBrowseHeader::browsingChanged);
    ASSERT_EQ(openFilters(), menu);
    clickMenuEntry(menu, entry(menu, words(QStringLiteral("income"))));
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(m_header->state().browsing.kind, QStringLiteral("income"));
    EXPECT_TRUE(entry(menu, words(QStringLiteral("income")))->isChecked());
    EXPECT_FALSE(entry(menu, words(QStringLiteral("expense")))->isChecked());

    m_state = m_header->state();
    m_state.hasDetailFilters = false;
    m_header->setState(m_state);
    EXPECT_FALSE(entry(menu, words(QStringLiteral("clearFilters")))->isVisible());
}

} // namespace
