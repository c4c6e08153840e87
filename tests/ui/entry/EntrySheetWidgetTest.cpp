// The entry sheet's widgets over a store that shows a company: kinds, size, categories and pins,
// the browser, the status lines and the discard confirmation, and that the fields show what a
// save or a retry sends.
#include "EntryFormFixture.h"

#include "entry/EntryCategoryBrowser.h"
#include "entry/EntryCategoryGrid.h"
#include "entry/EntryCompanyDirectoryView.h"
#include "entry/EntryEditors.h"
#include "entry/EntryKindSelector.h"
#include "entry/EntryMoneyPanels.h"
#include "entry/EntryRefundFields.h"
#include "entry/EntryStatusViews.h"
#include "entry/TransactionForm.h"
#include "foundation/CellTextFit.h"
#include "money/Money.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "shared/SignInPrimaryButton.h"
#include "support/FormEditing.h"
#include "support/QStringPrinting.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

// Each test builds a company snapshot, opens one or more sheets over the shared store, drives them
// with synthetic mouse and key events, and reads the widgets and the model back. The sheets are
// locals of the test body, so they are destroyed before the fixture members they refer to.
class EntrySheetTest : public EntryFormTest
{
protected:
    // Account and currency are optional, so a test can open a sheet for a given account or leave
    // both for the form to settle. The caller owns the sheet, and letting the pointer go deletes
    // the window.
    std::unique_ptr<TransactionForm> sheet(const QString &kind,
                                           std::optional<QString> account = std::nullopt,
                                           std::optional<QString> currency = std::nullopt)
    {
        auto form = std::make_unique<TransactionForm>(*m_store, m_store.settings(), kind,
                                                      std::move(account), std::move(currency));
        // Showing the sheet and running the pending events before returning lets callers read
        // visibility and geometry straight away; a child of a window that was never shown reports
        // isVisible() as false.
        form->show();
        QApplication::processEvents();
        return form;
    }

    // Runs `pick` on the context menu that `open` pops up (and leaves up: it runs no loop of its
    // own).
    static void inPopupMenu(const std::function<void()> &open,
                            const std::function<void(QMenu &)> &pick)
    {
        // `open` has to leave the menu up when it returns, because the popup is looked up only
        // afterwards. With no menu up, the ASSERT records a failure and leaves this helper only;
        // `pick` is skipped and the calling test carries on.
        open();
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        pick(*menu);
        // Closing the menu matters for the next call, which takes whatever popup is active to be
        // its own.
        menu->close();
    }
};

TEST_F(EntrySheetTest, KindButtonsFollowTheMembersAccounts)
{
    const auto all = sheet("expense", QString("A"));
    const QList<EntryKindButton *> buttons = all->kindSelector()->buttons();
    // The tests reach these buttons by position: 0 is expense, 1 is income and 2 is transfer.
    // Reordering the selector would break clicks throughout the suite.
    ASSERT_EQ(buttons.size(), 4);
    for (EntryKindButton *button : buttons)
        EXPECT_TRUE(button->isEnabled()) << button->kind().toStdString();
    // isHidden() tells whether the widget itself was hidden, whatever its parents do, so it
    // separates "nothing to say" from "the sheet is not on screen".
    EXPECT_TRUE(all->kindSelector()->availabilityLine()->isHidden());
    EXPECT_TRUE(buttons[0]->isSelectedKind());
    // Wide enough for a transfer from the start, and the same size whatever kind is chosen.
    const QSize opened = all->size();
    EXPECT_EQ(opened.width(), 650);
    EXPECT_GE(opened.height(), 480);
    // Goes to transfer and back to expense, comparing the size both times, so neither a growing
    // nor a shrinking switch gets through.
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(all->model().kind(), "transfer");
    EXPECT_EQ(all->size(), opened);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(all->size(), opened);

    auto two = snapshot();
    // Every grant loses its transfer right but keeps expense and income. The list is an optional
    // and is dereferenced without a check, so the snapshot must carry one.
    for (AccountGrant &grant : *two.currentMember.accountGrants)
        grant.actions = { "view", "expense", "income" };
    // The first sheet is still open here, so it also lives through this change of snapshot; only
    // the new sheet is checked against it.
    setSnapshot(two);
    const auto limited = sheet("expense", QString("A"));
    const QList<EntryKindButton *> some = limited->kindSelector()->buttons();
    EXPECT_FALSE(some[2]->isEnabled());
    EXPECT_EQ(some[2]->toolTip(),
              "Disabled types have no available authorized accounts. Contact your company "
              "administrator to configure access.");
    EXPECT_EQ(limited->kindSelector()->availabilityLine()->text(),
              "Available types: Expense / Income");
    EXPECT_FALSE(limited->kindSelector()->permissionHint()->isHidden());

    // Opened while the reduced grants are still in force: the opening-balance sheet has a title
    // and a hint of its own.
    const auto opening = sheet("opening", QString("B"));
    EXPECT_FALSE(opening->kindSelector()->openingHint()->isHidden());
    EXPECT_EQ(opening->title()->text(), "Opening balance");
}

