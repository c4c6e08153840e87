/*
 * Drives the workspace window end to end: which pages each member is offered, how pages, records
 * and header actions answer clicks, keys and resizing, and what outlives a rebuilt window or a new
 * snapshot. One group of tests signs in over the local service and opens a RootView on the store;
 * the other builds a WorkspaceView directly over a handmade snapshot, edits that snapshot and
 * hands it back with setSnapshot. Windows of one test share its settings, so the page one of them
 * remembers is where the next opens for the same company and member. Sheet factories are static,
 * so a test that installs one must clear it before it ends.
 */
#include "ShellFixture.h"
#include "e2e/RestoredWindow.h"

#include "dashboard/DashboardFundsView.h"
#include "finance/FinancialReportData.h"
#include "ledger/LedgerDesktopTable.h"
#include "ledger/LedgerListView.h"
#include "ledger/LedgerTableModel.h"
#include "model/AccountRequests.h"
#include "period/LedgerActivityRoute.h"
#include "period/LedgerClock.h"
#include "reports/FinancialReportsView.h"
#include "settings/WorkspaceSettingsView.h"
#include "shell/LedgerScreen.h"
#include "shell/RememberedPage.h"
#include "shell/RootView.h"
#include "shell/WorkspaceBars.h"
#include "shell/WorkspacePageHeader.h"
#include "shell/WorkspaceSidebar.h"
#include "shell/WorkspaceView.h"
#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"

#include "foundation/LedgerControls.h"
#include "foundation/LedgerStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUuid>

namespace {

using P = WorkspacePage;

// Reads the pages off the buttons in the sidebar's own order, so comparing the result with a list
// checks the order as well as the presence of each page.
QList<WorkspacePage> sidebarPages(const WorkspaceView &workspace)
{
    QList<WorkspacePage> pages;
    for (const WorkspaceSidebarButton *button : workspace.sidebar()->buttons())
        pages.append(button->page());
    return pages;
}

// Uses object names because button texts change with the interface language. The header's order is
// kept, so an expected list is an ordered one.
QStringList actionNames(const WorkspaceView &workspace)
{
    QStringList names;
    for (const QAbstractButton *action : workspace.headerActions())
        names.append(action->objectName());
    return names;
}

// An open window goes on following its store, for example when the language changes. Each test
// therefore declares the store before the window, so that the window is destroyed first.
class WorkspaceViewTest : public ShellTest
{
protected:
    // A window over the store, restored and laid out at a width.
    std::unique_ptr<RootView> window(LedgerStore &store, int width = 1160)
    {
        auto root = restoredWindow(store, settings(), { width, 760 });
        // An ASSERT macro returns without a value and cannot stand in a function that returns the
        // window, so a missing workspace is only recorded as a failure here.
        EXPECT_TRUE(root->workspace());
        return root;
    }

