/*
 * Checks the selection groups of the export page at two levels. The model tests work on the list
 * alone: an edit emits the complete next set as a request, and the selection changes only when
 * setSelection() is called. The page tests click or type on real cells and compare the view's
 * choices with the ticks, including how a change of accounts alters the currencies on offer.
 * Several tests walk through a table whose steps build on one another, so rows there cannot be
 * reordered freely.
 */
#include "ExportPageFixture.h"

#include "exchange/LedgerExportGroupModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using GroupValue = LedgerExportGroupModel::Value;

// Reads the newest request. No request and a request for the empty set look alike here, so callers
// check the number of signals as well.
QSet<QString> requestedSet(const QSignalSpy &spy)
{
    return spy.isEmpty() ? QSet<QString>{} : spy.last().first().value<QSet<QString>>();
}

TEST(LedgerExportGroupModelTest, EditsComeOutAsTheWholeNextSetAndLeaveTheChoiceToThePage)
{
    struct Case
    {
        const char *name;
        std::function<void(LedgerExportGroupModel &)> edit;
        // An absent value differs from an empty set: "clear" does request something, namely a
        // choice of nothing.
        std::optional<QSet<QString>> next; // absent: nothing requested
    } cases[] = {
        { "untick a", [](auto &m) { m.toggle(0); }, QSet<QString>{ "gone" } },
        { "tick b", [](auto &m) { m.toggle(1); }, QSet<QString>{ "a", "b", "gone" } },
        { "select all drops what is not offered", [](auto &m) { m.selectAll(); },
          QSet<QString>{ "a", "b" } },
        { "clear", [](auto &m) { m.clear(); }, QSet<QString>{} },
        { "the check role toggles",
          [](auto &m) { m.setData(m.index(1), Qt::Checked, Qt::CheckStateRole); },
          QSet<QString>{ "a", "b", "gone" } },
        { "a tick that is already there asks nothing",
          [](auto &m) { m.setData(m.index(0), Qt::Checked, Qt::CheckStateRole); }, std::nullopt },
        { "a row out of range", [](auto &m) { m.toggle(7); }, std::nullopt },
    };
    for (const Case &c : cases) {
        LedgerExportGroupModel model;
        model.setValues({ { "a", "Alpha" }, { "b", "Beta" } });
        // "gone" is chosen but not among the values. Toggling a single row carries it along, so
        // unticking a requests { "gone" }, while selecting all or clearing drops it.
        model.setSelection({ "a", "gone" });
        // Attached after the set-up, so that only the edit can be counted.
        QSignalSpy requested(&model, &LedgerExportGroupModel::selectionRequested);
        c.edit(model);
        EXPECT_EQ(requested.size(), c.next ? 1 : 0) << c.name;
        if (c.next) {
            EXPECT_EQ(requestedSet(requested), *c.next) << c.name;
        }
        // The page decides: nothing changes until it hands the choice back.
        EXPECT_EQ(model.selection(), (QSet<QString>{ "a", "gone" })) << c.name;
    }
}