TEST_F(EntrySheetTest, TheFloatsTransferIsAReturn)
{
    // The sheet starts from the float E. The title is compared with the model's own wording and
    // only required to differ from the ordinary transfer's, while the save button and the
    // receiving account are checked word for word.
    const auto form = sheet("transfer", QString("E"));
    EXPECT_EQ(form->kindSelector()->buttons()[2]->text(), form->model().kindTitle("transfer"));
    EXPECT_NE(form->model().kindTitle("transfer"), "Internal transfer");
    EXPECT_EQ(form->footer()->saveButton()->text(), "Confirm return");
    EXPECT_EQ(form->pairedPanels()->received()->accountMenu()->text(), "Account A");
}

TEST_F(EntrySheetTest, CategoriesChosenFromTheGridAndPinnedFromItsMenu)
{
    const auto form = sheet("expense", QString("A"));
    EntryCategoryGrid *grid = form->directory()->grid();
    ASSERT_EQ(grid->tiles().size(), 2); // food and travel; rent is archived
    EXPECT_EQ(form->directory()->heading()->text(), "My expense categories \u00B7 2");
    // One click has to reach three places: the model's category, the tile's chosen state and the
    // selection line under the heading.
    QTest::mouseClick(grid->tile("travel"), Qt::LeftButton);
    EXPECT_EQ(form->model().categoryID(), "travel");
    EXPECT_TRUE(grid->tile("travel")->isChosen());
    EXPECT_EQ(form->directory()->selection()->text(), "Selected \u00B7 Travel");

    EntryCategoryTile *food = grid->tile("food");
    inPopupMenu(
        [&] {
            // The event carries the same point twice, in the tile's coordinates and on the screen.
            // sendEvent() delivers it before returning, so the menu is already up when inPopupMenu
            // looks for it.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    food->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(food, &event);
        },
        [](QMenu &menu) {
            // An ASSERT inside this lambda leaves only the lambda, so with a wrong number of
            // actions nothing is triggered and the pin check after the call fails as well.
            ASSERT_EQ(menu.actions().size(), 1);
            EXPECT_EQ(menu.actions().first()->text(), "Pin to frequently used categories");
            menu.actions().first()->trigger();
        });
    EXPECT_EQ(form->model().preferences().pinnedCategoryIDs, QList<QString>{ "food" });
    inPopupMenu(
        [&] {
            // The tile is looked up again rather than reused through `food`, so this step does not
            // depend on the old tile surviving the pin.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    grid->tile("food")->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(grid->tile("food"), &event);
        },
        [](QMenu &menu) { EXPECT_EQ(menu.actions().first()->text(), "Unpin"); });
}

// The grid of another kind is rebuilt in a sheet already on screen: its tiles must take their
// room at once, not only at the next change that happens to measure the grid again.
TEST_F(EntrySheetTest, TheCategoriesOfAKindChosenLaterAreShownAtOnce)
{
    const auto form = sheet("expense", QString("A"));
    QTest::mouseClick(form->kindSelector()->buttons()[1], Qt::LeftButton);
    ASSERT_EQ(form->model().kind(), "income");
    QApplication::processEvents();
    EXPECT_EQ(form->directory()->heading()->text(), "My income categories \u00B7 1");
    EntryCategoryGrid *grid = form->directory()->grid();
    ASSERT_EQ(grid->tiles().size(), 1);
    EntryCategoryTile *sales = grid->tile("sales");
    EXPECT_TRUE(sales->isVisible());
    // A widget can count as visible and still have no height, so the height is checked as well as
    // the visibility, and then the scroll area's room for the tile.
    EXPECT_GT(sales->height(), 0);
    EXPECT_GE(form->directory()->scrollArea()->height(), sales->height());
}