    // The same, the active window, for keys and clicks to reach.
    std::unique_ptr<RootView> activeWindow(LedgerStore &store, int width = 1160)
    {
        auto root = window(store, width);
        // Qt delivers keys to the focus widget of the active window and fires window shortcuts
        // only there, so a test that sends keys has to wait until activation has happened.
        QApplication::setActiveWindow(root.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(root.get()));
        return root;
    }
};

TEST_F(WorkspaceViewTest, SidebarFollowsTheMembersRights)
{
    // The titles run parallel to the pages, one button text for each page in the same order. The
    // start is the page shown when nothing has been remembered yet.
    struct Case
    {
        const char *profile;
        QList<WorkspacePage> pages;
        WorkspacePage start;
        QStringList titles;
    };
    const Case cases[] = {
        { "employee",
          { P::summary, P::ledger, P::company },
          P::summary,
          { "My bookkeeping", "My ledger", "Settings" } },
        // The sample's capital and dividend books are in the sidebar, and the finance operator
        // holds their rights.
        { "finance",
          { P::summary, P::ledger, P::accounts, P::dividends, P::company },
          P::summary,
          { "My bookkeeping", "My ledger", "Accounts", "Capital", "Settings" } },
    };
    for (const Case &c : cases) {
        const auto store = demoStore(QString::fromLatin1(c.profile));
        const auto root = window(*store);
        const WorkspaceView &workspace = *root->workspace();
        EXPECT_EQ(sidebarPages(workspace), c.pages) << c.profile;
        EXPECT_EQ(workspace.page(), c.start) << c.profile;
        QStringList titles;
        for (const WorkspaceSidebarButton *button : workspace.sidebar()->buttons())
            titles.append(button->text());
        EXPECT_EQ(titles, c.titles) << c.profile;
        // The header can be compared with the first title because in both cases the start page,
        // the summary, is also the first page in the sidebar.
        EXPECT_EQ(workspace.pageHeader()->title(), c.titles.constFirst()) << c.profile;
    }

    // The viewer is checked by single properties instead of a full list: no summary, the reports
    // present and open at the start, and the settings last.
    const auto store = demoStore(QStringLiteral("viewer"));
    const auto root = window(*store);
    const QList<WorkspacePage> pages = sidebarPages(*root->workspace());
    EXPECT_FALSE(pages.contains(P::summary));
    EXPECT_TRUE(pages.contains(P::reports));
    EXPECT_EQ(pages.constLast(), P::company);
    EXPECT_EQ(root->workspace()->page(), P::reports);
}

TEST_F(WorkspaceViewTest, PageIsRememberedPerCompanyAndMember)
{
    const auto store = demoStore(QStringLiteral("viewer"));
    const LedgerSnapshot snapshot = *store->snapshot();
    {
        // The inner block destroys the first window before the second is built, so the page the
        // second one opens on cannot come from a window that is still alive.
        const auto root = window(*store);
        EXPECT_FALSE(settings().contains(
            RememberedPage::key(snapshot.company.id, snapshot.currentMember.id)))
            << "building a workspace writes nothing";
        // click() needs no active window, and the page has changed by the time it returns; only
        // the shortcut route in the next test has to be waited for.
        root->workspace()->sidebar()->button(P::accounts)->click();
        EXPECT_EQ(root->workspace()->page(), P::accounts);
    }
    EXPECT_EQ(RememberedPage::read(settings(), snapshot.company.id, snapshot.currentMember.id),
              QStringLiteral("accounts"));

    // A new window of the same member opens on the remembered page.
    const auto again = window(*store);
    EXPECT_EQ(again->workspace()->page(), P::accounts);

    // Another member keeps a page of their own.
    const auto other = demoStore(QStringLiteral("employee"));
    const auto otherRoot = window(*other);
    // The key is made from the ids of the company and the member, so the accounts page saved for
    // the viewer is not found for this member, who starts on the summary.
    EXPECT_EQ(otherRoot->workspace()->page(), P::summary);
}

TEST_F(WorkspaceViewTest, ShortcutsAndTheSettingsLock)
{
    const auto store = demoStore(QStringLiteral("viewer"));
    const auto root = activeWindow(*store);
    WorkspaceView &workspace = *root->workspace();
    // A shortcut clicks its button with a short press animation.
    QTest::keyClick(root->windowHandle(), Qt::Key_2, Qt::ControlModifier);
    // The page changes only after the press animation, so it is polled for up to two seconds; a
    // check straight after the key could still see the old page.
    EXPECT_TRUE(waitUntil([&] { return workspace.page() == P::ledger; }, 2000));
    QTest::keyClick(root->windowHandle(), Qt::Key_4, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return workspace.page() == P::company; }, 2000));

    workspace.setSettingsNavigationLocked(true);
    // The lock disables the way to another page but leaves the settings button itself enabled.
    EXPECT_FALSE(workspace.sidebar()->button(P::ledger)->isEnabled());
    EXPECT_TRUE(workspace.sidebar()->button(P::company)->isEnabled());
    // Two routes that do not depend on a mouse click are tried under the lock, the direct call and
    // the shortcut. Neither may leave the settings page.
    workspace.choosePage(P::ledger);
    QTest::keyClick(root->windowHandle(), Qt::Key_2, Qt::ControlModifier);
    // Gives a shortcut that got past the lock time to finish its animation. Without the wait the
    // next check could pass simply because the page had not changed yet.
    QTest::qWait(300);
    EXPECT_EQ(workspace.page(), P::company);
    workspace.setSettingsNavigationLocked(false);

    // Choosing another language keeps the settings page that was open.
    auto *directory = workspace.findChild<WorkspaceSettingsView *>();
    ASSERT_TRUE(directory);
    directory->choose(SettingsSheet::language);
    store->setAppLanguage(QStringLiteral("vi-VN"));
    // The language change builds the page again, so the pointer found before it may no longer be
    // valid and the view has to be looked up anew.
    directory = workspace.findChild<WorkspaceSettingsView *>();
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->sheet(), SettingsSheet::language);
    EXPECT_EQ(workspace.page(), P::company);
    store->setAppLanguage(std::nullopt);

    workspace.sidebar()->button(P::ledger)->click();
    EXPECT_EQ(workspace.page(), P::ledger);
    // Clicking the shown page's button again keeps it shown as selected.
    workspace.sidebar()->button(P::ledger)->click();
    // A checkable button toggles when clicked, so a second click on its own would leave no page
    // marked in the sidebar. The shown page has to stay checked.
    EXPECT_TRUE(workspace.sidebar()->button(P::ledger)->isChecked());
    EXPECT_FALSE(workspace.sidebar()->button(P::company)->isChecked());
}

// The reports page's preparations (a cut and an index of the whole company) outlive the screen
// being built again in place, and go once the page gives way to one that does not read them.
TEST_F(WorkspaceViewTest, ReportPreparationsLastWhileAPageReadsThem)
{
    const auto store = demoStore(QStringLiteral("owner"));
    const auto root = window(*store);
    WorkspaceView &workspace = *root->workspace();
    workspace.choosePage(P::reports);
    ASSERT_EQ(workspace.page(), P::reports);
    // A weak pointer watches the preparation without keeping it alive. The shared pointer returned
    // by the call is gone at the end of the statement, so a source that has not expired below must
    // have another owner.
    const std::weak_ptr<const FinancialReportSource> source
        = FinancialReportSource::shared(*store->snapshot());
    ASSERT_FALSE(source.expired());

    store->setAppLanguage(QStringLiteral("vi-VN"));
    ASSERT_TRUE(workspace.findChild<FinancialReportsView *>());
    // Compares identity, not content. Had the first source been dropped during the rebuild, lock()
    // would give null and the comparison would fail even if an equal source had been prepared
    // again.
    EXPECT_EQ(source.lock(), FinancialReportSource::shared(*store->snapshot()))
        << "the page built again reads what the one before it prepared";
    store->setAppLanguage(std::nullopt);

    workspace.choosePage(P::ledger);
    // No events are processed after the page change, so the last owner must let go during
    // choosePage itself; a release deferred to the event loop would fail here.
    EXPECT_TRUE(source.expired());
}

TEST_F(WorkspaceViewTest, DetailSitsBesideTheListWhenTheWindowHoldsBoth)
{
    const auto store = demoStore(QStringLiteral("viewer"));
    // Relies on the sample holding at least one transaction, since constFirst() may not be called
    // on an empty list, and on that record being one the viewer can open.
    const QString record = store->snapshot()->transactions.constFirst().id;
    // The panel width is compared only when the detail is beside the list, so the 0 given for the
    // narrow case expresses no expectation.
    struct Case
    {
        int width;
        bool beside;
        int panel;
    };
    // 1013 and 1012 stand on the two sides of the limit, where one pixel decides the layout.
    // Beside the list the panel grows with the window: 368 at 1013, 371 at 1160 and 420 at 1400.
    const Case cases[]
        = { { 1013, true, 368 }, { 1012, false, 0 }, { 1160, true, 371 }, { 1400, true, 420 } };
    for (const Case &c : cases) {
        const auto root = window(*store, c.width);
        WorkspaceView &workspace = *root->workspace();
        workspace.choosePage(P::ledger);
        workspace.setSelectedTransaction(record);
        // Lets pending layout and show events run before any width or visibility is read.
        QCoreApplication::processEvents();
        // The limit is exact to a pixel, so a window that did not get the width asked for would
        // test the wrong side of it. The case stops here instead.
        ASSERT_EQ(workspace.width(), c.width);
        const LedgerScreen *screen = workspace.ledgerScreen();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->panel()) << c.width;
        EXPECT_EQ(screen->detailBesideList(), c.beside) << c.width;
        EXPECT_EQ(screen->sidePanel()->isVisible(), c.beside) << c.width;
        // The panel exists in both layouts. At 1012 the side panel and the list column are both
        // hidden, because the record then takes the place of the list instead of standing next to
        // it.
        EXPECT_EQ(screen->listColumn()->isVisible(), c.beside) << c.width;
        if (c.beside) {
            EXPECT_EQ(screen->panel()->width(), c.panel) << c.width;
        }

        // The close (or back) button closes the detail and brings the list back.
        screen->panel()->closeButton()->click();
        // The same state is expected at every width: no selection, the list visible and the side
        // panel hidden, whether the record stood beside the list or over it.
        EXPECT_EQ(workspace.navigation().selectedTransaction, std::nullopt);
        EXPECT_TRUE(screen->listColumn()->isVisible());
        EXPECT_FALSE(screen->sidePanel()->isVisible());
    }
}

