// Recording from the new-entry bar as a member would: categories from the grid and the search,
// the kinds, a return from the employee float, and an answer that never arrived.
#include "EntrySheetFixture.h"

#include "entry/EntryCategoryBrowser.h"
#include "entry/EntryCategoryGrid.h"
#include "entry/EntryCompanyDirectoryView.h"
#include "entry/EntryEditors.h"
#include "entry/EntryKindSelector.h"
#include "entry/EntryMoneyPanels.h"
#include "entry/EntryRefundFields.h"
#include "entry/EntryStatusViews.h"
#include "shared/SignInPrimaryButton.h"
#include "shell/LedgerWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest/qtestspontaneevent.h>

namespace {

EntryKindButton *kindButton(TransactionForm &form, const QString &kind)
{
    for (EntryKindButton *button : form.kindSelector()->buttons())
        if (button->kind() == kind)
            return button;
    return nullptr;
}

TEST_F(EntrySheetFlowTest, EveryKindIsRecordedFromTheNewEntryBar)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const auto root = window(*store);

    // An expense with a category from the grid.
    QPointer<TransactionForm> form = openNewEntry(*root);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->model().kind(), "expense");
    EntryCategoryGrid *grid = form->directory()->grid();
    ASSERT_FALSE(grid->tiles().isEmpty());
    QTest::mouseClick(grid->tiles().first(), Qt::LeftButton);
    ensureAccount(*form);
    ASSERT_TRUE(form->model().primaryAccount());
    typeAmount(form->moneyPanel()->amountField(), "12.50");
    typeNote(*form, "From the grid");
    saveAndWait(*form);
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(withNote(*store, "From the grid").size(), 1);

    // An expense whose category is found by searching without capitals or accents.
    form = openNewEntry(*root);
    ASSERT_TRUE(form);
    const Category wanted = store->entryCategories("expense").last();
    const QString name = wanted.name("en-US");
    QTest::mouseClick(form->directory()->searchButton(), Qt::LeftButton);
    QTest::keyClicks(form->browser()->searchField(), "  " + name.toUpper() + " ");
    ASSERT_EQ(form->browser()->rows()->rowCount(), 1) << name.toStdString();
    const QRect row = form->browser()->list()->visualRect(form->browser()->rows()->index(0));
    QTest::mouseClick(form->browser()->list()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(form->model().categoryID(), wanted.id);
    typeAmount(form->moneyPanel()->amountField(), "3");
    typeNote(*form, "From the search");
    saveAndWait(*form);
    EXPECT_EQ(withNote(*store, "From the search").size(), 1);
    EXPECT_EQ(withNote(*store, "From the search").first().categoryID, wanted.id);

    // Income.
    form = openNewEntry(*root);
    ASSERT_TRUE(form);
    QTest::mouseClick(kindButton(*form, "income"), Qt::LeftButton);
    fillFirstCategory(*form, "99", "Income from the bar");
    saveAndWait(*form);
    EXPECT_EQ(withNote(*store, "Income from the bar").size(), 1);

    // An exchange into another currency, with the rate its amounts imply.
    form = openNewEntry(*root);
    ASSERT_TRUE(form);
    QTest::mouseClick(kindButton(*form, "exchange"), Qt::LeftButton);
    EXPECT_EQ(form->requestedSize().width(), 650);
    EntryPairedPanels *paired = form->pairedPanels();
    Account usd;
    for (const Account &account : form->model().accounts())
        if (account.currencies.contains("USD"))
            usd = account;
    paired->sent()->accountMenu()->choose(usd.id);
    paired->sent()->currencyMenu()->choose("USD");
    ASSERT_FALSE(paired->received()->accountMenu()->options().isEmpty());
    for (const Account &account : form->model().targetOptions())
        if (account.currencies.contains("EUR"))
            paired->received()->accountMenu()->choose(account.id);
    ASSERT_EQ(form->model().targetCurrency(), "EUR");
    typeAmount(paired->sent()->amountField(), "100");
    typeAmount(paired->received()->amountField(), "80");
    EXPECT_EQ(paired->rateLine()->text(),
              QString::fromUtf8("1 EUR \u2248 1.25 USD")); // not a whole number
    EXPECT_TRUE(paired->rateHint()->isVisible());
    typeNote(*form, "Exchange from the bar");
    saveAndWait(*form);
    EXPECT_EQ(withNote(*store, "Exchange from the bar").size(), 1);
}