// A grid of one row takes one row's room from the first show on, whether the sheet opens into
// its kind or switches to it: the rows below it stay near the top of the sheet. ctest runs this
// again on a laptop's X display (entry_category_grid_on_x_display_1366x768).
TEST_F(EntrySheetTest, AShortCategoryGridShowsWholeAndNoTaller)
{
    // Three more income categories join the existing one, so both income and expense have several
    // tiles to set side by side. Each id is the name in lower case, for example "fees" for "Fees".
    auto company = snapshot();
    for (const char *name : { "Fees", "Rent", "Interest" })
        company.categories.append(
            EntryFormCompany::category(QByteArray(name).toLower().constData(), "income", name));
    setSnapshot(company);
    // Run after each opening and each switch; `step` names the state in the failure message. The
    // lambda returns nothing, as the ASSERT macros require of the function they are used in.
    const auto scrollAreaFits = [](TransactionForm &form, const char *step) {
        QApplication::processEvents();
        const QScrollArea *area = form.directory()->scrollArea();
        const EntryCategoryGrid *grid = form.directory()->grid();
        // With a single tile, the one-row check below would hold trivially.
        ASSERT_GT(grid->tiles().size(), 1) << step;
        const int tile = grid->tiles().first()->height();
        int bottom = 0;
        for (const EntryCategoryTile *each : grid->tiles()) {
            // Tiles that share a y position are in one row. The height limits below are only
            // meaningful for one row, so a wrapped grid stops the check here.
            ASSERT_EQ(each->y(), grid->tiles().first()->y()) << step << ": more than one row";
            // QRect::bottom() is the last pixel inside the rectangle, hence the + 1: a tile at y 0
            // with height 60 has bottom() 59 and needs 60 pixels.
            bottom = std::max(bottom, each->geometry().bottom() + 1);
        }
        // Every tile in view and no room left empty below the row.
        EXPECT_EQ(area->height(), grid->heightForWidth(area->viewport()->width())) << step;
        EXPECT_GE(area->viewport()->height(), bottom) << step;
        // Half a tile of slack allows for margins but not for a spare row. With a row ending at 60
        // and tiles 60 high, the area must stay below 90, while room for two rows would need about
        // 120.
        EXPECT_LT(area->height(), bottom + tile / 2) << step;
    };

    const auto income = sheet("income", QString("A"));
    scrollAreaFits(*income, "opened into income");
    QTest::mouseClick(income->kindSelector()->buttons()[0], Qt::LeftButton);
    ASSERT_EQ(income->model().kind(), "expense");
    scrollAreaFits(*income, "switched to expense");

    // A second sheet runs the opposite order, so each kind is measured both as the one opened into
    // and as the one switched to.
    const auto expense = sheet("expense", QString("A"));
    scrollAreaFits(*expense, "opened into expense");
    QTest::mouseClick(expense->kindSelector()->buttons()[1], Qt::LeftButton);
    ASSERT_EQ(expense->model().kind(), "income");
    scrollAreaFits(*expense, "switched to income");
}

TEST_F(EntrySheetTest, ANinthPinIsRefusedBelowTheDirectory)
{
    auto many = snapshot();
    QList<QString> pins;
    // Creates categories x0 to x8 and pins x0 to x7. That fills the limit of 8 and leaves x8 as
    // the one pin too many.
    for (int i = 0; i < 9; ++i) {
        const QString id = QStringLiteral("x%1").arg(i);
        many.categories.append(
            EntryFormCompany::category(id.toLatin1().constData(), "expense", "Extra"));
        if (i < 8)
            pins.append(id);
    }
    setSnapshot(many);
    // The pins are written to the settings before the sheet is built, so it starts with them; the
    // last check of the test relies on that.
    EntryPreferences{ pins, "A", "USD" }.save(m_store.settings(), "c1", "m1");
    const auto form = sheet("expense", QString("A"));
    // Emitting the grid's signal directly skips the context menu, so this checks how the form
    // answers a pin request and not how the menu is built.
    emit form->directory()->grid()->pinRequested("x8");
    EXPECT_EQ(form->pinFeedback()->texts(),
              QStringList{ "You can pin up to 8 categories of this type. Unpin one before "
                           "pinning this category." });
    // A refusal must leave the stored pins exactly as they were, in the same order.
    EXPECT_EQ(form->model().preferences().pinnedCategoryIDs, pins);
}