TEST_F(WorkspaceViewTest, ResizingMovesTheOpenDetailWithoutClosingIt)
{
    const auto store = demoStore(QStringLiteral("viewer"));
    const QString record = store->snapshot()->transactions.constFirst().id;
    const auto root = window(*store, 1200);
    WorkspaceView &workspace = *root->workspace();
    workspace.choosePage(P::ledger);
    workspace.setSelectedTransaction(record);
    EXPECT_TRUE(workspace.ledgerScreen()->detailBesideList());
    // The previous test puts the limit between 1012 and 1013, so going from 1200 to 950 crosses it
    // while the record is open.
    root->resize(950, 760);
    QCoreApplication::processEvents();
    EXPECT_FALSE(workspace.ledgerScreen()->detailBesideList());
    EXPECT_EQ(workspace.navigation().selectedTransaction, record);
    // The name of the button tells the two forms apart: over the list it leads back to the ledger.
    // It also shows that the panel still exists after the move.
    EXPECT_EQ(workspace.ledgerScreen()->panel()->closeButton()->objectName(),
              QStringLiteral("backToLedger"));

    // Leaving the page closes the detail.
    workspace.choosePage(P::reports);
    // The ledger is shown again before the check, so that a selection brought back by returning to
    // the page would be noticed too.
    workspace.choosePage(P::ledger);
    EXPECT_EQ(workspace.navigation().selectedTransaction, std::nullopt);
}