TEST_F(EntrySheetFlowTest, RefundsAgainstAnIncomeOrAReference)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const auto root = window(*store);
    for (bool linked : { true, false }) {
        auto *form = new TransactionForm(*store, *m_settings, "refund", std::nullopt,
                                         QStringLiteral("USD"), root->workspace());
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->open();
        QPointer<TransactionForm> alive(form);
        ensureAccount(*form);
        EntryRefundFields *refund = form->refundFields();
        if (linked) {
            ASSERT_TRUE(refund->originalPicker()->isVisible());
            refund->originalPicker()->setCurrentIndex(1);
            emit refund->originalPicker()->activated(1);
            EXPECT_TRUE(refund->referenceField()->isHidden());
        } else {
            refund->referenceField()->setFocus();
            QTest::keyClicks(refund->referenceField(), "RMA-7");
        }
        typeAmount(form->moneyPanel()->amountField(), "1");
        const QString note = linked ? "Refund of an income" : "Refund by reference";
        typeNote(*form, note);
        saveAndWait(*form);
        EXPECT_TRUE(!alive || !alive->isVisible());
        ASSERT_EQ(withNote(*store, note).size(), 1);
        const LedgerTransaction recorded = withNote(*store, note).first();
        EXPECT_EQ(recorded.kind, "refund");
        EXPECT_EQ(recorded.originalTransactionID.has_value(), linked);
        EXPECT_EQ(recorded.externalReference.has_value(), !linked);
    }
}

TEST_F(EntrySheetFlowTest, TheEmployeeReturnsTheFloat)
{
    const auto store = demoStore(QStringLiteral("employee"));
    const auto root = window(*store);
    QPointer<TransactionForm> form = openNewEntry(*root);
    ASSERT_TRUE(form);
    // The bar opens an expense; switched to a transfer the float offers its one destination,
    // which is preset only when a sheet opens on the transfer itself.
    QTest::mouseClick(kindButton(*form, "transfer"), Qt::LeftButton);
    EntryMenuButton *destinations = form->pairedPanels()->received()->accountMenu();
    ASSERT_EQ(destinations->options().size(), 1);
    destinations->choose(destinations->options().first().value);
    ASSERT_FALSE(form->model().target().isEmpty());
    EXPECT_EQ(form->footer()->saveButton()->text(), "Confirm return");
    typeAmount(form->pairedPanels()->sent()->amountField(), "1");
    EXPECT_EQ(form->pairedPanels()->received()->repeatedAmount()->text(), "1");
    typeNote(*form, "Returned");
    saveAndWait(*form);
    ASSERT_EQ(withNote(*store, "Returned").size(), 1);
    EXPECT_EQ(withNote(*store, "Returned").first().transferPurpose, "return");
}

TEST_F(EntrySheetFlowTest, ALostAnswerLocksTheSheetUntilTheSameEntryIsSentAgain)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const auto root = window(*store);
    QPointer<TransactionForm> form = openNewEntry(*root);
    ASSERT_TRUE(form);
    fillFirstCategory(*form, "4", "Lost answer");
    service().armFault("POST", "v1/transactions", "drop");
    saveAndWait(*form);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_TRUE(form->model().uncertainInput());
    EXPECT_FALSE(form->kindSelector()->isEnabled());
    EXPECT_FALSE(form->moneyPanel()->accountMenu()->isEnabled());
    EXPECT_TRUE(form->status()->uncertaintyNotice()->isVisible());
    EXPECT_EQ(form->status()->uncertaintyText()->text(),
              "The save result is unconfirmed. Content is locked. Retry the original request to "
              "avoid duplicate entries.");
    EXPECT_EQ(form->footer()->saveButton()->text(), "Retry original request");
    EXPECT_TRUE(form->footer()->saveButton()->isEnabled());
    EXPECT_EQ(form->footer()->dateNotice()->text(), "Retries keep the original bookkeeping date");

    // Cancel asks, with the warning that the entry may exist.
    QTest::mouseClick(form->footer()->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(form->discardConfirmation()); }, 5000));
    EXPECT_EQ(form->discardConfirmation()->informativeText(),
              "The entry may already have been saved. Close and refresh the ledger to check "
              "before entering the same transaction again.");
    form->discardConfirmation()->escapeButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!form->discardConfirmation()); }, 5000));
    EXPECT_TRUE(form->isVisible());

    // The retry books nothing twice.
    QTest::mouseClick(form->footer()->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form || !form->isVisible(); }, 20000));
    EXPECT_EQ(withNote(*store, "Lost answer").size(), 1);
}