TEST_F(EntrySheetTest, TheBrowserSearchesPinsAndGoesBack)
{
    const auto form = sheet("expense", QString("A"));
    QTest::mouseClick(form->directory()->searchButton(), Qt::LeftButton);
    EntryCategoryBrowser *browser = form->browser();
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(form->title()->text(), "All categories");
    EXPECT_EQ(browser->rows()->rowCount(), 2);
    // Typed in capitals against the name "Travel": the search ignores case and matches part of a
    // name.
    QTest::keyClicks(browser->searchField(), "TRAV");
    EXPECT_EQ(browser->rows()->rowCount(), 1);
    // keyClicks adds to what is already in the field, so the search is now "TRAVzz" and matches
    // nothing. The list gives way to the button that clears the search.
    QTest::keyClicks(browser->searchField(), "zz");
    EXPECT_TRUE(browser->list()->isHidden());
    EXPECT_FALSE(browser->clearSearchButton()->isHidden());
    QTest::mouseClick(browser->clearSearchButton(), Qt::LeftButton);
    EXPECT_EQ(browser->rows()->rowCount(), 2);

    // Nothing is pinned yet, so the pins-only view is empty, and the switch now offers the way
    // back to all categories.
    QTest::mouseClick(browser->pinsSwitch(), Qt::LeftButton);
    EXPECT_EQ(browser->rows()->rowCount(), 0);
    EXPECT_TRUE(browser->clearSearchButton()->isHidden()); // nothing typed: only the title
    EXPECT_EQ(browser->pinsSwitch()->text(), "All my categories");
    QTest::mouseClick(browser->pinsSwitch(), Qt::LeftButton);
    const QModelIndex first = browser->rows()->index(0);
    // visualRect() is in the viewport's coordinates, which is why both clicks below go to the
    // viewport and not to the list.
    const QRect row = browser->list()->visualRect(first);
    // One row has two targets. A click inside the delegate's pin rectangle only pins and leaves
    // the browser open; the later click at the row's centre chooses the category and returns to
    // the editor.
    QTest::mouseClick(browser->list()->viewport(), Qt::LeftButton, {},
                      EntryCategoryRowDelegate::pinRect(row).center());
    EXPECT_EQ(form->model().preferences().pinnedCategoryIDs, QList<QString>{ "food" });
    EXPECT_EQ(browser->pinCount()->text(), "Pinned for this type \u00B7 1 / 8");
    QTest::mouseClick(browser->list()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(form->model().categoryID(), "food");
    EXPECT_FALSE(form->model().choosingCategory());
    EXPECT_EQ(form->title()->text(), "New entry");
}

// The browser's rows each take the height of their own name: a long one wraps, between words or
// inside a word without a space, and is drawn whole; a row too short for its name says so.
TEST_F(EntrySheetTest, TheBrowserShowsALongCategoryNameWholeOnAsManyLinesAsItNeeds)
{
    for (const bool spaced : { true, false }) {
        SCOPED_TRACE(spaced ? "in words" : "without spaces");
        QString name;
        // Builds 200 characters. In the spaced round every tenth one is a space, at positions 9,
        // 19 and so on, giving words of nine letters; in the other round there is no place to
        // break between words.
        while (name.size() < 200)
            name += spaced && name.size() % 10 == 9 ? QLatin1Char(' ') : QLatin1Char('W');
        LedgerSnapshot company = EntryFormCompany::snapshot();
        // The same name is given in both languages, so the text to expect does not depend on the
        // language the sheet uses.
        company.categories[1].names = { { "en-US", name }, { "zh-CN", name } };
        setSnapshot(company);
        const auto form = sheet("expense", QString("A"));
        form->resize(640, 700);
        QTest::mouseClick(form->directory()->searchButton(), Qt::LeftButton);
        // Handling one layout request can post another, since a changed width changes row heights.
        // Several rounds let the geometry settle before it is measured, and the requests are also
        // sent explicitly for all widgets.
        for (int round = 0; round < 4; ++round) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        const QListView &list = *form->browser()->list();
        ASSERT_EQ(list.model()->rowCount(), 2);
        const QModelIndex food = list.model()->index(0, 0);
        const QModelIndex travel = list.model()->index(1, 0);
        ASSERT_EQ(travel.data().toString(), name);
        // The fit check is a separate interface of the delegate, reached by a cast at run time.
        // The list must therefore keep a delegate that implements it, or the test stops here.
        const auto *fit = dynamic_cast<const CellTextFit *>(list.itemDelegate());
        ASSERT_NE(fit, nullptr);
        // Rebuilds the style option for a row from the view's own font and the row's real
        // rectangle, so the delegate is asked about the space the row really has.
        const auto option = [&list](const QModelIndex &index) {
            QStyleOptionViewItem option;
            option.initFrom(&list);
            option.widget = &list;
            option.rect = list.visualRect(index);
            option.font = list.font();
            option.fontMetrics = list.fontMetrics();
            return option;
        };
        const int line = list.fontMetrics().height();
        // The long name needs more than three lines, while the short one beside it keeps a lower
        // row. Together these rule out one uniform height for all rows.
        EXPECT_GT(list.visualRect(travel).height(), 3 * line);
        EXPECT_LT(list.visualRect(food).height(), list.visualRect(travel).height());
        EXPECT_LE(list.visualRect(travel).right(), list.viewport()->width());
        for (const QModelIndex &index : { food, travel }) {
            EXPECT_TRUE(fit->cutTexts(option(index), index).isEmpty()) << index.row();
            // The height the delegate asks for at this width must fit in the height the view gave
            // the row, otherwise the last line would be cut.
            EXPECT_LE(list.itemDelegate()->sizeHint(option(index), index).height(),
                      list.visualRect(index).height())
                << index.row();
        }
        // Held to the short row's height, the long name is cut and the row says which.
        QStyleOptionViewItem squeezed = option(travel);
        // The counterpart of the checks above: it proves that cutTexts() does report a name that
        // does not fit, so the empty results mean something.
        squeezed.rect.setHeight(list.visualRect(food).height());
        EXPECT_EQ(fit->cutTexts(squeezed, travel), QStringList{ name });
    }
}

TEST_F(EntrySheetTest, StatusLinesAndTheDiscardConfirmation)
{
    const auto form = sheet("expense", QString("A"), QString("USD"));
    EXPECT_FALSE(form->status()->isVisible());
    // Saving with no category chosen is refused in the sheet itself, and the reason appears in the
    // status area, which was hidden until then.
    QTest::mouseClick(form->footer()->saveButton(), Qt::LeftButton);
    EXPECT_EQ(form->status()->errorLine()->text(), "Select a purpose category");
    EXPECT_TRUE(form->status()->errorLine()->isVisible());
    // A screen reader reads the message, not the line's identifier.
    const QAccessibleInterface *errorLine
        = QAccessible::queryAccessibleInterface(form->status()->errorLine());
    ASSERT_TRUE(errorLine);
    EXPECT_EQ(errorLine->text(QAccessible::Name), "Select a purpose category");

    form->moneyPanel()->amountField()->setFocus();
    QTest::keyClicks(form->moneyPanel()->amountField(), "12");
    EXPECT_EQ(form->model().amount(), "12");
    EXPECT_TRUE(form->status()->errorLine()->isHidden()); // typing clears the error
    // With an amount typed, Escape asks before closing. The confirmation need not exist when the
    // key event returns, so the test waits up to five seconds for it.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(form->discardConfirmation()); }, 5000));
    QMessageBox *box = form->discardConfirmation();
    EXPECT_EQ(box->text(), "Discard this draft?");
    EXPECT_EQ(box->informativeText(),
              "Unsaved content will be lost. Uploaded receipts are not deleted automatically.");
    // escapeButton() is the button that Escape would press in the box, so this is the answer that
    // keeps the draft: the sheet stays open with its amount.
    box->escapeButton()->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->model().amount(), "12");

    auto none = snapshot();
    // The grants are present but empty, which gives the member no account at all. The sheet then
    // explains why and disables saving.
    none.currentMember.accountGrants = QList<AccountGrant>{};
    setSnapshot(none);
    const auto empty = sheet("expense");
    EXPECT_EQ(empty->status()->noAccountLine()->text(),
              "No fund account has been assigned for bookkeeping.");
    EXPECT_FALSE(empty->footer()->saveButton()->isEnabled());
    QTest::keyClick(empty.get(), Qt::Key_Escape); // nothing typed: closes at once
    EXPECT_FALSE(empty->isVisible());
}