// Escape closes the open record wherever the focus is in the record or in the ledger table,
// beside the list and over it; closed from the record, the keyboard goes on in the table.
TEST_F(WorkspaceViewTest, EscapeClosesTheDetailFromTheRecordOrTheTable)
{
    const auto store = demoStore(QStringLiteral("viewer"));
    const QString record = store->snapshot()->transactions.constFirst().id;
    enum class Focus { table, recordText, recordButton };
    struct Case
    {
        int width;
        Focus focus;
        const char *name;
    };
    const Case cases[] = {
        { 1160, Focus::table, "table beside the record" },
        { 1160, Focus::recordText, "a click on the record's text" },
        { 1160, Focus::recordButton, "the record's close button" },
        { 950, Focus::recordText, "a click on the text of the record over the list" },
    };
    for (const Case &c : cases) {
        const auto root = activeWindow(*store, c.width);
        WorkspaceView &workspace = *root->workspace();
        // Chosen outright in each case, because the settings are shared and the start page of a
        // later window depends on what an earlier one remembered.
        workspace.choosePage(P::ledger);
        workspace.setSelectedTransaction(record);
        QCoreApplication::processEvents();
        const LedgerScreen *screen = workspace.ledgerScreen();
        ASSERT_TRUE(screen && screen->panel()) << c.name;
        QWidget *table = workspace.ledgerList()->table();
        switch (c.focus) {
        case Focus::table:
            table->setFocus(Qt::MouseFocusReason);
            break;
        case Focus::recordText: {
            QLabel *text = nullptr;
            // Takes the first label that is visible and has text. A hidden or empty one would give
            // the click no text to land on.
            for (QLabel *label : screen->panel()->detail()->findChildren<QLabel *>()) {
                if (label->isVisible() && !label->text().isEmpty()) {
                    text = label;
                    break;
                }
            }
            ASSERT_TRUE(text) << c.name;
            // A real click instead of setFocus(), since the case is about where the keyboard goes
            // when a member clicks plain text inside the record.
            QTest::mouseClick(text, Qt::LeftButton);
            break;
        }
        case Focus::recordButton:
            screen->panel()->closeButton()->setFocus(Qt::TabFocusReason);
            break;
        }
        QWidget *focused = QApplication::focusWidget();
        // Escape proves something only if the keyboard starts in the record or in the table. With
        // no focus widget all three conditions are false and the case stops.
        ASSERT_TRUE(focused == screen->panel() || screen->panel()->isAncestorOf(focused)
                    || focused == table)
            << c.name;

        QTest::keyClick(root->windowHandle(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(workspace.navigation().selectedTransaction, std::nullopt) << c.name;
        EXPECT_EQ(workspace.ledgerScreen()->panel(), nullptr) << c.name;
        EXPECT_TRUE(workspace.ledgerScreen()->listColumn()->isVisible()) << c.name;
        // Expected in all four cases. At 950 the list was hidden behind the record, so it has to
        // be visible again before the table can hold the keyboard.
        EXPECT_TRUE(table->hasFocus()) << c.name;
    }
}

// However the table came to have the keyboard with no record open (Escape closed the record while
// the keyboard was in it, Tab went into the table, the record over the list went back), Qt has
// put its cursor on the first row without choosing it; a click on that row still opens it, and
// again after it closes, as a click on any other row does, beside the list and over it.
TEST_F(WorkspaceViewTest, AClickOnAnyRowOpensItsRecordWhereverTheKeyboardWas)
{
    const auto store = demoStore(QStringLiteral("finance"));
    enum class Way { escapeInRecord, tabIntoTable, backFromRecord };
    struct Case
    {
        int width;
        Way way;
        const char *name;
    };
    const Case cases[] = {
        { 1160, Way::escapeInRecord, "Escape in the record beside the list" },
        { 1160, Way::tabIntoTable, "Tab into the table beside nothing" },
        { 950, Way::escapeInRecord, "Escape in the record over the list" },
        { 950, Way::tabIntoTable, "Tab into the table of the narrow window" },
        { 950, Way::backFromRecord, "the back button of the record over the list" },
    };
    for (const Case &c : cases) {
        const auto root = activeWindow(*store, c.width);
        WorkspaceView &workspace = *root->workspace();
        workspace.choosePage(P::ledger);
        QCoreApplication::processEvents();
        LedgerDesktopTable *table = workspace.ledgerList()->table();
        const LedgerTableModel &model = *table->ledgerModel();
        ASSERT_GE(model.rowCount(), 2) << c.name;
        // The ids are copied now, so the later comparisons do not depend on what the model holds
        // after records have been opened and closed.
        const QString first = model.row(0).transactionID;
        const QString second = model.row(1).transactionID;
        // An empty id would mean that the row is not a record, and a click on it would have
        // nothing to open.
        ASSERT_FALSE(first.isEmpty()) << c.name << ": the first row is a record";
        ASSERT_FALSE(second.isEmpty()) << c.name;
        // Cells get their mouse events through the viewport, and visualRect() is in the viewport's
        // coordinates. Events are processed afterwards so that the panel is in place when the
        // caller looks.
        auto click = [&](int row) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(model.index(row, 0)).center());
            QCoreApplication::processEvents();
        };
        // An empty optional means that there is no panel at all, which keeps a closed record
        // distinct from a panel with an unexpected id.
        auto shown = [&]() -> std::optional<QString> {
            const TransactionPanel *panel = workspace.ledgerScreen()->panel();
            if (!panel)
                return std::nullopt;
            return panel->transactionID();
        };

        // The way into the state: the table has the keyboard and no record is open.
        switch (c.way) {
        // Both ways begin by opening the first row with a click, so when the record closes the
        // table's cursor is already on the row that will be clicked again.
        case Way::escapeInRecord:
        case Way::backFromRecord: {
            click(0);
            ASSERT_EQ(shown(), first) << c.name;
            TransactionPanel *panel = workspace.ledgerScreen()->panel();
            if (c.way == Way::backFromRecord) {
                // A mouse click instead of click(), so that any change of focus a real press
                // brings is part of the case.
                QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
            } else {
                // Puts the keyboard into the record by clicking inside the panel. The check after
                // it matters: with the focus left in the table, Escape would test another way than
                // the one named.
                QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() / 2, 200));
                ASSERT_TRUE(panel->isAncestorOf(QApplication::focusWidget())
                            || QApplication::focusWidget() == panel)
                    << c.name;
                QTest::keyClick(root->windowHandle(), Qt::Key_Escape);
            }
            break;
        }
        case Way::tabIntoTable: {
            // The control before the table in the keyboard's order.
            QWidget *before = table->previousInFocusChain();
            // Walks back over widgets that are hidden, disabled or not reachable with Tab. The
            // focus chain is a ring, so if nothing qualifies the walk ends at the table itself,
            // which the assertion below rejects.
            while (before != table
                   && !(before->isVisible() && before->isEnabled()
                        && (before->focusPolicy() & Qt::TabFocus)))
                before = before->previousInFocusChain();
            ASSERT_NE(before, table) << c.name;
            before->setFocus(Qt::TabFocusReason);
            // A real Tab key, so the focus reaches the table through Qt's own keyboard navigation
            // and the cursor is placed as it would be for a member.
            QTest::keyClick(before, Qt::Key_Tab);
            break;
        }
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(shown(), std::nullopt) << c.name;
        // After the back button only the closed record is required; where the keyboard went is
        // left open for that way.
        if (c.way != Way::backFromRecord) {
            ASSERT_TRUE(table->hasFocus()) << c.name;
        }

        // The second round differs from the first: the row is already current from the earlier
        // click, so a click that changes no current index must still open the record.
        for (int round = 0; round < 2; ++round) {
            click(0);
            EXPECT_EQ(workspace.navigation().selectedTransaction, first) << c.name << round;
            EXPECT_EQ(shown(), first) << c.name << round;
            // The row has to be selected as well as current, so that the table marks the record
            // the panel shows.
            EXPECT_TRUE(table->selectionModel()->isRowSelected(0)) << c.name << round;
            // Closed with Escape from the table, which keeps the keyboard.
            QTest::keyClick(root->windowHandle(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_EQ(shown(), std::nullopt) << c.name << round;
        }
        // Comes last on purpose. Clicking the second row earlier would move the cursor off the
        // first and undo the state that the rounds above test.
        click(1);
        EXPECT_EQ(shown(), second) << c.name;
    }
}

// Tab into the table puts its cursor on the first row without opening it; Space, Return and
// the keypad's Enter then open the record under the cursor, as a click would.
TEST_F(WorkspaceViewTest, KeysOpenTheRowTheCursorIsOnOnceTheTableHasTheKeyboard)
{
    const auto store = demoStore(QStringLiteral("finance"));
    // Qt reports the keypad's Enter as a key of its own together with the keypad modifier, so the
    // modifier is part of that case.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = { { Qt::Key_Space, Qt::NoModifier },
                  { Qt::Key_Return, Qt::NoModifier },
                  { Qt::Key_Enter, Qt::KeypadModifier } };
    for (const auto &c : cases) {
        const std::string name = QKeySequence(c.key).toString().toStdString();
        const auto root = activeWindow(*store, 1160);
        WorkspaceView &workspace = *root->workspace();
        workspace.choosePage(P::ledger);
        QCoreApplication::processEvents();
        LedgerDesktopTable *table = workspace.ledgerList()->table();
        const QString first = table->ledgerModel()->row(0).transactionID;
        ASSERT_FALSE(first.isEmpty()) << name;
        table->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Both conditions must hold before the key is sent: nothing is open yet, and the cursor is
        // on the first row, which is the record the key is expected to open.
        ASSERT_EQ(workspace.ledgerScreen()->panel(), nullptr) << name;
        ASSERT_EQ(table->currentIndex().row(), 0) << name;

        QTest::keyClick(table, c.key, c.modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(workspace.navigation().selectedTransaction, first) << name;
        ASSERT_NE(workspace.ledgerScreen()->panel(), nullptr) << name;
        EXPECT_EQ(workspace.ledgerScreen()->panel()->transactionID(), first) << name;
        EXPECT_TRUE(table->selectionModel()->isRowSelected(0)) << name;
    }
}

TEST_F(WorkspaceViewTest, RecordTheMemberCannotSeeShowsNoDetail)
{
    const auto store = demoStore(QStringLiteral("employee"));
    const auto root = window(*store);
    WorkspaceView &workspace = *root->workspace();
    workspace.choosePage(P::ledger);
    // The id matches no record, so the selection must produce no panel and must not hide the list.
    workspace.setSelectedTransaction(QStringLiteral("not-a-visible-record"));
    EXPECT_EQ(workspace.ledgerScreen()->panel(), nullptr);
    EXPECT_TRUE(workspace.ledgerScreen()->listColumn()->isVisible());
}

TEST_F(WorkspaceViewTest, HeaderActionsFollowThePageAndRights)
{
    const auto store = demoStore(QStringLiteral("viewer"));
    const auto root = window(*store);
    WorkspaceView &workspace = *root->workspace();
    struct Case
    {
        WorkspacePage page;
        QStringList actions;
    };
    // An empty list is an expectation too: the ledger and the settings carry no header action for
    // this member.
    const Case cases[] = { { P::reports, { "refresh" } },
                           { P::accounts, { "refresh" } }, // a viewer may not manage
                           { P::ledger, {} },
                           { P::company, {} } };
    for (const Case &c : cases) {
        workspace.choosePage(c.page);
        EXPECT_EQ(actionNames(workspace), c.actions)
            << WorkspacePages::rawValue(c.page).toStdString();
    }

    const auto owner = demoStore(QStringLiteral("owner"));
    const auto ownerRoot = window(*owner);
    ownerRoot->workspace()->choosePage(P::accounts);
    // The parentheses around the list are needed: the preprocessor splits macro arguments at
    // commas inside braces, but not at commas inside parentheses.
    EXPECT_EQ(actionNames(*ownerRoot->workspace()), (QStringList{ "createAccount", "refresh" }));
    // The create button is a prominent button: the accent with the title colour made for it.
    const auto *create = ownerRoot->workspace()->findChild<QPushButton *>("createAccount");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(LedgerStyle::buttonKind(create), LedgerStyle::ButtonKind::prominent);
}

// The header's refresh on the reports page computes the report again as of the moment of the
// refresh: a page left open past midnight moves on to the new day. A failed refresh leaves it as
// it was.
TEST_F(WorkspaceViewTest, RefreshingTheReportsPageComputesItAsOfTheRefresh)
{
    const QDate today = QDate::currentDate();
    // The two moments are one minute apart across last midnight. If today is 10 March, the evening
    // is 9 March 23:59:30 and the morning 10 March 00:00:30.
    const QDateTime evening(today.addDays(-1), QTime(23, 59, 30));
    const QDateTime morning(today, QTime(0, 0, 30));
    // Has to be in place before the window is built, because the report takes its moment from this
    // clock; the check on browsing().now below confirms it.
    const LedgerClock::Override eveningClock({ evening, std::nullopt, std::nullopt });
    // An owner of a company of their own, with one dollar account that received money the day
    // before.
    QString second;
    const auto store = ownerOfTwoCompanies(second);
    AccountCreate dollars;
    dollars.name = QStringLiteral("Dollars");
    dollars.currencies = { QStringLiteral("USD") };
    // settle() returns the exception of a failed task and null on success, so ASSERT_FALSE here
    // means that the call succeeded.
    ASSERT_FALSE(settle(store->createAccount(dollars)));
    // Expects the snapshot to be up to date once the task has settled, with the new account at the
    // end of its list.
    const QString accountID = store->snapshot()->accounts.constLast().id;
    // An ASSERT inside the lambda leaves only the lambda. The test itself goes on after a failed
    // posting, with the failure recorded.
    auto receive = [&](const QDate &day, qint64 amount) {
        TransactionInput income;
        income.kind = QStringLiteral("income");
        income.date = day.toString(Qt::ISODate);
        income.targetAccountID = accountID;
        income.currency = QStringLiteral("USD");
        income.amountMinor = amount;
        // A new key for each posting, so that the second income is not taken for a repeat of the
        // first.
        income.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        ASSERT_FALSE(settle(store->postTransaction(income, false)));
    };
    receive(evening.date(), 10'000);

    const auto root = window(*store);
    WorkspaceView &workspace = *root->workspace();
    workspace.choosePage(P::reports);
    auto *page = root->findChild<FinancialReportsView *>();
    ASSERT_TRUE(page);
    // The month of the new day, so that the day belongs to the report whichever month the
    // evening was in.
    ReportBrowseState browsing = page->browsing();
    // If today is 1 April, the evening lies in March. A report left on March could not show the
    // income of 1 April however often it was refreshed, so the month is taken from the morning.
    browsing.period = LedgerPeriod(LedgerPeriodKind::month, morning);
    page->setBrowsing(browsing);
    // Changing the period must not move the cut-off: the report covers the new day's month but
    // still counts only up to the evening.
    ASSERT_EQ(page->browsing().now, evening);
    // Asks the page for its cards on every call, since a refresh may replace them. The lambda
    // returns a string, so a missing card is reported with ADD_FAILURE, which does not return, and
    // an empty text follows.
    auto balanceText = [&] {
        if (page->fundsCards()) {
            for (const CurrencyReportCard *card : page->fundsCards()->cards()) {
                if (card->currency() == QLatin1String("USD"))
                    return card->balanceText();
            }
        }
        ADD_FAILURE() << "no dollar card";
        return QString();
    };
    // Finds the button anew each time and waits until the store is idle, because the refresh goes
    // on after click() returns and the checks need its outcome.
    auto refresh = [&] {
        QAbstractButton *button = nullptr;
        for (QAbstractButton *action : workspace.headerActions()) {
            if (action->objectName() == QLatin1String("refresh"))
                button = action;
        }
        ASSERT_TRUE(button);
        button->click();
        ASSERT_TRUE(waitUntil([&] { return !store->isBusy(); }));
    };

    // Money received on the new day lies past the report's cut-off.
    const QString asOfEvening = balanceText();
    // The income is in the store, but it is dated after the report's cut-off, so the text has to
    // stay exactly as it was.
    receive(today, 123'456);
    ASSERT_EQ(balanceText(), asOfEvening);

    const LedgerClock::Override morningClock({ morning, std::nullopt, std::nullopt });
    // The fault is used up by one failed refresh: the second refresh below succeeds without
    // anything being disarmed.
    service()->armFault("GET", QStringLiteral("v1/snapshot"), QStringLiteral("unavailable"));
    refresh();
    EXPECT_TRUE(store->errorMessage());
    // The moment is kept both by the page and by the workspace's navigation. Both must stay on the
    // evening, although the clock already says morning.
    EXPECT_EQ(page->browsing().now, evening);
    EXPECT_EQ(workspace.navigation().reportBrowsing.now, evening);
    EXPECT_EQ(balanceText(), asOfEvening);

    // Clears the first refresh's message, so that the check after the second refresh speaks of
    // that one alone.
    store->setErrorMessage(std::nullopt);
    refresh();
    EXPECT_FALSE(store->errorMessage());
    EXPECT_EQ(page->browsing().now, morning);
    EXPECT_EQ(workspace.navigation().reportBrowsing.now, morning);
    EXPECT_EQ(page->browsing().period, browsing.period) << "only the moment is renewed";
    // The 123'456 received today now joins the 10'000 of the evening. Only the difference is
    // checked, so the test does not depend on how amounts are formatted.
    EXPECT_NE(balanceText(), asOfEvening) << "the new day's income counts";
}

TEST_F(WorkspaceViewTest, RefreshButtonIsDisabledWhileBusy)
{
    const auto store = demoStore(QStringLiteral("viewer"));
    const auto root = window(*store);
    WorkspaceView &workspace = *root->workspace();
    // The viewer starts on the reports page, whose only header action is the refresh, so the first
    // action is the right button.
    QAbstractButton *refresh = workspace.headerActions().constFirst();
    EXPECT_TRUE(refresh->isEnabled());
    refresh->click();
    // Checked before any event is processed: the store must be busy and the button disabled by the
    // time click() returns, which leaves no gap for a second click.
    EXPECT_TRUE(store->isBusy());
    EXPECT_FALSE(refresh->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !store->isBusy(); }));
    // Taken from the header again instead of through the earlier pointer, because the buttons may
    // have been made anew when the snapshot arrived.
    EXPECT_TRUE(workspace.headerActions().constFirst()->isEnabled());
}

TEST_F(WorkspaceViewTest, NewEntryBarOpensTheEntrySheetOnlyForRecordingMembers)
{
    int opened = 0;
    // Replaces the sheet with an empty dialog, so the test covers only when it opens and closes.
    // The lambda refers to a local counter, which is why the factory is cleared at the end of the
    // test.
    WorkspaceView::setSheetFactory(WorkspaceSheet::newEntry,
                                   [&](LedgerStore &, QSettings &, QWidget *parent) -> QDialog * {
                                       ++opened;
                                       return new QDialog(parent);
                                   });
    const auto employee = demoStore(QStringLiteral("employee"));
    const auto root = window(*employee);
    WorkspaceView &workspace = *root->workspace();
    ASSERT_EQ(workspace.page(), P::summary);
    ASSERT_TRUE(workspace.newEntryBar());
    workspace.newEntryBar()->button()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(workspace.isSheetPresented(WorkspaceSheet::newEntry));
    // The dialog is found among the workspace's descendants because the factory gave it the parent
    // it was handed.
    auto *sheet = workspace.findChild<QDialog *>();
    ASSERT_TRUE(sheet);
    sheet->reject();
    EXPECT_FALSE(workspace.isSheetPresented(WorkspaceSheet::newEntry));
    EXPECT_EQ(workspace.banner(), nullptr) << "the employee variant shows no banner";

    const auto viewer = demoStore(QStringLiteral("viewer"));
    const auto viewerRoot = window(*viewer);
    // A member who may not record gets no bar at all, not a disabled one.
    EXPECT_EQ(viewerRoot->workspace()->newEntryBar(), nullptr);
    WorkspaceView::setSheetFactory(WorkspaceSheet::newEntry, nullptr);
}

// Workspaces over a snapshot of their own, answering the store's questions from it.
class WorkspacePreviewTest : public ShellTest
{
protected:
    // The company id is fixed, and the tests here use "m1" for the member, so the remembered page
    // is always found under the same pair, "c1" and "m1".
    static LedgerSnapshot company(Member member)
    {
        using namespace SnapshotBuilders;
        LedgerSnapshot snapshot;
        snapshot.company.id = "c1";
        snapshot.currentMember = std::move(member);
        snapshot.accounts = { account("a1", { "USD" }, {}) };
        return snapshot;
    }
    // The start date has a default so that tests not concerned with the setup banner do not raise
    // it; passing std::nullopt asks for a company whose date is not set.
    static FinancialSettings features(bool contributions, bool dividends,
                                      std::optional<QString> start = QStringLiteral("2024-01-01"))
    {
        FinancialSettings settings;
        settings.contributionsEnabled = contributions;
        settings.dividendsEnabled = dividends;
        settings.bookkeepingStartDate = std::move(start);
        return settings;
    }
};

TEST_F(WorkspacePreviewTest, FinancialSettingsShowAndTitleTheCapitalPage)
{
    auto store = newStore();
    LedgerSnapshot snapshot = company(SnapshotBuilders::member("m1", "owner"));
    snapshot.financialSettings = features(false, false);
    WorkspaceView workspace(*store, snapshot, settings());
    // The store from newStore() is not signed in and has no snapshot to answer from, so preview
    // access is switched on before the workspace is shown.
    workspace.usePreviewAccess();
    workspace.resize(1160, 760);
    workspace.show();
    EXPECT_FALSE(sidebarPages(workspace).contains(P::dividends));

    snapshot.financialSettings = features(false, true);
    workspace.setSnapshot(snapshot);
    ASSERT_TRUE(workspace.sidebar()->button(P::dividends));
    // With dividends alone switched on the page is called Dividends. The next test switches both
    // features on and expects Capital for the same page.
    EXPECT_EQ(workspace.sidebar()->button(P::dividends)->text(), QStringLiteral("Dividends"));
    workspace.choosePage(P::dividends);
    EXPECT_EQ(workspace.pageHeader()->title(), QStringLiteral("Dividends"));

    // Switched off while the page shows: the workspace falls back to the ledger and remembers it.
    snapshot.financialSettings = features(false, false);
    workspace.setSnapshot(snapshot);
    // The fallback is the ledger, not the page the workspace started on, and it is saved like a
    // page the member chose.
    EXPECT_EQ(workspace.page(), P::ledger);
    EXPECT_EQ(RememberedPage::read(settings(), "c1", "m1"), QStringLiteral("ledger"));
}

TEST_F(WorkspacePreviewTest, CapitalPageStaysWhileItsSheetIsOpen)
{
    auto store = newStore();
    Member owner = SnapshotBuilders::member("m1", "owner");
    owner.permissions = QList<QString>{ "viewCompany", "manageCompany", "viewCapital" };
    LedgerSnapshot snapshot = company(owner);
    snapshot.financialSettings = features(true, true);
    WorkspaceView workspace(*store, snapshot, settings());
    workspace.usePreviewAccess();
    workspace.show();
    workspace.choosePage(P::dividends);
    EXPECT_EQ(workspace.pageHeader()->title(), QStringLiteral("Capital"));
    // Tells the workspace that a sheet of the capital page is open, which holds back the fallback
    // when the page's features go away.
    workspace.setCapitalActionPresented(true);

    snapshot.financialSettings = features(false, false);
    workspace.setSnapshot(snapshot);
    EXPECT_EQ(workspace.page(), P::dividends);
    // Clearing the flag carries out the postponed fallback by itself; no further snapshot is
    // needed.
    workspace.setCapitalActionPresented(false);
    EXPECT_EQ(workspace.page(), P::ledger);
}

// Each page carries its own header actions, as the member's rights allow: a refresh on the
// summary, the reports and the accounts, account creation for a manager, and on the dividends
// page only the capital details for a member who may view the capital.
TEST_F(WorkspacePreviewTest, EachPageCarriesItsOwnHeaderActions)
{
    // Every case uses the same role with its own list of permissions, so the differences between
    // the cases come from the permissions alone.
    auto holding = [](const char *role, QList<QString> permissions) {
        Member member = SnapshotBuilders::member("m1", role);
        member.permissions = std::move(permissions);
        return member;
    };
    using Actions = QList<QPair<WorkspacePage, QStringList>>;
    struct Case
    {
        const char *name;
        Member member;
        // A list of pairs keeps its order, which matters because its pages are compared with
        // workspace.pages() as a sequence.
        Actions pages;
    };
    // Both capital features are on for all cases, so a missing dividends page is due to the
    // member's rights. Viewing the company brings the reports in place of the summary, and the
    // manage action needs viewCapital: viewDividends alone opens the page with no action on it.
    const Case cases[] = {
        { "manager who may view the capital",
          holding("admin", { "viewCompany", "manageCompany", "viewCapital", "viewDividends" }),
          { { P::ledger, {} },
            { P::reports, { "refresh" } },
            { P::accounts, { "createAccount", "refresh" } },
            { P::dividends, { "manage" } },
            { P::company, {} } } },
        { "company viewer",
          holding("admin", { "viewCompany" }),
          { { P::ledger, {} },
            { P::reports, { "refresh" } },
            { P::accounts, { "refresh" } },
            { P::company, {} } } },
        { "dividends without the capital view",
          holding("admin", { "viewDividends" }),
          { { P::summary, { "refresh" } },
            { P::ledger, {} },
            { P::dividends, {} },
            { P::company, {} } } },
        { "capital viewer",
          holding("admin", { "viewCapital" }),
          { { P::summary, { "refresh" } },
            { P::ledger, {} },
            { P::dividends, { "manage" } },
            { P::company, {} } } },
    };
    auto store = newStore();
    for (const Case &c : cases) {
        LedgerSnapshot snapshot = company(c.member);
        snapshot.financialSettings = features(true, true);
        // The workspaces share the settings and the ids "c1" and "m1", so a later case may start
        // on a page an earlier one remembered. No start page is checked, and each page is chosen
        // outright.
        WorkspaceView workspace(*store, snapshot, settings());
        workspace.usePreviewAccess();
        workspace.resize(1160, 760);
        workspace.show();
        QList<WorkspacePage> pages;
        for (const auto &[page, actions] : c.pages)
            pages.append(page);
        ASSERT_EQ(workspace.pages(), pages) << c.name;
        for (const auto &[page, actions] : c.pages) {
            workspace.choosePage(page);
            // Makes sure the page was really reached; otherwise the actions compared next could
            // belong to the page before it.
            ASSERT_EQ(workspace.page(), page) << c.name;
            EXPECT_EQ(actionNames(workspace), actions)
                << c.name << " on " << WorkspacePages::rawValue(page).toStdString();
        }
    }
}

TEST_F(WorkspacePreviewTest, LosingTheRightToViewTheCompanyLeavesTheReports)
{
    auto store = newStore();
    Member viewer = SnapshotBuilders::member("m1", "admin");
    LedgerSnapshot snapshot = company(viewer);
    WorkspaceView workspace(*store, snapshot, settings());
    workspace.usePreviewAccess();
    workspace.show();
    ASSERT_EQ(workspace.page(), P::reports);

    // An empty list differs from no list: with none set, the admin role alone opened the reports
    // above, while an empty one takes that right away.
    snapshot.currentMember.permissions = QList<QString>{};
    workspace.setSnapshot(snapshot);
    // The summary now comes first in the sidebar, yet a page that is lost still gives way to the
    // ledger.
    EXPECT_EQ(workspace.page(), P::ledger);
    EXPECT_EQ(RememberedPage::read(settings(), "c1", "m1"), QStringLiteral("ledger"));
    EXPECT_EQ(sidebarPages(workspace), (QList<WorkspacePage>{ P::summary, P::ledger, P::company }));
}

TEST_F(WorkspacePreviewTest, BannerUntilTheStartDateIsSet)
{
    auto store = newStore();
    LedgerSnapshot snapshot = company(SnapshotBuilders::member("m1", "owner"));
    snapshot.financialSettings = features(false, false, std::nullopt);
    WorkspaceView workspace(*store, snapshot, settings());
    workspace.usePreviewAccess();
    workspace.show();
    ASSERT_EQ(workspace.page(), P::reports);
    ASSERT_TRUE(workspace.banner());

    // The factory below refers to this counter, so it is cleared right after the click it is
    // needed for.
    int opened = 0;
    WorkspaceView::setSheetFactory(WorkspaceSheet::bookkeepingSetup,
                                   [&](LedgerStore &, QSettings &, QWidget *parent) -> QDialog * {
                                       ++opened;
                                       return new QDialog(parent);
                                   });
    workspace.banner()->setupButton()->click();
    EXPECT_EQ(opened, 1);
    WorkspaceView::setSheetFactory(WorkspaceSheet::bookkeepingSetup, nullptr);

    snapshot.financialSettings = features(false, false);
    // The features are the same as before and only the start date is new, so the date alone makes
    // the banner go, without building the workspace again.
    workspace.setSnapshot(snapshot);
    EXPECT_EQ(workspace.banner(), nullptr);
}

} // namespace