// Keys go where the window system sends them: to the window that has the focus.
void pressInFocusedWindow(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow *window = QGuiApplication::focusWindow();
    ASSERT_TRUE(window);
    QTest::keyClick(window, key, modifiers);
}

TEST_F(EntrySheetFlowTest, TheKeyboardReachesTheSheetAgainAfterTheDiscardQuestion)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const auto root = window(*store);
    QPointer<TransactionForm> form = openNewEntry(*root);
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    typeAmount(form->moneyPanel()->amountField(), "5");
    EntryAmountField *focused = form->moneyPanel()->amountField();
    ASSERT_TRUE(focused->hasFocus());

    // Escape asks; the member keeps editing, by button or by key.
    for (const bool byKey : { false, true }) {
        SCOPED_TRACE(byKey ? "kept by Escape" : "kept by button");
        pressInFocusedWindow(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(form->discardConfirmation()); }, 5000));
        QPointer<QMessageBox> box = form->discardConfirmation();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        if (byKey)
            pressInFocusedWindow(Qt::Key_Escape);
        else
            QTest::mouseClick(box->escapeButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !box; }, 5000));
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        EXPECT_EQ(QGuiApplication::focusWindow(), form->windowHandle());
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }

    // Ctrl+Return reaches the save shortcut: without a category the sheet says what is missing.
    pressInFocusedWindow(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(form->status()->errorLine()->isVisible());
    EXPECT_EQ(form->status()->errorLine()->text(), "Select a purpose category");
    EXPECT_EQ(service().requestCount("POST", "v1/transactions"), 0);
    EXPECT_TRUE(form->isVisible());
}

// A save the service refuses shows the window's alert over the window; once it closes, by Return
// or Escape, the keys are in the sheet again, in the amount to correct, however the member sent
// it. ctest runs this again on a laptop's X display with a window manager
// (entry_sheet_alert_on_x_display_1366x768), which gives the keys back to the window under the
// sheet, where no key is answered.
TEST_F(EntrySheetFlowTest, ARefusedSaveLeavesTheKeysInTheAmountOnceItsAlertCloses)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const auto root = window(*store);
    QApplication::setActiveWindow(root.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    QPointer<TransactionForm> form = openNewEntry(*root);
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // More than any account of the sample company holds.
    fillFirstCategory(*form, QStringLiteral("99999999"));
    EntryAmountField *amount = form->moneyPanel()->amountField();

    struct Case
    {
        const char *name;
        bool byKey; // Ctrl+Return in the amount, else a click on Save
        Qt::Key dismiss;
    };
    const Case cases[] = {
        { "Save clicked, alert closed by Return", false, Qt::Key_Return },
        { "Ctrl+Return, alert closed by Escape", true, Qt::Key_Escape },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.byKey)
            pressInFocusedWindow(Qt::Key_Return, Qt::ControlModifier);
        else
            QTest::mouseClick(form->footer()->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return root->alert() != nullptr; }, 20000));
        QPointer<QMessageBox> alert = root->alert();
        ASSERT_TRUE(QTest::qWaitForWindowActive(alert));
        EXPECT_TRUE(root->frameGeometry().contains(alert->frameGeometry().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form && !form->model().submitting(); }, 20000));

        QTest::keyClick(alert, c.dismiss);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alert; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return amount->hasFocus(); }, 5000))
            << "the keys are in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing")
            << " of "
            << (QApplication::activeWindow()
                    ? QApplication::activeWindow()->metaObject()->className()
                    : "no window");
        EXPECT_EQ(QApplication::activeWindow(), form);
    }
    EXPECT_EQ(service().requestCount("POST", "v1/transactions"), 2);
}