// Drafts typed through the sheet as a member would, one per kind whose editors differ; each makes
// a command, so the sheet can also hold it as after an unconfirmed answer.
struct Draft
{
    const char *name;
    const char *kind;
    // Runs on a sheet that is already shown and opened for account A in USD; whatever it leaves
    // alone keeps the sheet's starting value.
    std::function<void(TransactionForm &)> fill;
};

// Sends the keys straight to the given widget, whichever one has the focus. Tests that are about
// focus use typeAtFocus instead.
void typeInto(QWidget *field, const QString &text)
{
    QTest::keyClicks(field, text);
}

// AfterARefreshTheFieldsShowWhatSaveWillSend takes entries 0 to 3 by index as expense, income,
// transfer and exchange, so new drafts belong at the end.
const Draft kDrafts[] = {
    { "expense with the note open below the row", "expense",
      [](TransactionForm &form) {
          QTest::mouseClick(form.directory()->grid()->tile("food"), Qt::LeftButton);
          typeInto(form.moneyPanel()->amountField(), "12");
          // Opens the separate note editor, so this draft covers that field; the other drafts type
          // their note into the supplementary one.
          form.model().toggleAccessory(TransactionFormModel::Accessory::note);
          typeInto(form.accessoryEditor()->noteField(), "Lunch");
      } },
    { "income", "income",
      [](TransactionForm &form) {
          QTest::mouseClick(form.directory()->grid()->tile("sales"), Qt::LeftButton);
          typeInto(form.moneyPanel()->amountField(), "40");
          typeInto(form.supplementary()->noteField(), "Stall");
      } },
    { "transfer", "transfer",
      [](TransactionForm &form) {
          form.pairedPanels()->sent()->currencyMenu()->choose("IDR");
          form.pairedPanels()->received()->accountMenu()->choose("B");
          typeInto(form.pairedPanels()->sent()->amountField(), "100");
          typeInto(form.supplementary()->noteField(), "Float");
      } },
    { "exchange", "exchange",
      [](TransactionForm &form) {
          form.pairedPanels()->received()->accountMenu()->choose("B");
          typeInto(form.pairedPanels()->sent()->amountField(), "10");
          // An exchange has an amount on each side, and both are typed: here 10 is sent and 150000
          // received.
          typeInto(form.pairedPanels()->received()->amountField(), "150000");
          typeInto(form.supplementary()->noteField(), "Change");
      } },
    { "refund by reference", "refund",
      [](TransactionForm &form) {
          typeInto(form.moneyPanel()->amountField(), "5");
          // No income is linked, so the refund is identified by the typed reference alone, and the
          // model's original income stays empty.
          typeInto(form.refundFields()->referenceField(), "R-1");
          typeInto(form.supplementary()->noteField(), "Returned goods");
      } },
};