namespace {

TEST_F(WorkspaceViewTest, RoutesOpenTheLedgerOnlyForTheLoadedCompany)
{
    const auto store = demoStore(QStringLiteral("viewer"));
    const LedgerSnapshot snapshot = *store->snapshot();
    const auto root = window(*store);
    WorkspaceView &workspace = *root->workspace();
    ASSERT_EQ(workspace.page(), P::reports);
    // Any day of March would give the same month; the end of the range comes from the route's own
    // date.
    const LedgerPeriod march(LedgerPeriodKind::month, QDateTime(QDate(2026, 3, 10), QTime(12, 0)));

    const LedgerActivityRoute elsewhere{ QStringLiteral("another-company"), QStringLiteral("USD"),
                                         march, QStringLiteral("2026-03-20"), QString() };
    // A route made for another company is refused, and the refusal must leave the shown page
    // untouched.
    EXPECT_FALSE(workspace.openLedgerActivity(elsewhere));
    EXPECT_EQ(workspace.page(), P::reports);

    const LedgerActivityRoute here{ snapshot.company.id, QStringLiteral("USD"), march,
                                    QStringLiteral("2026-03-20"), QString() };
    EXPECT_TRUE(workspace.openLedgerActivity(here));
    EXPECT_EQ(workspace.page(), P::ledger);
    EXPECT_EQ(workspace.navigation().ledgerBrowsing.currency, QStringLiteral("USD"));
    ASSERT_TRUE(workspace.navigation().ledgerBrowsing.dateRange);
    // The range ends on the route's day, 20 March, and not on 31 March, where the month would end.
    EXPECT_EQ(workspace.navigation().ledgerBrowsing.dateRange->end, QStringLiteral("2026-03-20"));
    EXPECT_EQ(RememberedPage::read(settings(), snapshot.company.id, snapshot.currentMember.id),
              QStringLiteral("ledger"));

    // Leaves the ledger first, so that finding it open afterwards is the doing of
    // openEmployeeLedger and not left over from the route above.
    workspace.choosePage(P::accounts);
    workspace.openEmployeeLedger(QStringLiteral("a1"), QStringLiteral("IDR"),
                                 QStringLiteral("2026-03-05"));
    EXPECT_EQ(workspace.page(), P::ledger);
    EXPECT_EQ(workspace.navigation().ledgerBrowsing.accountID, QStringLiteral("a1"));
    // A single day becomes a range whose two ends are equal.
    EXPECT_EQ(workspace.navigation().ledgerBrowsing.dateRange,
              (LedgerDateRange{ QStringLiteral("2026-03-05"), QStringLiteral("2026-03-05") }));
}

TEST_F(WorkspaceViewTest, PendingReceiptsPerRecord)
{
    const auto store = demoStore(QStringLiteral("viewer"));
    const auto root = window(*store);
    WorkspaceView &workspace = *root->workspace();
    EXPECT_TRUE(workspace.pendingReceipts(QStringLiteral("t1")).isEmpty());
    workspace.setPendingReceipts(QStringLiteral("t1"), { QStringLiteral("r1") });
    // Changes the page twice, since the receipts belong to the workspace and have to outlast the
    // pages; a record without any gives an empty list.
    workspace.choosePage(P::ledger);
    workspace.choosePage(P::reports);
    EXPECT_EQ(workspace.pendingReceipts(QStringLiteral("t1")), QStringList{ "r1" });
}

TEST_F(WorkspaceViewTest, TitlesFollowTheInterfaceLanguage)
{
    const auto store = demoStore(QStringLiteral("employee"));
    const auto root = window(*store);
    WorkspaceView &workspace = *root->workspace();
    // The language changes under an open window. The same workspace is used afterwards, while the
    // button is looked up each time, so the check holds whether its text is replaced or the button
    // is made anew.
    store->setAppLanguage(QStringLiteral("zh-CN"));
    EXPECT_EQ(workspace.sidebar()->button(P::summary)->text(), QStringLiteral("我的记账"));
    EXPECT_EQ(workspace.pageHeader()->title(), QStringLiteral("我的记账"));
    store->setAppLanguage(QStringLiteral("id-ID"));
    EXPECT_EQ(workspace.sidebar()->button(P::company)->text(), QStringLiteral("Pengaturan"));
}

} // namespace