// Views keep their cells, and with them the focus, only while the model is not reset. Changes of
// selection must therefore arrive as dataChanged for single rows.
TEST(LedgerExportGroupModelTest, ReticksOnlyTheRowsThatChanged)
{
    LedgerExportGroupModel model;
    const QList<GroupValue> values{ { "a", "Alpha" }, { "b", "Beta" }, { "c", "Gamma" } };
    model.setValues(values);
    model.setSelection({ "a", "b" });
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy counted(&model, &LedgerExportGroupModel::selectionCountChanged);

    model.setValues(values); // the same list: the views keep their cells
    EXPECT_EQ(reset.size(), 0);
    // From { a, b } to { a, c, hidden }: b in row 1 loses its tick, c in row 2 gains one, and a is
    // untouched. "hidden" has no row and so no dataChanged, but it raises the count from 2 to 3.
    model.setSelection({ "a", "c", "hidden" });
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(0).first().toModelIndex().row(), 1);
    EXPECT_EQ(changed.at(1).first().toModelIndex().row(), 2);
    ASSERT_EQ(counted.size(), 1);
    EXPECT_EQ(counted.last().first().value<qsizetype>(), 3) << "ids not offered count too";
    EXPECT_EQ(model.data(model.index(2), Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(model.data(model.index(1), Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_EQ(model.data(model.index(2), LedgerExportGroupModel::IDRole), "c");

    // A different list does reset the model, once.
    model.setValues({ { "a", "Alpha" } });
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(ExportPageTest, GroupsOpenClosedAndCountTheWholeChoice)
{
    LedgerExportSeed hidden;
    // The seed names an account outside the member's grants, which makes the count in the header
    // differ from the number of ticked cells.
    hidden.accountID = QStringLiteral("vault");
    auto view = openPage(hidden);
    LedgerExportSelectionGroup *accounts = group(*view, "exportAccounts");
    ASSERT_TRUE(accounts);
    for (const char *name : { "exportAccounts", "exportCurrencies", "exportKinds" }) {
        EXPECT_FALSE(group(*view, name)->isExpanded()) << name;
        EXPECT_FALSE(group(*view, name)->findChild<QWidget *>("exportGroupGrid")->isVisible())
            << name;
    }
    // The account the member may not view counts, but no cell stands for it.
    EXPECT_TRUE(accounts->header()->accessibleName().endsWith(exportWord("selected", "1")))
        << accounts->header()->accessibleName().toStdString();
    accounts->header()->click();
    EXPECT_TRUE(accounts->isExpanded());
    EXPECT_EQ(offered(*accounts), (QStringList{ "bank", "dollar", "kas" }));
    EXPECT_TRUE(ticked(*accounts).isEmpty());
    // Currencies are offered for chosen accounts that the member may view. The vault is the only
    // one chosen, so not even its CNY appears.
    EXPECT_TRUE(offered(*group(*view, "exportCurrencies")).isEmpty());

    // "Select all" takes exactly what is offered: the hidden id drops out of the count.
    accounts->findChild<QAbstractButton *>("exportSelectAll")->click();
    EXPECT_EQ(view->choices().accountIDs, (QSet<QString>{ "bank", "dollar", "kas" }));
    EXPECT_EQ(ticked(*accounts), (QStringList{ "bank", "dollar", "kas" }));
    EXPECT_TRUE(accounts->header()->accessibleName().endsWith(exportWord("selected", "3")));
    accounts->findChild<QAbstractButton *>("exportClear")->click();
    EXPECT_TRUE(view->choices().accountIDs.isEmpty());
    EXPECT_TRUE(ticked(*accounts).isEmpty());
}

// Presses account cells one after another and follows the currencies: a chosen code stays while it
// is still offered, and when none is left and just one code is offered, that one is taken.
TEST_F(ExportPageTest, AccountChangesReconcileTheCurrenciesInPlace)
{
    auto view = openPage();
    LedgerExportSelectionGroup *accounts = group(*view, "exportAccounts");
    LedgerExportSelectionGroup *currencies = group(*view, "exportCurrencies");
    // Both groups are opened first because a hidden cell could not take the keyboard focus that is
    // checked below.
    accounts->setExpanded(true);
    currencies->setExpanded(true);
    ASSERT_EQ(view->choices().currencies, (QSet<QString>{ "IDR", "USD" }));
    const auto cell = [](LedgerExportSelectionGroup *g, const char *id) {
        return g->findChild<QAbstractButton *>(QStringLiteral("exportValue-") + id);
    };
    currencies->findChild<QAbstractButton *>("exportClear")->click();
    // Starts the steps with all three accounts but USD alone, so that a code surviving can be told
    // from a code being added.
    cell(currencies, "USD")->click();
    QSignalSpy evaluated(view.get(), &LedgerExportView::stateChanged);

    // Each step presses one cell on top of the previous state. The chosen accounts go from all
    // three to bank and kas, then kas, then kas and dollar, then dollar.
    struct Step
    {
        const char *name;
        const char *account; // the account cell pressed
        QStringList offeredCurrencies;
        QSet<QString> chosenCurrencies;
    } steps[] = {
        { "bank and kas still hold USD", "dollar", { "IDR", "USD" }, { "USD" } },
        { "kas alone offers IDR: the one offered code is taken", "bank", { "IDR" }, { "IDR" } },
        { "an added account brings no currency of its own", "dollar", { "IDR", "USD" }, { "IDR" } },
        { "dollar alone: IDR goes and the one offered code is taken", "kas", { "USD" }, { "USD" } },
    };
    for (const Step &step : steps) {
        // Clearing the spy limits the count to this press. Two signals would mean that accounts
        // and currencies were evaluated separately.
        evaluated.clear();
        // Kept from before the click, so the same pointer found afterwards shows that the cell was
        // not replaced.
        QAbstractButton *pressed = cell(accounts, step.account);
        ASSERT_TRUE(pressed) << step.name;
        pressed->setFocus();
        pressed->click();
        EXPECT_EQ(evaluated.size(), 1) << step.name << ": one evaluation per change";
        EXPECT_EQ(offered(*currencies), step.offeredCurrencies) << step.name;
        EXPECT_EQ(view->choices().currencies, step.chosenCurrencies) << step.name;
        const QStringList tickedCodes = ticked(*currencies);
        EXPECT_EQ(QSet<QString>(tickedCodes.cbegin(), tickedCodes.cend()), step.chosenCurrencies)
            << step.name;
        // The cells were re-ticked, not rebuilt: the pressed cell still holds the focus.
        EXPECT_EQ(cell(accounts, step.account), pressed) << step.name;
        EXPECT_TRUE(pressed->hasFocus()) << step.name;
    }

    // Two codes offered and nothing chosen: the choice stays empty.
    currencies->findChild<QAbstractButton *>("exportClear")->click();
    // Dollar is still chosen, so adding bank offers IDR and USD. With two candidates the page does
    // not pick one.
    cell(accounts, "bank")->click();
    EXPECT_EQ(offered(*currencies), (QStringList{ "IDR", "USD" }));
    EXPECT_TRUE(view->choices().currencies.isEmpty());
    accounts->findChild<QAbstractButton *>("exportClear")->click();
    EXPECT_TRUE(offered(*currencies).isEmpty());
    // With no account left there is nothing to preview, and the page gives the message for an
    // empty selection instead.
    EXPECT_FALSE(view->evaluation().preview);
    EXPECT_EQ(view->evaluation().validationMessage, exportWord("emptySelection"));
}

TEST_F(ExportPageTest, TheGroupsAreWorkedFromTheKeyboard)
{
    auto view = openPage();
    view->activateWindow();
    // Key presses go to the focused widget, and a window that is not active has none, so the test
    // stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    LedgerExportSelectionGroup *accounts = group(*view, "exportAccounts");
    accounts->header()->setFocus(Qt::TabFocusReason);

    QTest::keyClick(accounts->header(), Qt::Key_Space);
    ASSERT_TRUE(accounts->isExpanded());
    // Looked up anew at each call, because nearly every key moves the focus.
    const auto focused = [] {
        return QApplication::focusWidget();
    };
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), "exportSelectAll");
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), "exportClear");
    QTest::keyClick(focused(), Qt::Key_Tab);
    // The table below starts from the first cell, bank, with all three accounts chosen.
    ASSERT_EQ(focused(), accounts->cells().first());

    // Arrows move the focus and leave the choice alone, while Space and Return toggle the focused
    // cell. Space on bank leaves dollar and kas; Right and then Return unticks dollar, leaving
    // kas.
    struct Press
    {
        Qt::Key key;
        const char *focusedCell;
        QSet<QString> chosen;
    } presses[] = {
        { Qt::Key_Space, "bank", { "dollar", "kas" } },
        { Qt::Key_Right, "dollar", { "dollar", "kas" } },
        { Qt::Key_Return, "dollar", { "kas" } },
        { Qt::Key_Right, "kas", { "kas" } },
        { Qt::Key_Right, "kas", { "kas" } }, // the last cell stays
        { Qt::Key_Left, "dollar", { "kas" } },
        { Qt::Key_Space, "dollar", { "dollar", "kas" } },
    };
    for (const Press &press : presses) {
        QTest::keyClick(focused(), press.key);
        EXPECT_EQ(focused()->property("valueID").toString(), press.focusedCell)
            << QTest::toString(press.key);
        EXPECT_EQ(view->choices().accountIDs, press.chosen) << QTest::toString(press.key);
    }

    // From the last cell Tab goes on to the next group's header; the closed group's cells
    // are passed over.
    accounts->cells().last()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), group(*view, "exportCurrencies")->header());
    // The currencies group was never opened, so a single Tab leads from its header to the next
    // one.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), group(*view, "exportKinds")->header());
    // Return opens a group just as Space did for the accounts.
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_TRUE(group(*view, "exportKinds")->isExpanded());
}

} // namespace