TEST_F(EntrySheetTest, NothingCanBeTypedWhileSavingOrHoldingACommand)
{
    for (const Draft &draft : kDrafts) {
        SCOPED_TRACE(draft.name);
        setSnapshot(EntryFormCompany::snapshot());
        const auto form = sheet(draft.kind, QString("A"), QString("USD"));
        draft.fill(*form);
        // `kind` is a plain character pointer; wrapping the literal makes this compare the text
        // and not two addresses.
        if (draft.kind == QLatin1String("refund")) {
            // Both ways of naming the refunded income are on screen.
            ASSERT_TRUE(form->refundFields()->originalPicker()->isVisible());
            ASSERT_TRUE(form->refundFields()->referenceField()->isVisible());
        }

        // Saving: the store is busy with the command.
        LedgerStoreTestAccess::setBusy(*m_store, true);
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(form.get()), QStringList()) << "saving";
        // Busy is switched off before the next check, so that only the held command can be what
        // keeps the fields closed there.
        LedgerStoreTestAccess::setBusy(*m_store, false);

        // Holding the command after an unconfirmed answer: only the retry is left.
        form->model().showUncertainPreview();
        ASSERT_TRUE(form->model().uncertainInput());
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(form.get()), QStringList()) << "held";
        // The held command carries the same note as the form, although the drafts type it into
        // different editors.
        EXPECT_EQ(form->model().uncertainInput()->note, form->model().note());
    }

    // The category browser, open in place of the editor, takes no search either.
    setSnapshot(EntryFormCompany::snapshot());
    const auto form = sheet("expense", QString("A"));
    QTest::mouseClick(form->directory()->searchButton(), Qt::LeftButton);
    ASSERT_TRUE(form->browser()->isVisible());
    LedgerStoreTestAccess::setBusy(*m_store, true);
    QApplication::processEvents();
    EXPECT_EQ(typableEditors(form.get()), QStringList()) << "browsing";
    // Leaves the store idle again before the sheet is destroyed at the end of the test.
    LedgerStoreTestAccess::setBusy(*m_store, false);
}

TEST_F(EntrySheetTest, ASheetDeletedWhileTypingInTheAmountGoesQuietly)
{
    // As when the workspace goes with the sheet open: the dialog hides itself last, and the
    // amount field then loses the focus the chosen category gave it.
    auto form = sheet("expense", QString("A"));
    // A widget has the keyboard focus only while its window is active, so without this the
    // hasFocus() check below could not hold.
    QApplication::setActiveWindow(form.get());
    QTest::mouseClick(form->directory()->grid()->tile("food"), Qt::LeftButton);
    ASSERT_TRUE(form->moneyPanel()->amountField()->hasFocus());
    typeInto(form->moneyPanel()->amountField(), "12");
    // Deletes the sheet with the focus still in the amount and a draft typed. Nothing is asserted
    // afterwards: getting through the destruction without a crash is the result.
    form.reset();
}

// Types as a keyboard does: each key goes to whichever widget holds the focus at that moment.
void typeAtFocus(const QString &text)
{
    for (const QChar c : text) {
        // The focus is asked for again before each character, so if it jumps in the middle of a
        // word the remaining letters land in the wrong field and the test sees it.
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClicks(focused, QString(c));
    }
}