// Escape and the window's close button are the sheet's Cancel: an untouched sheet closes at
// once, a sheet with a draft asks first.
TEST_F(EntrySheetFlowTest, EscapeAndTheWindowsCloseButtonCancelTheSheet)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const auto root = window(*store);
    const std::function<void(TransactionForm &)> closers[] = {
        [](TransactionForm &) { pressInFocusedWindow(Qt::Key_Escape); },
        // The close button or Alt+F4, as the window system reports them: a spontaneous close.
        [](TransactionForm &form) {
            QCloseEvent event;
            QSpontaneKeyEvent::setSpontaneous(&event);
            // Sent without sendEvent(), which would take the mark off again.
            QApplication::instance()->notify(&form, &event);
        },
    };
    for (const auto &close : closers) {
        SCOPED_TRACE(&close == &closers[0] ? "Escape" : "close button");
        QPointer<TransactionForm> form = openNewEntry(*root);
        ASSERT_TRUE(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        close(*form);
        // Gone, not only hidden: the next sheet is looked up among the workspace's children.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form; }, 5000));

        form = openNewEntry(*root);
        ASSERT_TRUE(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        typeAmount(form->moneyPanel()->amountField(), "5");
        close(*form);
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(form->discardConfirmation()); }, 5000));
        EXPECT_TRUE(form->isVisible());
        QMessageBox *box = form->discardConfirmation();
        QAbstractButton *discard = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            if (button != box->escapeButton())
                discard = button;
        }
        ASSERT_TRUE(discard);
        discard->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form; }, 5000));
    }
}

// Income chosen on the sheet of the sample company: its categories take their room at once.
TEST_F(EntrySheetFlowTest, TheIncomeCategoriesShowWhenIncomeIsChosen)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const auto root = window(*store);
    QPointer<TransactionForm> form = openNewEntry(*root);
    ASSERT_TRUE(form);
    QTest::mouseClick(kindButton(*form, "income"), Qt::LeftButton);
    ASSERT_EQ(form->model().kind(), "income");
    QApplication::processEvents();
    const QList<EntryCategoryTile *> tiles = form->directory()->grid()->tiles();
    ASSERT_FALSE(tiles.isEmpty());
    EXPECT_TRUE(tiles.first()->isVisible());
    EXPECT_GT(tiles.first()->height(), 0);
    EXPECT_GE(form->directory()->scrollArea()->height(), tiles.first()->height());
}

TEST_F(EntrySheetFlowTest, ASheetHoldingAnUnconfirmedEntryLeavesANoticeWhenTheCompanyChanges)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const auto root = window(*store);
    QPointer<TransactionForm> form = openNewEntry(*root);
    ASSERT_TRUE(form);
    fillFirstCategory(*form, "4");
    service().armFault("POST", "v1/transactions", "unavailable");
    saveAndWait(*form);
    ASSERT_TRUE(form && form->model().uncertainInput());
    EXPECT_FALSE(store->noticeMessage());

    LedgerSnapshot other = *store->snapshot();
    other.company.id = "another-company";
    LedgerStoreTestAccess::setSnapshot(*store, other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!form); }, 5000));
    EXPECT_EQ(store->noticeMessage(),
              "The entry may already have been saved. Close and refresh the ledger to check "
              "before entering the same transaction again.");
}

TEST_F(EntrySheetFlowTest, TheWindowStaysWhileASheetHoldsADraft)
{
    const auto store = demoStore(QStringLiteral("finance"));
    LedgerWindow window(*store, *m_settings);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(window.rootView()->workspace()); }, 5000));
    QPointer<TransactionForm> form = openNewEntry(*window.rootView());
    ASSERT_TRUE(form);
    typeAmount(form->moneyPanel()->amountField(), "4");
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(form->discardConfirmation()); }, 5000));
    form->discardConfirmation()->escapeButton()->click();
    // The window's own refresh may still be on the wire: the store must outlive it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store->isBusy(); }, 5000));
}

} // namespace