TEST_F(EntrySheetTest, TypingAfterAFailedSaveStaysInTheFieldTheUserChose)
{
    // The float E holds IDR 3,000: spending 5,000 from it is refused before anything is sent,
    // and the refusal puts the focus back into the amount.
    auto form = sheet("expense", QString("E"), QString("IDR"));
    QApplication::setActiveWindow(form.get());
    QTest::mouseClick(form->directory()->grid()->tile("food"), Qt::LeftButton);
    EntryAmountField *amount = form->moneyPanel()->amountField();
    ASSERT_TRUE(amount->hasFocus());
    typeAtFocus("5000");
    QTest::mouseClick(form->footer()->saveButton(), Qt::LeftButton);
    QApplication::processEvents();
    // The refusal is already known after one round of events, and the amount must have the focus
    // back before the member moves on.
    ASSERT_TRUE(form->model().formError().has_value());
    ASSERT_TRUE(amount->hasFocus());

    // The member moves on to the note and types; every letter lands there.
    EntryNoteField *note = form->supplementary()->noteField();
    // A text edit takes its mouse input through its viewport, so the click goes there and not to
    // the frame around it.
    QTest::mouseClick(note->viewport(), Qt::LeftButton);
    ASSERT_TRUE(note->hasFocus());
    typeAtFocus("Consulting Q4");
    EXPECT_EQ(note->toPlainText(), "Consulting Q4");
    // The amount is checked along with the note: a late return of focus would show up as letters
    // missing from the note, or as a changed amount.
    EXPECT_EQ(amount->text(), "5000");
    EXPECT_EQ(form->model().amount(), "5000");

    // Back in the amount, the typing goes there, and a second refusal focuses it again.
    QTest::mouseClick(amount, Qt::LeftButton);
    // One more zero turns 5000 into 50000 wherever the caret stands after the 5, still far above
    // the 3,000 available, so the next save is refused too.
    typeAtFocus("0");
    EXPECT_EQ(form->model().amount(), "50000");
    EXPECT_EQ(form->model().note(), "Consulting Q4");
    // The focus is moved to the note first, so finding it in the amount at the end can only come
    // from the second refusal.
    QTest::mouseClick(note->viewport(), Qt::LeftButton);
    QTest::mouseClick(form->footer()->saveButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(amount->hasFocus());
}

// The name an account menu shows for an account id: the account's, or the prompt to choose one.
QString accountTitle(const LedgerSnapshot &snapshot, const QString &id)
{
    for (const Account &account : snapshot.accounts) {
        // An empty id means no account is chosen and must not match any, so it falls through to
        // the prompt, as does an id the snapshot no longer holds.
        if (account.id == id && !id.isEmpty())
            return account.name;
    }
    return EntryWords::text(QStringLiteral("selectAccount"), QStringLiteral("en-US"));
}

// Every field on screen against the form's state, and a held command against that state, so that
// what is on screen is what a save or a retry sends.
void expectFieldsShowTheModel(const TransactionForm &form, const LedgerSnapshot &snapshot)
{
    const TransactionFormModel &model = form.model();
    const QString kind = model.kind();
    if (kind == QLatin1String("transfer") || kind == QLatin1String("exchange")) {
        const EntryPairedSide *sent = form.pairedPanels()->sent();
        const EntryPairedSide *received = form.pairedPanels()->received();
        EXPECT_EQ(sent->accountMenu()->text(), accountTitle(snapshot, model.source()));
        EXPECT_EQ(sent->currencyMenu()->text(), model.currency());
        EXPECT_EQ(sent->amountField()->text(), model.amount());
        EXPECT_EQ(received->accountMenu()->text(), accountTitle(snapshot, model.target()));
        // Only an exchange has a currency and an amount of its own on the receiving side. A
        // transfer keeps one currency, shown there as plain text that must follow the sending
        // side.
        if (kind == QLatin1String("exchange")) {
            EXPECT_EQ(received->currencyMenu()->text(), model.targetCurrency());
            EXPECT_EQ(received->amountField()->text(), model.targetAmount());
        } else {
            EXPECT_EQ(received->currencyText()->text(), model.currency());
        }
    } else {
        // Income is received into the target account; the other kinds handled here, expense and
        // refund, start from the source account. The single account menu stands for whichever
        // applies.
        const QString own = kind == QLatin1String("income") ? model.target() : model.source();
        EXPECT_EQ(form.moneyPanel()->accountMenu()->text(), accountTitle(snapshot, own));
        EXPECT_EQ(form.moneyPanel()->currencyMenu()->text(), model.currency());
        EXPECT_EQ(form.moneyPanel()->amountField()->text(), model.amount());
    }
    if (kind == QLatin1String("refund")) {
        const EntryRefundFields *refund = form.refundFields();
        const QString &original = model.originalIncomeID();
        // Starts from the text for an external refund and replaces it only if the linked income is
        // in the snapshot, so an unlinked refund is expected to show the external choice.
        QString shown = RefundEntryCopy::text(QStringLiteral("external"), model.locale());
        for (const LedgerTransaction &income : snapshot.transactions) {
            if (income.id == original && !original.isEmpty())
                shown = RefundIncomeList::incomeText(income, model.locale());
        }
        // A linked refund must show its picker. Without a link the picker may be hidden, and its
        // text is then not compared.
        if (!original.isEmpty() || refund->originalPicker()->isVisible()) {
            EXPECT_TRUE(refund->originalPicker()->isVisible());
            EXPECT_EQ(refund->originalPicker()->currentText(), shown);
        }
        // The link and the typed reference exclude each other: the reference field is on screen
        // exactly when no income is linked.
        EXPECT_EQ(refund->referenceField()->isVisible(), original.isEmpty());
        EXPECT_EQ(refund->referenceField()->text(), model.refundReference());
    }
    // The selection line puts a prefix before the name, as in "Selected · Travel", so only its end
    // is compared.
    if (const std::optional<Category> category = model.selectedCategory()) {
        EXPECT_TRUE(form.directory()->selection()->text().endsWith(category->name("en-US")));
    }
    EXPECT_EQ(form.supplementary()->noteField()->toPlainText(), model.note());
    // The supplementary note is compared even while hidden, the separate note editor only when it
    // is open.
    if (form.accessoryEditor()->noteField()->isVisible()) {
        EXPECT_EQ(form.accessoryEditor()->noteField()->toPlainText(), model.note());
    }

    if (const std::optional<TransactionInput> &held = model.uncertainInput()) {
        // Which accounts a command carries depends on its kind, so each one is compared only if it
        // is present.
        if (held->sourceAccountID) {
            EXPECT_EQ(*held->sourceAccountID, model.source());
        }
        if (held->targetAccountID) {
            EXPECT_EQ(*held->targetAccountID, model.target());
        }
        EXPECT_EQ(held->currency, model.currency());
        // The command holds the amount in minor units while the form holds the typed text, so the
        // text is parsed in the form's currency before the two are compared.
        EXPECT_EQ(held->amountMinor, Money::parse(model.amount(), model.currency(), "en-US"));
        EXPECT_EQ(held->note, model.note());
        EXPECT_EQ(held->originalTransactionID.value_or(QString()), model.originalIncomeID());
    }
}

// Takes the snapshot by value and edits that copy, so the caller's own stays as it was. An id that
// matches no account changes nothing.
LedgerSnapshot renamed(LedgerSnapshot s, const char *accountID, const char *name)
{
    for (Account &account : s.accounts) {
        if (account.id == QLatin1String(accountID))
            account.name = QString::fromUtf8(name);
    }
    return s;
}

TEST_F(EntrySheetTest, AfterARefreshTheFieldsShowWhatSaveWillSend)
{
    const auto linkFirstIncome = [](TransactionForm &form) {
        typeInto(form.moneyPanel()->amountField(), "5");
        // The Down key moves the picker from its first entry to the next one, which links the
        // first refundable income; the ASSERT confirms that it is inc1.
        QTest::keyClick(form.refundFields()->originalPicker(), Qt::Key_Down);
        ASSERT_EQ(form.model().originalIncomeID(), "inc1");
    };
    const auto reverseFirstIncome = [](LedgerSnapshot s) {
        s.transactions[0].reversedBy = "rev9";
        // Another income stays refundable, so the choice stays on screen.
        s.transactions.append(SnapshotBuilders::record("inc3", "income", "2024-03-04",
                                                       { SnapshotBuilders::leg("A", "USD", 90) }));
        return s;
    };
    // A case fills a sheet, optionally turns the draft into a held command, and then changes the
    // company beneath it. `change` receives a copy and returns the snapshot to install.
    struct Case
    {
        const char *name;
        const char *kind;
        std::function<void(TransactionForm &)> fill;
        bool held;
        std::function<LedgerSnapshot(LedgerSnapshot)> change;
    } cases[] = {
        { "renamed account and category", "expense", kDrafts[0].fill, false,
          [](LedgerSnapshot s) {
              s.categories[0].names = { { "en-US", "Meals" } };
              return renamed(s, "A", "Main till");
          } },
        { "currency dropped from the account", "expense", kDrafts[0].fill, false,
          [](LedgerSnapshot s) {
              // The sheet was opened in USD, so leaving the account with IDR alone takes away the
              // currency the draft was using.
              s.accounts[0].currencies = { "IDR" };
              return s;
          } },
        { "renamed destination", "exchange", kDrafts[3].fill, false,
          [](LedgerSnapshot s) {
              return renamed(s, "B", "Savings");
          } },
        { "refunded income reversed elsewhere", "refund", linkFirstIncome, false,
          reverseFirstIncome },
        { "held: renamed account, currency dropped", "expense", kDrafts[0].fill, true,
          [](LedgerSnapshot s) {
              s.accounts[0].currencies = { "IDR" };
              return renamed(s, "A", "Main till");
          } },
        { "held: transfer destination archived", "transfer", kDrafts[2].fill, true,
          [](LedgerSnapshot s) {
              // The draft named this destination while it was still open. As the command is held,
              // the sheet must go on showing and keeping that destination.
              s.accounts[1].archived = true;
              return s;
          } },
        { "held: refunded income reversed elsewhere", "refund", linkFirstIncome, true,
          reverseFirstIncome },
        { "held: own account archived", "income", kDrafts[1].fill, true,
          [](LedgerSnapshot s) {
              s.accounts[0].archived = true;
              return s;
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its changed snapshot in the store, so every case starts again
        // from the unmodified company.
        setSnapshot(EntryFormCompany::snapshot());
        const auto form = sheet(c.kind, QString("A"), QString("USD"));
        c.fill(*form);
        if (c.held) {
            // The command is held before the refresh, so it records the draft as it stood under
            // the old snapshot.
            form->model().showUncertainPreview();
            ASSERT_TRUE(form->model().uncertainInput());
        }
        const QString amount = form->model().amount();
        const QString note = form->model().note();
        setSnapshot(c.change(snapshot()));
        QApplication::processEvents();
        // Without a held command the form may adapt the draft to the new snapshot. The requirement
        // is that the widgets and the model agree afterwards, not that the values survive.
        expectFieldsShowTheModel(*form, snapshot());
        // A retry repeats the same command, so here the amount and note recorded before the
        // refresh must be unchanged, on top of the agreement checked above.
        if (c.held) {
            EXPECT_EQ(form->model().amount(), amount);
            EXPECT_EQ(form->model().note(), note);
        }
    }
}

} // namespace
